// The summary of an import before anything is added: the records by kind, covers, loans
// and new contacts, the fields of the source left out, the notes of the read and the first
// records; "Přidat" adds them all, "Zrušit" adds nothing.
#pragma once

#include <QDialog>

#include "exchange/PripravenyImport.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

class OknoSouhrnuImportu : public QDialog {
  Q_OBJECT
 public:
  OknoSouhrnuImportu(QWidget* rodic, const vymena::SouhrnImportu& souhrn);

  QLabel* druhy = nullptr;
  QLabel* dalsi = nullptr;
  QLabel* vynechana = nullptr;
  QListWidget* upozorneni = nullptr;
  QTableWidget* prvni = nullptr;
  QLabel* otazka = nullptr;
  QPushButton* pridat = nullptr;
  QPushButton* zrusit = nullptr;
};
