// list and search: the records a tab shows, built and sorted as the main window does,
// and the records the program's search marks. One line per record: the id, the title
// and the original title, separated by tabs.
#include <cstdio>
#include <string>
#include <vector>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "core/Cp1250.h"
#include "core/Halves.h"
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
}

void vypis(const std::string& out) {
  std::fwrite(out.data(), 1, out.size(), stdout);
}

// The lines of records indexy[od..po); written out on the way when prubezne.
void formatuj(std::string& out, const TNMediaList& db, const std::vector<int>& indexy, size_t od,
              size_t po, bool prubezne) {
  for (size_t i = od; i < po; ++i) {
    pridejRadek(out, db[indexy[i]]);
    if (prubezne && out.size() >= (1u << 20)) {
      vypis(out);
      out.clear();
    }
  }
}

// Long outputs are formatted in two halves at once: each line reads a record and its
// texts from all over memory, and the two threads' waits overlap. The first half is
// written out on the way.
void vypisRadky(const TNMediaList& db, const std::vector<int>& indexy) {
  std::string prvni, druha;
  halves::forEach(indexy.size(), [&](size_t od, size_t po) {
    formatuj(od == 0 ? prvni : druha, db, indexy, od, po, od == 0);
  });
  vypis(prvni);
  vypis(druha);
  std::fflush(stdout);
}

// The records the search marks (deleted ones never), in database order; the two halves
// of the database are searched at once.
std::vector<int> najdi(const TNMediaList& db, std::string_view hledany, int pole) {
  std::vector<int> nalezene[2];
  halves::forEach(static_cast<size_t>(db.Pocet()), [&](size_t od, size_t po) {
    std::vector<int>& out = nalezene[od == 0 ? 0 : 1];
    for (size_t i = od; i < po; ++i) {
      const TNMediaItem& z = db[static_cast<int>(i)];
      if (!z.Smazano && z.Obsahuje(hledany, pole)) out.push_back(static_cast<int>(i));
    }
  });
  nalezene[0].insert(nalezene[0].end(), nalezene[1].begin(), nalezene[1].end());
  return std::move(nalezene[0]);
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

  std::vector<int> indexy;
  indexy.reserve(filtr.Polozky.size());
  for (const TNJedenFiltr& e : filtr.Polozky)
    indexy.push_back(e.Index);
  vypisRadky(db, indexy);
  return kUspech;
}

int Search(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo", "pole"}, {});
  a.expectPositional(2);
  const int pole = static_cast<int>(a.integer("pole", 0, 7).value_or(0));
  const TNString hledany = Text(a.positional()[1]);
  if (hledany.Delka() < 2) throw UsageError{"Pro hledání zadejte nejméně dva znaky!"};
  if (!env.OtevriDatabazi(Cesta(a.positional()[0]), Heslo(a.value("heslo")))) return kOdmitnuto;

  vypisRadky(env.db(), najdi(env.db(), hledany.view(), pole));
  return kUspech;
}

}  // namespace cli
