// JSON string values, written the one way the program's JSON files (the export, the
// tool's dumps) share: the quote, the backslash and every control character escaped,
// everything else as it stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace json {

// Appends `utf8` as a quoted JSON string.
void appendString(std::string& out, std::string_view utf8);
// Appends one code point (below 0x110000) in UTF-8: the readers' \u escapes.
void appendUtf8(std::string& out, uint32_t cp);
// Appends Windows-1250 `bytes` as a quoted JSON string in UTF-8.
void appendCp1250String(std::string& out, std::string_view bytes);

}  // namespace json
