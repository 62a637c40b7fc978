// The page "Pujcka": lends an item or edits a loan (returned, payments). It edits the
// loan list's working loan; nothing reaches the loan list before "Uložit". Opened with
// the loan number (or -1 for a new loan) and the record index (or -1).
#pragma once

#include "users/ui/StrankaDialogu.h"

class CiselnePole;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct TNMediaPujcka;

class StrankaPujcka : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaPujcka(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  // Fills the page from the working loan.
  void ZobrazAktivniPujcku();
  // The state label and the lending morale from the three dates and "Vráceno".
  void ZobrazStav();
  void btn21SplacenoVseClick();
  void btn21NajitVAdresariClick();
  void btn21EmailClick();

  QLabel* nav21Typ;
  QLineEdit* edit21Kod;
  QLineEdit* edit21Nazev;
  QLineEdit* edit21PuvodniNazev;
  QLabel* label21Interpret;
  QLineEdit* edit21Interpret;
  QLineEdit* edit21RokVydani;

  QDateEdit* date21PujcenoDne;
  QLabel* label21Pujceno;
  QDateEdit* date21MaVratitDne;
  QCheckBox* check21Vraceno;
  QLabel* label21VracenoDne;
  QDateEdit* date21VracenoDne;
  CiselnePole* edit21Pujcovne;
  CiselnePole* edit21PujcovneHalere;
  CiselnePole* edit21Splaceno;
  CiselnePole* edit21SplacenoHalere;
  QPushButton* btn21SplacenoVse;
  QLabel* label21MoralkaPopisek;
  QLabel* label21Moralka;

  QLineEdit* edit21CeleJmeno;
  QLineEdit* edit21Ulice;
  QLineEdit* edit21PSC;
  QLineEdit* edit21Obec;
  QLineEdit* edit21Okres;
  QLineEdit* edit21Kraj;
  QLineEdit* edit21Stat;
  QLineEdit* edit21PevnaLinka;
  QLineEdit* edit21CisloPrukazu;
  QLineEdit* edit21Telefon;
  QLineEdit* edit21Email;
  QPushButton* btn21Email;
  QPlainTextEdit* memo21Poznamka;
  QPushButton* btn21NajitVAdresari;

 private:
  QWidget* vytvorMedium();
  QWidget* vytvorPujcku();
  QWidget* vytvorPujcujiciho();
  void priZmeneData();
  // The page's texts, dates and amounts into the working loan.
  void prevezmiStranku();
  void zobrazPujcujiciho(const TNMediaPujcka& p);

  // The loan number found at opening, or -1 for a new loan.
  int32_t cislo_ = -1;
  bool nacteno_ = false;
  bool zobrazuji_ = false;
  bool pujcenoZmeneno_ = false;
};
