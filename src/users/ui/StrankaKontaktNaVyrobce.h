// The page "Kontakt na výrobce": who makes the program, what the maker offers and a
// link to the maker's web site.
#pragma once

#include "StrankaDialogu.h"

class OdkazPopisek;

class StrankaKontaktNaVyrobce : public StrankaDialogu {
  Q_OBJECT
 public:
  static constexpr const char* kWebVyrobce = "http://www.halvorsk.cz";

  explicit StrankaKontaktNaVyrobce(TfrmUnidlg& okno);

  OdkazPopisek* labelWeb;
};
