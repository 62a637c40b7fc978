/*
 * Writes complemented texts and reads, writes and resizes id arrays, reporting failure by a false
 * result.
 */
#include "StoredFields.h"

#include <new>

namespace fields {

void text(ByteWriter& out, const TNString& s, int bits) {
  const int bytes = bits / 8;
  // With 8 bits the limit is 255, so a text of 300 bytes is cut to its first 255 and the length
  // always matches what follows.
  const uint64_t limit = bytes >= 4 ? 0xFFFFFFFFull : (1ull << bits) - 1;
  const std::string_view v =
      s.view().substr(0, static_cast<size_t>(std::min<uint64_t>(s.view().size(), limit)));
  out.uint(bytes, static_cast<uint32_t>(v.size()));
  char chunk[256];
  for (size_t from = 0; from < v.size(); from += sizeof chunk) {
    const size_t n = std::min(sizeof chunk, v.size() - from);
    // Each byte is stored as 255 minus itself: 65 becomes 190.
    for (size_t i = 0; i < n; ++i)
      chunk[i] = static_cast<char>(255 - static_cast<unsigned char>(v[from + i]));
    out.bytes(std::string_view(chunk, n));
  }
}

bool ids(ByteReader& in, std::vector<int32_t>& out) {
  uint32_t n = 0;
  if (!in.u32(n) || !in.fits(n, 4)) return false;
  std::vector<int32_t> read;
  try {
    read.resize(n);
  } catch (const std::bad_alloc&) {
    return in.fail();
  }
  // No check per id is needed, as a failed reader stays failed. The caller's array is replaced
  // only after the whole read succeeded.
  for (int32_t& id : read)
    in.u32(id);
  if (!in.ok()) return false;
  out = std::move(read);
  return true;
}

void ids(ByteWriter& out, const std::vector<int32_t>& ids) {
  out.u32(static_cast<uint32_t>(ids.size()));
  for (int32_t id : ids)
    out.i32(id);
}

bool resizeIds(std::vector<int32_t>& ids, int n) {
  if (n < 0) return false;
  try {
    ids.resize(static_cast<size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace fields
