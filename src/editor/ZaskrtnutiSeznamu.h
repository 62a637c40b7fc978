// The check lists of the record dialog: one item per entry of a live lookup list, in
// list order, checked when the record's membership list names the entry's id. Ids that
// no entry has are left alone: they stay in the record until a click rebuilds its
// membership from the checked items.
#pragma once

#include <cstdint>
#include <vector>

class TNCiselnik;

// One flag per entry of the list (the first entry with a given id gets the check).
std::vector<char> ZaskrtnutiZClenstvi(const TNCiselnik& seznam, const std::vector<int32_t>& ids);
// The membership rebuilt from the checked items, in list order. False (ids unchanged)
// when memory runs out.
bool ClenstviZeZaskrtnuti(const TNCiselnik& seznam, const std::vector<char>& zaskrtnuto,
                          std::vector<int32_t>& ids);
