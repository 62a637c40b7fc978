/*
 * Fills a media list with made-up Czech records, repeatable through a seed. GenerujDatabazi
 * creates one Nahoda and passes it by reference to the helpers that build titles, people, dates,
 * tracks, film casts, chapters and covers. They share its one sequence of numbers, so a draw that
 * is added, removed or moved changes the values drawn after it. When the records are done, the
 * list goes through Pouzij with the same options and is marked as changed.
 */
#include "GeneratorDatabaze.h"

#include "PoskozenaData.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "loans/TNMediaPujcky.h"
#include "media/Jpeg.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace {

// An index is drawn from the length of the list, so adding or removing a word here changes the
// data that existing seeds produce. The same holds for the lists below.
constexpr std::array kSlova = {
    "světlo", "noc",     "cesta",  "moře",      "zahrada", "vítr",  "město", "řeka",  "hora",
    "srdce",  "píseň",   "žena",   "muž",       "dům",     "zima",  "léto",  "oheň",  "stín",
    "hvězda", "čas",     "příběh", "sen",       "most",    "brána", "ticho", "ptáci", "les",
    "údolí",  "přístav", "okno",   "tajemství", "návrat",  "odvaha"};
constexpr std::array kPridavna = {"dlouhá", "tichá",  "modrá",   "poslední", "ztracená",
                                  "bílá",   "stará",  "nová",    "zlatá",    "temná",
                                  "daleká", "první",  "šťastná", "krátká",   "velká",
                                  "malá",   "divoká", "jarní",   "podzimní"};
constexpr std::array kJmena = {"Jan",   "Petr",  "Eva",    "Jana",  "Tomáš",
                               "Lucie", "Karel", "Zdeněk", "Marie", "Ondřej",
                               "Věra",  "Jiří",  "Alena",  "Radek", "Šárka"};
constexpr std::array kPrijmeni = {"Novák",  "Svoboda", "Dvořák", "Černý", "Procházka",
                                  "Kučera", "Veselý",  "Horák",  "Němec", "Pokorný",
                                  "Marek",  "Růžička", "Žák"};
constexpr std::array kJazyky = {"Česky", "Anglicky", "Slovensky", "Německy", "Česky, anglicky"};
constexpr std::array kZeme = {"Česká republika", "USA", "Velká Británie", "Francie", "Slovensko"};

class Nahoda {
 public:
  Nahoda(uint32_t seed, int nasobekTextu) : nasobek(nasobekTextu), g_(seed) {}
  // Portable: the same seed gives the same numbers with every standard library.
  uint32_t cislo(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(g_() % n); }
  // cislo(100) gives 0 to 99, so sance(30) is true for 0 to 29. With 0 it is never true and with
  // 100 always.
  bool sance(int procent) { return cislo(100) < static_cast<uint32_t>(procent); }
  template <class A>
  const char* z(const A& pole) {
    return pole[cislo(static_cast<uint32_t>(pole.size()))];
  }
  // How many times the usual length a text has.
  int nasobek;

 private:
  // The C++ standard fixes the output of mt19937 but not that of the library's distributions,
  // hence the plain remainder in cislo.
  std::mt19937 g_;
};

std::string velke(std::string s) {
  // Only ASCII and the Czech small letters that start our words need a capital.
  TNString t = cz(s);
  if (t.empty()) return s;
  unsigned char c = t.at(0);
  // In Windows-1250 these capitals lie 32 below the small letters, except for š and ž, where the
  // distance is 16: "šťastná" begins with 0x9A and gets 0x8A. A first letter not listed here stays
  // as it is.
  if (c >= 'a' && c <= 'z')
    c = static_cast<unsigned char>(c - 32);
  else if (c == 0xE8 || c == 0xF8 || c == 0x9A || c == 0x9E || c == 0xFA)
    c = c == 0x9A ? 0x8A : c == 0x9E ? 0x8E : static_cast<unsigned char>(c - 32);
  t.Data()[0] = static_cast<char>(c);
  return t.utf8();
}

TNString nazev(Nahoda& n) {
  std::string s;
  for (int k = 0; k < n.nasobek; ++k) {
    if (k > 0) s += " ";
    s += velke(n.z(kPridavna)) + " " + n.z(kSlova);
    if (n.sance(30)) s += std::string(" a ") + n.z(kSlova);
  }
  return cz(s);
}

TNString osoba(Nahoda& n, bool obracene = false) {
  return obracene ? cz(std::string(n.z(kPrijmeni)) + ", " + n.z(kJmena))
                  : cz(std::string(n.z(kJmena)) + " " + n.z(kPrijmeni));
}

// The opening adjective is not counted in slov. With slov 5 and nasobek 2 it is followed by ten
// words, nouns and adjectives in turn, starting with a noun.
TNString veta(Nahoda& n, int slov) {
  std::string s = velke(n.z(kPridavna));
  for (int i = 0; i < slov * n.nasobek; ++i)
    s += std::string(" ") + (i % 2 ? n.z(kPridavna) : n.z(kSlova));
  return cz(s + ".");
}

// Both years are included: 2024 to 2026 asks for cislo(3), which gives 0 to 2. doRoku must not be
// below odRoku. Days stop at 28 so that the date exists in every month, February too.
TNDatumCas datum(Nahoda& n, int odRoku, int doRoku) {
  TNDatumCas d;
  d.Rok = static_cast<uint16_t>(
      odRoku + static_cast<int>(n.cislo(static_cast<uint32_t>(doRoku - odRoku + 1))));
  d.Mesic = static_cast<uint16_t>(1 + n.cislo(12));
  d.Den = static_cast<uint16_t>(1 + n.cislo(28));
  d.Hodina = static_cast<uint16_t>(n.cislo(24));
  d.Minuta = static_cast<uint16_t>(n.cislo(60));
  return d;
}

void audio(Nahoda& n, TNMediaAudio& a) {
  a.Vydavatel = cz(std::string("Vydavatelství ") + n.z(kPrijmeni));
  const int media = 1 + static_cast<int>(n.cislo(2));
  for (int m = 0; m < media; ++m) {
    TNMediaAudioMedium& medium = a.Media[a.Media.Pridej(TNString("CD " + std::to_string(m + 1)))];
    medium.Typ = 1;
    const int stop = 6 + static_cast<int>(n.cislo(8));
    for (int s = 0; s < stop; ++s) {
      TNMediaAudioStopa& stopa = medium.Stopy[medium.Stopy.Pridej(nazev(n))];
      stopa.Cislo = s + 1;
      stopa.DelkaMinuty = 2 + static_cast<int>(n.cislo(5));
      stopa.DelkaSekundy = static_cast<int>(n.cislo(60));
    }
  }
}

void video(Nahoda& n, TNMediaVideo& v, const TNMediaList& db) {
  v.Distributor = cz(std::string("Bonton ") + n.z(kSlova));
  v.Scenar = osoba(n);
  v.Kamera = osoba(n);
  v.Hudba = osoba(n);
  v.Delka = 80 + static_cast<int>(n.cislo(70));
  // The record keeps IDs and not positions, so the drawn index is turned into an ID first.
  // Categories and keywords are handled the same way.
  v.Regiony = {db.SeznamRegionu.IDNaIndexu(
      static_cast<int>(n.cislo(static_cast<uint32_t>(db.SeznamRegionu.Pocet()))))};
  v.Zvuky = {db.SeznamZvuku.IDNaIndexu(0)};
  const int postav = 2 + static_cast<int>(n.cislo(5));
  for (int p = 0; p < postav; ++p) {
    TNMediaVideoPostava& postava = v.Postavy[v.Postavy.Pridej()];
    postava.Herec = osoba(n);
    postava.Postava = cz(n.z(kJmena));
  }
  TNMediaVideoMedium& medium = v.Media[v.Media.Pridej(TNString("DVD"))];
  medium.Stopy[medium.Stopy.Pridej(cz("Film"))];
}

void kniha(Nahoda& n, TNMediaKniha& k) {
  k.Nakladatelstvi = cz(std::string("Nakladatelství ") + n.z(kPrijmeni));
  k.ISBN = TNString("978-80-" + std::to_string(1000 + n.cislo(9000)) + "-" +
                    std::to_string(100 + n.cislo(900)));
  k.PocetStran = 100 + static_cast<int>(n.cislo(500));
  const int kapitol = static_cast<int>(n.cislo(6));
  for (int c = 0; c < kapitol; ++c)
    k.Kapitoly[k.Kapitoly.Pridej(nazev(n))].Popis = veta(n, 6);
}

std::string obrazek(Nahoda& n) {
  jpeg::Obrazek o;
  o.sirka = 120;
  o.vyska = 160;
  o.rgb.resize(static_cast<size_t>(o.sirka) * o.vyska * 3);
  const uint32_t barva = n.cislo(0xFFFFFF);
  // i % 3 picks one of the three bytes of barva. i / 400 grows from 0 to 143 over the 57600 bytes,
  // about one step for each row of 360, so the colour drifts down the picture; the cast keeps the
  // low byte.
  for (size_t i = 0; i < o.rgb.size(); ++i)
    o.rgb[i] = static_cast<char>((barva >> (8 * (i % 3))) + i / 400);
  return jpeg::Koduj(o, 80);
}

}  // namespace

void GenerujDatabazi(TNMediaList& db, const VolbyGeneratoru& volby) {
  Nahoda n(volby.seed, std::max(1, volby.nasobekTextu));
  // The number at the end keeps the keywords distinct when a word is drawn twice, as in "noc3" and
  // "noc17". The count of 40 belongs together with the cislo(40) that picks z.Keywords.
  for (int k = 0; k < 40; ++k)
    db.SeznamKlicovychSlov.Pridej(cz(n.z(kSlova)) + TNString(std::to_string(k)));
  // Stays empty when the database has no path yet. Covers then get a preview inside the record but
  // no file.
  const QString slozka =
      volby.obaly && !db.CestaSouboru.empty() ? obaly::SlozkaObalu(db) : QString();
  for (int i = 0; i < volby.pocet && db.Pocet() < TNMediaList::kKapacita; ++i) {
    const int typ = 1 + static_cast<int>(n.cislo(3));
    TNMediaItem& z = db[db.PridejZaznam(typ)];
    z.Nazev = nazev(n);
    if (n.sance(60)) z.PuvodniNazev = nazev(n);
    z.Interpret = osoba(n, typ == 3);
    z.Kod = TNString(std::string(typ == 1 ? "A" : typ == 2 ? "V" : "K") + std::to_string(i + 1));
    z.DatumVydani = datum(n, 1950, 2026);
    if (n.sance(10)) z.DatumVydani.Rok = 0;
    z.DatumPorizeni = datum(n, 1995, 2026);
    z.Vytvoreno = datum(n, 2005, 2026);
    z.Zmeneno = z.Vytvoreno;
    z.PorizovaciCena = static_cast<int32_t>(n.cislo(150000));
    z.Jazyk = cz(n.z(kJazyky));
    z.ZemePuvodu = cz(n.z(kZeme));
    z.Popis = veta(n, 10 + static_cast<int>(n.cislo(30)));
    if (n.sance(40)) z.Poznamka = veta(n, 5);
    z.Hodnoceni = static_cast<int32_t>(n.cislo(101));
    z.Original = 1 + static_cast<int32_t>(n.cislo(2));
    z.MamShlednuto = n.sance(50);
    z.NaSeznamuPrani = n.sance(5);
    z.Smazano = n.sance(3);
    z.Umisteni = TNString("Police " + std::to_string(1 + n.cislo(20)));
    z.Kategorie = {db.SeznamKategorii.IDNaIndexu(
        static_cast<int>(n.cislo(static_cast<uint32_t>(db.SeznamKategorii.Pocet()))))};
    z.Keywords = {db.SeznamKlicovychSlov.IDNaIndexu(static_cast<int>(n.cislo(40)))};
    if (z.AudioInfo) audio(n, *z.AudioInfo);
    if (z.VideoInfo) video(n, *z.VideoInfo, db);
    if (z.KnihaInfo) kniha(n, *z.KnihaInfo);
    // With covers off, sance(50) is not drawn, so the same seed gives different values from here
    // on than with covers on. A missing folder causes no such shift, because the picture is built
    // and its colour drawn either way.
    if (volby.obaly && n.sance(50)) {
      TNMediaObal& o = z.Obaly[z.Obaly.Pridej()];
      o.Nazev = cz("Přední strana");
      const std::string jpg = obrazek(n);
      if (!slozka.isEmpty()) {
        o.Soubor = TNString("img" + std::to_string(1000000000 + i) + ".jpg");
        QFile f(slozka + "/" + qs(o.Soubor));
        if (f.open(QIODevice::WriteOnly)) f.write(jpg.data(), static_cast<qint64>(jpg.size()));
      }
      if (const auto dek = jpeg::Dekoduj(jpg)) {
        o.Nahled = TNString(
            jpeg::Koduj(jpeg::Zmensi(*dek, jpeg::CilovyRozmer(dek->sirka, dek->vyska, 135)), 80));
      }
    }
    // The draw stands before the test of Smazano, so a deleted record uses up a number too,
    // although it is never lent.
    if (n.sance(5) && !z.Smazano) {
      TNMediaPujcky& p = db.Pujcky();
      TNMediaPujcka& pujcka = p[p.Pridej()];
      pujcka.Typ = z.Typ;
      pujcka.Kod = z.Kod;
      pujcka.Nazev = z.Nazev;
      pujcka.Interpret = z.Interpret;
      pujcka.PujcenoDne = datum(n, 2024, 2026);
      pujcka.MaVratitDne = pujcka.PujcenoDne;
      pujcka.VracenoDne = pujcka.PujcenoDne;
      pujcka.CeleJmeno = osoba(n);
      pujcka.Pujcovne = static_cast<int32_t>(n.cislo(5000));
      // These two belong together: the flag says the item is lent, and the ID leads to the loan
      // just added.
      z.Pujceno = true;
      z.IDPujcky = static_cast<int32_t>(pujcka.ID);
    }
  }
  // Needs the finished list, so it stays behind the loop; the change mark comes last and covers
  // its work as well.
  poskozena_data::Pouzij(db, volby);
  db.OznacZmeny(true, true);
}
