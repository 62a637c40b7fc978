// The page "DoporucitProgram": the user's and the friend's e-mail addresses and the
// message, remembered from the last sending; "Odeslat" checks them and sends the
// recommendation through the vendor's server (doporuceni::Odesli).
#pragma once

#include "users/ui/StrankaDialogu.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class StrankaDoporucitProgram : public StrankaDialogu {
 public:
  explicit StrankaDoporucitProgram(TfrmUnidlg& okno);

  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void NactiDoporucitProgram();
  bool OdesliDoporucujiciEmail();
  void btn13VychoziTextClick();

  QLineEdit* edit13VasEmail;
  QLineEdit* edit13EmailZnameho;
  QPlainTextEdit* memo13Text;
  QPushButton* btn13VychoziText;

 private:
  bool nacteno_ = false;  // a nested dialog's return keeps what was typed
};
