#include "TNString.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>

#include "Binary.h"
#include "Cp1250.h"

namespace {

bool widthBytes(int width, int& bytes) {
  switch (width) {
    case 8:
      bytes = 1;
      return true;
    case 16:
      bytes = 2;
      return true;
    case 24:
      bytes = 3;
      return true;
    case 32:
      bytes = 4;
      return true;
    default:
      return false;
  }
}

unsigned char foldAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

}  // namespace

TNString TNString::zUtf8(std::string_view utf8) {
  return TNString(cp1250::fromUtf8(utf8));
}

std::string TNString::utf8() const {
  return cp1250::toUtf8(data_);
}

void TNString::Inicializuj() {
  data_.clear();
  data_.shrink_to_fit();
  nalezeno_ = false;
}

bool TNString::ZmenDelku(int32_t n) {
  if (n < 0) return false;
  data_.resize(static_cast<size_t>(n), '\0');
  return true;
}

bool TNString::Prirad(const char* text) {
  if (text == nullptr) return false;
  data_.assign(text);
  return true;
}

bool TNString::Kopiruj(const TNString& other) {
  data_ = other.data_;
  return true;
}

bool TNString::Nacti(ByteReader& in, bool prefixed, int width, bool complemented, int32_t length) {
  uint32_t n = static_cast<uint32_t>(std::max(length, 0));
  if (prefixed) {
    int bytes = 0;
    if (!widthBytes(width, bytes) || !in.uint(bytes, n)) return in.fail();
  }
  std::string raw;
  if (!in.bytes(n, raw)) return false;
  if (complemented) {
    for (char& c : raw)
      c = static_cast<char>(255 - static_cast<unsigned char>(c));
  }
  data_ = std::move(raw);
  return true;
}

bool TNString::Uloz(ByteWriter& out, bool prefixed, int width, bool whole, bool complemented,
                    int32_t maxLength) const {
  size_t n = data_.size();
  int bytes = 4;
  if (prefixed) {
    if (!widthBytes(width, bytes)) return false;
    if (!whole && maxLength > 0 && static_cast<size_t>(maxLength) <= n) n = maxLength;
    // A text longer than its prefix can count is cut, so the file stays readable.
    const uint64_t limit = bytes == 4 ? 0xFFFFFFFFull : (1ull << (8 * bytes)) - 1;
    n = static_cast<size_t>(std::min<uint64_t>(n, limit));
    out.uint(bytes, static_cast<uint32_t>(n));
  }
  if (!complemented) {
    out.bytes(std::string_view(data_).substr(0, n));
    return true;
  }
  std::string c(data_, 0, n);
  for (char& ch : c)
    ch = static_cast<char>(255 - static_cast<unsigned char>(ch));
  out.bytes(c);
  return true;
}

int32_t TNString::Najdi(std::string_view text, int32_t from, bool returnEnd, bool caseSensitive) {
  nalezeno_ = false;
  if (text.empty() || from < 0 || static_cast<size_t>(from) > data_.size() ||
      text.size() > data_.size() - static_cast<size_t>(from)) {
    return 0;
  }
  size_t pos = std::string::npos;
  if (caseSensitive) {
    pos = data_.find(text, static_cast<size_t>(from));
  } else {
    auto eq = [](char a, char b) {
      return foldAscii(static_cast<unsigned char>(a)) == foldAscii(static_cast<unsigned char>(b));
    };
    auto it = std::search(data_.begin() + from, data_.end(), text.begin(), text.end(), eq);
    if (it != data_.end()) pos = static_cast<size_t>(it - data_.begin());
  }
  if (pos == std::string::npos) return 0;
  nalezeno_ = true;
  return static_cast<int32_t>(returnEnd ? pos + text.size() : pos);
}

void TNString::OdstranDiakritiku() {
  // Windows-1250 accented letters and their base letters, in pairs.
  static constexpr unsigned char kPairs[][2] = {
      {0xE1, 'a'}, {0xE8, 'c'}, {0xEF, 'd'}, {0xE9, 'e'}, {0xEC, 'e'}, {0xED, 'i'},
      {0xF2, 'n'}, {0xF3, 'o'}, {0xF8, 'r'}, {0x9A, 's'}, {0x9D, 't'}, {0xFA, 'u'},
      {0xF9, 'u'}, {0xFD, 'y'}, {0x9E, 'z'}, {0xC1, 'A'}, {0xC8, 'C'}, {0xCF, 'D'},
      {0xC9, 'E'}, {0xCC, 'E'}, {0xCD, 'I'}, {0xD2, 'N'}, {0xD3, 'O'}, {0xD8, 'R'},
      {0x8A, 'S'}, {0x8D, 'T'}, {0xDA, 'U'}, {0xD9, 'U'}, {0xDD, 'Y'}, {0x8E, 'Z'},
  };
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = static_cast<unsigned char>(i);
    for (const auto& p : kPairs)
      t[p[0]] = p[1];
    return t;
  }();
  for (char& c : data_)
    c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

void PrintTo(const TNString& s, std::ostream* os) {
  *os << '"' << s.utf8() << '"';
}
