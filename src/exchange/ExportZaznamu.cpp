/*
 * Builds the whole export in memory from a list of record indexes, then writes it to the file in
 * one step. Both formats walk the same field table, so CSV columns and JSON keys agree in name and
 * order. A false from the progress callback stops the record loop and reaches UlozExport as a
 * cancelled export.
 */
#include "exchange/ExportZaznamu.h"

#include "core/FileIO.h"
#include "core/JsonText.h"
#include "exchange/PoleZaznamu.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

constexpr int kKrokPrubehu = 500;

// Reports at multiples of the step and at the last record: 1200 records give calls at 500, 1000
// and 1200. In between, or without a callback, it returns true so that the export goes on.
bool hlasPrubeh(const Prubeh& prubeh, int hotovo, int celkem) {
  if (!prubeh || (hotovo % kKrokPrubehu != 0 && hotovo != celkem)) return true;
  return prubeh(hotovo, celkem);
}

// Numbers and flags are written bare, a date that is not set becomes null, and categories and
// keywords become arrays. Set dates and plain text leave the switch and share the string output at
// the end.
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
    // Entries pointing outside the database are left out, because the export loops index it
    // without a check of their own.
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

// Quotes are doubled and the field is then wrapped, so a"b becomes "a""b". The separator is part
// of the test, so a comma needs no quoting in a file separated by semicolons.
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

// Appends to out without clearing it, and a cancelled export leaves the text built so far there.
bool ExportCsv(const TNMediaList& db, const std::vector<int>& zaznamy, const MoznostiCsv& m,
               std::string& out, const Prubeh& prubeh) {
  if (m.bom) out += "\xEF\xBB\xBF";
  bool prvni = true;
  for (const PoleZaznamu& p : VsechnaPole()) {
    if (!prvni) out += m.oddelovac;
    prvni = false;
    PridejPoleCsv(out, p.nazev, m.oddelovac);
  }
  out += "\r\n";
  const int celkem = static_cast<int>(zaznamy.size());
  for (int k = 0; k < celkem; ++k) {
    const TNMediaItem& z = db[zaznamy[static_cast<size_t>(k)]];
    prvni = true;
    for (const PoleZaznamu& p : VsechnaPole()) {
      if (!prvni) out += m.oddelovac;
      prvni = false;
      PridejPoleCsv(out, Text(db, z, p), m.oddelovac);
    }
    out += "\r\n";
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
      // The name goes out without escaping, so the field table must hold only names that need none
      // in JSON.
      out += p.nazev;
      out += "\": ";
      pridejJsonPole(out, db, z, p);
    }
    out += '}';
    if (!hlasPrubeh(prubeh, k + 1, celkem)) return false;
  }
  // With no records the bracket closes directly, giving [] and a line feed.
  out += celkem ? "\n]\n" : "]\n";
  return true;
}

Vysledek UlozExport(const QString& cesta, bool json, const TNMediaList& db,
                    const std::vector<int>& zaznamy, const MoznostiCsv& m, const Prubeh& prubeh) {
  std::string out;
  const bool hotovo =
      json ? ExportJson(db, zaznamy, out, prubeh) : ExportCsv(db, zaznamy, m, out, prubeh);
  // Cancelling returns before the write, so a file already at that path is not touched.
  if (!hotovo) return Vysledek::Zruseno;
  return fileio::writeFileAtomic(cesta, out) ? Vysledek::Hotovo : Vysledek::ChybaZapisu;
}

}  // namespace vymena
