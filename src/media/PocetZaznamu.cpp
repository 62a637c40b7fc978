/*
 * Supplies the three Czech forms; PocetTvaru picks by the number.
 */
#include "media/PocetZaznamu.h"

#include "core/PocetTvaru.h"

std::string PocetZaznamu(int n) {
  return PocetTvaru(n, "záznam", "záznamy", "záznamů");
}
