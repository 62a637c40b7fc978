// The page "Víte, že...", shown when the program closes: the installation file may
// be shared freely. Its check box stores at once whether the page is shown next time.
#pragma once

#include "StrankaDialogu.h"

class QCheckBox;

class StrankaViteZe : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaViteZe(TfrmUnidlg& okno);

  void Nacti() override;
  QWidget* Fokus() override;

  QCheckBox* checkNezobrazovat;
};
