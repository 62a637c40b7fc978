/*
 * Builds deliberately awkward test data and applies it to a database that already has its records.
 * Pouzij is the entry point: it walks the records once, handing some to PoskodObal and some to
 * ExtremniTexty, then changes the database name, the column sets and the lookup lists as the
 * options ask. PoskodObal gets its bytes from VadnyNahled, whose cut and oversized kinds both
 * start from the small valid JPEG that platnyNahled encodes. Random choices come from generators
 * seeded by the caller's numbers, so equal options on equal records give equal damage.
 */
#include "PoskozenaData.h"

#include <limits>
#include <random>

#include "GeneratorDatabaze.h"
#include "core/Cp1250.h"
#include "media/Jpeg.h"
#include "media/TNMediaList.h"

namespace poskozena_data {
namespace {

// Fills 90 x 120 x 3 = 32400 bytes with a value that grows by one every 97 bytes and wraps within
// a byte. The seed only shifts the starting value, so different seeds give different pictures of
// the same size.
std::string platnyNahled(uint32_t seed) {
  jpeg::Obrazek o;
  o.sirka = 90;
  o.vyska = 120;
  o.rgb.resize(static_cast<size_t>(o.sirka) * o.vyska * 3);
  for (size_t i = 0; i < o.rgb.size(); ++i)
    o.rgb[i] = static_cast<char>(seed + i / 97);
  return jpeg::Koduj(o, 80);
}

// A 1 x 1 pixel PNG.
constexpr unsigned char kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
    0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Changes only the stated dimensions of a valid JPEG; the compressed data stays that of a 90 x 120
// picture. If no FF C0 marker is found, the picture is returned as it was.
std::string obriRozmer(uint32_t seed) {
  std::string j = platnyNahled(seed);
  // The frame header (SOF0) holds height and width after its length and precision.
  for (size_t i = 0; i + 8 < j.size(); ++i) {
    if (static_cast<unsigned char>(j[i]) == 0xFF && static_cast<unsigned char>(j[i + 1]) == 0xC0) {
      // From the marker at i, two length bytes and one precision byte put the height at i + 5 and
      // the width at i + 7, high byte first. FD E8 is 65000. The loop's bound of i + 8 keeps the
      // last byte written inside the string.
      for (size_t k : {i + 5, i + 7}) {
        j[k] = static_cast<char>(0xFD);
        j[k + 1] = static_cast<char>(0xE8);
      }
      break;
    }
  }
  return j;
}

// The pattern is converted before it is repeated, so delka counts bytes of the converted text, not
// of the UTF-8. "Original " has 9 bytes: for 255, 29 copies make 261 and the resize cuts off 6.
// The pattern must not be empty, or the loop would never end.
std::string opakuj(const char* utf8, size_t delka) {
  const TNString vzor = cz(utf8);
  std::string out;
  while (out.size() < delka)
    out += vzor.view();
  out.resize(delka);
  return out;
}

}  // namespace

// The same kind and seed give the same bytes: the mt19937 sequence is fixed by the standard and is
// reduced with %, not with a library distribution whose results may differ between
// implementations.
std::string VadnyNahled(DruhVady druh, uint32_t seed) {
  std::mt19937 g(seed);
  switch (druh) {
    case Useknuty:
      // Keeps the first 60 to 159 bytes.
      return platnyNahled(seed).substr(0, 60 + g() % 100);
    case NahodnaData: {
      // The four marker bytes are followed by 200 to 2199 random ones, each the low byte of one
      // generator step.
      std::string s("\xFF\xD8\xFF\xE0", 4);
      const size_t n = 200 + g() % 2000;
      for (size_t i = 0; i < n; ++i)
        s += static_cast<char>(g());
      return s;
    }
    case Png:
      // The array contains zero bytes, so the length has to be passed; a plain C string would end
      // at the first of them.
      return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
    case Nuly:
      return std::string(512, '\0');
    case ObriRozmer:
    // The count is no kind of its own; it is listed to complete the switch and gives the same
    // result as ObriRozmer.
    case kPocetDruhu:
      break;
  }
  return obriRozmer(seed);
}

void PoskodObal(TNMediaItem& z, int poradi, uint32_t seed) {
  // A record without covers gets one, so index 0 exists below. Further covers of a record that has
  // several stay untouched.
  if (z.Obaly.Pocet() == 0) z.Obaly.Pridej();
  TNMediaObal& o = z.Obaly[0];
  o.Nazev = cz("Poškozený obal");
  // The remainder runs through the five kinds in enum order: poradi 0 is Useknuty, 4 is ObriRozmer
  // and 5 is Useknuty again.
  o.Nahled = TNString(VadnyNahled(static_cast<DruhVady>(poradi % kPocetDruhu), seed));
}

// Each variant overwrites only the fields it names; the others keep the values the record already
// had.
void ExtremniTexty(TNMediaItem& z, int poradi) {
  switch (poradi % 6) {
    case 0:  // the longest texts the fields store
      z.Nazev = TNString(opakuj("Nejdelší možný název alba ", 255));
      z.Interpret = TNString(std::string(255, 'W'));
      z.PuvodniNazev = TNString(opakuj("Original ", 255));
      z.Popis = TNString(opakuj("Velmi dlouhý popis. ", 65535));
      z.Poznamka = TNString(opakuj("Poznámka ", 65535));
      z.Homepage = TNString("http://" + std::string(248, 'x'));
      break;
    case 1:  // nothing at all
      z.Nazev = TNString();
      z.Interpret = TNString();
      z.Kod = TNString();
      z.Popis = TNString();
      break;
    case 2:  // one character
      z.Nazev = cz("Ž");
      z.Interpret = TNString("I");
      z.Kod = TNString("1");
      break;
    case 3:  // texts that look like markup, pointing at files
      z.Nazev = cz("<b>tučně</b><img src=\"/dev/zero\">");
      z.Interpret = cz("<table><tr><td>buňka</td></tr></table>");
      z.Popis = cz("<html><img src=\"file:///dev/zero\"><a href=\"x\">odkaz</a></html>");
      z.Jazyk = cz("<i>kurzíva</i>");
      break;
    case 4:  // line breaks and control characters
      z.Nazev = cz("první řádek\ndruhý řádek\r\ntřetí\tsloupec");
      // These are raw bytes that skip the conversion by cz. 0x81 and 0x98 have no character
      // assigned in Windows-1250.
      z.Interpret = TNString(std::string("\x01\x02\x7F\x81\x98", 5));
      break;
    default:  // extreme numbers and impossible dates
      z.PorizovaciCena = std::numeric_limits<int32_t>::min();
      z.Pujcovne = std::numeric_limits<int32_t>::max();
      z.Hodnoceni = 255;
      z.DatumVydani.Rok = 65535;
      z.DatumVydani.Mesic = 13;
      z.DatumVydani.Den = 0;
      z.DatumPorizeni.Mesic = 0;
      z.Vytvoreno.Hodina = 99;
      break;
  }
}

void DivneSloupce(TNMediaList& db) {
  for (int rezim = 0; rezim < 4; ++rezim) {
    TNSloupce& s = db.Sloupce[static_cast<size_t>(rezim)];
    // Finds a column by its internal name and gives null when the set lacks it, so each change
    // below is simply skipped for such a view mode. The pointer leads into the set and is used
    // before the new column is added.
    const auto sloupec = [&](const char* jmeno) -> TNSloupec* {
      const int i = s.NajdiJmeno(jmeno);
      return i < 0 ? nullptr : &s[i];
    };
    if (TNSloupec* c = sloupec("slNahled")) c->Sirka = 12;  // narrower than its picture
    if (TNSloupec* c = sloupec("slTyp")) c->Sirka = 0;
    if (TNSloupec* c = sloupec("slNazev")) {
      c->Sirka = 24;
      c->PocetRadku = 3;
    }
    if (TNSloupec* c = sloupec("slInterpret")) c->Sirka = 1;
    if (TNSloupec* c = sloupec("slPuvodniNazev")) {
      c->Viditelny = true;
      c->Sirka = 3000;
    }
    if (TNSloupec* c = sloupec("slPorizovaciCena")) {
      c->Viditelny = true;
      c->Sirka = 8;
    }
    // A column this program does not know: it shows nothing.
    s.PridejSloupec(TNString("slNeznamy"), cz("Neznámý"), TNString(), 40, true, true, false, 90, 1,
                    true);
  }
}

// Numbering starts at 0 in each call, so the same names come again if it is called twice. A count
// of zero or less adds nothing.
void PridejDoCiselniku(TNMediaList& db, int pocet) {
  for (int i = 0; i < pocet; ++i) {
    const std::string n = std::to_string(i);
    db.SeznamKategorii.Pridej(cz("Kategorie " + n));
    db.SeznamKlicovychSlov.Pridej(cz("slovo" + n));
    db.SeznamRegionu.Pridej(cz("Region " + n));
    db.SeznamZvuku.Pridej(cz("Zvuk " + n));
    db.SeznamTitulku.Pridej(cz("Titulky " + n));
  }
}

void Pouzij(TNMediaList& db, const VolbyGeneratoru& volby) {
  // A generator of its own: the ordinary records stay the same as without these options.
  std::mt19937 g(volby.seed ^ 0x5EED5EEDu);
  // Counts the damaged records, not all records, so the kinds take turns evenly whichever records
  // the draw picks.
  int vadnych = 0;
  for (int i = 0; i < db.Pocet(); ++i) {
    TNMediaItem& z = db[i];
    // The draw is 0 to 99, so 100 hits every record and 30 about three in ten. With the option at
    // 0 nothing is drawn. A hit draws once more for the thumbnail's own seed.
    if (volby.vadneNahledy > 0 && static_cast<int>(g() % 100) < volby.vadneNahledy)
      PoskodObal(z, vadnych++, g());
    // Records 3, 13, 23 and so on get variants 0, 1, 2 in turn; record 63 starts again with
    // variant 0. A database needs at least 54 records to contain all six variants.
    if (volby.extremniTexty && i % 10 == 3) ExtremniTexty(z, i / 10);
  }
  if (volby.extremniTexty) {
    db.NazevDatabaze = TNString(opakuj("<b>Databáze</b> s velmi dlouhým názvem ", 255));
  }
  if (volby.divneSloupce) DivneSloupce(db);
  if (volby.polozekCiselniku > 0) PridejDoCiselniku(db, volby.polozekCiselniku);
}

}  // namespace poskozena_data
