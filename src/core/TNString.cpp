/*
 * Implements a byte string that either owns a heap buffer or borrows bytes held by a TextArena. A
 * kapacita_ of 0 means nothing is owned, and vlastni turns a borrowed text into an owned copy
 * before its bytes are changed. Owned bytes are followed by a zero that n_ does not count. Nacti
 * and Uloz move texts through binary files with an optional length prefix and optional bit
 * inversion, and the remaining methods search or edit the bytes in place.
 */
#include "TNString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <utility>

#include "Binary.h"
#include "Cp1250.h"
#include "TextArena.h"

namespace {

// Turns a prefix width in bits into bytes; any other width is refused, and callers then report
// failure.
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

// Folds only A to Z, so accented Windows-1250 letters still differ by case.
unsigned char foldAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

}  // namespace

// The copy gets its own bytes even when the source borrows them, so it does not depend on the
// arena.
TNString& TNString::operator=(const TNString& o) {
  if (this != &o) {
    prirad(o.view());
    nalezeno_ = o.nalezeno_;
  }
  return *this;
}

// Ensures an owned buffer for at least `capacity` bytes plus the final zero. The capacity must not
// be below n_, because all current bytes are carried over. If allocation fails, the exception
// leaves the string as it was.
char* TNString::vlastni(uint32_t capacity) {
  if (kapacita_ != 0 && capacity <= kapacita_) return p_;
  if (capacity >= (1u << 31) - 1) throw std::bad_alloc();
  char* novy = nullptr;
  if (kapacita_ != 0) {
    novy = static_cast<char*>(std::realloc(p_, capacity + 1));
  } else {
    novy = static_cast<char*>(std::malloc(capacity + 1));
    if (novy != nullptr && n_ > 0) std::memcpy(novy, p_, n_);
  }
  if (novy == nullptr) throw std::bad_alloc();
  novy[n_] = '\0';
  p_ = novy;
  kapacita_ = capacity;
  return p_;
}

void TNString::prirad(std::string_view bytes) {
  if (bytes.empty()) {
    // Keeps an owned buffer for reuse; a borrowed text is just let go.
    if (kapacita_ == 0) p_ = nullptr;
    n_ = 0;
    if (p_ != nullptr) p_[0] = '\0';
    return;
  }
  // A view into this string's own buffer cannot be longer than kapacita_, so it never reaches the
  // release; memmove below copes with the overlap.
  if (kapacita_ == 0 || kapacita_ < bytes.size()) {
    uvolni();
    // The limit keeps an oversized length from wrapping to a small one in the cast; vlastni then
    // throws.
    vlastni(static_cast<uint32_t>(std::min<size_t>(bytes.size(), 0xFFFFFFFFu)));
  }
  std::memmove(p_, bytes.data(), bytes.size());
  n_ = static_cast<uint32_t>(bytes.size());
  p_[n_] = '\0';
}

char* TNString::Data() {
  static char prazdny[1] = {'\0'};
  // An empty string without a buffer returns a shared zero byte, which callers must not overwrite.
  if (n_ == 0 && kapacita_ == 0) return prazdny;
  // The minimum of 1 is needed because a capacity of 0 would mean borrowed.
  return vlastni(std::max<uint32_t>(n_, 1));
}

TNString& TNString::operator+=(std::string_view o) {
  if (o.empty()) return *this;
  const size_t n = static_cast<size_t>(n_) + o.size();
  if (n >= (1u << 31) - 1) throw std::bad_alloc();
  if (kapacita_ == 0 || n > kapacita_) {
    // o may lie in this string's own bytes: keep it readable until copied.
    const size_t od = (o.data() >= p_ && o.data() < p_ + n_) ? o.data() - p_ : SIZE_MAX;
    // Doubling keeps repeated appends cheap: a full buffer of 10 that needs 11 grows to 20. A
    // borrowed text gets exactly n.
    vlastni(static_cast<uint32_t>(std::max<size_t>(n, 2 * static_cast<size_t>(kapacita_))));
    if (od != SIZE_MAX) o = std::string_view(p_ + od, o.size());
  }
  std::memmove(p_ + n_, o.data(), o.size());
  n_ = static_cast<uint32_t>(n);
  p_[n_] = '\0';
  return *this;
}

TNString TNString::zUtf8(std::string_view utf8) {
  return TNString(cp1250::fromUtf8(utf8));
}

std::string TNString::utf8() const {
  return cp1250::toUtf8(view());
}

void TNString::Inicializuj() {
  uvolni();
  nalezeno_ = false;
}

// Growing fills the new part with zero bytes, shrinking keeps the beginning, and length 0 releases
// the buffer. A negative length is refused.
bool TNString::ZmenDelku(int32_t n) {
  if (n < 0) return false;
  const auto m = static_cast<uint32_t>(n);
  if (m == 0) {
    uvolni();
    return true;
  }
  // Takes n_ into account when shrinking because vlastni copies all n_ bytes of a borrowed text
  // before it is cut.
  vlastni(std::max(m, n_));
  if (m > n_) std::memset(p_ + n_, 0, m - n_);
  n_ = m;
  p_[n_] = '\0';
  return true;
}

bool TNString::Prirad(const char* text) {
  if (text == nullptr) return false;
  prirad(text);
  return true;
}

bool TNString::Kopiruj(const TNString& other) {
  prirad(other.view());
  return true;
}

// Without a prefix the text takes `length` bytes, a negative value counting as 0. A reader in
// check-only mode moves past the text and stores nothing.
bool TNString::Nacti(ByteReader& in, bool prefixed, int width, bool complemented, int32_t length) {
  uint32_t n = static_cast<uint32_t>(std::max(length, 0));
  if (prefixed) {
    int bytes = 0;
    if (!widthBytes(width, bytes) || !in.uint(bytes, n)) return in.fail();
  }
  const char* p = nullptr;
  if (!in.take(n, p)) return false;
  if (n >= (1u << 31) - 1) return in.fail();
  if (in.checkOnly()) return true;
  if (TextArena* arena = in.texts(); arena != nullptr && n > 0) {
    uvolni();
    // The string now points into the arena, so the arena must outlive it or its first change. The
    // const_cast is tolerable because writes go through vlastni, which copies first.
    p_ = const_cast<char*>(arena->store(p, n, complemented));
    n_ = n;
    return true;
  }
  prirad(std::string_view(p, n));
  if (complemented) {
    for (uint32_t i = 0; i < n; ++i)
      p_[i] = static_cast<char>(~static_cast<unsigned char>(p_[i]));
  }
  return true;
}

bool TNString::Uloz(ByteWriter& out, bool prefixed, int width, bool whole, bool complemented,
                    int32_t maxLength) const {
  size_t n = n_;
  int bytes = 4;
  if (prefixed) {
    if (!widthBytes(width, bytes)) return false;
    // The maximum applies only to prefixed texts when `whole` is false.
    if (!whole && maxLength > 0 && static_cast<size_t>(maxLength) <= n) n = maxLength;
    // A text longer than its prefix can count is cut, so the file stays readable.
    const uint64_t limit = bytes == 4 ? 0xFFFFFFFFull : (1ull << (8 * bytes)) - 1;
    // With an 8-bit prefix the limit is 255, so a 300-byte text is written as its first 255 bytes.
    n = static_cast<size_t>(std::min<uint64_t>(n, limit));
    out.uint(bytes, static_cast<uint32_t>(n));
  }
  if (!complemented) {
    out.bytes(view().substr(0, n));
    return true;
  }
  std::string c(view().substr(0, n));
  // 255 minus the byte equals the bit inversion in Nacti, so reading restores the text: 0x41 is
  // stored as 0xBE.
  for (char& ch : c)
    ch = static_cast<char>(255 - static_cast<unsigned char>(ch));
  out.bytes(c);
  return true;
}

// Returns 0 both for no match and for a match at the start; nalezeno_ tells them apart. In "xxabc"
// the text "abc" gives 2, or 5 with `returnEnd`, which can serve as the next `from`.
int32_t TNString::Najdi(std::string_view text, int32_t from, bool returnEnd, bool caseSensitive) {
  nalezeno_ = false;
  const std::string_view data = view();
  // `from` is checked against the size before the subtraction, which would otherwise wrap around.
  if (text.empty() || from < 0 || static_cast<size_t>(from) > data.size() ||
      text.size() > data.size() - static_cast<size_t>(from)) {
    return 0;
  }
  size_t pos = std::string_view::npos;
  if (caseSensitive) {
    pos = data.find(text, static_cast<size_t>(from));
  } else {
    auto eq = [](char a, char b) {
      return foldAscii(static_cast<unsigned char>(a)) == foldAscii(static_cast<unsigned char>(b));
    };
    auto it = std::search(data.begin() + from, data.end(), text.begin(), text.end(), eq);
    if (it != data.end()) pos = static_cast<size_t>(it - data.begin());
  }
  if (pos == std::string_view::npos) return 0;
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
  // Built once, on the first call; bytes without a pair map to themselves, and the length does not
  // change.
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = static_cast<unsigned char>(i);
    for (const auto& p : kPairs)
      t[p[0]] = p[1];
    return t;
  }();
  if (empty()) return;
  // Data() makes a borrowed text an owned copy, so the arena's bytes stay unchanged.
  char* p = Data();
  for (uint32_t i = 0; i < n_; ++i)
    p[i] = static_cast<char>(table[static_cast<unsigned char>(p[i])]);
}

void PrintTo(const TNString& s, std::ostream* os) {
  *os << '"' << s.utf8() << '"';
}
