// TNString: a growable byte string holding Windows-1250 text or binary data.
// Zero bytes are allowed (cover thumbnails live in one). Text operations treat the
// content as Windows-1250. Not thread-safe; copy it to hand it to another thread.
#pragma once

#include <cstdint>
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
  explicit TNString(std::string_view bytes) : data_(bytes) {}

  // Converts a UTF-8 text (a Czech literal in our sources) to Windows-1250.
  static TNString zUtf8(std::string_view utf8);
  std::string utf8() const;

  const char* Data() const { return data_.c_str(); }
  char* Data() { return data_.data(); }
  int32_t Delka() const { return static_cast<int32_t>(data_.size()); }
  bool Nalezeno() const { return nalezeno_; }
  bool empty() const { return data_.empty(); }
  std::string_view view() const { return data_; }
  const std::string& bytes() const { return data_; }
  unsigned char at(int32_t i) const {
    return static_cast<unsigned char>(data_[static_cast<size_t>(i)]);
  }

  void Inicializuj();
  void Uvolni() { Inicializuj(); }
  void Vyprazdni() { Inicializuj(); }
  bool ZmenDelku(int32_t n);
  bool Prirad(const char* text);
  bool Kopiruj(const TNString& other);

  // Reads the text: when prefixed, its length first as an unsigned integer of `width`
  // bits (8, 16, 24 or 32), else `length` bytes. Fails without reading when the
  // width is unknown or the bytes run past the end of the data.
  bool Nacti(ByteReader& in, bool prefixed, int width, bool complemented, int32_t length = 0);
  // Writes the text; a prefixed text is cut to what its prefix can count.
  bool Uloz(ByteWriter& out, bool prefixed, int width, bool whole, bool complemented,
            int32_t maxLength = 0) const;

  // Position of `text` at or after `from` (or the position after it with returnEnd);
  // 0 and Nalezeno false when absent. Case folding covers only ASCII A-Z.
  int32_t Najdi(std::string_view text, int32_t from, bool returnEnd, bool caseSensitive);
  // Replaces the 30 Czech accented letters by their base letters.
  void OdstranDiakritiku();

  TNString& operator+=(const TNString& o) {
    data_ += o.data_;
    return *this;
  }
  TNString& operator+=(std::string_view o) {
    data_ += o;
    return *this;
  }
  TNString& operator+=(const char* o) {
    data_ += o;
    return *this;
  }
  friend TNString operator+(TNString a, const TNString& b) { return a += b; }
  friend bool operator==(const TNString& a, const TNString& b) { return a.data_ == b.data_; }
  friend bool operator==(const TNString& a, std::string_view b) { return a.data_ == b; }

 private:
  std::string data_;
  bool nalezeno_ = false;
};

// A Czech UTF-8 literal as Windows-1250 text.
inline TNString cz(std::string_view utf8) {
  return TNString::zUtf8(utf8);
}

// GoogleTest prints strings in readable UTF-8.
void PrintTo(const TNString& s, std::ostream* os);
