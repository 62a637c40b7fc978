// TNString: a byte string holding Windows-1250 text or binary data. Zero bytes are
// allowed (cover thumbnails live in one); the bytes are always followed by a zero byte.
// Text operations treat the content as Windows-1250. Not thread-safe; copy it to hand
// it to another thread.
//
// A string either owns its bytes or borrows them from a TextArena (the texts of an
// open database): a copy always owns its bytes, a change first takes a copy, so only
// the string the reader filled (or one it was moved to) depends on the arena.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iosfwd>
#include <string>
#include <string_view>

class ByteReader;
class ByteWriter;

class TNString {
 public:
  TNString() = default;
  // Windows-1250 bytes taken as they are.
  TNString(const char* bytes) { Prirad(bytes); }  // NOLINT(google-explicit-constructor)
  explicit TNString(std::string_view bytes) { prirad(bytes); }
  TNString(const TNString& o) : nalezeno_(o.nalezeno_) { prirad(o.view()); }
  TNString(TNString&& o) noexcept
      : p_(o.p_), n_(o.n_), kapacita_(o.kapacita_), nalezeno_(o.nalezeno_) {
    o.p_ = nullptr;
    o.n_ = 0;
    o.kapacita_ = 0;
  }
  TNString& operator=(const TNString& o);
  TNString& operator=(TNString&& o) noexcept {
    if (this != &o) {
      uvolni();
      p_ = o.p_;
      n_ = o.n_;
      kapacita_ = o.kapacita_;
      nalezeno_ = o.nalezeno_;
      o.p_ = nullptr;
      o.n_ = 0;
      o.kapacita_ = 0;
    }
    return *this;
  }
  ~TNString() { uvolni(); }

  // Converts a UTF-8 text (a Czech literal in our sources) to Windows-1250.
  static TNString zUtf8(std::string_view utf8);
  std::string utf8() const;

  const char* Data() const { return p_ != nullptr ? p_ : ""; }
  // Writable bytes; a borrowed text is copied first. Empty: a zero byte, not to change.
  char* Data();
  int32_t Delka() const { return static_cast<int32_t>(n_); }
  bool Nalezeno() const { return nalezeno_; }
  bool empty() const { return n_ == 0; }
  std::string_view view() const { return {Data(), n_}; }
  std::string bytes() const { return std::string(view()); }
  unsigned char at(int32_t i) const { return static_cast<unsigned char>(Data()[i]); }

  void Inicializuj();
  void Uvolni() { Inicializuj(); }
  void Vyprazdni() { Inicializuj(); }
  bool ZmenDelku(int32_t n);
  bool Prirad(const char* text);
  bool Kopiruj(const TNString& other);

  // Reads the text: when prefixed, its length first as an unsigned integer of `width`
  // bits (8, 16, 24 or 32), else `length` bytes. Fails without reading when the
  // width is unknown or the bytes run past the end of the data. A reader with a text
  // arena puts the bytes there and the string borrows them.
  bool Nacti(ByteReader& in, bool prefixed, int width, bool complemented, int32_t length = 0);
  // Writes the text; a prefixed text is cut to what its prefix can count.
  bool Uloz(ByteWriter& out, bool prefixed, int width, bool whole, bool complemented,
            int32_t maxLength = 0) const;

  // Position of `text` at or after `from` (or the position after it with returnEnd);
  // 0 and Nalezeno false when absent. Case folding covers only ASCII A-Z.
  int32_t Najdi(std::string_view text, int32_t from, bool returnEnd, bool caseSensitive);
  // Replaces the 30 Czech accented letters by their base letters.
  void OdstranDiakritiku();

  TNString& operator+=(const TNString& o) { return *this += o.view(); }
  TNString& operator+=(std::string_view o);
  TNString& operator+=(const char* o) { return *this += std::string_view(o); }
  friend TNString operator+(TNString a, const TNString& b) { return a += b; }
  friend bool operator==(const TNString& a, const TNString& b) { return a.view() == b.view(); }
  friend bool operator==(const TNString& a, std::string_view b) { return a.view() == b; }

 private:
  void prirad(std::string_view bytes);
  // Makes the bytes this string's own, with room for `capacity` bytes and the zero.
  char* vlastni(uint32_t capacity);
  void uvolni() {
    if (kapacita_ != 0) std::free(p_);
    p_ = nullptr;
    n_ = 0;
    kapacita_ = 0;
  }

  char* p_ = nullptr;  // null when empty
  uint32_t n_ = 0;
  uint32_t kapacita_ : 31 = 0;  // 0: nothing owned (empty or borrowed)
  uint32_t nalezeno_ : 1 = 0;
};

// A Czech UTF-8 literal as Windows-1250 text.
inline TNString cz(std::string_view utf8) {
  return TNString::zUtf8(utf8);
}

// GoogleTest prints strings in readable UTF-8.
void PrintTo(const TNString& s, std::ostream* os);
