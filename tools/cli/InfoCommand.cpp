// info: what the database is and holds: its header, the records of each tab by kind,
// the loans and the file's size.
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "core/Cp1250.h"
#include "listview/SestaveniSeznamu.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace cli {
namespace {

// Texts of the database are Windows-1250 bytes, while the labels here are UTF-8 literals;
// converting each text first keeps the output in a single encoding.
std::string utf8(const TNString& s) {
  return cp1250::toUtf8(s.view());
}

// Zero padding keeps the width steady: day 5, month 3, year 2024, 7:09 gives "05.03.2024 07:09".
// An all-zero date is printed as zeros.
std::string datumCas(const TNDatumCas& d) {
  char b[48];
  std::snprintf(b, sizeof b, "%02u.%02u.%04u %02u:%02u", d.Den, d.Mesic, d.Rok, d.Hodina, d.Minuta);
  return b;
}

// A table row: the name padded to 14 characters (not bytes: the names are UTF-8).
std::string radekTabulky(std::string_view nazev, const std::array<int, 4>& pocty) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "Smazané" has 8
  // bytes but 7 characters, so it gets 7 spaces.
  size_t znaku = 0;
  for (char c : nazev)
    znaku += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  // The comparison comes first because the subtraction is unsigned and would wrap to a huge count
  // for a name over 14 characters.
  std::string s = "  " + std::string(nazev) + std::string(znaku < 14 ? 14 - znaku : 0, ' ');
  char b[64];
  // Each number takes a space and 8 places, which puts its right edge under the heading's column:
  // 2 + 14 + 9 = 25 for Audio.
  std::snprintf(b, sizeof b, " %8d %8d %8d %8d\n", pocty[0], pocty[1], pocty[2], pocty[3]);
  return s + b;
}

}  // namespace

// The report is gathered in one string and written at the end, so a database that fails to open
// leaves nothing on stdout.
int Info(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo"}, {});
  a.expectPositional(1);
  const QString cesta = Cesta(a.positional()[0]);
  if (!env.OtevriDatabazi(cesta, Heslo(a.value("heslo")))) return kOdmitnuto;
  const TNMediaList& db = env.db();

  std::string out;
  out += "Soubor: " + a.positional()[0] + "\n";
  out += "Velikost souboru: " + std::to_string(QFileInfo(cesta).size()) + " B\n";
  out += "Verze souboru: " + std::to_string(db.VerzeSouboru) + "\n";
  out += "Název databáze: " + utf8(db.NazevDatabaze) + "\n";
  out += "Jméno vlastníka: " + utf8(db.JmenoVlastnika) + "\n";
  out += "Aplikace: " + utf8(db.Aplikace) + "\n";
  out += "Vytvořeno: " + datumCas(db.Vytvoreno) + "\n";
  out += "Uloženo: " + datumCas(db.Ulozeno) + "\n";
  out += std::string("Chráněno heslem: ") + (db.ChranitHeslem ? "ano" : "ne") + "\n";
  out += "Počet záznamů: " + std::to_string(db.Pocet()) + "\n\n";

  // Audio, video, books and all records of each of the three tabs a record can be in.
  out += "  Záložka           Audio    Video    Kniha   Celkem\n";
  const char* const zalozky[] = {"Databáze", "Seznam přání", "Smazané"};
  for (int t = 0; t < 3; ++t) {
    std::array<int, 4> pocty{};
    for (int i = 0; i < db.Pocet(); ++i) {
      if (!seznam::PatriDoZalozky(db, i, t)) continue;
      const int typ = db[i].Typ;
      // A record of another kind counts only in the last column, so Celkem can exceed the sum of
      // the three before it.
      if (typ >= 1 && typ <= 3) ++pocty[static_cast<size_t>(typ - 1)];
      ++pocty[3];
    }
    out += radekTabulky(zalozky[t], pocty);
  }

  // Counted from the flag on the records, separately from the loans list below; the two figures
  // need not agree.
  int pujcenoZaznamu = 0;
  for (int i = 0; i < db.Pocet(); ++i)
    pujcenoZaznamu += db[i].Pujceno ? 1 : 0;
  const TNMediaPujcky& pujcky = env.pujcky;
  int vraceno = 0;
  for (int i = 0; i < pujcky.Pocet(); ++i)
    vraceno += pujcky[i].Vraceno ? 1 : 0;
  out += "\nVýpůjčky: " + std::to_string(pujcky.Pocet()) + " (nevráceno " +
         std::to_string(pujcky.Pocet() - vraceno) + ", vráceno " + std::to_string(vraceno) + ")\n";
  out += "Půjčené záznamy: " + std::to_string(pujcenoZaznamu) + "\n";
  // Writing by length keeps any zero bytes in the texts. main checks stdout for errors afterwards.
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kUspech;
}

}  // namespace cli
