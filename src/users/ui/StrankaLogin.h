// The page "Login": the accounts in a list, the password with its hint, the two login
// options, and the way to new accounts and to the selected account's settings. A
// successful login switches the whole program to that account's data.
#pragma once

#include "StrankaDialogu.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class StrankaLogin : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaLogin(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void NactiLogin();
  void combo27UzivatelChange();
  void btn27NovyUzivatelClick();
  void btn27NastaveniUzivateleClick();

  QComboBox* combo27Uzivatel;
  QLineEdit* edit27Heslo;
  QLabel* label27Navod;
  QCheckBox* check27PamatovatHeslo;
  QCheckBox* check27Autologin;
  QPushButton* btn27NovyUzivatel;
  QPushButton* btn27NastaveniUzivatele;

 private:
  // The password field holds the untouched stand-in of a remembered password.
  bool zastupne_ = false;
};
