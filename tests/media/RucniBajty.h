// Builds stored forms byte by byte for fixtures, independent of the model's writers:
// little-endian integers and texts complemented (255 - b) behind their length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/TNString.h"

class RucniBajty {
 public:
  RucniBajty& u8(uint32_t v) { return n(1, v); }
  RucniBajty& u16(uint32_t v) { return n(2, v); }
  RucniBajty& u32(uint32_t v) { return n(4, v); }
  // A Czech UTF-8 text stored complemented behind a length of `bytes` bytes.
  RucniBajty& str(int bytes, std::string_view utf8) {
    const TNString t = cz(utf8);
    n(bytes, static_cast<uint32_t>(t.Delka()));
    for (char c : t.view())
      b_ += static_cast<char>(255 - static_cast<unsigned char>(c));
    return *this;
  }
  RucniBajty& str8(std::string_view utf8) { return str(1, utf8); }
  RucniBajty& str16(std::string_view utf8) { return str(2, utf8); }
  // Bytes stored as they are behind a 4-byte length.
  RucniBajty& plain32(std::string_view bytes) {
    n(4, static_cast<uint32_t>(bytes.size()));
    b_ += bytes;
    return *this;
  }
  RucniBajty& datum(int den, int mesic, int rok) { return u8(den).u8(mesic).u16(rok); }
  RucniBajty& datumCas(int den, int mesic, int rok, int h, int m, int s) {
    return datum(den, mesic, rok).u8(h).u8(m).u8(s);
  }
  // A list header: version 1 and the count.
  RucniBajty& seznam(uint32_t pocet) { return u16(1).u32(pocet); }

  const std::string& bytes() const { return b_; }
  size_t size() const { return b_.size(); }

 private:
  RucniBajty& n(int bytes, uint32_t v) {
    for (int i = 0; i < bytes; ++i)
      b_ += static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
  std::string b_;
};
