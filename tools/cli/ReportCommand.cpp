// report: the records of a tab (or all) as a PDF table, as the program prints it.
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "exchange/Sestava.h"
#include "listview/SestaveniSeznamu.h"
#include "media/TNMediaList.h"

namespace cli {
namespace {

std::vector<vymena::SloupecSestavy> sloupce(const std::optional<std::string>& volba) {
  if (!volba) return vymena::VychoziSloupceSestavy();
  std::vector<vymena::SloupecSestavy> out;
  for (const QString& n : Cesta(*volba).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool nalezen = false;
    for (const vymena::SloupecSestavy& s : vymena::SloupceSestavy()) {
      if (n.trimmed() == QLatin1String(s.pole)) {
        out.push_back(s);
        nalezen = true;
      }
    }
    if (!nalezen) throw UsageError{"Neznámý sloupec sestavy \"" + n.toStdString() + "\"."};
  }
  if (out.empty()) throw UsageError{"Volba --columns nevybrala žádný sloupec."};
  return out;
}

// Text on a page needs the fonts of a GUI application; a command line has no screen.
void aplikaceProPismo() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char nazev[] = "vitrolan-cli";
  static char* argv[] = {nazev, nullptr};
  new QGuiApplication(argc, argv);  // lives until the process ends
}

}  // namespace

int Report(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo", "tab", "columns"}, {"no-covers"});
  a.expectPositional(2);
  const int tab = static_cast<int>(a.integer("tab", 0, 3).value_or(-1));
  vymena::Sestava s;
  s.sloupce = sloupce(a.value("columns"));
  s.obaly = !a.has("no-covers");
  if (!env.OtevriDatabazi(Cesta(a.positional()[0]), Heslo(a.value("heslo")))) return kOdmitnuto;
  const TNMediaList& db = env.db();
  for (int i = 0; i < db.Pocet(); ++i) {
    if (tab < 0 || seznam::PatriDoZalozky(db, i, tab)) s.zaznamy.push_back(i);
  }
  aplikaceProPismo();
  const int stran = vymena::UlozSestavuPdf(Cesta(a.positional()[1]), db, s);
  if (stran == 0) {
    std::fprintf(stderr, "Sestavu nelze zapsat do souboru %s.\n", a.positional()[1].c_str());
    return kOdmitnuto;
  }
  std::printf("Stran: %d, záznamů: %zu.\n", stran, s.zaznamy.size());
  return kUspech;
}

}  // namespace cli
