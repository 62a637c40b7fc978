// Damaged and unusual data for the generator: thumbnails that do not decode, texts of
// extreme lengths and texts that look like markup, column sets with odd widths and
// lookup lists with thousands of entries. Trials of the program's robustness use them;
// every record stays one the file format can store.
#pragma once

#include <cstdint>
#include <string>

class TNMediaList;
class TNMediaItem;
struct VolbyGeneratoru;

namespace poskozena_data {

// Applies the generator's options of damaged data to the records of the database.
void Pouzij(TNMediaList& db, const VolbyGeneratoru& volby);

// The kinds of damaged thumbnails, used in turn.
enum DruhVady {
  Useknuty,     // a real thumbnail cut short inside its headers
  NahodnaData,  // random bytes after a JPEG start marker
  Png,          // a PNG picture
  Nuly,         // zero bytes
  ObriRozmer,   // a real thumbnail whose header claims 65000 x 65000 pixels
  kPocetDruhu
};

// The thumbnail bytes of one kind of damage (deterministic for a seed).
std::string VadnyNahled(DruhVady druh, uint32_t seed);

// Gives the record a first cover with a damaged thumbnail of the kind `poradi` picks.
void PoskodObal(TNMediaItem& z, int poradi, uint32_t seed);
// Texts of extreme lengths (none, one character, the longest a field stores), markup,
// line breaks and extreme numbers and dates; `poradi` picks the variant.
void ExtremniTexty(TNMediaItem& z, int poradi);
// Odd widths in every view mode's column set: 0, 1, a narrow title of many lines,
// a very wide column, a right-aligned number at the right edge, an unknown column.
void DivneSloupce(TNMediaList& db);
// `pocet` entries more in each lookup list.
void PridejDoCiselniku(TNMediaList& db, int pocet);

}  // namespace poskozena_data
