// list and search: the records a tab shows, built and sorted as the main window does,
// and the records the program's search marks. One line per record: the id, the title
// and the original title, separated by tabs.
#include <cstdio>
#include <string>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "core/Cp1250.h"
#include "listview/SestaveniSeznamu.h"
#include "listview/TridiciKlic.h"
#include "media/TNMediaList.h"

namespace cli {
namespace {

// A text on one line of the output: tabs and line breaks become spaces.
void pridejText(std::string& out, const TNString& s) {
  const size_t od = out.size();
  cp1250::appendUtf8(out, s.view());
  for (size_t i = od; i < out.size(); ++i) {
    if (out[i] == '\t' || out[i] == '\n' || out[i] == '\r') out[i] = ' ';
  }
}

void pridejRadek(std::string& out, const TNMediaItem& z) {
  out += std::to_string(z.ID);
  out += '\t';
  pridejText(out, z.Nazev);
  out += '\t';
  pridejText(out, z.PuvodniNazev);
  out += '\n';
  if (out.size() >= (1u << 20)) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  }
}

void vypis(const std::string& out) {
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int List(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo", "tab", "sort", "type", "pujcene"}, {"desc"});
  a.expectPositional(1);
  const int zalozka = static_cast<int>(a.integer("tab", 0, 3).value_or(0));
  const std::optional<std::string> druh = a.choice("type", {"audio", "video", "kniha"});
  const int pujcene = static_cast<int>(a.integer("pujcene", 0, 2).value_or(0));
  if (!env.OtevriDatabazi(Cesta(a.positional()[0]), Heslo(a.value("heslo")))) return kOdmitnuto;

  TNMediaList& db = env.db();
  // The view mode of a fresh settings store, 0, chooses the column set and its sort.
  TNSloupce& sada = db.Sloupce[static_cast<size_t>(env.setup.Cislo("TypZobrazeniSloupcu"))];
  if (const auto sloupec = a.value("sort")) {
    const int i = sada.NajdiJmeno(*sloupec);
    if (i < 0) throw UsageError{"Sloupec \"" + *sloupec + "\" neexistuje (například slNazev)."};
    sada.NastavTrideni(*sloupec);
    sada[i].Vzestupne = !a.has("desc");
  } else if (a.has("desc")) {
    const int i = UrciTridiciSloupec(sada);
    if (i >= 0) sada[i].Vzestupne = false;
  }
  db.Zalozka = zalozka;
  TNFiltr& filtr = db.Filtry[static_cast<size_t>(zalozka)];
  if (druh) {
    filtr.Audio = *druh == "audio";
    filtr.Video = *druh == "video";
    filtr.Knihy = *druh == "kniha";
  }
  filtr.FiltrPujcene = pujcene;
  filtr.Neplatny = true;
  seznam::SestavSeznam(db, sada, env.dialogy);

  std::string out;
  for (const TNJedenFiltr& e : filtr.Polozky)
    pridejRadek(out, db[e.Index]);
  vypis(out);
  return kUspech;
}

int Search(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo", "pole"}, {});
  a.expectPositional(2);
  const int pole = static_cast<int>(a.integer("pole", 0, 7).value_or(0));
  const TNString hledany = Text(a.positional()[1]);
  if (hledany.Delka() < 2) throw UsageError{"Pro hledání zadejte nejméně dva znaky!"};
  if (!env.OtevriDatabazi(Cesta(a.positional()[0]), Heslo(a.value("heslo")))) return kOdmitnuto;

  const TNMediaList& db = env.db();
  std::string out;
  for (int i = 0; i < db.Pocet(); ++i) {
    const TNMediaItem& z = db[i];
    if (!z.Smazano && z.Obsahuje(hledany.view(), pole)) pridejRadek(out, z);
  }
  vypis(out);
  return kUspech;
}

}  // namespace cli
