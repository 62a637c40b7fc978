// The page "O programu": the product's title and version, what the program is for
// and a link to the product's web page.
#pragma once

#include "StrankaDialogu.h"

class QLabel;
class OdkazPopisek;

class StrankaOProgramu : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaOProgramu(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;

  QLabel* labelTitulek;
  QLabel* labelTitulekStin;
  QLabel* labelVerze;
  OdkazPopisek* labelHomepage;
};
