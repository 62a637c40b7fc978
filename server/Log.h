// Log: the server's events on stderr, one line each, as key=value pairs:
//   time=2024-05-01T10:00:00.123Z level=info msg=request addr=127.0.0.1 method=GET
//   path=/produkty/software/vitrolan/app/login.php status=200 bytes=57 ms=0.41
// A line is written with one call, so lines of concurrent requests never mix. Values
// with spaces, quotes or other bytes than printable ASCII are quoted and escaped, so a
// request cannot forge a line. Query strings are never logged: they hold e-mail
// addresses and messages.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace serverlog {

using Field = std::pair<std::string_view, std::string_view>;

enum class Level { Debug, Info, Warn, Error };
// Lines below this level are not written (from the start: info).
void setLevel(Level level);
bool enabled(Level level);
// "debug", "info", "warn" or "error"; false for anything else.
bool parseLevel(std::string_view name, Level& level);

void write(std::string_view level, std::string_view message,
           std::initializer_list<Field> fields = {});
inline void debug(std::string_view message, std::initializer_list<Field> fields = {}) {
  write("debug", message, fields);
}
inline void info(std::string_view message, std::initializer_list<Field> fields = {}) {
  write("info", message, fields);
}
inline void warn(std::string_view message, std::initializer_list<Field> fields = {}) {
  write("warn", message, fields);
}
inline void error(std::string_view message, std::initializer_list<Field> fields = {}) {
  write("error", message, fields);
}

// The value as it appears in a line: bare when it is plain, else quoted and escaped.
std::string formatValue(std::string_view value);

}  // namespace serverlog
