#include "TextArena.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr size_t kMinBlock = 64 * 1024;
}

char* TextArena::packed(const char* bytes, size_t n) {
  if (!packing_) return nullptr;
  Packed& p = packed_.back();
  // Before its source, the copy and its zero end inside the bytes already read.
  if (p.next >= bytes) return nullptr;
  if (readBy_ != nullptr && p.next + n + 1 > readLimit_) {
    // Asked again only when needed: the other thread moves it on after every record.
    readLimit_ = readBy_->load(std::memory_order_acquire);
    if (p.next + n + 1 > readLimit_) return nullptr;
  }
  char* out = p.next;
  p.next += n + 1;
  return out;
}

const char* TextArena::store(const char* bytes, size_t n, bool complemented) {
  char* out = packed(bytes, n);
  if (out == nullptr) {
    if (left_ < n + 1) {
      // Packing in place leaves the blocks for the few texts that do not fit there.
      const size_t size = std::max({packing_ ? 0 : nextBlock_, n + 1, kMinBlock});
      LargeBuffer block(size);
      if (block.data() == nullptr) throw std::bad_alloc();
      blocks_.push_back(std::move(block));
      free_ = blocks_.back().data();
      left_ = size;
      nextBlock_ = std::max(kMinBlock, size / 2);
    }
    out = free_;
    free_ += n + 1;
    left_ -= n + 1;
  }
  // The copy may overlap its source when packed in place; it always starts before it,
  // so copying forwards reads every byte before overwriting it.
  if (complemented) {
    for (size_t i = 0; i < n; ++i)
      out[i] = static_cast<char>(~static_cast<unsigned char>(bytes[i]));
  } else if (n > 0) {
    std::memmove(out, bytes, n);
  }
  out[n] = '\0';
  return out;
}

void TextArena::packInPlace(char* start, const std::atomic<const char*>* readBy) {
  packed_.push_back({start, start});
  packing_ = true;
  readBy_ = readBy;
  readLimit_ = nullptr;
}

void TextArena::adopt(TextArena&& other) {
  for (auto& b : other.blocks_)
    blocks_.push_back(std::move(b));
  other.blocks_.clear();
  other.free_ = nullptr;
  other.left_ = 0;
  // Packed texts of the other arena are kept with the source buffer: that is
  // handed to the arena that adopts them.
  packed_.insert(packed_.begin(), other.packed_.begin(), other.packed_.end());
  other.packed_.clear();
}

void TextArena::keepSource(LargeBuffer&& source) {
  std::vector<Packed> used = packed_;
  std::sort(used.begin(), used.end(),
            [](const Packed& a, const Packed& b) { return a.start < b.start; });
  char* from = source.data();
  for (const Packed& p : used) {
    source.discard(from, p.start);
    from = p.next;
  }
  source.discard(from, source.data() + source.size());
  blocks_.push_back(std::move(source));
  packing_ = false;
  readBy_ = nullptr;
}

void TextArena::clear() {
  blocks_.clear();
  packed_.clear();
  packing_ = false;
  readBy_ = nullptr;
  free_ = nullptr;
  left_ = 0;
}
