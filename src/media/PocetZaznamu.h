// A count of records in words, with the form of "záznam" that Czech gives the number:
// "1 záznam", "2 záznamy", "5 záznamů". UTF-8.
#pragma once

#include <string>

std::string PocetZaznamu(int n);
