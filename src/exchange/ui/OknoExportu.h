// The export window: the current tab (its filters and order) or the whole
// database to a CSV file for spreadsheets, to JSON or to a SQLite file, or the whole
// database without loss (JsonDatabaze), with a progress bar that can cancel.
#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;
class TNMediaList;
struct Kontext;

class OknoExportu : public QDialog {
  Q_OBJECT
 public:
  OknoExportu(QWidget* rodic, Kontext& kontext, TNMediaList& db);

  static constexpr int kUplny = 3;  // the format list's complete export

  // Runs the chosen export; false when it was cancelled or failed (reported).
  bool Exportuj();

  QRadioButton* celaDatabaze = nullptr;
  QComboBox* format = nullptr;
  QComboBox* oddelovac = nullptr;

 private:
  Kontext& k_;
  TNMediaList& db_;
};
