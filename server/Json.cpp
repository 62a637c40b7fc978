/*
 * Turns JSON text into a tree of JsonValue by recursive descent and writes such a tree back
 * without white space. JsonValue::parse() starts a JsonReader at the first byte; value() picks a
 * method by the next character, and object() and array() call value() again for what they hold,
 * all moving the one shared position at_ forward. A false from any of them ends the whole reading,
 * and the half-filled tree is dropped. Numbers stay text, so integer() converts on request and
 * compact() gives back the digits as sent.
 */
#include "Json.h"

#include "Query.h"
#include "core/JsonText.h"

namespace {

// Bounds the recursion of value(), and so also that of appendCompact() over a parsed tree. The
// outermost value has depth 0, so 65 arrays inside one another are read and a 66th is refused.
constexpr int kMaxDepth = 64;

// The four characters JSON allows between tokens; std::isspace would also take a vertical tab or
// form feed and depends on the locale.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the well-formed UTF-8 sequence at `s` (a lead byte >= 0x80), or 0.
size_t utf8Length(std::string_view s) {
  // The cast keeps bytes from 0x80 up from turning negative where char is signed. The text must
  // not be empty, as the first byte is read before any check of the size.
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  // C0 and C1 could only start overlong forms and F5 and above lie past U+10FFFF, so none of them
  // counts as a lead byte.
  size_t n = c >= 0xC2 && c <= 0xDF   ? 2
             : c >= 0xE0 && c <= 0xEF ? 3
             : c >= 0xF0 && c <= 0xF4 ? 4
                                      : 0;
  if (n == 0 || s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and code points past U+10FFFF.
  if (n == 3 && ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0))) return 0;
  if (n == 4 && ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) >= 0x90))) return 0;
  return n;
}

}  // namespace

// Reads one value at a time from the text; every method returns false at the first
// thing that is not JSON.
class JsonReader {
 public:
  // The text is viewed, not copied, so it must outlive the reader; the values built from it hold
  // their own copies.
  explicit JsonReader(std::string_view text) : s_(text) {}

  // Expects a freshly made `v`: null sets no type and relies on the default, and object() and
  // array() append to what is there. White space before the value is skipped here, that after it
  // by whoever reads next.
  bool value(JsonValue& v, int depth) {
    skip();
    if (at_ >= s_.size() || depth > kMaxDepth) return false;
    const char c = s_[at_];
    if (c == '{') return object(v, depth);
    if (c == '[') return array(v, depth);
    if (c == '"') {
      v.type_ = JsonValue::Type::String;
      return string(v.text_);
    }
    if (c == '-' || isDigit(c)) return number(v);
    if (word("true") || word("false")) {
      v.type_ = JsonValue::Type::Bool;
      v.flag_ = c == 't';
      return true;
    }
    // The last possibility, so anything unknown fails here too, including the ']' after a trailing
    // comma as in "[1,]".
    return word("null");
  }

  bool atEnd() {
    skip();
    return at_ == s_.size();
  }

 private:
  void skip() {
    while (at_ < s_.size() && isSpace(s_[at_]))
      ++at_;
  }
  // Consumes `c` if it is the next character after white space. On false the white space is gone
  // but the other character remains, so a caller can try another one.
  bool take(char c) {
    skip();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  // Called with at_ on the '{'. The empty object is handled first, because after a comma a name
  // must follow: "{\"a\":1,}" fails at the '}'. Duplicate names are all kept, in order.
  bool object(JsonValue& v, int depth) {
    v.type_ = JsonValue::Type::Object;
    ++at_;
    if (take('}')) return true;
    do {
      skip();
      std::string name;
      if (at_ >= s_.size() || s_[at_] != '"' || !string(name) || !take(':')) return false;
      JsonValue member;
      if (!value(member, depth + 1)) return false;
      v.members_.emplace_back(std::move(name), std::move(member));
    } while (take(','));
    return take('}');
  }

  bool array(JsonValue& v, int depth) {
    v.type_ = JsonValue::Type::Array;
    ++at_;
    if (take(']')) return true;
    do {
      JsonValue item;
      if (!value(item, depth + 1)) return false;
      v.items_.push_back(std::move(item));
    } while (take(','));
    return take(']');
  }

  // Checks the JSON grammar without computing a value, so no number overflows or loses precision
  // here. After a leading 0 no more digits are taken: "012" yields "0", and the caller then fails
  // on the '1'.
  bool number(JsonValue& v) {
    const size_t start = at_;
    if (s_[at_] == '-') ++at_;
    if (at_ >= s_.size() || !isDigit(s_[at_])) return false;
    if (s_[at_] == '0') {
      ++at_;
    } else {
      while (at_ < s_.size() && isDigit(s_[at_]))
        ++at_;
    }
    if (at_ < s_.size() && s_[at_] == '.' && !digits(1)) return false;
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      // For "1e+5" the prefix is 2, the 'e' and the sign; for "1e5" it is 1. The sign is looked
      // for only if a character follows the 'e'.
      size_t sign = at_ + 1 < s_.size() && (s_[at_ + 1] == '+' || s_[at_ + 1] == '-') ? 1 : 0;
      if (!digits(1 + sign)) return false;
    }
    v.type_ = JsonValue::Type::Number;
    v.text_ = std::string(s_.substr(start, at_ - start));
    return true;
  }
  // Skips `prefix` characters and at least one digit after them.
  bool digits(size_t prefix) {
    at_ += prefix;
    const size_t start = at_;
    while (at_ < s_.size() && isDigit(s_[at_]))
      ++at_;
    return at_ > start;
  }

  // Reads exactly four hex digits of either case, so "00e9" gives 0xE9. The subtraction cannot
  // wrap, since at_ never passes the end of the text.
  bool hex4(uint32_t& out) {
    if (s_.size() - at_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[at_++];
      const int d = isDigit(c)             ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      out = out * 16 + static_cast<uint32_t>(d);
    }
    return true;
  }

  // Called with at_ just past the backslash; appends the decoded character to `out` as UTF-8.
  bool escape(std::string& out) {
    if (at_ >= s_.size()) return false;
    const char c = s_[at_++];
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    uint32_t cp = 0;
    if (!hex4(cp) || cp == 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {  // a surrogate pair
      uint32_t low = 0;
      if (!word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    json::appendUtf8(out, cp);
    return true;
  }

  // Called with at_ on the opening quote, for values and member names alike. It appends to `out`
  // and may leave part of the string there on failure. Running out of text before the closing
  // quote is a failure.
  bool string(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;  // a control character, the zero byte among them
      if (c == '\\') {
        ++at_;
        if (!escape(out)) return false;
      } else if (c < 0x80) {
        out += static_cast<char>(c);
        ++at_;
      } else {
        const size_t n = utf8Length(s_.substr(at_));
        if (n == 0) return false;
        out.append(s_.substr(at_, n));
        at_ += n;
      }
    }
    return false;
  }

  std::string_view s_;
  size_t at_ = 0;
};

std::optional<JsonValue> JsonValue::parse(std::string_view text) {
  JsonReader reader(text);
  JsonValue v;
  // atEnd() refuses anything but white space after the value, so "1 2" is not taken as 1.
  if (!reader.value(v, 0) || !reader.atEnd()) return std::nullopt;
  return v;
}

std::optional<int64_t> JsonValue::integer(int64_t min, int64_t max) const {
  if (type_ != Type::Number) return std::nullopt;
  // Query::parseNumber takes up to ten digits, more than any version or sequence needs.
  const std::optional<int64_t> n = Query::parseNumber(text_);
  if (!n || *n < min || *n > max) return std::nullopt;
  return n;
}

// A linear search, which returns the first of duplicate names. The pointer leads into this value
// and is valid only as long as its members are. For anything but an object the list is empty and
// the result null.
const JsonValue* JsonValue::member(std::string_view name) const {
  for (const auto& [key, value] : members_) {
    if (key == name) return &value;
  }
  return nullptr;
}

std::string JsonValue::compact() const {
  std::string out;
  appendCompact(out);
  return out;
}

// Appends to one shared string, so nested values need no temporary copies. Strings and names are
// escaped anew, while numbers go out as they came: "1.0" and "1" stay different texts.
void JsonValue::appendCompact(std::string& out) const {
  switch (type_) {
    case Type::Null:
      out += "null";
      return;
    case Type::Bool:
      out += flag_ ? "true" : "false";
      return;
    case Type::Number:
      out += text_;
      return;
    case Type::String:
      json::appendString(out, text_);
      return;
    case Type::Array:
      out += '[';
      for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) out += ',';
        items_[i].appendCompact(out);
      }
      out += ']';
      return;
    case Type::Object:
      out += '{';
      for (size_t i = 0; i < members_.size(); ++i) {
        if (i > 0) out += ',';
        json::appendString(out, members_[i].first);
        out += ':';
        members_[i].second.appendCompact(out);
      }
      out += '}';
      return;
  }
}
