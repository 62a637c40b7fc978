// The page "Sloupce": the columns of the active view mode in a check list. Ticks show
// or hide a column, two buttons move the selected column, a box sets its width by keys;
// the changes are made on the database's working copy and copied back into the view
// mode's set on save. Variant 1 edits the loan list's set the same way.
#pragma once

#include "StrankaDialogu.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TNSloupce;

class StrankaSloupce : public StrankaDialogu {
  Q_OBJECT
 public:
  static constexpr int kPujcky = 1;  // the variant for the loan list
  static constexpr int kMaxSirka = 2000;

  explicit StrankaSloupce(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void chlist34SloupceClickCheck();
  void chlist34SloupceClick();
  void btn34VysClick();
  void btn34NizClick();

  QListWidget* chlist34Sloupce;
  QPushButton* btn34Vys;
  QPushButton* btn34Niz;
  QSpinBox* spin34Sirka;
  QPlainTextEdit* memo34Popis;

 private:
  // The column set of the view mode the main window shows.
  TNSloupce& aktivniSada();
  void napln();
  void posun(int smer);
};
