// The top strip of the record dialog: title, original title, performer / director /
// author with its web-search link, the internet auto-fill button, and a quiet line that
// names an existing record of the same type with the same title while a new one is
// being typed.
#pragma once

#include "CastZaznamu.h"

class OdkazPopisek;
class QLabel;
class QLineEdit;
class QPushButton;

class HorniPasZaznamu : public CastZaznamu {
  Q_OBJECT
 public:
  HorniPasZaznamu(KontextZaznamu& k, QWidget* rodic);

  void NastavTyp(int typ);
  void Zobraz() override;
  void Uloz() override;
  bool Hotova() const override { return true; }
  // Looks again for a record like the one being added (after the title or year changed).
  void ObnovUpozorneni();

  QLineEdit* edit15Nazev;
  QLineEdit* edit15PuvodniNazev;
  QLineEdit* edit15Autor;
  QLabel* label15Autor;
  OdkazPopisek* label15VyhledatAutoraGooglem;
  QPushButton* btn15AutomatickyVyplnit;
  QLabel* label15Podobny;

 private:
  void label15VyhledatAutoraGooglemClick();

  int typ_ = 1;
};
