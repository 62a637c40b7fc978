/*
 * Collects an answer in one string: text and numbers are turned into Windows-1250 bytes, pass
 * through raw(), which escapes them, and send() hands over the result.
 */
#include "Answer.h"

#include <httplib.h>

#include "core/Cp1250.h"

// For example, a]b\c becomes a\]b\\c; other bytes pass unchanged.
std::string Answer::escape(std::string_view value) {
  std::string out;
  out.reserve(value.size() + value.size() / 16);
  for (char c : value) {
    if (c == '\\' || c == ']') out += '\\';
    out += c;
  }
  return out;
}

// Only the value is escaped; the name is written as given.
Answer& Answer::raw(std::string_view name, std::string_view cp1250) {
  body_ += '[';
  body_ += name;
  body_ += ':';
  body_ += escape(cp1250);
  body_ += ":]";
  return *this;
}

Answer& Answer::text(std::string_view name, std::string_view utf8) {
  return raw(name, cp1250::fromUtf8(utf8));
}

Answer& Answer::number(std::string_view name, int64_t value) {
  return raw(name, std::to_string(value));
}

void Answer::send(httplib::Response& res, int status) const {
  res.status = status;
  res.set_content(body_, "text/plain; charset=windows-1250");
}
