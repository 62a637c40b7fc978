// The column-mapping page of a CSV import: a preview of the first rows, above
// each column the record field it goes to (or "nepřevzít"), the separator and
// the type of the records (from the column "Typ" or one for the whole file), and whether
// the first row holds data. A file that is not UTF-8 is read as Windows-1250.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "exchange/CteniCsv.h"
#include "exchange/ImportCsv.h"

class QCheckBox;
class QComboBox;
class QTableWidget;
class QLabel;

class StrankaMapovaniCsv : public QDialog {
  Q_OBJECT
 public:
  StrankaMapovaniCsv(QWidget* rodic, std::string data);

  // The rows read with the chosen separator and the mapping chosen on the page.
  const std::vector<vymena::RadekCsv>& radky() const { return radky_; }
  vymena::MapovaniCsv mapovani() const;

  QComboBox* oddelovac = nullptr;
  QComboBox* druh = nullptr;
  QCheckBox* prvniRadekData = nullptr;
  QTableWidget* nahled = nullptr;
  std::vector<QComboBox*> sloupce;

 private:
  void nactiRadky();

  std::string data_;
  std::vector<vymena::RadekCsv> radky_;
  QLabel* chyba_ = nullptr;
};
