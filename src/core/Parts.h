// Work over many independent entries split in parts over the machine's cores (at most
// eight): a sync turns a hundred thousand records into documents and hashes while the
// user waits. Like halves::forEach, small counts stay on the calling thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace parts {

// From this many entries on the work is shared.
constexpr size_t kFrom = 2048;

inline size_t count(size_t n) {
  static const size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  return n < kFrom ? 1 : std::min(cores, n / (kFrom / 2));
}

// f(from, to) over [0, n) in consecutive parts, the first on this thread. What another
// thread throws comes out here.
template <class F>
void forEach(size_t n, F f) {
  const size_t k = count(n);
  if (k <= 1) {
    f(size_t{0}, n);
    return;
  }
  std::exception_ptr failure;
  std::mutex m;
  {
    std::vector<std::jthread> others;
    for (size_t p = 1; p < k; ++p) {
      const size_t from = n * p / k, to = n * (p + 1) / k;
      try {
        others.emplace_back([&, from, to] {
          try {
            f(from, to);
          } catch (...) {
            std::lock_guard lock(m);
            failure = std::current_exception();
          }
        });
      } catch (const std::system_error&) {
        f(from, to);  // no thread now: this one does the part
      }
    }
    f(size_t{0}, n / k);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace parts
