/*
 * Stores and loads the people of a film and sorts them by name. The sort rearranges the list
 * itself, so the new order is also the one the next save writes.
 */
#include "TNMediaVideoPostavy.h"

#include <algorithm>
#include <optional>

#include "core/Dialogy.h"
#include "core/TNCommon.h"
#include "media/StoredFields.h"

bool TNMediaVideoPostava::Nacti(ByteReader& in) {
  TNMediaVideoPostava p;
  fields::flag(in, p.HlavniRole);
  fields::text(in, p.Herec, 8);
  fields::text(in, p.Postava, 8);
  fields::number(in, 1, p.TypPostavy);
  if (!in.ok()) return false;
  *this = std::move(p);
  return true;
}

void TNMediaVideoPostava::Uloz(ByteWriter& out) const {
  fields::flag(out, HlavniRole);
  fields::text(out, Herec, 8);
  fields::text(out, Postava, 8);
  fields::number(out, 1, TypPostavy);
}

void TNMediaVideoPostavy::SeradPodle(int druh, Dialogy* dialogy) {
  if (druh != kPodleHerce && druh != kPodlePostavy) return;
  // The hourglass lives in this local and goes away on return; without dialogy it is never
  // created.
  std::optional<PresypaciHodiny> hodiny;
  if (dialogy) hodiny.emplace(*dialogy);
  const TNCommon& common = TNCommon::instance();
  // Returns a reference, so comparisons copy no texts.
  const auto klic = [druh](const TNMediaVideoPostava& p) -> const TNString& {
    return druh == kPodleHerce ? p.Herec : p.Postava;
  };
  // polozky() first decodes a list that still holds only its stored bytes, so the sort works on
  // real items.
  std::vector<TNMediaVideoPostava>& v = polozky();
  std::stable_sort(v.begin(), v.end(),
                   [&](const TNMediaVideoPostava& a, const TNMediaVideoPostava& b) {
                     return common.PorovnejAbecedne(klic(a), klic(b)) < 0;
                   });
}
