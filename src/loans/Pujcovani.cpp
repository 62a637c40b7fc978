/*
 * Moves data between media records, the working loan and the loan list. A loan is prepared in
 * Pracovni, checked there and then copied into the list, after which the records are made to agree
 * with it. Records and loans are tied together only by the loan's ID held in the record's
 * IDPujcky, so storing and deleting both end by updating the records. Access to records is made
 * under db.Zamek, while messages and questions are shown outside it.
 */
#include "Pujcovani.h"

#include <mutex>
#include <unordered_set>

#include "contacts/TNKontakt.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/TNCommon.h"
#include "listview/TNSloupce.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace pujcovani {

namespace {

Dialogy& dialogy(TNMediaList& db) {
  return db.kontext().dialogy;
}

bool platnyZaznam(const TNMediaList& db, int zaznam) {
  return zaznam >= 0 && zaznam < db.Pocet();
}

// The file keeps amounts in 16 bits: a larger one would not survive a save.
bool castkaSeVejde(Dialogy& d, int32_t castka, const char* polozka) {
  if (castka <= TNMediaPujcka::kMaxCastka) return true;
  d.Chyba(cz(polozka) + cz(" může být nejvýše ") + TNCommon::CastkaText(TNMediaPujcka::kMaxCastka) +
          "!");
  return false;
}

}  // namespace

// The working loan is reset first, so an invalid record index leaves a blank loan with today's
// dates and nothing from the previous one.
void PripravNovou(TNMediaList& db, int zaznam) {
  TNMediaPujcka& p = db.Pujcky().Pracovni;
  p.Pripravit();
  if (!platnyZaznam(db, zaznam)) return;
  std::lock_guard lock(db.Zamek);
  const TNMediaItem& z = db[zaznam];
  p.Typ = z.Typ;
  p.Kod = z.Kod;
  p.Nazev = z.Nazev;
  p.PuvodniNazev = z.PuvodniNazev;
  p.Interpret = z.Interpret;
  p.DatumVydani = z.DatumVydani;
  p.Pujcovne = z.Pujcovne;
}

// Checks run in a fixed order and stop at the first failure, before the loan list is touched. The
// returned value tells the page which field was wrong.
Ulozeni UlozAktivniPujcku(TNMediaList& db, int32_t cislo, int zaznam) {
  TNMediaPujcky& pujcky = db.Pujcky();
  const TNMediaPujcka& w = pujcky.Pracovni;
  Dialogy& d = dialogy(db);
  if (w.Nazev.empty()) {
    d.Chyba(cz("Zadejte název půjčovaného média!"));
    return Ulozeni::ChybiNazev;
  }
  if (w.CeleJmeno.empty()) {
    d.Chyba(cz("Zadejte jméno půjčujícího!"));
    return Ulozeni::ChybiJmeno;
  }
  if (!castkaSeVejde(d, w.Pujcovne, "Půjčovné")) return Ulozeni::VysokePujcovne;
  if (!castkaSeVejde(d, w.Splaceno, "Splaceno")) return Ulozeni::VysokeSplaceno;

  // A negative number, or one no longer in the list, leads to a new loan.
  int i = cislo >= 0 ? pujcky.NajdiPujcku(static_cast<uint32_t>(cislo)) : -1;
  if (i < 0) i = pujcky.Pridej();
  if (i < 0) {
    d.Chyba(
        cz("Půjčku se nepodařilo uložit do databáze!\nProgram pravděpodobně nemá dostatek "
           "paměti.\nUkončete některé aplikace a opakujte akci. Případně restartujte počítač."));
    return Ulozeni::Selhalo;
  }
  TNMediaPujcka& p = pujcky[i];
  // The copy keeps the ID of the target, because Pracovni does not carry the right one. The
  // records below are linked through p.ID, so this must come first.
  p.Kopiruj(w, false);
  {
    std::lock_guard lock(db.Zamek);
    if (platnyZaznam(db, zaznam)) {
      db[zaznam].Pujceno = !p.Vraceno;
      db[zaznam].IDPujcky = static_cast<int32_t>(p.ID);
    } else {
      // Edited from the overview: the record lent with this loan follows it.
      for (int z = 0; z < db.Pocet(); ++z) {
        // The sign is tested before the cast: -1 would turn into 0xFFFFFFFF, which is the ID of a
        // loan that was never numbered.
        if (db[z].IDPujcky >= 0 && static_cast<uint32_t>(db[z].IDPujcky) == p.ID)
          db[z].Pujceno = !p.Vraceno;
      }
    }
  }
  db.OznacZmeny(true, true);
  pujcky.OznacZmenu(true);
  return Ulozeni::Ulozeno;
}

bool VymazPujcky(TNMediaList& db, const std::vector<int>& radky) {
  TNMediaPujcky& pujcky = db.Pujcky();
  std::vector<int> pozice;
  for (int r : radky) {
    if (r < 0 || r >= pujcky.Filtr.Pocet()) continue;
    // The rows are positions in the filtered list and have to be translated into positions in the
    // loan list. Rows outside either list are skipped.
    const int i = pujcky.Filtr.Polozky[static_cast<size_t>(r)].Index;
    if (i >= 0 && i < pujcky.Pocet()) pozice.push_back(i);
  }
  Dialogy& d = dialogy(db);
  if (pozice.empty()) {
    d.Chyba(cz("Není vybrána žádná položka k označení!"));
    return false;
  }
  if (d.Otazka(cz("Přejete si trvale odstranit vybrané položky?"), cz("Vymazání"),
               Tlacitka::AnoNe) != Odpoved::Ano) {
    return false;
  }
  {
    PresypaciHodiny hodiny(d);
    // Old marks are cleared first so that only the chosen loans go. Marking all of them before one
    // removal keeps the positions valid; removing one by one would shift those that follow.
    for (int i = 0; i < pujcky.Pocet(); ++i)
      pujcky[i].Vymazat = false;
    for (int i : pozice)
      pujcky[i].Vymazat = true;
    pujcky.OdstranOznacene();
    pujcky.OznacZmenu(true);
    // Must follow the removal, since it compares the records with the loans that are left.
    UvolniZaznamy(db);
  }
  db.OznacZmeny(true, true);
  return true;
}

void UvolniZaznamy(TNMediaList& db) {
  const TNMediaPujcky& pujcky = db.Pujcky();
  // The remaining IDs are gathered into a set first, so each record needs one lookup and not a
  // pass through all loans.
  std::unordered_set<uint32_t> cisla;
  cisla.reserve(static_cast<size_t>(pujcky.Pocet()));
  for (int i = 0; i < pujcky.Pocet(); ++i)
    cisla.insert(pujcky[i].ID);
  std::lock_guard lock(db.Zamek);
  for (int z = 0; z < db.Pocet(); ++z) {
    TNMediaItem& r = db[z];
    // With loans 7 and 8 left, a record pointing to 9 is released and one pointing to 7 stays as
    // it is.
    if (r.IDPujcky >= 0 && !cisla.contains(static_cast<uint32_t>(r.IDPujcky))) {
      r.Pujceno = false;
      r.IDPujcky = -1;
    } else if (r.IDPujcky < 0) {
      // A record without a loan number cannot be lent, so a leftover flag is cleared too.
      r.Pujceno = false;
    }
  }
}

void PrevezmiKontakt(TNMediaPujcka& p, const TNKontakt& k) {
  p.CeleJmeno = k.CeleJmeno;
  p.Ulice = k.Ulice;
  p.PSC = k.PSC;
  p.Obec = k.Obec;
  p.Okres = k.Okres;
  p.Kraj = k.Kraj;
  p.Stat = k.Stat;
  p.PevnaLinka = k.PevnaLinka;
  p.CisloPrukazu = k.CisloPrukazu;
  // The loan has a single Telefon field besides the landline, and it takes the contact's mobile
  // number.
  p.Telefon = k.MobilniTelefon;
  p.Email = k.Email;
}

// A column name not listed here gives an empty cell. The title column fills the second line only
// when the column is set to more than one row.
ObsahBunky ObsahBunkyPujcky(const TNMediaPujcka& p, const TNSloupec& s) {
  const std::string_view j = s.Jmeno.view();
  ObsahBunky o;
  if (j == "slTyp") {
    o.druh = ObsahBunky::IkonaTypu;
    o.typ = p.Typ;
  } else if (j == "slNazev" || j == "slNazev2") {
    o.radek1 = p.Nazev;
    o.tucne = true;
    if (s.PocetRadku > 1) o.radek2 = p.PuvodniNazev;
  } else if (j == "slPujcenoDne") {
    o.radek1 = TextDatumu(p.PujcenoDne);
  } else if (j == "slMaVratitDne") {
    o.radek1 = TextDatumu(p.MaVratitDne);
  } else if (j == "slVracenoDne") {
    // Pripravit puts today into VracenoDne even for a new loan, so the date means something only
    // once Vraceno is set.
    if (p.Vraceno) o.radek1 = TextDatumu(p.VracenoDne);
  } else if (j == "slCenaPujcky") {
    o.radek1 = TNCommon::CastkaText(p.Pujcovne);
  } else if (j == "slCeleJmeno") {
    o.radek1 = p.CeleJmeno;
  } else if (j == "slCisloPrukazu") {
    o.radek1 = p.CisloPrukazu;
  }
  return o;
}

}  // namespace pujcovani
