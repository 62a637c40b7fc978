// Query: reads and checks the keys of a request. The first problem is kept as a
// Czech message for the refusal; later reads still return, so a handler can read
// every key and check ok() once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
}

class Query {
 public:
  // No value a client sends comes near this.
  static constexpr size_t kMaxText = 65536;

  explicit Query(const httplib::Request& req) : req_(req) {}

  bool has(const char* key) const;
  // The value as sent (Windows-1250 bytes); a missing key is an error when required.
  std::string text(const char* key, bool required = true, size_t maxLength = kMaxText);
  // A decimal integer within [min, max].
  int64_t number(const char* key, int64_t min, int64_t max, bool required = true);

  bool ok() const { return error_.empty(); }
  // UTF-8 text of the first problem.
  const std::string& error() const { return error_; }
  void fail(std::string message);

  static std::optional<int64_t> parseNumber(std::string_view text);

 private:
  const httplib::Request& req_;
  std::string error_;
};
