/*
 * Keeps a token bucket for each client key. allow() turns the address into a key, picks a shard by
 * its hash and, under that shard's mutex, refills the bucket for the time passed and takes one
 * token.
 */
#include "RateLimiter.h"

#include <arpa/inet.h>

#include <functional>

std::string RateLimiter::key(const std::string& address) {
  unsigned char v6[16];
  if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), v6) != 1)
    return address;
  // An IPv4 address written as IPv6 is that IPv4 address.
  static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::equal(mapped, mapped + 12, v6)) {
    char v4[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, v6 + 12, v4, sizeof v4);
    return v4;
  }
  // Clearing the last 8 bytes gives a whole /64 network one bucket, as a single client often has
  // all of it.
  std::fill(v6 + 8, v6 + 16, 0);
  char text[INET6_ADDRSTRLEN];
  inet_ntop(AF_INET6, v6, text, sizeof text);
  return std::string(text) + "/64";
}

// The caller holds the shard's mutex and has ruled out a zero rate. A bucket idle for burst / rate
// seconds would be full again, just like a new one, so dropping it changes no answer.
void RateLimiter::prune(Shard& s, Clock::time_point now) const {
  const auto refill = std::chrono::duration<double>(burst_ / rate_);
  std::erase_if(s.buckets, [&](const auto& entry) { return now - entry.second.last >= refill; });
}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
  if (rate_ <= 0) return true;
  const std::string k = key(address);
  Shard& s = shards_[std::hash<std::string>{}(k) % kShards];
  std::lock_guard lock(s.mutex);
  auto it = s.buckets.find(k);
  if (it == s.buckets.end()) {
    if (s.buckets.size() >= kPruneAbove) prune(s, now);
    // Too many busy addresses to tell apart: let the new one through rather than
    // turn away everybody.
    if (s.buckets.size() >= kMaxTracked) return true;
    it = s.buckets.emplace(k, Bucket{burst_, now}).first;
  }
  Bucket& b = it->second;
  const double elapsed = std::chrono::duration<double>(now - b.last).count();
  // With burst 40 and rate 20, 0.5 tokens become 2.5 after 0.1 s.
  b.tokens = std::min(burst_, b.tokens + elapsed * rate_);
  b.last = now;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}
