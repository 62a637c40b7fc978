/*
 * Maps, resizes and unmaps anonymous memory, with a null data_ and zero size_ as the empty state.
 * A move leaves its source in that state, so a mapping has one owner and is unmapped once.
 * Prefaulting and discarding share the rounding to whole pages.
 */
#include "LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace {
// The whole pages between from and to.
std::pair<char*, char*> wholePages(void* from, void* to) {
  static const auto kPage = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // The start rounds up and the end down. With 4096-byte pages, offsets 100 to 9000 give 4096 to
  // 8192, while 100 to 4000 give 4096 to 0, which is why callers test a < b.
  const auto a = (reinterpret_cast<uintptr_t>(from) + kPage - 1) & ~(kPage - 1);
  const auto b = reinterpret_cast<uintptr_t>(to) & ~(kPage - 1);
  return {reinterpret_cast<char*>(a), reinterpret_cast<char*>(b)};
}
}  // namespace

void prefaultPages(void* data, size_t size) {
#ifdef MADV_POPULATE_WRITE
  const auto [a, b] = wholePages(data, static_cast<char*>(data) + size);
  if (a < b) ::madvise(a, static_cast<size_t>(b - a), MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

LargeBuffer::LargeBuffer(LargeBuffer&& o) noexcept
    : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& o) noexcept {
  if (this != &o) {
    release();
    data_ = std::exchange(o.data_, nullptr);
    size_ = std::exchange(o.size_, 0);
  }
  return *this;
}

bool LargeBuffer::allocate(size_t size) {
  // The old memory goes first, so a failed call leaves the buffer empty.
  release();
  if (size == 0) return true;
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  data_ = static_cast<char*>(p);
  size_ = size;
  return true;
}

bool LargeBuffer::grow(size_t size) {
  if (size <= size_) return true;
  if (data_ == nullptr) return allocate(size);
  // The block may move, so pointers taken from data() before a successful call are stale.
  void* p = ::mremap(data_, size_, size, MREMAP_MAYMOVE);
  if (p == MAP_FAILED) return false;
  data_ = static_cast<char*>(p);
  size_ = size;
  return true;
}

void LargeBuffer::discard(char* from, char* to) {
  if (data_ == nullptr || from < data_ || to > data_ + size_) return;
  const auto [a, b] = wholePages(from, to);
  if (a < b) ::madvise(a, static_cast<size_t>(b - a), MADV_DONTNEED);
}

void LargeBuffer::release() {
  if (data_ != nullptr) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}
