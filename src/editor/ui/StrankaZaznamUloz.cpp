// Saving the record dialog (UlozAktivniZaznamAudioVideoKniha).
#include <QLineEdit>

#include "HorniPasZaznamu.h"
#include "LevySloupecZaznamu.h"
#include "Ovladace.h"
#include "StrankaZaznam.h"
#include "app/Program.h"

bool StrankaZaznam::UlozAktivniZaznamAudioVideoKniha() {
  // The title and the code are checked before anything reaches the working record.
  switch (editor_.Zkontroluj(ovladace::Text(horni->edit15Nazev), ovladace::Text(levy->edit15Kod))) {
    case EditorZaznamu::Chyba::Nazev:
      horni->edit15Nazev->setFocus(Qt::OtherFocusReason);
      return false;
    case EditorZaznamu::Chyba::Kod:
      levy->edit15Kod->setFocus(Qt::OtherFocusReason);
      return false;
    case EditorZaznamu::Chyba::Zadna:
      break;
  }
  const std::vector<CastZaznamu*> casti = castiTypu();
  for (CastZaznamu* c : casti) {
    if (!c->Zkontroluj()) return false;
  }
  prevezmiOvladace();
  if (!editor_.Uloz()) return false;
  program_.ZaznamUlozen = true;
  program_.UlozenyZaznam = editor_.UlozenyIndex();
  return true;
}
