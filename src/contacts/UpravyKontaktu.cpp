/*
 * Applies the address book's editing rules to the working objects that the pages fill. A contact
 * goes from AktivniKontakt into the list, edited groups go from SkupinyKopie into Skupiny, and the
 * group filter is translated to and from a combo box entry. The functions that store something
 * raise Prepocitat and Zmeneno, so later sorting and saving notice the change.
 */
#include "UpravyKontaktu.h"

#include <new>

#include "contacts/TNIndexy.h"
#include "contacts/TNKontakty.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"

namespace upravy_kontaktu {

bool UlozitNovyKontakt(Kontext& k, TNKontakty& kontakty, int index) {
  const TNKontakt& aktivni = kontakty.AktivniKontakt;
  if (aktivni.CeleJmeno.empty()) {
    k.dialogy.Zprava(cz("Není vyplněna položka \"Celé jméno!\"\nTato položka je povinná.\nVyplňte "
                        "ji a opakujte uložení kontaktu."),
                     cz("Chyba"), Ikona::Zadna);
    return false;
  }
  if (index >= 0 && index < kontakty.Pocet()) {
    kontakty[index] = aktivni;
  } else {
    const int novy = kontakty.PridejKontakt(aktivni.CeleJmeno);
    if (novy < 0) {
      k.dialogy.Chyba(
          cz("Kontakt se nepodařilo přidat!\nNedostatek paměti.\nUkončete některé programy a akci "
             "opakujte."));
      return false;
    }
    // PridejKontakt has just assigned a fresh identifier, which copying the working contact would
    // overwrite, so it is kept aside and put back.
    const int32_t id = kontakty[novy].ID;
    kontakty[novy] = aktivni;
    kontakty[novy].ID = id;
  }
  kontakty.Prepocitat = true;
  kontakty.Zmeneno = true;
  return true;
}

std::vector<int32_t> VybraneSkupiny(const TNSkupinyKontaktu& skupiny,
                                    const std::vector<bool>& zaskrtnute) {
  std::vector<int32_t> out;
  // The shorter of the two lists sets the end, so a group without a matching check box counts as
  // unchecked.
  for (int i = 0; i < skupiny.Pocet() && i < static_cast<int>(zaskrtnute.size()); ++i) {
    if (zaskrtnute[static_cast<size_t>(i)]) out.push_back(skupiny[i].ID);
  }
  return out;
}

int PridejSkupinu(Dialogy& d, TNSkupinyKontaktu& skupiny, const TNString& nazev) {
  if (nazev.empty()) {
    d.Chyba(cz("Nová skupina musí být pojmenována!"));
    return -1;
  }
  int i = -1;
  try {
    i = skupiny.Pridej(nazev, TNString(), 16777215, -1);
  } catch (const std::bad_alloc&) {
    // Running out of memory joins the ordinary failure path and ends in the same message.
    i = -1;
  }
  if (i < 0) {
    d.Chyba(
        cz("Novou skupinu se nepodařilo přidat!\nPravděpodobně se jedná o nedostatek paměti, "
           "který může být vyřešen tím, že ukončíte některé programy nebo restartujete "
           "počítač."));
  }
  return i;
}

void UlozSkupiny(TNKontakty& kontakty) {
  kontakty.Skupiny.Kopiruj(kontakty.SkupinyKopie);
  // The filter still describes the old groups and has to be rebuilt before it is used with the new
  // ones.
  kontakty.IndexySkupin.Obnovit = true;
  kontakty.Prepocitat = true;
  kontakty.Zmeneno = true;
}

int PolozkaComba(const TNIndexySkupin& vyber) {
  const int n = static_cast<int>(vyber.Polozky.size());
  const int vybrano = vyber.PocetVybranych();
  const auto jedina = [&] {
    for (int i = 0; i < n; ++i) {
      if (vyber.Polozky[static_cast<size_t>(i)].Vybrano) return i + 1;
    }
    return 0;
  };
  // A single chosen group is also the whole list; testing this first shows the group's own entry
  // instead of entry 0.
  if (n == 1 && vybrano == 1) return 1;
  if (vybrano == n) return 0;
  if (vybrano == 0) return n + 1;
  if (vybrano == 1) return jedina();
  // With five groups, all chosen gives 0, none gives 6, just the third gives 3, and two to four
  // chosen give 7.
  return n + 2;
}

// Entry 3 chooses Polozky[2]. Entry n + 2 matches no branch, so picking it leaves the current
// selection as it is.
void VyberPolozkuComba(TNIndexySkupin& vyber, int polozka) {
  const int n = static_cast<int>(vyber.Polozky.size());
  if (polozka == 0) {
    vyber.VyberVse(true);
  } else if (polozka >= 1 && polozka <= n) {
    vyber.VyberVse(false);
    vyber.Polozky[static_cast<size_t>(polozka - 1)].Vybrano = true;
  } else if (polozka == n + 1) {
    vyber.VyberVse(false);
    vyber.Nezarazene = true;
  }
}

}  // namespace upravy_kontaktu
