// The page "NastaveniUzivatele" of one account (index = its position): four tabs that
// change the password, the hint or the display name, or remove the account; each needs
// the account's password. It opens with the hint and the name filled in, so that the
// hint can be read before logging in.
#pragma once

#include "StrankaDialogu.h"

class QLineEdit;
class QTabWidget;

class StrankaNastaveniUzivatele : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaNastaveniUzivatele(TfrmUnidlg& okno);

  bool Priprav() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  QTabWidget* tab29Zmeny;
  QLineEdit* edit29PuvodniHeslo;
  QLineEdit* edit29NoveHeslo;
  QLineEdit* edit29NoveHesloZnovu;
  QLineEdit* edit29Navod;
  QLineEdit* edit29HesloNavodu;
  QLineEdit* edit29Jmeno;
  QLineEdit* edit29HesloJmena;
  QLineEdit* edit29HesloVymazani;
};
