// The page "VlastnostiDatabaze": the open database's name, owner, note and password
// protection, with its creation data, record count and file. Saving marks the database
// changed; the password itself is set on the page it opens.
#pragma once

#include "StrankaDialogu.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class StrankaVlastnostiDatabaze : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaVlastnostiDatabaze(TfrmUnidlg& okno);

  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void NactiVlastnostiDatabaze();
  void check9ChranitHeslemClick();
  void btn9NastavitHesloClick();

  QLineEdit* edit9Nazev;
  QLineEdit* edit9Vlastnik;
  QCheckBox* check9ChranitHeslem;
  QPushButton* btn9NastavitHeslo;
  QCheckBox* check9PamatovatHeslo;
  QPlainTextEdit* memo9Poznamka;
  QLabel* label9Vytvoreno;
  QLabel* label9Aplikace;
  QLabel* label9PocetZaznamu;
  QLineEdit* edit9Cesta;

 private:
  bool nacteno_ = false;
};
