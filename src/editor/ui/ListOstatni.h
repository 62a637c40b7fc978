// The tab sheet "Ostatní" of every record type: EAN, original or copy, the release date,
// the heard / seen / read mark, the location, and the loan section, which shows the
// working record's loan (ZobrazPujcku) and opens the loan page for it.
#pragma once

#include "CastZaznamu.h"
#include "core/TNDatumCas.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class ListOstatni : public CastZaznamu {
  Q_OBJECT
 public:
  ListOstatni(KontextZaznamu& k, QWidget* rodic);

  void NastavTyp(int typ);
  void Zobraz() override;
  void Uloz() override;
  bool Hotova() const override { return true; }
  // Moves the release-date picker without counting as the user's change.
  void NastavDatumVydani(const TNDatumCas& d);
  // The loan section from the working record's loan.
  void ZobrazPujcku();

  QLineEdit* edit15EAN;
  QComboBox* combo15Original;
  QDateEdit* date15DatumVydani;
  QLabel* label15MamShlednuto;
  QCheckBox* check15MamShlednuto;
  QLineEdit* edit15Umisteni;
  QLineEdit* edit15Pujceno;
  QLineEdit* edit15Pujcujici;
  QLabel* label15PujcenoDne;
  QDateEdit* date15PujcenoDne;
  QLabel* label15MaVratitDne;
  QDateEdit* date15MaVratitDne;
  QPushButton* btn15UpravitPujcku;

 signals:
  // The user changed the release-date picker.
  void datumVydaniZmeneno();

 private:
  // "Upravit půjčku": the loan page for the record's loan; afterwards the record is lent
  // exactly while that loan is not returned.
  void btn15UpravitPujckuClick();

  uint32_t idPujcky_ = 0;
  bool pujckaNalezena_ = false;
};
