/*
 * Keeps the group selection of the address book and turns it into a list of contact positions.
 * Sestav remembers the selection it last used and skips the work while nothing has changed.
 */
#include "TNIndexy.h"

#include "contacts/TNKontakty.h"

void TNIndexySkupin::Obnov(const TNKontakty& kontakty) {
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
  if (Polozky.size() != jine.Polozky.size() || Nezarazene != jine.Nezarazene) return false;
  for (size_t i = 0; i < Polozky.size(); ++i) {
    if (Polozky[i].Vybrano != jine.Polozky[i].Vybrano) return false;
  }
  return true;
}

bool TNIndexyKontaktu::Sestav(const TNKontakty& kontakty, const TNIndexySkupin& vyber) {
  // Prepocitat is only read here, not cleared: while it stays set, each call rebuilds.
  if (sestaveno_ && vyber.Porovnej(vyber_) && !kontakty.Prepocitat) return false;
  vyber_ = vyber;
  sestaveno_ = true;
  // Set to the first position even if the list ends up empty, so check Polozky before using it.
  Aktualni = 0;
  Polozky.clear();
  const int vybrano = vyber.PocetVybranych();
  // With every group selected, all contacts are shown and Nezarazene is not consulted. Having no
  // groups gives 0 == 0 and does the same.
  const bool vse = vybrano == static_cast<int>(vyber.Polozky.size());
  for (int i = 0; i < kontakty.Pocet(); ++i) {
    const TNKontakt& k = kontakty[i];
    bool ukazat = vse;
    if (!vse) {
      // With no group selected only contacts without a group remain.
      ukazat = k.Skupiny.empty() && (vyber.Nezarazene || vybrano == 0);
      for (const TNIndexSkupin& s : vyber.Polozky) {
        if (s.Vybrano && k.PatriDoSkupiny(s.ID)) ukazat = true;
      }
    }
    if (ukazat) Polozky.push_back(i);
  }
  return true;
}
