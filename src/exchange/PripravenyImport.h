// Records read from an outside file, held apart from the database until the whole input
// has been read; only then are they added, all together.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "media/PocetZaznamu.h"
#include "media/TNMediaItem.h"

class TNMediaList;
class Dialogy;

namespace vymena {

struct PripravenyZaznam {
  TNMediaItem zaznam;  // with its part; no id, categories or keywords yet
  std::vector<std::string> kategorie;
  std::vector<std::string> klicovaSlova;
  // A cover picture to store through the cover store (its bytes), when there is one.
  std::string obrazek;
};

struct PripravenyImport {
  std::vector<PripravenyZaznam> zaznamy;
  // What the read left out without refusing the file, one line each, naming the record.
  std::vector<std::string> upozorneni;
};

// "1 záznam", "2 záznamy", "5 záznamů" (media/PocetZaznamu.h).
using ::PocetZaznamu;

// The message for more records than a database holds. The readers give it as soon as a
// file has more records than any database can take, rather than prepare them all.
std::string ZpravaOKapacite();

// Adds every prepared record (new ids, categories and keywords by name, covers through
// the cover store of the database's file) and marks the database changed. Nothing is
// added when the records would pass the capacity: -1 then, else the count added.
int PridejDoDatabaze(TNMediaList& db, PripravenyImport& imp);

// Asks "Přidat N záznamů do databáze?", after the notes of the read when there are any,
// and adds them on Yes; the count added (0 on No), -1 with the capacity message when
// they do not fit.
int PotvrdAPridej(TNMediaList& db, Dialogy& dialogy, PripravenyImport& imp);

}  // namespace vymena
