// Small helpers for the record model's stored forms: texts kept complemented behind a
// length of 8, 16 or 32 bits, numbers held as int32 in memory but stored in 1, 2 or 4
// bytes, and the id arrays (a U32 count, then U32 ids).
//
// Readers rely on ByteReader staying failed after the first short read, so an item can
// read all its fields and look at in.ok() once. Writers saturate a number to what its
// stored width can hold: a price of 700 Kč is kept as the largest storable amount rather
// than wrapping to a small one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Binary.h"
#include "core/TNString.h"

namespace fields {

inline bool text(ByteReader& in, TNString& s, int bits) {
  return s.Nacti(in, true, bits, true);
}
// Same bytes as TNString::Uloz (cut to what the length can count), without a
// temporary copy of every long text.
void text(ByteWriter& out, const TNString& s, int bits);

inline bool number(ByteReader& in, int bytes, int32_t& v) {
  uint32_t r = 0;
  if (!in.uint(bytes, r)) return false;
  v = static_cast<int32_t>(r);
  return true;
}
inline void number(ByteWriter& out, int bytes, int32_t v) {
  if (bytes >= 4) {
    out.i32(v);  // keeps -1 and -2 as the stored markers they are
    return;
  }
  const int32_t max = (1 << (8 * bytes)) - 1;
  out.uint(bytes, static_cast<uint32_t>(std::clamp(v, 0, max)));
}

inline bool flag(ByteReader& in, bool& v) {
  return in.bool8(v);
}
inline void flag(ByteWriter& out, bool v) {
  out.bool8(v);
}

// Reads a count and that many ids; a count the remaining bytes cannot hold fails
// before anything is allocated.
bool ids(ByteReader& in, std::vector<int32_t>& out);
void ids(ByteWriter& out, const std::vector<int32_t>& ids);

// Resizes an id array; false (array unchanged) for n < 0 or when memory runs out.
bool resizeIds(std::vector<int32_t>& ids, int n);

}  // namespace fields
