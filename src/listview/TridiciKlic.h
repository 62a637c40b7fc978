// Sorting a visible list by a key of its entries: a stable sort whose direction comes
// from the sort column. Equal keys keep the order the list was built in.
#pragma once

#include <algorithm>

#include "listview/TNFiltr.h"
#include "listview/TNSloupce.h"

// The sort column of a set: the last column marked for sorting; when none is, "slNazev"
// (or the first column) becomes it, ascending. -1 for an empty set.
int UrciTridiciSloupec(TNSloupce& sloupce);

// cmp(a, b) < 0 when entry a sorts before b ascending.
template <class Cmp>
void SetridFiltr(TNFiltr& filtr, bool vzestupne, Cmp cmp) {
  std::stable_sort(filtr.Polozky.begin(), filtr.Polozky.end(),
                   [&](const TNJedenFiltr& a, const TNJedenFiltr& b) {
                     const int r = cmp(a, b);
                     return vzestupne ? r < 0 : r > 0;
                   });
}

inline int PorovnejCisla(long long a, long long b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}
