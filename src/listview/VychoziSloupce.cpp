/*
 * Fills a TNSloupce set from one of two constant tables, kMediaList or kPujcky. Both go through
 * fill, which empties the set, adds one column per table row in table order and then sets the sort
 * column. MediaList goes on to change some of the new columns for view modes 1 and 2; modes 0 and
 * 3 keep the table as it stands. The changes find their columns by name, so the names in the
 * tables are keys, while titles and descriptions are display texts.
 */
#include "VychoziSloupce.h"

#include "TNSloupce.h"

namespace vychozi_sloupce {
namespace {

// One table row, with its fields in the order of the parameters of PridejSloupec. The rows are
// filled in by position, so two swapped neighbours of one type, such as menitelna and vlevo, would
// still compile.
struct Radek {
  // The key for NajdiJmeno and NastavTrideni; fill passes it on without cz, unlike the two texts
  // after it.
  const char* jmeno;
  const char* titulek;
  const char* popis;
  int sirka;
  bool viditelny;
  bool menitelna;
  bool vlevo;
  // 22 for the type icon column and 44 for slNahled, the same as their fixed widths; 0 in the
  // other rows.
  int minVyska;
  // Ends up in PocetRadku. slNahled is the one column with 0; its height comes from minVyska.
  int radky;
  bool tridici;
};

// Row order is the order of the columns in the set. Eight columns start visible, with widths 22 +
// 44 + 160 + 100 + 40 + 50 + 70 + 95 = 581. slNazev and slNazev2, like slPujceno and slPujceno2,
// are pairs with a two-line and a one-line form, of which just the first is visible.
constexpr Radek kMediaList[] = {
    {"slID", "ID", "ID záznamu v databázi", 60, false, true, false, 0, 1, true},
    {"slTyp", "", "Typ záznamu", 22, true, false, true, 22, 1, true},
    {"slNahled", "Náhled", "Náhled obalu nebo fotografie", 44, true, false, true, 44, 0, false},
    {"slKod", "Kód", "Označení záznamu", 50, false, true, true, 0, 1, true},
    {"slNazev", "Název/Původní", "", 160, true, true, true, 0, 2, true},
    {"slNazev2", "Název", "", 160, false, true, true, 0, 1, true},
    {"slPuvodniNazev", "Originální název", "", 160, false, true, true, 0, 1, true},
    {"slInterpret", "Interpret", "", 100, true, true, true, 0, 1, true},
    {"slDatumPorizeni", "Pořízeno", "Datum pořízení předmětu záznamu", 72, false, true, false, 0, 1,
     true},
    {"slPorizovaciCena", "Cena", "Pořizovací cena", 60, false, true, false, 0, 1, true},
    {"slDatumVydani", "Vydáno dne", "Datum vydání", 72, false, true, false, 0, 1, true},
    {"slRokVydani", "Rok", "Rok vydání", 40, true, true, false, 0, 1, true},
    {"slJazyk", "Jazyk", "", 80, false, true, true, 0, 1, true},
    {"slZeme", "Země", "Země původu", 80, false, true, true, 0, 1, true},
    {"slOriginal", "Orig.", "Originální médium nebo kopie", 50, true, true, true, 0, 1, true},
    {"slHodnoceni", "Hodnocení", "", 70, true, true, false, 0, 1, true},
    {"slPujceno", "Půjčeno", "Půjčeno od - do", 95, true, true, false, 0, 2, false},
    {"slPujceno2", "Půjčeno", "Půjčeno od", 95, false, true, false, 0, 1, false},
    {"slPujcovne", "Půjčovné", "", 60, false, true, false, 0, 1, true},
    {"slPujcujici", "Půjčující", "Jméno osoby, která má půjčeno dané médium", 120, false, true,
     true, 0, 1, false},
    {"slHomepage", "Www", "Domovská www stránka", 120, false, true, true, 0, 1, true},
    {"slFanClubHomepage", "Fanklub", "Domovská www stránka fanklubu", 120, false, true, true, 0, 1,
     true},
    {"slEAN", "EAN", "Čárový kód EAN", 80, false, true, false, 0, 1, true},
    {"slMamShlednuto", "Shlédnuto",
     "Informace, zda máte médium poslechnuté, shlédnuté nebo přečtené", 50, false, true, false, 0,
     1, true},
    {"slUmisteni", "Umístění", "Místo, kde je médium fyzicky umístěno", 80, false, true, false, 0,
     1, true},
    {"slVytvoreno", "Přidáno", "Datum přidání záznamu do databáze", 105, false, true, false, 0, 1,
     true},
    {"slZmeneno", "Změněno", "Datum poslední změny záznamu", 105, false, true, false, 0, 1, true},
};

// Eight columns start visible, 717 pixels wide together. The six columns with two lines, slOkres
// to slEmail, are also the six that cannot be sorted by.
constexpr Radek kPujcky[] = {
    {"slID", "ID", "ID záznamu v databázi", 60, false, true, false, 0, 1, true},
    {"slTyp", "", "Typ média", 22, true, false, true, 22, 1, true},
    {"slKod", "Kód", "Označení záznamu", 50, false, true, true, 0, 1, true},
    {"slNazev", "Název", "", 185, true, true, true, 0, 1, true},
    {"slPuvodniNazev", "Originální název", "", 160, false, true, true, 0, 1, true},
    {"slInterpret", "Interpret", "", 100, false, true, true, 0, 1, true},
    {"slDatumVydani", "Vydáno dne", "Datum vydání", 72, false, true, false, 0, 1, true},
    {"slRokVydani", "Rok", "Rok vydání", 40, false, true, false, 0, 1, true},
    {"slPujcenoDne", "Půjčeno dne", "", 75, true, true, false, 0, 1, true},
    {"slMaVratitDne", "Má vrátit", "", 75, true, true, false, 0, 1, true},
    {"slVracenoDne", "Vráceno dne", "", 75, true, true, false, 0, 1, true},
    {"slCenaPujcky", "Půjčovné", "", 60, true, true, false, 0, 1, true},
    {"slCenaPujckyZaplacena", "Splaceno", "Splacená částka z půjčovného", 60, false, true, false, 0,
     1, true},
    {"slCeleJmeno", "Celé jméno", "", 145, true, true, true, 0, 1, true},
    {"slCisloPrukazu", "Průkaz č.", "Číslo průkazu", 80, true, true, false, 0, 1, true},
    {"slUlice", "Ulice", "", 70, false, true, true, 0, 1, true},
    {"slPSC", "PSČ", "", 28, false, true, true, 0, 1, true},
    {"slObec", "Obec", "", 70, false, true, false, 0, 1, true},
    {"slOkres", "Okres", "", 70, false, true, false, 0, 2, false},
    {"slKraj", "Kraj", "", 70, false, true, false, 0, 2, false},
    {"slStat", "Stát", "", 70, false, true, false, 0, 2, false},
    {"slTelefon", "Telefon", "", 70, false, true, false, 0, 2, false},
    {"slPevnaLinka", "Pevná linka", "", 70, false, true, false, 0, 2, false},
    {"slEmail", "E-mail", "", 70, false, true, false, 0, 2, false},
    {"slVytvoreno", "Přidáno", "Datum přidání záznamu do databáze", 105, false, true, false, 0, 1,
     true},
    {"slZmeneno", "Změněno", "Datum poslední změny záznamu", 105, false, true, false, 0, 1, true},
};

// N is deduced from the array, so a row added to a table is picked up without a count to maintain.
template <size_t N>
void fill(TNSloupce& sada, const Radek (&tabulka)[N]) {
  // Without this a second call would append the columns again. Vymaz leaves the set's ID counter
  // where it was.
  sada.Vymaz();
  for (const Radek& r : tabulka) {
    sada.PridejSloupec(TNString(r.jmeno), cz(r.titulek), cz(r.popis), r.sirka, r.viditelny,
                       r.menitelna, r.vlevo, r.minVyska, r.radky, r.tridici);
  }
  // Has to follow the loop, since the column must be in the set before it can be named; both
  // tables therefore need a slNazev row.
  sada.NastavTrideni("slNazev");
}

}  // namespace

// Any settings the set held are lost, because the changes below start from a fresh copy of the
// table. The results of NajdiJmeno go straight into operator[], which does no range check, so each
// name used here must stay in kMediaList.
void MediaList(TNSloupce& sada, int rezim) {
  fill(sada, kMediaList);
  // Mode 1 exchanges the forms within the two pairs: slNazev goes from two lines to one and
  // slNazev2 from one to two, with their titles, and the slPujceno pair does the same with its
  // descriptions. Visibility is untouched, so the visible slNazev and slPujceno now take one line
  // each.
  if (rezim == 1) {
    TNSloupec& nazev = sada[sada.NajdiJmeno("slNazev")];
    nazev.Titulek = cz("Název");
    nazev.PocetRadku = 1;
    TNSloupec& nazev2 = sada[sada.NajdiJmeno("slNazev2")];
    nazev2.Titulek = cz("Název/Původní");
    nazev2.PocetRadku = 2;
    TNSloupec& pujceno = sada[sada.NajdiJmeno("slPujceno")];
    pujceno.Popis = cz("Půjčeno od");
    pujceno.PocetRadku = 1;
    TNSloupec& pujceno2 = sada[sada.NajdiJmeno("slPujceno2")];
    pujceno2.Popis = cz("Půjčeno od - do");
    pujceno2.PocetRadku = 2;
  } else if (rezim == 2) {
    // Mode 2 trades two visible columns for two hidden ones: 50 + 70 pixels go and 60 + 120 come,
    // so the visible widths add up to 641 instead of 581.
    sada[sada.NajdiJmeno("slOriginal")].Viditelny = false;
    sada[sada.NajdiJmeno("slHodnoceni")].Viditelny = false;
    sada[sada.NajdiJmeno("slPujcovne")].Viditelny = true;
    sada[sada.NajdiJmeno("slPujcujici")].Viditelny = true;
  }
}

void Pujcky(TNSloupce& sada) {
  fill(sada, kPujcky);
}

}  // namespace vychozi_sloupce
