// The page "Sloupce": the columns of the active view mode in a check list. Ticks show
// or hide a column, two buttons move the selected column; the changes are made on the
// database's working copy and copied back into the view mode's set on save.
#pragma once

#include "StrankaDialogu.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TNSloupce;

class StrankaSloupce : public StrankaDialogu {
  Q_OBJECT
 public:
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
  QPlainTextEdit* memo34Popis;

 private:
  // The column set of the view mode the main window shows.
  TNSloupce& aktivniSada();
  void napln();
  void posun(int smer);
};
