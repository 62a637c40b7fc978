/*
 * Converts between Windows-1250 bytes, UTF-8 and Qt's UTF-16, with one table for the upper 128
 * bytes as the source of every mapping. Decoding indexes that table; encoding uses a reverse table
 * built from it on first use. UTF-8 output has a second derived table of ready-made sequences, so
 * a change to the base table reaches all directions.
 */
#include "Cp1250.h"

#include <algorithm>
#include <array>

#include "TNString.h"

namespace cp1250 {
namespace {

// Indexed by byte minus 0x80: byte 0x8A is entry 10, U+0160. Values must stay distinct and below
// U+2200, because fromUnicode inverts this table into an array of that size.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Three bytes are the longest form written, enough up to U+FFFF and so for every table value.
// U+20AC becomes E2 82 AC.
void appendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`; a malformed byte decodes as itself.
char32_t nextUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra > s.size()) return b0;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
  // bytes. C5 A1 gives 5, then 5 << 6 | 0x21 = U+0161.
  char32_t c = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    // Here i has moved past the lead byte only, so the bytes after a broken sequence are decoded
    // again on their own and none are lost.
    if ((b & 0xC0) != 0x80) return b0;
    c = (c << 6) | (b & 0x3F);
  }
  i += extra;
  return c;
}

}  // namespace

char32_t toUnicode(unsigned char byte) {
  return byte < 0x80 ? byte : kHigh[byte - 0x80];
}

char fromUnicode(char32_t ch) {
  // Every character of the code page lies below U+2200: one reverse table covers them.
  static const auto reverse = [] {
    // Zero can mark "no such character" because every stored byte is at least 0x80.
    std::array<unsigned char, 0x2200> t{};
    for (size_t i = 0; i < kHigh.size(); ++i)
      t[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
    return t;
  }();
  if (ch < 0x80) return static_cast<char>(ch);
  if (ch < reverse.size() && reverse[ch] != 0) return static_cast<char>(reverse[ch]);
  return '?';
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  appendUtf8(out, bytes);
  return out;
}

void appendUtf8(std::string& out, unsigned char byte) {
  appendCodePoint(out, toUnicode(byte));
}

void appendUtf8(std::string& out, std::string_view bytes) {
  // The UTF-8 form of each upper byte, worked out once: long lists convert every title.
  struct Sequence {
    char bytes[3];
    unsigned char length;
  };
  static const auto table = [] {
    std::array<Sequence, 128> t{};
    for (size_t i = 0; i < t.size(); ++i) {
      std::string u;
      appendCodePoint(u, kHigh[i]);
      std::copy(u.begin(), u.end(), t[i].bytes);
      t[i].length = static_cast<unsigned char>(u.size());
    }
    return t;
  }();
  const size_t start = out.size();
  // Reserves the worst case of three bytes per input byte, so the loop writes without growth
  // checks; the last resize trims the rest. One ASCII and one two-byte character take 6, then keep
  // 3. The input must not point into out, whose buffer may move here.
  out.resize(start + 3 * bytes.size());
  char* o = out.data() + start;
  for (const char b : bytes) {
    const auto c = static_cast<unsigned char>(b);
    if (c < 0x80) {
      *o++ = b;
    } else {
      const Sequence& s = table[c - 0x80];
      for (unsigned char k = 0; k < s.length; ++k)
        *o++ = s.bytes[k];
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // No increment here: nextUtf8 advances i by at least one byte each time, which also makes the
  // input size a sufficient reserve.
  for (size_t i = 0; i < utf8.size();)
    out += fromUnicode(nextUtf8(utf8, i));
  return out;
}

QString toQString(std::string_view bytes) {
  // One UTF-16 unit per byte is exact, since no table value needs a surrogate pair.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* d = out.data();
  for (size_t i = 0; i < bytes.size(); ++i) {
    d[i] = QChar(static_cast<char16_t>(toUnicode(static_cast<unsigned char>(bytes[i]))));
  }
  return out;
}

// Works per UTF-16 unit, so a character beyond U+FFFF becomes two question marks, while fromUtf8
// gives one for its four-byte sequence.
std::string fromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text)
    out += fromUnicode(c.unicode());
  return out;
}

}  // namespace cp1250

QString qs(const TNString& text) {
  return cp1250::toQString(text.view());
}
// Lossy for characters outside the code page: they become '?' and qs() cannot restore them.
TNString tn(const QString& text) {
  return TNString(cp1250::fromQString(text));
}
