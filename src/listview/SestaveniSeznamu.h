// Building and sorting the visible list of the current tab from the database's
// records, with the tab's type and loan filters and the active view mode's sort column.
#pragma once

class Dialogy;
class TNMediaList;
class TNSloupce;

namespace seznam {

inline constexpr int kZalozkaDatabaze = 0, kZalozkaPrani = 1, kZalozkaSmazane = 2,
                     kZalozkaHledani = 3;

// Rebuilds the current tab's list when it is marked, then sorts it.
void SestavSeznam(TNMediaList& db, TNSloupce& sloupce, Dialogy& dialogy);
// Sorts the current tab's list by the sort column of `sloupce` (which gets one when it
// has none).
void Setrid(TNMediaList& db, TNSloupce& sloupce);
// Does the record at `index` belong to `zalozka`?
bool PatriDoZalozky(const TNMediaList& db, int index, int zalozka);

}  // namespace seznam
