// The export window: the current tab (its filters and order) or the whole
// The export window: the current tab (its filters and order) or the whole
// database to a CSV file for spreadsheets, to JSON, to a SQLite file or to Tellico's
// collections (one kind, or a file for each), or the whole database without loss
// (JsonDatabaze), with a progress bar that can cancel.
#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TNKontakty;
class TNMediaList;
struct Kontext;

class OknoExportu : public QDialog {
  Q_OBJECT
 public:
  // With `kontakty`, the complete export may take the address book along.
  OknoExportu(QWidget* rodic, Kontext& kontext, TNMediaList& db, TNKontakty* kontakty = nullptr);

  static constexpr int kUplny = 3;  // the format list's complete export

  // Runs the chosen export; false when it was cancelled or failed (reported).
  bool Exportuj();

  QRadioButton* celaDatabaze = nullptr;
  QComboBox* format = nullptr;
  QComboBox* oddelovac = nullptr;
  QCheckBox* radekNaPolozku = nullptr;  // CSV: a row per track and cast member
  // Tellico: 0 every kind, each into its own file, or 1 audio, 2 video, 3 book.
  QComboBox* druhTellico = nullptr;
  QCheckBox* sKontakty = nullptr;

 private:
  bool tellico() const;
  bool exportujTellico(const std::vector<int>& zaznamy);
  Kontext& k_;
  TNMediaList& db_;
  TNKontakty* kontakty_;
};
