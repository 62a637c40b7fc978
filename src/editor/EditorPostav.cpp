/*
 * Adds and sorts cast members and builds the second line shown for each; the inherited editor
 * keeps the list and the selection.
 */
#include "EditorPostav.h"

#include "media/TabulkyKodu.h"

bool EditorPostav::Pridej() {
  TNMediaVideoPostava* p =
      pridej(dialogy_, limity::kPostav, "postavu", "Maximální počet postav v jednom záznamu je ");
  if (!p) return false;
  p->Herec = cz("Zadejte jméno");
  return true;
}

bool EditorPostav::Serad(int druh) {
  if (!MuzeRadit()) return false;
  s_->SeradPodle(druh, &dialogy_);
  // After sorting, the old index would point at a different member.
  vyber_ = 0;
  return true;
}

TNString EditorPostav::DruhyRadek(const TNMediaVideoPostava& p) {
  // A role type of 0 or less contributes no text, so the line may be "Hlavní role" alone or empty.
  TNString out = p.TypPostavy > 0 ? NazevTypuPostavy(p.TypPostavy) : TNString();
  if (p.HlavniRole) {
    // "-----" (7) has no name: no comma before the main role either.
    if (!out.empty()) out += cz(", ");
    out += cz("Hlavní role");
  }
  return out;
}
