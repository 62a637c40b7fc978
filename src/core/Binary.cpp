/*
 * Decodes and encodes little-endian fields on top of two primitives. Fixed-width reads go through
 * uint() to take(), which checks the bounds and advances the position; writes append through the
 * writer's own uint().
 */
#include "Binary.h"

bool ByteReader::seek(size_t pos) {
  // A position equal to the size is valid and means the end.
  if (!ok_ || pos > data_.size()) return fail();
  pos_ = pos;
  return true;
}

bool ByteReader::skip(size_t n) {
  const char* p = nullptr;
  return take(n, p);
}

bool ByteReader::fits(int64_t n, size_t itemSize) {
  if (!ok_ || n < 0) return fail();
  // Dividing avoids the overflow n * itemSize could cause: with 10 bytes left and 4-byte items, 10
  // / 4 = 2, so n = 3 fails.
  if (itemSize != 0 && static_cast<uint64_t>(n) > remaining() / itemSize) return fail();
  return true;
}

bool ByteReader::u8(uint8_t& v) {
  uint32_t r = 0;
  // Reading into a local keeps v unchanged on failure.
  if (!uint(1, r)) return false;
  v = static_cast<uint8_t>(r);
  return true;
}

bool ByteReader::u16(uint16_t& v) {
  uint32_t r = 0;
  if (!uint(2, r)) return false;
  v = static_cast<uint16_t>(r);
  return true;
}

bool ByteReader::u24(uint32_t& v) {
  return uint(3, v);
}
bool ByteReader::u32(uint32_t& v) {
  return uint(4, v);
}

bool ByteReader::u32(int32_t& v) {
  uint32_t r = 0;
  if (!uint(4, r)) return false;
  v = static_cast<int32_t>(r);
  return true;
}

bool ByteReader::bool8(bool& v) {
  uint8_t b = 0;
  if (!u8(b)) return false;
  v = b != 0;
  return true;
}

bool ByteReader::bytes(size_t n, std::string& out) {
  const char* p = nullptr;
  if (!take(n, p)) return false;
  out.assign(p, n);
  return true;
}

void ByteWriter::uint(int bytes, uint32_t v) {
  // Lowest byte first: 0x1234 in two bytes becomes 34 12, and higher bits are dropped.
  for (int i = 0; i < bytes; ++i)
    out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void ByteWriter::u16(uint32_t v) {
  uint(2, v);
}
void ByteWriter::u24(uint32_t v) {
  uint(3, v);
}
void ByteWriter::u32(uint32_t v) {
  uint(4, v);
}
