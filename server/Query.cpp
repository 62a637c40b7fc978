/*
 * Looks up request parameters and checks their size, characters or range. A rejected value comes
 * back as an empty string or 0, which can also be valid input, so ok() has to be asked before the
 * values are used.
 */
#include "Query.h"

#include <httplib.h>

#include <limits>

bool Query::has(const char* key) const {
  return req_.has_param(key);
}

void Query::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

std::string Query::text(const char* key, bool required, size_t maxLength) {
  if (!req_.has_param(key)) {
    if (required) fail(std::string("Chybí položka ") + key + ".");
    return {};
  }
  std::string value = req_.get_param_value(key);
  if (value.size() > maxLength) {
    fail(std::string("Položka ") + key + " je příliš dlouhá.");
    return {};
  }
  // No text of the program holds a zero byte, and a database would cut or refuse it.
  if (value.find('\0') != std::string::npos) {
    fail(std::string("Položka ") + key + " obsahuje nepovolený znak.");
    return {};
  }
  return value;
}

std::optional<int64_t> Query::parseNumber(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  // Refuses an empty text and a lone "-". Ten digits at most, 9999999999, fit easily in int64_t,
  // so the sum below cannot overflow.
  if (i == text.size() || text.size() - i > 10) return std::nullopt;
  int64_t n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  return negative ? -n : n;
}

// A missing optional key gives 0 even when 0 lies outside [min, max]; has() tells it from a sent
// 0.
int64_t Query::number(const char* key, int64_t min, int64_t max, bool required) {
  if (!req_.has_param(key)) {
    if (required) fail(std::string("Chybí položka ") + key + ".");
    return 0;
  }
  const std::optional<int64_t> n = parseNumber(req_.get_param_value(key));
  if (!n || *n < min || *n > max) {
    fail(std::string("Položka ") + key + " nemá platnou číselnou hodnotu.");
    return 0;
  }
  return *n;
}
