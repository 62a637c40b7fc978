// The loan state the record dialog shows for its working record: lent or not and, when
// the loan is found, the borrower and the two dates. The loan is found through the
// database record with the working record's id and that record's loan number, so a
// record lent while the dialog is open is seen as soon as the dialog asks again.
#pragma once

#include <cstdint>

#include "core/TNDatumCas.h"
#include "core/TNString.h"

class TNMediaItem;
class TNMediaList;

struct StavPujcky {
  bool pujceno = false;
  int pujcka = -1;  // index in the loan list, -1 when not found
  uint32_t idPujcky = 0;
  TNString jmeno;
  TNDatumCas pujcenoDne;
  TNDatumCas maVratitDne;

  bool nalezena() const { return pujcka >= 0; }
};

// napoveda: where the record probably lies in the array (the edited index), to spare a search.
StavPujcky ZjistiPujcku(TNMediaList& db, const TNMediaItem& zaznam, int napoveda = -1);
// After the loan dialog has closed: the working record is lent exactly while that loan
// is not returned.
void PoUpravePujcky(TNMediaList& db, TNMediaItem& zaznam, uint32_t idPujcky);
