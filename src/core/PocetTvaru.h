// A count in words, with the form Czech gives the word after the number:
// PocetTvaru(1, "obal", "obaly", "obalů") is "1 obal", 3 gives "3 obaly", 5 "5 obalů".
// UTF-8.
#pragma once

#include <string>
#include <string_view>

std::string PocetTvaru(long long n, std::string_view jeden, std::string_view dva,
                       std::string_view pet);
