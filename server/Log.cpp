/*
 * Builds a log line in memory and writes it to stderr. write() drops lines below the minimum
 * level, puts time, level and message first and passes the message and field values through
 * formatValue(), which keeps them on one line. The minimum level is the only shared state and is
 * atomic, so threads may log while it changes.
 */
#include "Log.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace serverlog {

namespace {

// Counted in bytes before escaping; a cut value can grow to 2053 characters when each byte becomes
// four.
constexpr size_t kMaxValue = 512;  // a long path is cut, not written whole

std::atomic<int> minimum = static_cast<int>(Level::Info);

// In the order of Level, because parseLevel() casts the index to a level.
constexpr std::string_view kNames[] = {"debug", "info", "warn", "error"};

std::string timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  // gmtime_r fills a local struct; gmtime would share one between threads logging at once.
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

void writeAll(const std::string& line) {
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    // A signal that interrupts the write is no failure, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to log to: the request goes on
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string formatValue(std::string_view value) {
  const bool cut = value.size() > kMaxValue;
  if (cut) value = value.substr(0, kMaxValue);
  // An empty or cut value is always quoted, so that it can be seen as such.
  bool plain = !value.empty() && !cut;
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u >= 0x7f || c == '"' || c == '=' || c == '\\') plain = false;
  }
  if (plain) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < ' ' || u >= 0x7f) {
      char hex[8];
      // A newline becomes \x0a. A cut through a UTF-8 character does no harm, as its bytes are
      // escaped one by one.
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  if (cut) out += "...";
  return out + "\"";
}

void setLevel(Level level) {
  minimum = static_cast<int>(level);
}

bool enabled(Level level) {
  return static_cast<int>(level) >= minimum;
}

bool parseLevel(std::string_view name, Level& level) {
  for (int i = 0; i < 4; ++i) {
    if (kNames[i] == name) {
      level = static_cast<Level>(i);
      return true;
    }
  }
  return false;
}

void write(std::string_view level, std::string_view message, std::initializer_list<Field> fields) {
  Level l = Level::Info;
  // A level name that parseLevel() does not know is not filtered: the line is written.
  if (parseLevel(level, l) && !enabled(l)) return;
  std::string line = "time=" + timestamp();
  line += " level=";
  line += level;
  line += " msg=" + formatValue(message);
  for (const auto& [key, value] : fields) {
    line += ' ';
    // Keys go out unescaped, so callers must pass plain words.
    line += key;
    line += '=';
    line += formatValue(value);
  }
  line += '\n';
  writeAll(line);
}

}  // namespace serverlog
