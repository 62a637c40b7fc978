// Latencies: the time each request of one script took, and their summary.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

struct Latencies {
  std::vector<uint32_t> micros;
  int64_t failed = 0;

  void add(const Latencies& other) {
    micros.insert(micros.end(), other.micros.begin(), other.micros.end());
    failed += other.failed;
  }
  // The p-th percentile (0 < p <= 100) in milliseconds; sorts the samples.
  double percentileMs(double p) {
    if (micros.empty()) return 0;
    std::sort(micros.begin(), micros.end());
    const size_t rank = static_cast<size_t>(p / 100.0 * static_cast<double>(micros.size()));
    return micros[std::min(rank, micros.size() - 1)] / 1000.0;
  }
};
