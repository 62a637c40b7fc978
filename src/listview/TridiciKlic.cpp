/*
 * Scans from the end and stores a fallback choice in the set, so the next call finds it marked.
 */
#include "TridiciKlic.h"

int UrciTridiciSloupec(TNSloupce& sloupce) {
  if (sloupce.Pocet() == 0) return -1;
  for (int i = sloupce.Pocet() - 1; i >= 0; --i) {
    if (sloupce[i].TriditPodle) return i;
  }
  int i = sloupce.NajdiJmeno("slNazev");
  if (i < 0) i = 0;
  sloupce[i].TriditPodle = true;
  sloupce[i].Vzestupne = true;
  return i;
}
