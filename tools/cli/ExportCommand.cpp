// export: the common fields of the records, one row (CSV) or object (JSON) per record,
// in database order, written by the program's own export (exchange/ExportZaznamu); or
// the records with their parts, names and loans as a SQLite file (exchange/SqliteExport);
// or the whole database as the open JSON document (exchange/JsonDatabaze).
#include <cstdio>
#include <string>
#include <vector>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "core/FileIO.h"
#include "exchange/ExportZaznamu.h"
#include "exchange/JsonDatabaze.h"
#include "exchange/SqliteExport.h"
#include "listview/SestaveniSeznamu.h"
#include "media/TNMediaList.h"

namespace cli {
namespace {

// zalozka -1: every record.
bool patriDoVyberu(const TNMediaList& db, int i, int zalozka,
                   const std::optional<std::string>& druh) {
  if (zalozka >= 0 && !seznam::PatriDoZalozky(db, i, zalozka)) return false;
  if (!druh) return true;
  const int typ = *druh == "audio" ? 1 : *druh == "video" ? 2 : 3;
  return db[i].Typ == typ;
}

char oddelovac(const Args& a) {
  const std::optional<std::string> o = a.choice("separator", {",", ";", "tab"});
  if (!o) return ',';
  return *o == "tab" ? '\t' : (*o)[0];
}

int zapisSqlite(const TNMediaList& db, const std::vector<int>& vyber, const std::string& soubor) {
  if (vymena::ExportSqlite(Cesta(soubor), db, vyber) == vymena::Vysledek::Hotovo) return kUspech;
  std::fprintf(stderr, "Soubor %s nelze zapsat.\n", soubor.c_str());
  return kOdmitnuto;
}

// The whole database, its pictures beside the document; the summary on stderr.
int zapisUplny(TNMediaList& db, const std::string& soubor) {
  vymena::SouhrnExportu souhrn;
  if (vymena::UlozUplnyExport(Cesta(soubor), db, souhrn) != vymena::Vysledek::Hotovo) {
    std::fprintf(stderr, "Soubor %s nelze zapsat.\n", soubor.c_str());
    return kOdmitnuto;
  }
  std::fprintf(stderr, "%s\n", vymena::TextSouhrnu(souhrn).c_str());
  return kUspech;
}

}  // namespace

int Export(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo", "format", "tab", "type", "separator", "output"}, {"bom"});
  const std::optional<std::string> format = a.choice("format", {"csv", "json", "sqlite", "full"});
  if (!format) throw UsageError{"Chybí volba --format csv|json|sqlite|full."};
  // SQLite and the full export go to a file: the second argument or --output.
  const bool sqlite = *format == "sqlite";
  const bool uplny = *format == "full";
  a.expectPositional((sqlite || uplny) && !a.has("output") ? 2 : 1);
  const int tab = static_cast<int>(a.integer("tab", 0, 3).value_or(-1));
  const std::optional<std::string> druh = a.choice("type", {"audio", "video", "kniha"});
  const vymena::MoznostiCsv moznosti{oddelovac(a), a.has("bom")};
  if (!env.OtevriDatabazi(Cesta(a.positional()[0]), Heslo(a.value("heslo")))) return kOdmitnuto;

  if (uplny) return zapisUplny(env.db(), a.value("output").value_or(a.positional().back()));
  const TNMediaList& db = env.db();
  std::vector<int> vyber;
  for (int i = 0; i < db.Pocet(); ++i) {
    if (patriDoVyberu(db, i, tab, druh)) vyber.push_back(i);
  }
  if (sqlite) return zapisSqlite(db, vyber, a.value("output").value_or(a.positional().back()));
  std::string out;
  if (*format == "csv")
    vymena::ExportCsv(db, vyber, moznosti, out);
  else
    vymena::ExportJson(db, vyber, out);
  if (const std::optional<std::string> soubor = a.value("output")) {
    if (fileio::writeFileAtomic(Cesta(*soubor), out)) return kUspech;
    std::fprintf(stderr, "Soubor %s nelze zapsat.\n", soubor->c_str());
    return kOdmitnuto;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kUspech;
}

}  // namespace cli
