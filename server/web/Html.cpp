/*
 * Each function copies its input piece by piece into a new string. fill() walks the template once
 * from left to right and passes every value not marked raw through escape(), while urlEncode()
 * works on single bytes.
 */
#include "Html.h"

namespace html {

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string fill(std::string_view tpl, std::initializer_list<Value> values) {
  std::string out;
  out.reserve(tpl.size() * 2);
  size_t i = 0;
  while (i < tpl.size()) {
    const size_t open = tpl.find('{', i);
    const size_t close = open == std::string_view::npos ? open : tpl.find('}', open);
    if (close == std::string_view::npos) {
      out.append(tpl.substr(i));
      break;
    }
    out.append(tpl.substr(i, open - i));
    std::string_view name = tpl.substr(open + 1, close - open - 1);
    const bool raw = !name.empty() && name[0] == '!';
    if (raw) name.remove_prefix(1);
    const Value* found = nullptr;
    for (const Value& v : values) {
      // The search does not stop at the first match, so of two values with the same name the later
      // one is used.
      if (v.name == name) found = &v;
    }
    if (found == nullptr)
      out.append(tpl.substr(open, close - open + 1));
    else
      out += raw ? std::string(found->value) : escape(found->value);
    // Scanning goes on behind the placeholder, not in the inserted value: a value that itself
    // contains "{name}" is never expanded.
    i = close + 1;
  }
  return out;
}

std::string urlEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // As a signed char, a byte above 127 would give a negative index into kHex; "č", the bytes C4
    // 8D, becomes "%C4%8D".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace html
