// Work over many entries done in two halves on two threads: big databases are read,
// sorted and searched while the user waits. Small counts stay on the calling thread.
#pragma once

#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>

namespace halves {

// From this many entries on the halves go to two threads.
constexpr size_t kFrom = 8192;

// Where n entries are split between the two threads; n when one does them all.
inline size_t splitPoint(size_t n) {
  static const bool twoCores = std::thread::hardware_concurrency() >= 2;
  return n >= kFrom && twoCores ? n / 2 : n;
}

// f(from, to) over [0, n): the halves at once when n is large, the first on this thread.
// What the other thread throws comes out here.
template <class F>
void forEach(size_t n, F f) {
  const size_t split = splitPoint(n);
  if (split == n) {
    f(size_t{0}, n);
    return;
  }
  std::exception_ptr failure;
  {
    std::jthread other;
    try {
      other = std::jthread([&] {
        try {
          f(split, n);
        } catch (...) {
          failure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      f(split, n);  // no second thread now: this one does both halves
    }
    f(size_t{0}, split);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace halves
