// "Databáze" > "Statistika...": charts of the collection (records by type, by
// decade of release, by category, purchase prices by year) and of the loans
// (per month, late returns); each chart can be saved as a PNG picture.
#pragma once

#include <QDialog>

class QTabWidget;
class TNMediaList;
class TNMediaPujcky;
struct Kontext;

class OknoStatistiky : public QDialog {
  Q_OBJECT
 public:
  OknoStatistiky(QWidget* rodic, Kontext& kontext, const TNMediaList& db,
                 const TNMediaPujcky& pujcky);

  QTabWidget* grafy = nullptr;
  // Saves the chart on show as PNG; false when cancelled or it failed
  // (reported).
  bool UlozGraf();

 private:
  Kontext& k_;
};
