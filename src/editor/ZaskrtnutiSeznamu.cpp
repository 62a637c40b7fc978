/*
 * Converts a membership list of ids to check flags and back. Flags match entries by position
 * alone, so the lookup list must keep its order between the two calls.
 */
#include "ZaskrtnutiSeznamu.h"

#include <new>

#include "media/TNCiselnik.h"

std::vector<char> ZaskrtnutiZClenstvi(const TNCiselnik& seznam, const std::vector<int32_t>& ids) {
  std::vector<char> out(static_cast<size_t>(seznam.Pocet()), 0);
  for (int32_t id : ids) {
    const int i = seznam.IndexID(id);
    if (i >= 0) out[static_cast<size_t>(i)] = 1;
  }
  return out;
}

bool ClenstviZeZaskrtnuti(const TNCiselnik& seznam, const std::vector<char>& zaskrtnuto,
                          std::vector<int32_t>& ids) {
  try {
    std::vector<int32_t> nove;
    // Stops at the shorter of the two, so entries without a flag count as unchecked.
    for (int i = 0; i < seznam.Pocet() && i < static_cast<int>(zaskrtnuto.size()); ++i) {
      if (zaskrtnuto[static_cast<size_t>(i)]) nove.push_back(seznam[i].ID);
    }
    // Replaced only once the new list is complete, which keeps the old ids if an allocation fails.
    ids = std::move(nove);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
