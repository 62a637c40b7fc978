#include "TextArena.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {
constexpr size_t kMinBlock = 64 * 1024;
}

const char* TextArena::store(const char* bytes, size_t n, bool complemented) {
  if (left_ < n + 1) {
    const size_t size = std::max({nextBlock_, n + 1, kMinBlock});
    LargeBuffer block(size);
    if (block.data() == nullptr) throw std::bad_alloc();
    blocks_.push_back(std::move(block));
    free_ = blocks_.back().data();
    left_ = size;
    nextBlock_ = std::max(kMinBlock, size / 2);
  }
  char* out = free_;
  if (complemented) {
    for (size_t i = 0; i < n; ++i)
      out[i] = static_cast<char>(~static_cast<unsigned char>(bytes[i]));
  } else if (n > 0) {
    std::memcpy(out, bytes, n);
  }
  out[n] = '\0';
  free_ += n + 1;
  left_ -= n + 1;
  return out;
}

void TextArena::adopt(TextArena&& other) {
  for (auto& b : other.blocks_)
    blocks_.push_back(std::move(b));
  other.blocks_.clear();
  other.free_ = nullptr;
  other.left_ = 0;
}

void TextArena::clear() {
  blocks_.clear();
  free_ = nullptr;
  left_ = 0;
}
