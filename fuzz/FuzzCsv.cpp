// The CSV import: any bytes as the chosen file, read with each separator the import
// window offers. Accepted rows, written again as the export writes fields, read back the
// same; they are prepared as records by the header's names, with the type from the
// column and for each type of the whole file. The first accepted records are added to a
// database, exported and imported again with the same fields.
#include "FuzzProstredi.h"
#include "core/FileIO.h"
#include "exchange/ExportZaznamu.h"
#include "exchange/ImportCsv.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::vector<std::vector<std::string>> pole(const std::vector<vymena::RadekCsv>& radky) {
  std::vector<std::vector<std::string>> out;
  for (const vymena::RadekCsv& r : radky)
    out.push_back(r.pole);
  return out;
}

void zkontrolujRadky(const std::vector<vymena::RadekCsv>& radky) {
  int predchozi = 0;
  for (const vymena::RadekCsv& r : radky) {
    VTLN_FUZZ_PLATI(r.radek > predchozi && !r.pole.empty());
    VTLN_FUZZ_PLATI(!(r.pole.size() == 1 && r.pole[0].empty()));
    predchozi = r.radek;
  }
}

void prepisASrovnej(const std::vector<vymena::RadekCsv>& radky, char oddelovac) {
  std::string text(kBom);
  for (const vymena::RadekCsv& r : radky) {
    for (size_t s = 0; s < r.pole.size(); ++s) {
      if (s > 0) text += oddelovac;
      vymena::PridejPoleCsv(text, r.pole[s], oddelovac);
    }
    text += "\r\n";
  }
  std::vector<vymena::RadekCsv> znovu;
  std::string chyba;
  VTLN_FUZZ_PLATI(vymena::CtiCsv(text, oddelovac, znovu, chyba));
  VTLN_FUZZ_PLATI(pole(znovu) == pole(radky));
}

void zkontrolujZaznamy(const vymena::PripravenyImport& imp, size_t radku, int typ) {
  VTLN_FUZZ_PLATI(imp.Pocet() == radku - 1);
  for (const vymena::PripravenyZaznam& z : imp.Zaznamy()) {
    const int t = z.zaznam.Typ;
    VTLN_FUZZ_PLATI(t >= 1 && t <= 3 && (typ == 0 || t == typ));
    VTLN_FUZZ_PLATI((t == 1) == (z.zaznam.AudioInfo != nullptr));
    VTLN_FUZZ_PLATI((t == 2) == (z.zaznam.VideoInfo != nullptr));
    VTLN_FUZZ_PLATI((t == 3) == (z.zaznam.KnihaInfo != nullptr));
  }
}

bool priprav(const std::string& text, char oddelovac, vymena::PripravenyImport& imp) {
  std::vector<vymena::RadekCsv> radky;
  std::string chyba;
  return vymena::CtiCsv(text, oddelovac, radky, chyba) && !radky.empty() &&
         vymena::PripravCsv(radky, vymena::VychoziMapovani(radky[0].pole), imp, chyba);
}

// What was imported exports and imports again with the same value in every field.
void pridejAZnovu(FuzzProstredi& p, vymena::PripravenyImport& imp, char oddelovac) {
  const int pocet = static_cast<int>(imp.Pocet());
  TNMediaPujcky pujcky;
  TNMediaList db(p.kontext, pujcky);
  VTLN_FUZZ_PLATI(vymena::PridejDoDatabaze(db, imp) == pocet && db.Pocet() == pocet);
  std::string csv;
  VTLN_FUZZ_PLATI(vymena::ExportCsv(db, vymena::VsechnyZaznamy(db), {oddelovac, true}, csv));
  vymena::PripravenyImport imp2;
  VTLN_FUZZ_PLATI(priprav(csv, oddelovac, imp2));
  TNMediaList db2(p.kontext, pujcky);
  VTLN_FUZZ_PLATI(vymena::PridejDoDatabaze(db2, imp2) == pocet);
  for (int i = 0; i < pocet; ++i) {
    for (const vymena::PoleZaznamu& pole : vymena::VsechnaPole()) {
      if (pole.importovat)
        VTLN_FUZZ_PLATI(vymena::Text(db2, db2[i], pole) == vymena::Text(db, db[i], pole));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  std::string text;
  VTLN_FUZZ_PLATI(fileio::readWholeFile(p.zapis("vstup.csv", data, size), text));
  const char uhodnuty = vymena::UhodniOddelovac(text);
  VTLN_FUZZ_PLATI(uhodnuty == ',' || uhodnuty == ';' || uhodnuty == '\t');
  std::string oddelovace{uhodnuty};
  for (const char o : {',', ';', '\t'}) {
    if (o != uhodnuty) oddelovace += o;
  }
  bool pridano = false;
  for (const char oddelovac : oddelovace) {
    std::vector<vymena::RadekCsv> radky;
    std::string chyba;
    if (!vymena::CtiCsv(text, oddelovac, radky, chyba)) {
      VTLN_FUZZ_PLATI(!chyba.empty());
      continue;
    }
    zkontrolujRadky(radky);
    prepisASrovnej(radky, oddelovac);
    if (radky.empty()) continue;
    vymena::MapovaniCsv m = vymena::VychoziMapovani(radky[0].pole);
    VTLN_FUZZ_PLATI(m.sloupce.size() == radky[0].pole.size());
    for (int typ = 0; typ <= 3; ++typ) {
      m.typ = typ;
      vymena::PripravenyImport imp;
      if (!vymena::PripravCsv(radky, m, imp, chyba)) {
        VTLN_FUZZ_PLATI(imp.Pocet() == 0 && !chyba.empty());
        continue;
      }
      zkontrolujZaznamy(imp, radky.size(), typ);
      if (!pridano) pridejAZnovu(p, imp, oddelovac);
      pridano = true;
    }
  }
  return 0;
}
