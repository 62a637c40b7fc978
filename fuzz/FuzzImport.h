// The checks every import target makes on what a reader accepted: records are whole (a
// type with its part, a year in range), loans name one of them, and they are added to a
// database bound to a file, with their covers through the cover store and their loans,
// and the database saves and opens again with the same records.
#pragma once

#include <QDir>

#include "FuzzProstredi.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/PripravenyImport.h"
#include "loans/TNMediaPujcky.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

inline void ZkontrolujZaznamy(const vymena::PripravenyImport& imp) {
  for (const vymena::PripravenyZaznam& z : imp.Zaznamy()) {
    const int t = z.zaznam.Typ;
    VTLN_FUZZ_PLATI(t >= 1 && t <= 3);
    VTLN_FUZZ_PLATI((t == 1) == (z.zaznam.AudioInfo != nullptr));
    VTLN_FUZZ_PLATI((t == 2) == (z.zaznam.VideoInfo != nullptr));
    VTLN_FUZZ_PLATI((t == 3) == (z.zaznam.KnihaInfo != nullptr));
    VTLN_FUZZ_PLATI(z.zaznam.DatumVydani.Rok <= 9999);
  }
  for (const vymena::PripravenaPujcka& p : imp.pujcky)
    VTLN_FUZZ_PLATI(p.zaznam < imp.Pocet() && !p.jmeno.empty());
}

inline void PridejAUloz(FuzzProstredi& p, vymena::PripravenyImport& imp) {
  const int pocet = static_cast<int>(imp.Pocet());
  TNMediaPujcky pujcky;
  TNMediaList db(p.kontext, pujcky);
  const QString soubor = p.cesta("sbirka.dtb");
  db.CestaSouboru = tn(soubor);
  VTLN_FUZZ_PLATI(vymena::PridejDoDatabaze(db, imp) == pocet && db.Pocet() == pocet);
  for (int i = 0; i < pocet; ++i) {
    const vymena::PripravenyZaznam z = imp.Zaznam(static_cast<size_t>(i));
    VTLN_FUZZ_PLATI(db[i].Nazev == z.zaznam.Nazev && db[i].Typ == z.zaznam.Typ);
    VTLN_FUZZ_PLATI(db[i].Kategorie.size() <= z.kategorie.size());
    VTLN_FUZZ_PLATI(db[i].Obaly.Pocet() <= (z.obrazek.empty() ? 0 : 1));
  }
  VTLN_FUZZ_PLATI(db.Pujcky().Pocet() <= static_cast<int>(imp.pujcky.size()));
  VTLN_FUZZ_PLATI(db.UlozDatabazi(soubor, true, true));
  TNMediaPujcky pujcky2;
  TNMediaList db2(p.kontext, pujcky2);
  VTLN_FUZZ_PLATI(db2.OtevriDatabazi(soubor, true) && db2.Pocet() == pocet);
  for (int i = 0; i < pocet; ++i)
    VTLN_FUZZ_PLATI(db2[i].ID == db[i].ID && db2[i].Obaly.Pocet() == db[i].Obaly.Pocet());
  // Every input starts with an empty covers folder.
  QDir(obaly::SlozkaObalu(db, false)).removeRecursively();
}

// The body of a catalogue reader's target: the bytes written as `nazev`, read back and
// prepared by `priprav` (bytes, import, message, the file's path) as the import does; what
// it accepts passes the checks above, what it refuses leaves no record and says why.
template <class Priprav>
int ZkusKatalog(FuzzProstredi& p, const uint8_t* data, size_t size, const char* nazev,
                Priprav priprav) {
  std::string bajty;
  const QString soubor = p.zapis(nazev, data, size);
  VTLN_FUZZ_PLATI(fileio::readWholeFile(soubor, bajty));
  vymena::PripravenyImport imp;
  std::string chyba;
  if (!priprav(std::string_view(bajty), imp, chyba, soubor)) {
    VTLN_FUZZ_PLATI(imp.Pocet() == 0 && !chyba.empty());
    return 0;
  }
  ZkontrolujZaznamy(imp);
  if (imp.Pocet() != 0) PridejAUloz(p, imp);
  return 0;
}
