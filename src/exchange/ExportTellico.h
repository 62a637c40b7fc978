// Export to Tellico's own format: a .tc file (a zip holding tellico.xml and the cover
// pictures under images/) with one collection of one kind of record: Tellico's book (2),
// video (3) or music (4) collection. Every field used is defined in the file, under the
// names Tellico and our Tellico import give them; the file follows Tellico's DTD
// (syntax version 11). The first cover of a record goes with it, and loans not yet
// returned become Tellico's borrowers. What Tellico has no place for is counted by
// record, so that the closing summary can name it.
#pragma once

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "exchange/ExportZaznamu.h"

class TNMediaList;

namespace vymena {

// What an export carried and, by the Czech name of each thing Tellico has no place for
// (in a fixed order), how many records held it.
struct SouhrnTellico {
  int zaznamu = 0;
  int obalu = 0;
  int pujcek = 0;
  std::vector<std::pair<std::string, int>> ztraty;
};

// tellico.xml for the records of one kind (1 audio, 2 video, 3 book) among `zaznamy`, with
// the cover pictures it names (their names in images/ and the files they come from);
// the counts are added to `souhrn`. False when the progress callback cancelled.
struct ObrazekTellico {
  std::string nazev;
  QString soubor;
};
bool TellicoXml(const TNMediaList& db, const std::vector<int>& zaznamy, int typ, std::string& xml,
                std::vector<ObrazekTellico>& obrazky, SouhrnTellico& souhrn,
                const Prubeh& prubeh = {});

// One file of the export: where it goes, the records of its kind and, once written, what
// it carried.
struct SouborTellico {
  QString cesta;
  int typ = 0;
  std::vector<int> zaznamy;
  SouhrnTellico souhrn;
};

// The files for `cesta`, each kind that has records among `zaznamy`: with a kind (typ 1..3)
// that kind's records in that one file; with typ 0, one file per kind, named "NAME-audio.tc",
// "NAME-video.tc", "NAME-kniha.tc" after `cesta` without its ".tc".
std::vector<SouborTellico> SouboryTellico(const TNMediaList& db, const std::vector<int>& zaznamy,
                                          const QString& cesta, int typ);

// Builds every file first and writes them only then, so that a cancel writes none; a
// file that cannot be written keeps its previous content (ChybaZapisu, `chybny` naming it).
Vysledek UlozTellico(const TNMediaList& db, std::vector<SouborTellico>& soubory,
                     const Prubeh& prubeh = {}, QString* chybny = nullptr);

// The closing summary: each file written with its records, covers and loans; each kind
// asked for (typ 0: all three) that had no records and so no file; then what Tellico has
// no place for, with the number of records that held it.
std::string ZpravaTellico(const std::vector<SouborTellico>& soubory, int typ);

// The short name of a kind as the command line and the files name it: "audio", "video",
// "kniha".
const char* NazevDruhu(int typ);

}  // namespace vymena
