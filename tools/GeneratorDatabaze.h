// A generator of realistic databases for trials and benchmarks: records of all three
// kinds with their lists, categories, keywords and loans, and Czech texts. The same
// seed gives the same database.
#pragma once

#include <cstdint>

class TNMediaList;

struct VolbyGeneratoru {
  int pocet = 1000;
  uint32_t seed = 1;
  // Covers with thumbnails; their picture files go into the covers folder when the
  // database is bound to a file.
  bool obaly = false;
  // Texts this many times as long (titles, descriptions, notes, track and chapter
  // names), for measuring larger files; 1 keeps the seed's usual database.
  int nasobekTextu = 1;

  // Damaged and unusual data, for trials of robustness (PoskozenaData.h).
  // The percentage of records whose first cover gets a thumbnail that does not decode:
  int vadneNahledy = 0;
  bool extremniTexty = false;  // texts of extreme lengths, markup, control characters
  bool divneSloupce = false;   // column sets with odd widths
  int polozekCiselniku = 0;    // entries added to every lookup list
};

void GenerujDatabazi(TNMediaList& db, const VolbyGeneratoru& volby);
