// The restore from a complete export: any bytes as the document. What it accepts must
// export again to a document that restores to the same database (the same export
// once more), and be saved and opened again with the same records; what it refuses
// gets a message and leaves a database of its own.
#include <memory>

#include "FuzzProstredi.h"
#include "core/Binary.h"
#include "exchange/JsonDatabaze.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

std::string ulozene(const TNMediaList& db) {
  ByteWriter w;
  for (int i = 0; i < db.Pocet(); ++i)
    db[i].Uloz(w, TNMediaList::kVerze);
  return w.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  const std::string_view bajty(reinterpret_cast<const char*>(data), size);
  TNMediaPujcky pujcky, pujcky2;
  auto db = std::make_unique<TNMediaList>(p.kontext, pujcky);
  std::string chyba;
  if (!vymena::ObnovZJson(bajty, *db, chyba)) {
    VTLN_FUZZ_PLATI(!chyba.empty());
    return 0;
  }
  std::string prvni, druhy;
  VTLN_FUZZ_PLATI(vymena::UplnyExportJson(*db, prvni));
  auto znovu = std::make_unique<TNMediaList>(p.kontext, pujcky2);
  VTLN_FUZZ_PLATI(vymena::ObnovZJson(prvni, *znovu, chyba));
  VTLN_FUZZ_PLATI(vymena::UplnyExportJson(*znovu, druhy));
  VTLN_FUZZ_PLATI(prvni == druhy);
  VTLN_FUZZ_PLATI(ulozene(*db) == ulozene(*znovu));
  // The file the restore writes reads back with the same records.
  const QString soubor = p.cesta("obnovena.dtb");
  db->PonechatUlozeno = true;
  VTLN_FUZZ_PLATI(db->UlozDatabazi(soubor, true, false));
  VTLN_FUZZ_PLATI(znovu->OtevriDatabazi(soubor, false));
  VTLN_FUZZ_PLATI(ulozene(*db) == ulozene(*znovu));
  return 0;
}
