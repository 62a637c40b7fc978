// The page "ZadatHesloDatabaze": the prompt for the password of a protected database.
// "OK" with the right password opens the file again (the bound one, or the backup being
// restored); a wrong one keeps the prompt open.
#pragma once

#include "StrankaDialogu.h"

class QCheckBox;
class QLineEdit;

class StrankaZadatHesloDatabaze : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaZadatHesloDatabaze(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  QLineEdit* edit12Heslo;
  QCheckBox* check12PamatovatHeslo;
};
