// The page "NastavitHesloDatabaze": sets a new database password after the old one, or
// removes it. The change takes effect with the next save of the database.
#pragma once

#include "StrankaDialogu.h"

class QLineEdit;
class QPushButton;

class StrankaNastavitHesloDatabaze : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaNastavitHesloDatabaze(TfrmUnidlg& okno);

  QWidget* Fokus() override;

  void btn11ZmenitHesloClick();
  void btn11VymazatHesloClick();

  QLineEdit* edit11StareHeslo;
  QLineEdit* edit11NoveHeslo;
  QLineEdit* edit11NoveHesloZnovu;
  QPushButton* btn11ZmenitHeslo;
  QPushButton* btn11VymazatHeslo;
};
