// LargeBuffer: memory for buffers of megabytes straight from the system: it goes back
// to the system when released (the heap would keep it), and pages never written cost
// nothing.
#pragma once

#include <cstddef>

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

  char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
};
