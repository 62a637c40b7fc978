// The page "NovyUzivatel": a new local account with its login name, display name,
// password (typed twice) and hint. The account's data folder is made at its first login.
#pragma once

#include "StrankaDialogu.h"

class QLineEdit;

class StrankaNovyUzivatel : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaNovyUzivatel(TfrmUnidlg& okno);

  bool Priprav() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  QLineEdit* edit28Login;
  QLineEdit* edit28Jmeno;
  QLineEdit* edit28Heslo;
  QLineEdit* edit28HesloZnovu;
  QLineEdit* edit28Navod;
};
