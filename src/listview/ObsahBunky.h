// What one cell of the record list shows, chosen by the column's name: texts on one or
// two lines (the first bold for code and title), the type icon or the cover thumbnail.
// Painting only draws what this returns.
#pragma once

#include "core/TNString.h"

class TNMediaList;
struct TNSloupec;
class TNDatumCas;

struct ObsahBunky {
  enum Druh { Text, IkonaTypu, Nahled };
  Druh druh = Text;
  TNString radek1;
  TNString radek2;
  bool tucne = false;  // the first line
  int typ = 0;         // for the type icon: 1 audio, 2 video, 3 book
};

// The content of column `sloupec` for record `index`. The loan-state columns also
// repair the record: a lent flag without its loan is cleared.
ObsahBunky UrciObsahBunky(TNMediaList& db, int index, const TNSloupec& sloupec);

// What a screen reader reads of a cell: its lines joined by a comma and a space, the
// type's name for the type icon ("Audio", "Video", "Kniha"), nothing for the cover.
TNString CtenyText(const ObsahBunky& o);

// The program's one date form: "%u.%u.%04u" and "%u.%u.%04u %02u:%02u" (2.1.2027 09:05).
TNString TextDatumu(const TNDatumCas& d);
TNString TextDatumuCasu(const TNDatumCas& d);
