// The fixed left column of the record dialog: the type banner with its shadow, the
// code, the wish-list mark and the category check list with its editor button.
#pragma once

#include "CastZaznamu.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SeznamZaskrtnuti;

class LevySloupecZaznamu : public CastZaznamu {
  Q_OBJECT
 public:
  LevySloupecZaznamu(KontextZaznamu& k, QWidget* rodic);

  void NastavTyp(int typ);
  void Zobraz() override;
  void Uloz() override;
  bool Hotova() const override { return true; }
  // Fills the category check list from the live list and checks the record's categories.
  void NaplnKategorie();

  QLabel* label15Typ;
  QLabel* label15TypStin;
  QLineEdit* edit15Kod;
  QCheckBox* check15NaSeznamuPrani;
  SeznamZaskrtnuti* chlist15Kategorie;
  QPushButton* btn15UpravitKategorie;

 private:
  void btn15UpravitKategorieClick();
};
