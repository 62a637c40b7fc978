// RateLimiter: at most `rate` requests a second from one client address, with bursts
// of up to twice that (a token bucket per address). IPv6 addresses count by their /64
// network, which one client usually holds whole. Addresses idle long enough to have a
// full bucket again are forgotten, so the table stays small.
#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // A rate of 0 lets everything through.
  explicit RateLimiter(double rate) : rate_(rate), burst_(2 * rate) {}

  bool allow(const std::string& address, Clock::time_point now = Clock::now());

  // The key an address is counted under.
  static std::string key(const std::string& address);

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
  };
  static constexpr size_t kShards = 16;
  static constexpr size_t kPruneAbove = 4096;     // per shard
  static constexpr size_t kMaxTracked = 1 << 16;  // per shard

  void prune(Shard& s, Clock::time_point now) const;

  double rate_, burst_;
  std::array<Shard, kShards> shards_;
};
