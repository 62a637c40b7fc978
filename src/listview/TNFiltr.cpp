/*
 * Resizes, swaps and filters a tab's entries; a negative count or a position out of range changes
 * nothing.
 */
#include "TNFiltr.h"

#include <cstddef>
#include <utility>

bool TNFiltr::ZmenPocet(int n) {
  if (n < 0) return false;
  Polozky.resize(static_cast<size_t>(n));
  return true;
}

void TNFiltr::Prohod(int a, int b) {
  if (a < 0 || b < 0 || a >= Pocet() || b >= Pocet()) return;
  std::swap(Polozky[static_cast<size_t>(a)], Polozky[static_cast<size_t>(b)]);
}

// A type other than 1, 2 or 3 fails even with all three switches on.
bool TNFiltr::Propusti(int32_t typ, bool pujceno) const {
  const bool typOk = (typ == 1 && Audio) || (typ == 2 && Video) || (typ == 3 && Knihy);
  if (!typOk) return false;
  if (FiltrPujcene == 1) return !pujceno;
  if (FiltrPujcene == 2) return pujceno;
  return true;
}
