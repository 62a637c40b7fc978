// The tab sheet "Kniha" of book records: the book's type, its author, translation,
// illustration and publisher, the edition and the physical book.
#pragma once

#include <array>
#include <utility>

#include "CastZaznamu.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class ListKniha : public CastZaznamu {
  Q_OBJECT
 public:
  ListKniha(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  bool Zkontroluj() override;
  void Uloz() override;
  // The answer is constant: it depends neither on the record nor on whether Zobraz has run.
  bool Hotova() const override { return true; }

  // These pointers have no default initialiser, so each one is indeterminate until the constructor
  // assigns it.
  QComboBox* combo15KnihaTypKnihy;
  QLineEdit* edit15KnihaWwwStrankyAutora;
  QPushButton* btn15KnihaWwwStrankyAutora;
  QLineEdit* edit15KnihaNarodnostAutora;
  QDateEdit* date15KnihaDatumNarozeniAutora;
  QLineEdit* edit15KnihaMistoNarozeniAutora;
  QLineEdit* edit15KnihaPrekladatel;
  QLineEdit* edit15KnihaIlustrator;
  QLineEdit* edit15KnihaNakladatelstvi;
  QLineEdit* edit15KnihaWwwStrankyNakladatelstvi;
  QPushButton* btn15KnihaWwwStrankyNakladatelstvi;
  QLineEdit* edit15KnihaISBN;
  QLineEdit* edit15KnihaCisloVydani;
  QDateEdit* date15KnihaDatumVydaniOriginalu;
  QLineEdit* edit15KnihaFormatKnihy;
  QLineEdit* edit15KnihaPocetStran;
  QComboBox* combo15KnihaDesky;
  QComboBox* combo15KnihaVazba;
  QComboBox* combo15KnihaPapir;
  QCheckBox* check15KnihaPapirovaObalka;
  QCheckBox* check15KnihaZalozka;
  QCheckBox* check15KnihaVicesvazkovaKniha;
  QLineEdit* edit15KnihaPocetSvazku;
  QComboBox* combo15KnihaObrazky;
  QCheckBox* check15KnihaBarevna;
  QComboBox* combo15KnihaStavKnihy;

 private:
  // The three counts the file keeps in two bytes, with their names in messages.
  std::array<std::pair<QLineEdit*, const char*>, 3> pocty() const;
};
