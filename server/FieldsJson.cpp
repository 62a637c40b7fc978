/*
 * Writes a list of fields as one flat JSON object and reads such text back. fieldsToJson() writes
 * the values as strings; Parser accepts somewhat more, since numbers and nulls may also appear,
 * and gives either the whole list or nothing. storedFields() is the tolerant way in: it turns a
 * failed parse into an empty list and a warning.
 */
#include "FieldsJson.h"

#include "Log.h"
#include "core/JsonText.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace {

void appendString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    // Where char is signed, a UTF-8 byte such as 0xC5 is negative; without the cast it would pass
    // for a control character below.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
}

class Parser {
 public:
  // Reads the text once from left to right, with i_ at the next unread byte. After an error i_
  // stays where it stopped, so a Parser is good for one object() call.
  explicit Parser(std::string_view s) : s_(s) {}

  std::optional<Fields> object() {
    Fields out;
    if (!take('{')) return std::nullopt;
    if (take('}')) return end(out);
    do {
      std::string key, value;
      bool isNull = false;
      // A key has to follow each comma, so {"a":"1",} fails at the closing brace.
      if (!string(key) || !take(':') || !value_(value, isNull)) return std::nullopt;
      if (!isNull) out.emplace_back(std::move(key), std::move(value));
    } while (take(','));
    if (!take('}')) return std::nullopt;
    return end(out);
  }

 private:
  // Whitespace may follow the closing brace; other text makes the whole input invalid.
  std::optional<Fields> end(Fields& out) {
    space();
    if (i_ != s_.size()) return std::nullopt;
    return std::move(out);
  }
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
      ++i_;
  }
  bool take(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool hex4(uint32_t& out) {
    if (i_ + 4 > s_.size()) return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_++];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      out = out * 16 + static_cast<uint32_t>(d);
    }
    return true;
  }
  bool string(std::string& out) {
    if (!take('"')) return false;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      const char e = s_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t cp = 0, low = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {  // a pair for a character beyond 16 bits
            if (i_ + 2 > s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u') return false;
            i_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
          }
          json::appendUtf8(out, cp);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  // Sets isNull for null, otherwise fills out. The scan for a number takes a run of number
  // characters without checking their order, and 1.50 stays "1.50". true, an array or an object
  // gives an empty run and fails.
  bool value_(std::string& out, bool& isNull) {
    space();
    if (i_ < s_.size() && s_[i_] == '"') return string(out);
    if (s_.substr(i_, 4) == "null") {
      i_ += 4;
      isNull = true;
      return true;
    }
    const size_t start = i_;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                              s_[i_] == '+' || s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E'))
      ++i_;
    out = std::string(s_.substr(start, i_ - start));
    return !out.empty();
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

std::string fieldsToJson(const Fields& fields) {
  std::string out = "{";
  for (const auto& [key, value] : fields) {
    // Anything longer than the opening brace means that a field was written already, so a comma is
    // due.
    if (out.size() > 1) out += ',';
    appendString(out, key);
    out += ':';
    appendString(out, value);
  }
  return out + "}";
}

// The strings in the result are copies, so json need not outlive the call.
std::optional<Fields> fieldsFromJson(std::string_view json) {
  return Parser(json).object();
}

Fields storedFields(int64_t id, std::string_view json) {
  std::optional<Fields> fields = fieldsFromJson(json);
  if (fields) return std::move(*fields);
  serverlog::warn("the fields of a record are not readable", {{"record", std::to_string(id)}});
  return {};
}
