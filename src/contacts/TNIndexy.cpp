/*
 * Filters the address book down to the positions of the contacts to show. Obnov fills the group
 * selection when asked, Sestav combines it with the search text into Polozky, and
 * RadekPodlePocatku searches those rows. Sestav keeps copies of its last selection and folded
 * text, so a repeated call with unchanged input can return early.
 */
#include "TNIndexy.h"

#include <algorithm>
#include <string_view>

#include "contacts/TNKontakty.h"
#include "core/ZakladniZnaky.h"

void TNIndexySkupin::Obnov(const TNKontakty& kontakty) {
  // Rebuilding discards the user's selection, so it happens only while Obnovit is set.
  if (!Obnovit) return;
  Polozky.clear();
  for (int i = 0; i < kontakty.Skupiny.Pocet(); ++i)
    Polozky.push_back({i, kontakty.Skupiny[i].ID, true});
  Nezarazene = true;
  Obnovit = false;
}

void TNIndexySkupin::VyberVse(bool vybrat) {
  for (TNIndexSkupin& p : Polozky)
    p.Vybrano = vybrat;
  Nezarazene = vybrat;
}

int TNIndexySkupin::PocetVybranych() const {
  int n = 0;
  for (const TNIndexSkupin& p : Polozky)
    n += p.Vybrano ? 1 : 0;
  return n;
}

bool TNIndexySkupin::Porovnej(const TNIndexySkupin& jine) const {
  // Entries are compared by position, not by ID; for changes in the contacts Sestav looks at
  // Prepocitat.
  if (Polozky.size() != jine.Polozky.size() || Nezarazene != jine.Nezarazene) return false;
  for (size_t i = 0; i < Polozky.size(); ++i) {
    if (Polozky[i].Vybrano != jine.Polozky[i].Vybrano) return false;
  }
  return true;
}

namespace {

// The views point into the text, which must outlive them.
std::vector<std::string_view> slova(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t zacatek = text.find_first_not_of(" \t", i);
    if (zacatek == std::string_view::npos) break;
    // The last word may have no blank after it, so npos is cut to the text's length.
    const size_t konec = std::min(text.find_first_of(" \t", zacatek), text.size());
    out.push_back(text.substr(zacatek, konec - zacatek));
    i = konec;
  }
  return out;
}

// The searched fields folded into one buffer, separated so that no word spans two.
void hledanaPole(const TNKontakt& k, std::string& buffer) {
  buffer.clear();
  for (const TNString* pole : {&k.CeleJmeno, &k.KrestniJmeno, &k.Prijmeni, &k.Obec, &k.Email,
                               &k.Email2, &k.MobilniEmail}) {
    zakladni_znaky::Pridej(buffer, pole->view());
    buffer += '\n';
  }
}

bool vyhovujeSkupinam(const TNKontakt& k, const TNIndexySkupin& vyber, int vybrano, bool vse) {
  if (vse) return true;
  // With no group selected only contacts without a group remain.
  bool ukazat = k.Skupiny.empty() && (vyber.Nezarazene || vybrano == 0);
  for (const TNIndexSkupin& s : vyber.Polozky) {
    if (s.Vybrano && k.PatriDoSkupiny(s.ID)) ukazat = true;
  }
  return ukazat;
}

}  // namespace

bool TNIndexyKontaktu::Sestav(const TNKontakty& kontakty, const TNIndexySkupin& vyber,
                              const TNString& hledat) {
  std::string hledany = zakladni_znaky::Text(hledat.view());
  // Prepocitat is only read here: while it stays set, every call rebuilds.
  if (sestaveno_ && vyber.Porovnej(vyber_) && hledany == hledat_ && !kontakty.Prepocitat)
    return false;
  vyber_ = vyber;
  hledat_ = std::move(hledany);
  sestaveno_ = true;
  Aktualni = 0;
  Polozky.clear();
  const int vybrano = vyber.PocetVybranych();
  // Also true when there are no groups (0 == 0); every contact then passes the group filter.
  const bool vse = vybrano == static_cast<int>(vyber.Polozky.size());
  // Taken from hledat_, since hledany has been moved from.
  const std::vector<std::string_view> hledanaSlova = slova(hledat_);
  std::string pole;
  for (int i = 0; i < kontakty.Pocet(); ++i) {
    const TNKontakt& k = kontakty[i];
    if (!vyhovujeSkupinam(k, vyber, vybrano, vse)) continue;
    if (!hledanaSlova.empty()) {
      hledanaPole(k, pole);
      const auto chybi = [&](std::string_view slovo) {
        return pole.find(slovo) == std::string::npos;
      };
      // Words may match in different fields: "jan brno" finds a Jan whose town is Brno.
      if (std::any_of(hledanaSlova.begin(), hledanaSlova.end(), chybi)) continue;
    }
    Polozky.push_back(i);
  }
  return true;
}

int TNIndexyKontaktu::RadekPodlePocatku(const TNKontakty& kontakty, const TNString& pocatek) const {
  if (pocatek.empty()) return -1;
  const std::string hledany = zakladni_znaky::Text(pocatek.view());
  std::string jmeno;
  for (size_t r = 0; r < Polozky.size(); ++r) {
    const int32_t i = Polozky[r];
    // Positions left from an earlier Sestav may lie past the end of a shortened list.
    if (i < 0 || i >= kontakty.Pocet()) continue;
    const std::string_view cele = kontakty[i].CeleJmeno.view();
    jmeno.clear();
    // For a two-letter search only the first two characters of "Novak" are folded and compared.
    zakladni_znaky::Pridej(jmeno, cele.substr(0, hledany.size()));
    if (jmeno == hledany) return static_cast<int>(r);
  }
  return -1;
}
