// LargeBuffer: memory for buffers of megabytes straight from the system: it goes back
// to the system when released (the heap would keep it), and pages never written cost
// nothing.
#pragma once

#include <cstddef>

// Has the system set up the pages of [data, data + size) now, at once, which costs less
// than a fault at the first write to each; memory about to be filled is the use. Only
// whole pages inside the range; harmless where the system cannot.
void prefaultPages(void* data, size_t size);

class LargeBuffer {
 public:
  LargeBuffer() = default;
  explicit LargeBuffer(size_t size) { allocate(size); }
  LargeBuffer(LargeBuffer&& o) noexcept;
  LargeBuffer& operator=(LargeBuffer&& o) noexcept;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  ~LargeBuffer() { release(); }

  // Fresh memory of at least size bytes; false (and nothing held) when there is none.
  bool allocate(size_t size);
  // Grows keeping the contents; false (contents kept) when there is no memory.
  bool grow(size_t size);
  void release();
  // Gives the whole pages between from and to back to the system; they read as zeros
  // afterwards. For parts of the buffer that are no longer used.
  void discard(char* from, char* to);

  char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
};
