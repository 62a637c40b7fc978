// The restore from a complete export: any bytes as the document. What it accepts must
// export again (with its address book, when it had one) to a document that restores to
// the same database (the same export once more), and be saved and opened again with the
// same records; what it refuses gets a message and leaves a database of its own.
#include <memory>

#include "FuzzProstredi.h"
#include "contacts/TNKontakty.h"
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
  auto kontakty = std::make_unique<TNKontakty>(p.kontext);
  auto kontakty2 = std::make_unique<TNKontakty>(p.kontext);
  std::string chyba;
  bool maKontakty = false;
  if (!vymena::ObnovZJson(bajty, *db, chyba, {}, kontakty.get(), &maKontakty)) {
    VTLN_FUZZ_PLATI(!chyba.empty());
    return 0;
  }
  std::string prvni, druhy;
  VTLN_FUZZ_PLATI(vymena::UplnyExportJson(*db, prvni, {}, maKontakty ? kontakty.get() : nullptr));
  auto znovu = std::make_unique<TNMediaList>(p.kontext, pujcky2);
  VTLN_FUZZ_PLATI(vymena::ObnovZJson(prvni, *znovu, chyba, {}, kontakty2.get()));
  VTLN_FUZZ_PLATI(
      vymena::UplnyExportJson(*znovu, druhy, {}, maKontakty ? kontakty2.get() : nullptr));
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
