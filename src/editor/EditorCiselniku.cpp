/*
 * Edits one of five lookup lists (keywords, categories, regions, sound tracks, subtitles) on a
 * working copy, and puts the copy in place of the live list on saving. Priprav fills the copy and
 * must succeed before Uloz will write anything; the edits in between change only the copy. Both
 * lists live in the database, so two editors of one kind on the same database would share a copy.
 * Records refer to entries by ID, which is why saving also strips the IDs of deleted entries from
 * them.
 */
#include "EditorCiselniku.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "core/Dialogy.h"
#include "media/PocetZaznamu.h"
#include "media/TNMediaList.h"

namespace {

// Follows every memory message of these editors.
constexpr std::string_view kPamet =
    "\nPravděpodobně se jedná o nedostatek paměti, který může být vyřešen tím, že ukončíte "
    "některé programy nebo restartujete počítač.";

// The rows must stand in the order of DruhCiselniku: TextyDruhu uses the enum value as an index,
// and DruhCiselnikuZTypu turns a row's index back into the enum.
const TextyCiselniku kTexty[] = {
    {"KlicovaSlova",
     " Klíčová slova:", "Klíčové slovo:", "Nové klíčové slovo:", "Přidat nové klíčové slovo",
     "Vymazat vybrané klíčové slovo", "Klíčové slovo musí být pojmenováno!",
     "Nové klíčové slovo musí být pojmenováno!", "Nové klíčové slovo se nepodařilo přidat!",
     "Dočasný objekt seznamu klíčových slov se nepodařilo vytvořit!",
     "Klíčová slova se nepodařilo uložit!", "Upravit klíčová slova",
     "Klíčová slova:", "Klíčové slovo používá ", "Opravdu ho vymazat?"},
    {"Kategorie", " Seznam kategorií:", "Kategorie:", "Nová kategorie:", "Přidat novou kategorii",
     "Vymazat vybranou kategorii", "Kategorie musí být pojmenována!",
     "Nová kategorie musí být pojmenována!", "Novou kategorii se nepodařilo přidat!",
     "Dočasný objekt seznamu kategorií se nepodařilo vytvořit!",
     "Seznam kategorií se nepodařilo uložit!", "Upravit kategorie",
     " Kategorie:", "Kategorii používá ", "Opravdu ji vymazat?"},
    {"SeznamRegionu", " Seznam regionů:", "Region:", "Nový region:", "Přidat nový region",
     "Vymazat vybraný region", "Region musí být pojmenován!", "Nový region musí být pojmenován!",
     "Nový region se nepodařilo přidat!", "Dočasný objekt seznamu regionů se nepodařilo vytvořit!",
     "Seznam regionů se nepodařilo uložit!", "Upravit regiony", "DVD regiony:", "Region používá ",
     "Opravdu ho vymazat?"},
    {"SeznamZvuku", " Seznam zvuků:", "Zvuk:", "Nový zvuk:", "Přidat nový zvuk",
     "Vymazat vybraný zvuk", "Zvuková stopa musí být pojmenována!",
     "Nová zvuková stopa musí být pojmenována!", "Novou zvukovou stopu se nepodařilo přidat!",
     "Dočasný objekt seznamu zvukových stop se nepodařilo vytvořit!",
     "Seznam zvukových stop se nepodařilo uložit!", "Upravit zvukové stopy",
     "Zvukové stopy:", "Zvukovou stopu používá ", "Opravdu ji vymazat?"},
    {"SeznamTitulku", " Seznam titulků:", "Titulky:", "Nové titulky:", "Přidat nové titulky",
     "Vymazat vybrané titulky", "Titulky musí být pojmenovány!",
     "Titulky stopa musí být pojmenovány!", "Nové titulky stopu se nepodařilo přidat!",
     "Dočasný objekt seznamu titulků se nepodařilo vytvořit!",
     "Seznam titulků se nepodařilo uložit!", "Upravit titulky", "Titulky:", "Titulky používá ",
     "Opravdu je vymazat?"},
};

// The ids of `pred` that `po` no longer holds (lists may hold many thousands).
std::vector<int32_t> zmizeleID(const TNCiselnik& pred, const TNCiselnik& po) {
  // The remaining IDs are sorted so that each lookup is a binary search. With 1, 2, 3 before and
  // 3, 1, 4 after, only 2 is returned: order does not matter and added entries are ignored.
  std::vector<int32_t> zustavaji;
  zustavaji.reserve(static_cast<size_t>(po.Pocet()));
  for (int i = 0; i < po.Pocet(); ++i)
    zustavaji.push_back(po[i].ID);
  std::sort(zustavaji.begin(), zustavaji.end());
  std::vector<int32_t> out;
  for (int i = 0; i < pred.Pocet(); ++i) {
    if (!std::binary_search(zustavaji.begin(), zustavaji.end(), pred[i].ID))
      out.push_back(pred[i].ID);
  }
  return out;
}

}  // namespace

const TextyCiselniku& TextyDruhu(DruhCiselniku druh) {
  return kTexty[static_cast<int>(druh)];
}

// Matches the first text of a row exactly, case included; an unknown name gives nullopt, so
// callers must check before using the result.
std::optional<DruhCiselniku> DruhCiselnikuZTypu(const QString& typ) {
  for (int i = 0; i < 5; ++i) {
    if (typ == QLatin1String(kTexty[i].typ)) return static_cast<DruhCiselniku>(i);
  }
  return std::nullopt;
}

// Returns a reference into the database, so changes through it are live at once. Titulky leaves
// the switch for the final return, which gives every path a result.
TNCiselnik& ZivySeznam(TNMediaList& db, DruhCiselniku druh) {
  switch (druh) {
    case DruhCiselniku::KlicovaSlova:
      return db.SeznamKlicovychSlov;
    case DruhCiselniku::Kategorie:
      return db.SeznamKategorii;
    case DruhCiselniku::Regiony:
      return db.SeznamRegionu;
    case DruhCiselniku::Zvuky:
      return db.SeznamZvuku;
    case DruhCiselniku::Titulky:
      break;
  }
  return db.SeznamTitulku;
}

TNCiselnik& PracovniKopie(TNMediaList& db, DruhCiselniku druh) {
  switch (druh) {
    case DruhCiselniku::KlicovaSlova:
      return db.SeznamKlicovychSlovKopie;
    case DruhCiselniku::Kategorie:
      return db.SeznamKategoriiKopie;
    case DruhCiselniku::Regiony:
      return db.SeznamRegionuKopie;
    case DruhCiselniku::Zvuky:
      return db.SeznamZvukuKopie;
    case DruhCiselniku::Titulky:
      break;
  }
  return db.SeznamTitulkuKopie;
}

// Keywords and categories belong to every record, the other three kinds only to one with
// VideoInfo. For a record without it the result is null, which callers must test.
const std::vector<int32_t>* Clenstvi(const TNMediaItem& zaznam, DruhCiselniku druh) {
  switch (druh) {
    case DruhCiselniku::KlicovaSlova:
      return &zaznam.Keywords;
    case DruhCiselniku::Kategorie:
      return &zaznam.Kategorie;
    default:
      break;
  }
  if (!zaznam.VideoInfo) return nullptr;
  const TNMediaVideo& v = *zaznam.VideoInfo;
  return druh == DruhCiselniku::Regiony ? &v.Regiony
         : druh == DruhCiselniku::Zvuky ? &v.Zvuky
                                        : &v.Titulky;
}

std::vector<int32_t>* Clenstvi(TNMediaItem& zaznam, DruhCiselniku druh) {
  // as_const picks the const overload; without it this function would call itself forever. Casting
  // the const away is valid because the record came in as non-const.
  return const_cast<std::vector<int32_t>*>(Clenstvi(std::as_const(zaznam), druh));
}

// Counts records, not occurrences: an ID listed twice in one record adds one.
int PocetPouziti(const TNMediaList& db, DruhCiselniku druh, int32_t id) {
  int pocet = 0;
  for (int i = 0; i < db.Pocet(); ++i) {
    const std::vector<int32_t>* ids = Clenstvi(db[i], druh);
    if (ids && std::find(ids->begin(), ids->end(), id) != ids->end()) ++pocet;
  }
  return pocet;
}

// Takes the IDs by value because it sorts them for the binary search.
void OdeberZeZaznamu(TNMediaList& db, DruhCiselniku druh, std::vector<int32_t> ids) {
  if (ids.empty()) return;
  std::sort(ids.begin(), ids.end());
  const auto odeber = [&](TNMediaItem& z) {
    if (std::vector<int32_t>* c = Clenstvi(z, druh)) {
      std::erase_if(*c, [&](int32_t id) { return std::binary_search(ids.begin(), ids.end(), id); });
    }
  };
  for (int i = 0; i < db.Pocet(); ++i)
    odeber(db[i]);
  // The working record is held apart from the list, so it is cleaned separately; otherwise saving
  // it could bring a deleted ID back.
  odeber(db.AktivniZaznam);
}

EditorCiselniku::EditorCiselniku(TNMediaList& db, Dialogy& dialogy, DruhCiselniku druh)
    : db_(db), dialogy_(dialogy), druh_(druh) {}

TNCiselnik& EditorCiselniku::Kopie() {
  return PracovniKopie(db_, druh_);
}

TNString EditorCiselniku::ZpravaPridani() const {
  return cz(Texty().pridaniSelhalo) + cz(kPamet);
}

TNString EditorCiselniku::ZpravaKopie() const {
  return cz(Texty().kopieSelhala) + cz(kPamet);
}

TNString EditorCiselniku::ZpravaUlozeni() const {
  return cz(Texty().ulozeniSelhalo) + cz(kPamet);
}

// The result is kept in kopieOk_, which Uloz checks, so a failed copy can never replace the live
// list.
bool EditorCiselniku::Priprav() {
  kopieOk_ = Kopie().Kopiruj(ZivySeznam(db_, druh_));
  if (!kopieOk_) dialogy_.Chyba(ZpravaKopie());
  return kopieOk_;
}

// Only the name changes. The entry keeps its ID, so records that refer to it show the new name
// once the copy is saved.
void EditorCiselniku::Prejmenuj(int i, const TNString& nazev) {
  if (i >= 0 && i < Kopie().Pocet()) Kopie()[i].Nazev = nazev;
}

// An index outside the list counts as valid, since with no entry selected there is no name to
// check.
bool EditorCiselniku::KontrolaNazvu(int i, const TNString& nazev) {
  if (i < 0 || i >= Kopie().Pocet() || !nazev.empty()) return true;
  dialogy_.Chyba(cz(Texty().prazdnyNazev));
  return false;
}

EditorCiselniku::Pridani EditorCiselniku::Pridej(const TNString& nazev) {
  if (nazev.empty()) {
    dialogy_.Chyba(cz(Texty().prazdnyNovy));
    return Pridani::PrazdnyNazev;
  }
  // A negative result means that the entry could not be added.
  if (Kopie().Pridej(nazev) < 0) {
    dialogy_.Chyba(ZpravaPridani());
    return Pridani::Selhalo;
  }
  return Pridani::Pridano;
}

TNString EditorCiselniku::OtazkaSmazani(int pocet) const {
  return cz(Texty().pouziva + PocetZaznamu(pocet) + ". " + Texty().opravdu);
}

// Returns the index to select next. Deleting the last of three entries (i = 2) gives min(2, 1) =
// 1, and deleting the only one gives -1. When the user refuses, i comes back unchanged. Records
// are not touched here; they lose the ID in Uloz.
int EditorCiselniku::Smaz(int i) {
  TNCiselnik& k = Kopie();
  if (i < 0 || i >= k.Pocet()) return i;
  // An entry added in this session is in no record yet and counts nothing.
  const int pocet = PocetPouziti(db_, druh_, k[i].ID);
  if (pocet > 0 &&
      dialogy_.Otazka(OtazkaSmazani(pocet), cz("Vymazání"), Tlacitka::AnoNe) != Odpoved::Ano)
    return i;
  k.Smaz(i);
  return std::min(i, k.Pocet() - 1);
}

// Returns where the entry now stands. With three entries, i = 2 and smer = 1 the target 3 is
// outside the list, so nothing moves and 2 is returned.
int EditorCiselniku::Posun(int i, int smer) {
  TNCiselnik& k = Kopie();
  const int cil = i + smer;
  if (k.Pocet() < 2 || i < 0 || i >= k.Pocet() || cil < 0 || cil >= k.Pocet()) return i;
  k.Prohod(i, cil);
  return cil;
}

void EditorCiselniku::Serad() {
  Kopie().Serad(&dialogy_);
}

void EditorCiselniku::Uloz() {
  // Without a working copy there is nothing of the user's to put in place.
  if (kopieOk_) {
    bool ok = false;
    {
      // The list and the records change under one lock, so another thread taking it never sees
      // records with IDs the list has lost. The block ends before the error message, so the lock
      // is not held while a dialog waits for the user.
      std::lock_guard lock(db_.Zamek);
      TNCiselnik& zivy = ZivySeznam(db_, druh_);
      // Must be worked out before Kopiruj overwrites the live list, the only place the deleted IDs
      // can still be found.
      std::vector<int32_t> zmizele = zmizeleID(zivy, Kopie());
      ok = zivy.Kopiruj(Kopie());
      // Records are stripped only after the list was replaced; after a failed copy they keep their
      // IDs.
      if (ok) OdeberZeZaznamu(db_, druh_, std::move(zmizele));
    }
    if (!ok) dialogy_.Chyba(ZpravaUlozeni());
  }
  db_.OznacZmeny(false, true);
}
