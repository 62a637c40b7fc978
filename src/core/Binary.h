// Bounds-checked decoding and encoding of the data-file field forms: little-endian
// integers, Bool8, length-prefixed texts (complemented or plain) and chunk headers.
// A reader never reads past the end of its bytes: a failed read leaves the target
// unchanged, and the reader stays failed, so a whole record can be read and
// checked once at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TextArena;

class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ >= data_.size(); }
  size_t pos() const { return pos_; }
  size_t remaining() const { return data_.size() - pos_; }
  // Marks the read as failed (a count that cannot fit, a wrong section version...).
  bool fail() {
    ok_ = false;
    return false;
  }
  bool seek(size_t pos);
  bool skip(size_t n);
  // True when n items of at least itemSize bytes can still follow; fails otherwise.
  bool fits(int64_t n, size_t itemSize);

  bool u8(uint8_t& v);
  bool u16(uint16_t& v);
  bool u24(uint32_t& v);
  bool u32(int32_t& v);
  bool u32(uint32_t& v);
  bool bool8(bool& v);
  // Unsigned integer of 1..4 bytes.
  bool uint(int bytes, uint32_t& v) {
    const char* p = nullptr;
    if (bytes < 1 || bytes > 4 || !take(static_cast<size_t>(bytes), p)) return fail();
    uint32_t r = 0;
    for (int i = bytes - 1; i >= 0; --i)
      r = (r << 8) | static_cast<unsigned char>(p[i]);
    v = r;
    return true;
  }
  bool bytes(size_t n, std::string& out);
  // The next n bytes, in place.
  bool take(size_t n, const char*& p) {
    if (!ok_ || n > remaining()) return fail();
    p = data_.data() + pos_;
    pos_ += n;
    return true;
  }

  // Where texts read from here are kept (none: each text owns its bytes). Lists that
  // may wait keep their stored form there too, and are decoded when first used.
  TextArena* texts() const { return texts_; }
  void setTexts(TextArena* arena) { texts_ = arena; }
  // Checking only: texts and lists are read past and their bounds checked, nothing kept.
  bool checkOnly() const { return checkOnly_; }
  void setCheckOnly(bool on) { checkOnly_ = on; }
  // The bytes read since position from.
  std::string_view since(size_t from) const { return data_.substr(from, pos_ - from); }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  bool ok_ = true;
  TextArena* texts_ = nullptr;
  bool checkOnly_ = false;
};

class ByteWriter {
 public:
  void u8(uint32_t v) { out_ += static_cast<char>(v & 0xFF); }
  void u16(uint32_t v);
  void u24(uint32_t v);
  void u32(uint32_t v);
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void bool8(bool v) { u8(v ? 1 : 0); }
  void uint(int bytes, uint32_t v);
  void bytes(std::string_view b) { out_ += b; }

  void reserve(size_t n) { out_.reserve(n); }
  const std::string& data() const { return out_; }
  std::string take() { return std::move(out_); }
  size_t size() const { return out_.size(); }

 private:
  std::string out_;
};
