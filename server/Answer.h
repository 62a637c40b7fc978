// Answer: builds the bracketed answer text of the scripts, "[" name ":" value ":]",
// in Windows-1250. A backslash and a closing bracket in a value are escaped with a
// backslash, so no value can end its item early.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace httplib {
struct Response;
}

class Answer {
 public:
  // A value already in Windows-1250 (request texts, file bytes).
  Answer& raw(std::string_view name, std::string_view cp1250);
  // A value in UTF-8 (stored texts, our own messages).
  Answer& text(std::string_view name, std::string_view utf8);
  Answer& number(std::string_view name, int64_t value);

  const std::string& body() const { return body_; }
  void send(httplib::Response& res, int status = 200) const;

  static std::string escape(std::string_view value);

 private:
  std::string body_;
};
