#include "DumpDatabase.h"

#include <array>
#include <memory>
#include <vector>

#include "Messages.h"
#include "core/Binary.h"
#include "core/HesloHash.h"
#include "core/TNCommon.h"
#include "core/TNDatumCas.h"
#include "listview/TNSloupce.h"
#include "listview/VychoziSloupce.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNCiselnik.h"
#include "media/TNMediaItem.h"
#include "media/TNMediaList.h"

namespace cli::dump {
namespace {

// A column set with the form it was stored in; no form when the reader built it.
struct Sada {
  TNSloupce sloupce;
  std::optional<int> verze;
};

// Everything a database file holds, as a reader holds it right after reading.
struct Soubor {
  int verze = 0;
  int idAplikace = 0;
  int32_t pocet = 0;
  int32_t dalsiID = 0;
  TNString aplikace;
  TNDatumCas vytvoreno;
  TNDatumCas ulozeno;
  TNString nazev;
  TNString vlastnik;
  bool chranit = false;
  TNString heslo;
  TNString poznamka;
  std::array<Sada, TNMediaList::kPocetSad> sady;
  int verzePujcek = 0;
  Sada sadaPujcek;
  TNMediaPujcky pujcky;
  TNMediaKategorie kategorie;
  TNMediaKeyWords klicovaSlova;
  TNMediaVideoRegiony regiony;
  TNMediaVideoZvuky zvuky;
  TNMediaVideoTitulky titulky;
  std::vector<TNMediaItem> zaznamy;
};

// The shortest stored record of a file version: no count may promise more records
// than the remaining bytes can hold.
size_t nejkratsiZaznam(int verze) {
  TNMediaItem z;
  ByteWriter w;
  z.Uloz(w, verze);
  return w.size();
}

bool nactiHlavicku(ByteReader& in, Soubor& s) {
  return in.u32(s.pocet) && in.u32(s.dalsiID) && s.aplikace.Nacti(in, true, 8, true) &&
         s.vytvoreno.Nacti(in) && s.ulozeno.Nacti(in) && s.nazev.Nacti(in, true, 8, true) &&
         s.vlastnik.Nacti(in, true, 8, true) && in.bool8(s.chranit) &&
         s.heslo.Nacti(in, true, 8, true);
}

bool nactiSloupce(ByteReader& in, Soubor& s) {
  if (!s.poznamka.Nacti(in, true, 16, true)) return false;
  if (s.verze == 1) {
    // The one stored set is read, then every view mode gets its defaults.
    TNSloupce ulozena;
    if (!ulozena.Nacti(in)) return false;
    for (int rezim = 0; rezim < vychozi_sloupce::kPocetRezimu; ++rezim)
      vychozi_sloupce::MediaList(s.sady[static_cast<size_t>(rezim)].sloupce, rezim);
    return true;
  }
  for (Sada& sada : s.sady) {
    sada.verze = VerzeNaPozici(in);
    if (!sada.sloupce.Nacti(in)) return false;
  }
  return true;
}

bool nactiPujcky(ByteReader& in, Soubor& s) {
  const std::optional<int> verze = VerzeNaPozici(in);
  if (!verze) return false;
  // The loan column set follows the section's version, count and next id.
  const std::optional<int> verzeSady = *verze >= 2 ? VerzeNaPozici(in, 10) : std::nullopt;
  if (!s.pujcky.Nacti(in, s.verze)) return false;
  s.verzePujcek = *verze;
  // Older sections in a version-2 file have their set replaced by the defaults.
  const bool vlastni = *verze == 3 || (*verze == 2 && s.verze == 1);
  s.sadaPujcek.verze = vlastni ? verzeSady : std::nullopt;
  return true;
}

bool nactiCiselniky(ByteReader& in, Soubor& s) {
  if (!s.kategorie.Nacti(in) || !s.klicovaSlova.Nacti(in)) return false;
  if (s.verze == 1) {
    // Version 1 files lack these lists; a reader holds the built-in entries.
    s.regiony.NastavVychozi();
    s.zvuky.NastavVychozi();
    s.titulky.NastavVychozi();
    return true;
  }
  return s.regiony.Nacti(in) && s.zvuky.Nacti(in) && s.titulky.Nacti(in);
}

bool nactiZaznamy(ByteReader& in, Soubor& s) {
  if (!in.fits(s.pocet, nejkratsiZaznam(s.verze))) return false;
  s.zaznamy.resize(static_cast<size_t>(s.pocet));
  for (TNMediaItem& z : s.zaznamy) {
    if (!z.Nacti(in, s.verze)) return false;
  }
  return true;
}

void zapis(JsonWriter& w, const Soubor& s) {
  w.beginObject();
  w.key("format").utf8("dtb");
  w.key("version").number(s.verze);
  w.key("IDAplikace").number(s.idAplikace);
  w.key("Pocet").number(s.pocet);
  w.key("DalsiID").number(s.dalsiID);
  w.key("Aplikace").text(s.aplikace);
  w.key("Vytvoreno");
  DatumCas(w, s.vytvoreno);
  w.key("Ulozeno");
  DatumCas(w, s.ulozeno);
  w.key("NazevDatabaze").text(s.nazev);
  w.key("JmenoVlastnika").text(s.vlastnik);
  w.key("ChranitHeslem").boolean(s.chranit);
  w.key("HesloDatabaze").text(s.heslo);
  w.key("PoznamkaDatabaze").text(s.poznamka);
  w.key("Sloupce").beginArray();
  for (const Sada& sada : s.sady)
    Sloupce(w, sada.sloupce, sada.verze);
  w.endArray();

  w.key("Pujcky").beginObject();
  w.key("Verze").number(s.verzePujcek);
  w.key("DalsiID").number(s.pujcky.DalsiID);
  w.key("Sloupce");
  Sloupce(w, s.pujcky.Sloupce, s.sadaPujcek.verze);
  w.key("Polozky").beginArray();
  for (int i = 0; i < s.pujcky.Pocet(); ++i)
    Pujcka(w, s.pujcky[i]);
  w.endArray();
  w.endObject();

  const bool v1 = s.verze == 1;
  w.key("SeznamKategorii");
  Ciselnik(w, s.kategorie, false);
  w.key("SeznamKlicovychSlov");
  Ciselnik(w, s.klicovaSlova, false);
  w.key("SeznamRegionu");
  Ciselnik(w, s.regiony, v1);
  w.key("SeznamZvuku");
  Ciselnik(w, s.zvuky, v1);
  w.key("SeznamTitulku");
  Ciselnik(w, s.titulky, v1);
  w.key("Polozky").beginArray();
  for (const TNMediaItem& z : s.zaznamy)
    Zaznam(w, z);
  w.endArray();
  w.endObject();
  w.finish();
}

}  // namespace

Odmitnuti Databaze(const Vstup& vstup, JsonWriter& w) {
  ByteReader in(vstup.data);
  auto s = std::make_unique<Soubor>();
  s->verze = TNCommon::NactiHlavicku(in, TNMediaList::kHlavicka, &s->idAplikace);
  if (s->verze != 1 && s->verze != 2) return messages::DatabaseWrongVersion(vstup.cesta);
  if (!nactiHlavicku(in, *s)) return messages::DatabaseDamaged(vstup.cesta);
  // As in the program, the password is checked as soon as the header is read.
  if (s->chranit && !heslo::Over(s->heslo, vstup.heslo.value_or(TNString()))) {
    return vstup.heslo ? messages::WrongPassword() : messages::PasswordRequired();
  }
  if (!nactiSloupce(in, *s) || !nactiPujcky(in, *s) || !nactiCiselniky(in, *s) ||
      !nactiZaznamy(in, *s)) {
    return messages::DatabaseDamaged(vstup.cesta);
  }
  zapis(w, *s);
  return std::nullopt;
}

}  // namespace cli::dump
