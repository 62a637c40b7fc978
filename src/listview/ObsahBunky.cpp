/*
 * Turns a record and a column into the content of one cell and formats the dates for it.
 * UrciObsahBunky() compares the column's name with a fixed chain of names and fills a fresh
 * ObsahBunky; CtenyText() reduces such a value to one line of speech. Asking for a cell can change
 * data: the loan columns may clear the record's lent state, which is why the database comes in as
 * non-const.
 */
#include "ObsahBunky.h"

#include <QDate>
#include <cstdio>

#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "core/TNDatumCas.h"
#include "listview/TNSloupce.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

// Takes exactly three numbers; a pattern with fewer places ignores the rest, as the year column
// does. Text beyond 47 characters is cut by snprintf.
TNString format(const char* f, unsigned a, unsigned b, unsigned c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return TNString(buf);
}

// Numbers that make no real date, such as all zeros, take the plain form instead: "0.0.0000".
TNString kratkeDatum(const TNDatumCas& d) {
  const QDate datum(d.Rok, d.Mesic, d.Den);
  if (!datum.isValid()) return TextDatumu(d);
  return tn(KratkyTextData(datum));
}

}  // namespace

TNString TextDatumu(const TNDatumCas& d) {
  return format("%u.%u.%04u", d.Den, d.Mesic, d.Rok);
}

TNString TextDatumuCasu(const TNDatumCas& d) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%u.%u.%04u %02u:%02u", d.Den, d.Mesic, d.Rok, d.Hodina, d.Minuta);
  return TNString(buf);
}

TNString CtenyText(const ObsahBunky& o) {
  switch (o.druh) {
    case ObsahBunky::IkonaTypu:
      return TNString(o.typ == 1 ? "Audio" : o.typ == 2 ? "Video" : o.typ == 3 ? "Kniha" : "");
    case ObsahBunky::Nahled:
      return TNString();
    case ObsahBunky::Text:
      break;
  }
  // When a line is empty the other is returned alone, so no stray comma is read: "A" and "B" give
  // "A, B", "A" and nothing give "A".
  if (o.radek1.empty() || o.radek2.empty()) return o.radek1.empty() ? o.radek2 : o.radek1;
  TNString t = o.radek1;
  t += ", ";
  t += o.radek2;
  return t;
}

// The index must be that of an existing record; it is not checked here. A column name the chain
// does not know leaves the default, a text cell with empty lines.
ObsahBunky UrciObsahBunky(TNMediaList& db, int index, const TNSloupec& sloupec) {
  TNMediaItem& z = db[index];
  const std::string_view j = sloupec.Jmeno.view();
  ObsahBunky o;
  if (j == "slTyp") {
    o.druh = ObsahBunky::IkonaTypu;
    o.typ = z.Typ;
  } else if (j == "slNahled") {
    o.druh = ObsahBunky::Nahled;
  } else if (j == "slID") {
    o.radek1 = TNString(std::to_string(z.ID));
  } else if (j == "slKod") {
    o.radek1 = z.Kod;
    o.tucne = true;
  } else if (j == "slNazev" || j == "slNazev2") {
    o.radek1 = z.Nazev;
    o.tucne = true;
    if (sloupec.PocetRadku > 1) o.radek2 = z.PuvodniNazev;
  } else if (j == "slPuvodniNazev") {
    o.radek1 = z.PuvodniNazev;
  } else if (j == "slInterpret") {
    o.radek1 = z.Interpret;
  } else if (j == "slDatumPorizeni") {
    o.radek1 = TextDatumu(z.DatumPorizeni);
  } else if (j == "slPorizovaciCena") {
    o.radek1 = TNCommon::CastkaText(z.PorizovaciCena);
  } else if (j == "slDatumVydani") {
    o.radek1 = TextDatumu(z.DatumVydani);
  } else if (j == "slRokVydani") {
    // Year 0 leaves the cell empty rather than showing "0000"; 987 would show as "0987".
    if (z.DatumVydani.Rok != 0) o.radek1 = format("%04u", z.DatumVydani.Rok, 0, 0);
  } else if (j == "slJazyk") {
    o.radek1 = z.Jazyk;
  } else if (j == "slZeme") {
    o.radek1 = z.ZemePuvodu;
  } else if (j == "slOriginal") {
    o.radek1 = z.Original == 1 ? cz("Originál") : z.Original == 2 ? cz("Kopie") : TNString();
  } else if (j == "slHodnoceni") {
    o.radek1 = TNString(std::to_string(static_cast<unsigned>(z.Hodnoceni)) + " %");
  } else if (j == "slPujceno" || j == "slPujceno2" || j == "slPujcujici") {
    // A lent flag whose loan is gone is cleared here: deleting loans releases records.
    int p = -1;
    // The loan is looked up just for a record marked as lent; otherwise p stays -1, and the
    // branches below index db.Pujcky() only with a loan that was found.
    if (z.Pujceno) {
      p = db.NajdiPujckuZaznamu(z);
      if (p < 0) {
        z.Pujceno = false;
        z.IDPujcky = -1;
      }
    }
    if (j == "slPujcujici") {
      if (z.Pujceno && p >= 0) o.radek1 = db.Pujcky()[p].CeleJmeno;
    } else if (!z.Pujceno) {
      o.radek1 = TNString("NE");
    } else if (p < 0) {
      o.radek1 = TNString("ANO");
    } else {
      o.radek1 = TNString("Od: ") + kratkeDatum(db.Pujcky()[p].PujcenoDne);
      if (sloupec.PocetRadku > 1)
        o.radek2 = TNString("Do: ") + kratkeDatum(db.Pujcky()[p].MaVratitDne);
    }
  } else if (j == "slPujcovne") {
    o.radek1 = TNCommon::CastkaText(z.Pujcovne);
  } else if (j == "slHomepage") {
    o.radek1 = z.Homepage;
  } else if (j == "slFanClubHomepage") {
    o.radek1 = z.FanClubHomepage;
  } else if (j == "slEAN") {
    o.radek1 = z.EAN;
  } else if (j == "slUmisteni") {
    o.radek1 = z.Umisteni;
  } else if (j == "slMamShlednuto") {
    o.radek1 = TNString(z.MamShlednuto ? "ANO" : "NE");
  } else if (j == "slVytvoreno") {
    o.radek1 = TextDatumuCasu(z.Vytvoreno);
  } else if (j == "slZmeneno") {
    o.radek1 = TextDatumuCasu(z.Zmeneno);
  }
  return o;
}
