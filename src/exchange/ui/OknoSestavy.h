// "Databáze" > "Tisk / sestava...": the records of the current tab (or the
// whole database) as a table of chosen columns with cover thumbnails, saved as
// PDF or printed through the print dialog.
#pragma once

#include <QDialog>

#include "exchange/Sestava.h"

class QCheckBox;
class QListWidget;
class QRadioButton;
class TNMediaList;
struct Kontext;

class OknoSestavy : public QDialog {
  Q_OBJECT
 public:
  OknoSestavy(QWidget* rodic, Kontext& kontext, const TNMediaList& db);

  // The report the page's choices describe.
  vymena::Sestava Sestava() const;
  // Number of pages written, 0 when cancelled or failed (reported).
  int UlozPdf();
  void Tisk();

  QListWidget* sloupce = nullptr;
  QCheckBox* obaly = nullptr;
  QRadioButton* celaDatabaze = nullptr;

 private:
  Kontext& k_;
  const TNMediaList& db_;
};
