// WebIndex: a record document's row of the web index, and the folded form in which
// texts are sorted and searched: no accents, lower case, words split as the search
// splits them, so "Kůň" and "KUN" meet.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WebData.h"

namespace webindex {

// The text without accents and in lower case (UTF-8 in and out); characters beyond
// Windows-1250 stay as they are.
std::string fold(std::string_view utf8);
// The folded words of a search text: runs of letters and digits, at most `max` of them.
std::vector<std::string> words(std::string_view utf8, size_t max = 8);
// The row of a record document's data (the record's JSON object); nothing when the
// data is not a record object.
std::optional<WebRow> rowOf(const std::string& id, const std::string& data);
// SHA-256 hex texts name covers; anything else does not.
bool isSha256(std::string_view text);

}  // namespace webindex
