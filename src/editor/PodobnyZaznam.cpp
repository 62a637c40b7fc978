/*
 * Looks through the database for the first record that matches a title, type and year, and words
 * the warning about it. The result is a position in the list, so it holds only until the list
 * changes.
 */
#include "PodobnyZaznam.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/Cp1250.h"
#include "core/ZakladniZnaky.h"
#include "media/TNMediaList.h"

namespace {

std::string_view oriznout(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// Each byte is mapped to one base character, so titles of different length can't match and one
// index serves both.
bool stejne(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (zakladni_znaky::Znak(static_cast<unsigned char>(a[i])) !=
        zakladni_znaky::Znak(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

int NajdiPodobnyZaznam(const TNMediaList& db, int typ, const TNString& nazev, int32_t rok,
                       int krome) {
  const std::string_view hledany = oriznout(nazev.view());
  if (hledany.empty()) return -1;
  for (int i = 0; i < db.Pocet(); ++i) {
    const TNMediaItem& z = db[i];
    // The default `krome` of -1 equals no index, so nothing is left out then.
    if (i == krome || z.Typ != typ || z.Smazano) continue;
    // Year 0 asks for any year; with 1999 given, a record without a year is passed over.
    if (rok != 0 && z.DatumVydani.Rok != rok) continue;
    if (stejne(oriznout(z.Nazev.view()), hledany)) return i;
  }
  return -1;
}

TNString UpozorneniNaPodobny(const TNMediaList& db, int index) {
  if (index < 0 || index >= db.Pocet()) return {};
  const TNMediaItem& z = db[index];
  std::vector<TNString> podrobnosti;
  if (z.DatumVydani.Rok != 0) podrobnosti.emplace_back(std::to_string(z.DatumVydani.Rok));
  if (!z.Kod.empty()) podrobnosti.push_back(cz("označení ") + z.Kod);
  if (z.NaSeznamuPrani) podrobnosti.push_back(cz("na seznamu přání"));
  TNString text = cz("Už v databázi je: „") + z.Nazev + cz("“");
  // The first detail opens the bracket and the others follow a comma, as in " (1999, na seznamu
  // přání)"; with no details there is no bracket.
  for (size_t i = 0; i < podrobnosti.size(); ++i) {
    text += i == 0 ? " (" : ", ";
    text += podrobnosti[i];
  }
  if (!podrobnosti.empty()) text += ")";
  return text;
}
