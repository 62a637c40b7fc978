/*
 * Builds JSON text by appending to the caller's string, so one buffer can collect a whole
 * document. Both string writers add the quotes themselves and send ASCII bytes through
 * escapeAscii; they differ only in how bytes from 0x80 up are treated. appendUtf8 writes a bare
 * code point, without quotes or escaping.
 */
#include "JsonText.h"

#include "Cp1250.h"

namespace json {
namespace {

// Escapes what JSON requires of an ASCII byte; false when it stands as it is.
bool escapeAscii(std::string& out, unsigned char c) {
  static const char* const kHex = "0123456789abcdef";
  switch (c) {
    case '"':
      out += "\\\"";
      return true;
    case '\\':
      out += "\\\\";
      return true;
    case '\n':
      out += "\\n";
      return true;
    case '\r':
      out += "\\r";
      return true;
    case '\t':
      out += "\\t";
      return true;
    default:
      break;
  }
  if (c >= 0x20) return false;
  out += "\\u00";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
  return true;
}

}  // namespace

void appendString(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char ch : utf8) {
    if (!escapeAscii(out, static_cast<unsigned char>(ch))) out += ch;
  }
  out += '"';
}

void appendCp1250String(std::string& out, std::string_view bytes) {
  out += '"';
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // Tested before escapeAscii, which would let a high byte through as it is, and a lone
    // Windows-1250 byte is not valid UTF-8.
    if (c >= 0x80)
      cp1250::appendUtf8(out, c);
    else if (!escapeAscii(out, c))
      out += ch;
  }
  out += '"';
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes: 0x20AC gives E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace json
