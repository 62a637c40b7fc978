#include "media/PocetZaznamu.h"

std::string PocetZaznamu(int n) {
  const char* tvar = n == 1 ? "záznam" : n >= 2 && n <= 4 ? "záznamy" : "záznamů";
  return std::to_string(n) + " " + tvar;
}
