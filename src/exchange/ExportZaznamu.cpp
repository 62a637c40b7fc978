/*
 * Writes chosen records as CSV or JSON text and saves it to a file. ZaznamyZalozky and
 * VsechnyZaznamy give the record indexes, ExportCsv or ExportJson builds the whole text in memory
 * from the shared field table, and UlozExport writes it out only when that has succeeded. For CSV
 * the columns are settled first from all the records, so that heading and rows match. Both formats
 * report progress through hlasPrubeh, whose false ends the export.
 */
#include "exchange/ExportZaznamu.h"

#include <algorithm>
#include <cstdio>

#include "core/FileIO.h"
#include "core/JsonText.h"
#include "exchange/PoleZaznamu.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

constexpr int kKrokPrubehu = 500;

// Passes on every 500th record and the last: for 1200 records the callback hears 500, 1000 and
// 1200. Without a callback the export goes on.
bool hlasPrubeh(const Prubeh& prubeh, int hotovo, int celkem) {
  if (!prubeh || (hotovo % kKrokPrubehu != 0 && hotovo != celkem)) return true;
  return prubeh(hotovo, celkem);
}

// Cases that return have written their own JSON; those that break share the last line, which
// writes the text as a string. So a date that is present goes out quoted and a missing one as
// null.
void pridejJsonPole(std::string& out, const TNMediaList& db, const TNMediaItem& z,
                    const PoleZaznamu& p) {
  switch (p.druh) {
    case DruhPole::Cislo:
      out += std::to_string(Cislo(z, p));
      return;
    case DruhPole::Priznak:
      out += Cislo(z, p) ? "true" : "false";
      return;
    case DruhPole::Datum:
    case DruhPole::DatumCas:
      if (!MaDatum(z, p)) {
        out += "null";
        return;
      }
      break;
    case DruhPole::Kategorie:
    case DruhPole::KlicovaSlova: {
      out += '[';
      bool prvni = true;
      for (const std::string& n : Nazvy(db, z, p.druh == DruhPole::Kategorie)) {
        if (!prvni) out += ',';
        prvni = false;
        json::appendString(out, n);
      }
      out += ']';
      return;
    }
    case DruhPole::Text:
      break;
  }
  json::appendString(out, Text(db, z, p));
}

}  // namespace

std::vector<int> ZaznamyZalozky(const TNMediaList& db, int zalozka) {
  std::vector<int> out;
  if (zalozka < 0 || zalozka >= TNMediaList::kPocetZalozek) return out;
  for (const TNJedenFiltr& f : db.Filtry[static_cast<size_t>(zalozka)].Polozky) {
    // Indexes outside the database are dropped here, because the exports index db with the result
    // without a check.
    if (f.Index >= 0 && f.Index < db.Pocet()) out.push_back(f.Index);
  }
  return out;
}

std::vector<int> VsechnyZaznamy(const TNMediaList& db) {
  std::vector<int> out(static_cast<size_t>(db.Pocet()));
  for (int i = 0; i < db.Pocet(); ++i)
    out[static_cast<size_t>(i)] = i;
  return out;
}

// Quotes go around a field that holds the separator, a quote or a line break, and quotes inside
// are doubled: a"b becomes "a""b". Zero bytes are left out because CtiCsv refuses a text that has
// one.
void PridejPoleCsv(std::string& out, std::string_view pole, char oddelovac) {
  const bool uvozovky = pole.find_first_of(std::string{oddelovac} + "\"\r\n") != pole.npos;
  if (uvozovky) out += '"';
  for (char c : pole) {
    if (c == '\0') continue;
    if (c == '"') out += '"';
    out += c;
  }
  if (uvozovky) out += '"';
}

namespace {

// The columns of a row per track or cast member, after the record's own.
constexpr const char* kSloupceStop[] = {"Medium", "Stopa", "NazevStopy", "InterpretStopy",
                                        "DelkaStopy"};
constexpr const char* kSloupcePostav[] = {"Herec", "Postava"};

struct SloupceCsv {
  std::vector<const PoleZaznamu*> casti;  // the parts' fields of the kinds present
  bool stopy = false, postavy = false;
};

// The kinds are gathered over all records, since every row must have the same columns: one audio
// record among books brings the audio columns into each row. A Typ outside 0 to 3 is clamped to
// stay inside druhy, which p.cast indexes as well.
SloupceCsv sloupce(const TNMediaList& db, const std::vector<int>& zaznamy, bool radekNaPolozku) {
  bool druhy[4] = {};
  for (int i : zaznamy)
    druhy[std::clamp(db[i].Typ, 0, 3)] = true;
  SloupceCsv s;
  for (const PoleZaznamu& p : PoleCasti()) {
    if (druhy[p.cast]) s.casti.push_back(&p);
  }
  s.stopy = radekNaPolozku && druhy[1];
  s.postavy = radekNaPolozku && druhy[2];
  return s;
}

// The order here has to match radkyZaznamu: common fields, part fields, track columns, cast
// columns.
void hlavicka(std::string& out, const SloupceCsv& s, char oddelovac) {
  bool prvni = true;
  const auto sloupec = [&](std::string_view nazev) {
    if (!prvni) out += oddelovac;
    prvni = false;
    PridejPoleCsv(out, nazev, oddelovac);
  };
  for (const PoleZaznamu& p : VsechnaPole())
    sloupec(p.nazev);
  for (const PoleZaznamu* p : s.casti)
    sloupec(p->nazev);
  if (s.stopy) std::for_each(std::begin(kSloupceStop), std::end(kSloupceStop), sloupec);
  if (s.postavy) std::for_each(std::begin(kSloupcePostav), std::end(kSloupcePostav), sloupec);
  out += "\r\n";
}

// The rows of one record: its columns, then the track and cast columns of each item.
void radkyZaznamu(std::string& out, const TNMediaList& db, const TNMediaItem& z,
                  const SloupceCsv& s, char oddelovac) {
  // The record's own cells are built once and repeated in front of each item.
  std::string radek;
  bool prvni = true;
  for (const PoleZaznamu& p : VsechnaPole()) {
    if (!prvni) radek += oddelovac;
    prvni = false;
    PridejPoleCsv(radek, Text(db, z, p), oddelovac);
  }
  for (const PoleZaznamu* p : s.casti) {
    radek += oddelovac;
    PridejPoleCsv(radek, TextCasti(db, z, *p), oddelovac);
  }
  const auto polozka = [&](std::initializer_list<std::string> stopa,
                           std::initializer_list<std::string> postava) {
    out += radek;
    // The cells go out by the same two flags as the headings, so stopa must hold five values and
    // postava two, blank ones included.
    for (const auto& [ma, bunky] : {std::pair{s.stopy, stopa}, {s.postavy, postava}}) {
      if (!ma) continue;
      for (const std::string& b : bunky) {
        out += oddelovac;
        PridejPoleCsv(out, b, oddelovac);
      }
    }
    out += "\r\n";
  };
  const std::initializer_list<std::string> zadnaStopa = {"", "", "", "", ""},
                                           zadnaPostava = {"", ""};
  int polozek = 0;
  if (s.stopy && z.AudioInfo) {
    for (const TNMediaAudioMedium& m : z.AudioInfo->Media) {
      for (const TNMediaAudioStopa& t : m.Stopy) {
        char delka[32];
        // Three minutes and five seconds give 3:05.
        std::snprintf(delka, sizeof delka, "%d:%02d", t.DelkaMinuty, t.DelkaSekundy);
        polozka({(m.Oznaceni.empty() ? m.Nazev : m.Oznaceni).utf8(), std::to_string(t.Cislo),
                 t.Nazev.utf8(), t.Interpret.utf8(), delka},
                zadnaPostava);
        ++polozek;
      }
    }
  }
  if (s.postavy && z.VideoInfo) {
    for (const TNMediaVideoPostava& p : z.VideoInfo->Postavy) {
      polozka(zadnaStopa, {p.Herec.utf8(), p.Postava.utf8()});
      ++polozek;
    }
  }
  // A record without items, or an export without a row per item, still gets one row.
  if (polozek == 0) polozka(zadnaStopa, zadnaPostava);
}

}  // namespace

bool ExportCsv(const TNMediaList& db, const std::vector<int>& zaznamy, const MoznostiCsv& m,
               std::string& out, const Prubeh& prubeh) {
  if (m.bom) out += "\xEF\xBB\xBF";
  const SloupceCsv s = sloupce(db, zaznamy, m.radekNaPolozku);
  hlavicka(out, s, m.oddelovac);
  const int celkem = static_cast<int>(zaznamy.size());
  for (int k = 0; k < celkem; ++k) {
    radkyZaznamu(out, db, db[zaznamy[static_cast<size_t>(k)]], s, m.oddelovac);
    if (!hlasPrubeh(prubeh, k + 1, celkem)) return false;
  }
  return true;
}

bool ExportJson(const TNMediaList& db, const std::vector<int>& zaznamy, std::string& out,
                const Prubeh& prubeh) {
  out += '[';
  const int celkem = static_cast<int>(zaznamy.size());
  for (int k = 0; k < celkem; ++k) {
    const TNMediaItem& z = db[zaznamy[static_cast<size_t>(k)]];
    out += k == 0 ? "\n  {" : ",\n  {";
    bool prvni = true;
    for (const PoleZaznamu& p : VsechnaPole()) {
      out += prvni ? "\"" : ", \"";
      prvni = false;
      out += p.nazev;
      out += "\": ";
      pridejJsonPole(out, db, z, p);
    }
    out += '}';
    if (!hlasPrubeh(prubeh, k + 1, celkem)) return false;
  }
  // With no records the text is just [] and a line feed.
  out += celkem ? "\n]\n" : "]\n";
  return true;
}

Vysledek UlozExport(const QString& cesta, bool json, const TNMediaList& db,
                    const std::vector<int>& zaznamy, const MoznostiCsv& m, const Prubeh& prubeh) {
  std::string out;
  const bool hotovo =
      json ? ExportJson(db, zaznamy, out, prubeh) : ExportCsv(db, zaznamy, m, out, prubeh);
  if (!hotovo) return Vysledek::Zruseno;
  return fileio::writeFileAtomic(cesta, out) ? Vysledek::Hotovo : Vysledek::ChybaZapisu;
}

}  // namespace vymena
