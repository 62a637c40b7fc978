/*
 * Takes one record from opening to storing by way of the database's working record. Aktivuj fills
 * that record and sets novy_ and index_, which later decide whose code Zkontroluj ignores and
 * whether Uloz overwrites or appends. The caller has to run UlozDatumVydani and the checks before
 * Uloz, which calls none of them itself.
 */
#include "EditorZaznamu.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "core/Dialogy.h"
#include "core/TNCommon.h"
#include "editor/CiselnyVstup.h"
#include "editor/TextyZaznamu.h"
#include "media/TNMediaList.h"

namespace {

constexpr std::string_view kNeulozeno =
    "Záznam se nepodařilo uložit do databáze!\nProgram pravděpodobně nemá dostatek "
    "paměti.\nUkončete některé aplikace a opakujte akci. Případně restartujte počítač.";
}  // namespace

EditorZaznamu::EditorZaznamu(TNMediaList& db, Dialogy& dialogy) : db_(db), dialogy_(dialogy) {}

TNMediaItem& EditorZaznamu::Zaznam() {
  return db_.AktivniZaznam;
}
const TNMediaItem& EditorZaznamu::Zaznam() const {
  return db_.AktivniZaznam;
}

void EditorZaznamu::Aktivuj(int index, int typ) {
  typ_ = typ;
  index_ = index;
  // Index -1 and an index equal to Pocet() both mean a new record. For an existing one typ_ is
  // still the caller's value, not read from the record.
  novy_ = index < 0 || index >= db_.Pocet();
  ulozeno_ = -1;
  DatumVydaniNastaveno = false;
  if (novy_) {
    index_ = -1;
    db_.AktivniZaznam.Vymaz();
    db_.AktivniZaznam.VytvorCast(typ);
  } else {
    db_.AktivniZaznam.Kopiruj(db_[index], true);
  }
}

TNString EditorZaznamu::Titulek() const {
  const TextyZaznamu& t = TextyTypu(typ_);
  return cz(novy_ ? t.titulekNovy : t.titulekUprava);
}

TNString EditorZaznamu::Nadpis() const {
  return novy_ ? Titulek() : Zaznam().Nazev;
}

TNString EditorZaznamu::Podnadpis() const {
  return cz(novy_ ? "Vyplňte údaje pro vytvoření nového záznamu"
                  : "Upravte údaje záznamu, které chcete změnit");
}

TNDatumCas EditorZaznamu::ZobrazDatumVydani() {
  TNDatumCas& d = db_.AktivniZaznam.DatumVydani;
  DatumVydaniNastaveno = d.Rok != 0;
  d.OpravDatum();  // a year of 0 becomes 1980 here; the clear flag saves 0 again
  return d;
}

TNDatumCas EditorZaznamu::ZmenaRokuVydani(int32_t rok) {
  TNDatumCas& d = db_.AktivniZaznam.DatumVydani;
  d.Rok = static_cast<uint16_t>(std::clamp(rok, 0, 9999));
  DatumVydaniNastaveno = rok != 0;
  TNDatumCas vyber = d;
  vyber.OpravDatum();
  return vyber;
}

void EditorZaznamu::UlozDatumVydani(const TNDatumCas& vyber) {
  TNDatumCas& d = db_.AktivniZaznam.DatumVydani;
  if (DatumVydaniNastaveno) {
    d.Den = vyber.Den;
    d.Mesic = vyber.Mesic;
    d.Rok = vyber.Rok;
  } else {
    // ZobrazDatumVydani has put a real year into the working record even when none was given;
    // without this reset an undated record would be stored with it.
    d.Rok = 0;
  }
}

int32_t EditorZaznamu::Castka(std::string_view koruny, std::string_view halere) {
  return TNCommon::SlozCastku(CiselnyVstup::Hodnota(koruny), CiselnyVstup::Hodnota(halere));
}

void EditorZaznamu::NastavOdeslani(bool povolit) {
  db_.AktivniZaznam.PovolitOdeslani = povolit;
  if (povolit) db_.AktivniZaznam.Odeslano = 1;
}

EditorZaznamu::Chyba EditorZaznamu::Zkontroluj(const TNString& nazev, const TNString& kod) {
  if (nazev.empty()) {
    dialogy_.Chyba(cz("Není vyplněn název záznamu!"));
    return Chyba::Nazev;
  }
  // An edited record is left out by its index so that its own code does not count as taken; a new
  // one has no index to leave out.
  if (!db_.KodJeVolny(kod, novy_ ? -1 : index_)) {
    dialogy_.Chyba(
        cz("Označení záznamu se již v databázi nachází!\nPoložka Označení musí být unikátní "
           "nebo prázdná."));
    return Chyba::Kod;
  }
  return Chyba::Zadna;
}

bool EditorZaznamu::ZkontrolujRozsah(int32_t hodnota, int32_t maximum,
                                     std::string_view nazevPolozky, bool castka) {
  if (hodnota >= 0 && hodnota <= maximum) return true;
  dialogy_.Chyba(limity::ZpravaMeze(nazevPolozky, maximum, castka));
  return false;
}

bool EditorZaznamu::Uloz() {
  TNMediaItem& z = db_.AktivniZaznam;
  const QDateTime ted = QDateTime::currentDateTime();
  if (novy_) z.Vytvoreno.NastavDatum(ted.date());
  z.Zmeneno.NastavDatumCas(ted);

  // An edited index beyond the array falls back to appending: index 7 with 7 records fails 7 < 7
  // and adds a new one.
  const int cil = !novy_ && index_ < db_.Pocet() ? index_ : db_.PridejZaznam(typ_);
  if (cil < 0) {
    dialogy_.Chyba(cz(kNeulozeno));
    return false;
  }
  // Pictures of covers the record no longer has go at the next save of the database,
  // unless another record names them.
  std::vector<TNString> odebrane;
  // Collected before the copy, which overwrites the old covers. Matching goes by file name, so
  // reordering covers or changing a cover's title removes nothing.
  for (const TNMediaObal& o : db_[cil].Obaly) {
    const bool zustava = std::any_of(z.Obaly.begin(), z.Obaly.end(),
                                     [&](const TNMediaObal& n) { return n.Soubor == o.Soubor; });
    if (!zustava) odebrane.push_back(o.Soubor);
  }
  bool ok = false;
  {
    // Held for the copy alone, so the search thread is not kept waiting while an error message is
    // open.
    std::lock_guard lock(db_.Zamek);
    ok = db_[cil].Kopiruj(z, false);
  }
  if (!ok) {
    dialogy_.Chyba(cz(kNeulozeno));
    return false;
  }
  for (const TNString& soubor : odebrane)
    db_.OdebranyObal(soubor);
  db_.OznacZmeny(true, true);
  ulozeno_ = cil;
  // A new record is now the stored one: a second save edits it instead of adding another.
  novy_ = false;
  index_ = cil;
  return true;
}

void EditorZaznamu::ZapamatujStav() {
  // Has to follow ZobrazDatumVydani, whose correction of the date would otherwise count as a
  // change by the user.
  stav_ = db_.AktivniZaznam;
}

bool EditorZaznamu::Zmenen() const {
  return !db_.AktivniZaznam.StejnaData(stav_);
}

Odpoved EditorZaznamu::OtazkaPriZavreni() {
  if (!Zmenen()) return Odpoved::Ne;
  // Only the answer is returned; on Ano the caller still has to check and save.
  return dialogy_.Otazka(cz("Záznam byl změněn. Přejete si změny uložit?"), cz("Uložení záznamu"),
                         Tlacitka::AnoNeZrusit);
}
