// Czech texts as a reader searches them: every Windows-1250 letter folded to its base
// letter in lower case ("Č" -> "c", "Ä" -> "a"), so that neither case nor accents count.
// The table is built once on first use; any thread may fold.
#pragma once

#include <string>
#include <string_view>

namespace zakladni_znaky {

unsigned char Znak(unsigned char bajt);
// The text with every letter folded.
std::string Text(std::string_view text);
// Appends the folded text to `out` (a buffer reused for many texts).
void Pridej(std::string& out, std::string_view text);

}  // namespace zakladni_znaky
