// TextArena: one owner for many short texts read from a file. Each text is copied in
// once, followed by a zero byte, into large blocks that are freed together with the
// arena, so reading a big database makes a few allocations instead of one per text.
// Strings that borrow from an arena must be gone before it is.
//
// An arena may also pack its texts into the very buffer they are read from, over bytes
// already read: fresh memory costs more than the copy on big files, and the read
// buffer would be dropped anyway. Each text then goes before the bytes it comes from,
// so nothing not yet read is overwritten.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>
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
  // From now on texts are packed from start on, in the buffer they are read from, as
  // long as they fit before their source; the others go to blocks as before. With
  // readBy, another thread still reads the buffer up to where that says, and nothing
  // is packed beyond it.
  void packInPlace(char* start, const std::atomic<const char*>* readBy = nullptr);
  // Takes over the blocks of another arena (one filled by another thread).
  void adopt(TextArena&& other);
  // Takes over the buffer the texts were packed into, giving back to the system the
  // pages of it that hold no text. Packing ends here.
  void keepSource(LargeBuffer&& source);
  void clear();

 private:
  struct Packed {
    char* start;
    char* next;
  };
  char* packed(const char* bytes, size_t n);

  std::vector<LargeBuffer> blocks_;
  std::vector<Packed> packed_;  // the last one is written while packing_
  bool packing_ = false;
  const std::atomic<const char*>* readBy_ = nullptr;
  const char* readLimit_ = nullptr;  // what readBy_ said last
  char* free_ = nullptr;
  size_t left_ = 0;
  size_t nextBlock_ = 0;
};
