// TextArena: one owner for many short texts read from a file. Each text is copied in
// once, followed by a zero byte, into large blocks that are freed together with the
// arena, so reading a big database makes a few allocations instead of one per text.
// Strings that borrow from an arena must be gone before it is.
#pragma once

#include <cstddef>
#include <vector>

#include "LargeBuffer.h"

class TextArena {
 public:
  // firstBlock: the expected total (a file's size bounds the texts read from it), so
  // that one block usually suffices; pages of it never written cost no memory.
  explicit TextArena(size_t firstBlock = 0) : nextBlock_(firstBlock) {}
  TextArena(TextArena&&) noexcept = default;
  TextArena& operator=(TextArena&&) noexcept = default;

  // A zero-terminated copy of n bytes (each complemented when asked) that stays where
  // it is for the arena's life.
  const char* store(const char* bytes, size_t n, bool complemented);
  // Takes over the blocks of another arena (one filled by another thread).
  void adopt(TextArena&& other);
  void clear();

 private:
  std::vector<LargeBuffer> blocks_;
  char* free_ = nullptr;
  size_t left_ = 0;
  size_t nextBlock_ = 0;
};
