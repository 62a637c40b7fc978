// The tab sheet "Základní údaje" of every record type: acquisition, price, release
// year, language, country, web pages, note, loan fee, rating, upload permission and the
// first cover's thumbnail.
#pragma once

#include "CastZaznamu.h"

class CiselnaEdit;
class MemoSLimitem;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class ListZakladniUdaje : public CastZaznamu {
  Q_OBJECT
 public:
  ListZakladniUdaje(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  bool Zkontroluj() override;
  void Uloz() override;
  bool Hotova() const override { return true; }
  // The first cover's thumbnail (or the "no cover" picture).
  void ZobrazObal();

  QDateEdit* date15DatumPorizeni;
  CiselnaEdit* edit15PorizovaciCena;
  CiselnaEdit* edit15PorizovaciCenaHalere;
  CiselnaEdit* edit15RokVydani;
  QLineEdit* edit15Jazyk;
  QLineEdit* edit15ZemePuvodu;
  QLineEdit* edit15Homepage;
  QPushButton* btn15Homepage;
  QLineEdit* edit15FanClubHomepage;
  QPushButton* btn15FanClubHomepage;
  MemoSLimitem* memo15Poznamka;
  CiselnaEdit* edit15Pujcovne;
  CiselnaEdit* edit15PujcovneHalere;
  CiselnaEdit* edit15Hodnoceni;
  QCheckBox* check15PovolitOdeslaniNaInternet;
  QLabel* img15Obal;

 signals:
  // A click on the thumbnail: the page shows the covers' sheet.
  void obalKliknut();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};
