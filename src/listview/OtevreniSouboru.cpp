/*
 * Opens a database file given by its path: checks the file, offers to save the open database,
 * decides on binding and translates the outcome for the caller.
 */
#include "OtevreniSouboru.h"

#include <QDir>
#include <QFileInfo>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "listview/PrikazyDatabaze.h"
#include "media/TNMediaList.h"

namespace prikazy {
namespace {

bool vDatoveSlozce(Slozky& slozky, const QString& cesta) {
  const QString slozka = QFileInfo(cesta).absoluteDir().canonicalPath();
  // A folder that does not exist has an empty canonical path; without the first test two missing
  // folders would count as the same.
  return !slozka.isEmpty() && slozka == QDir(slozky.JdiDoDatoveSlozky()).canonicalPath();
}

}  // namespace

Otevreni OtevritSoubor(TNMediaList& db, const QString& cesta, bool zeptatSe) {
  Kontext& k = db.kontext();
  const QFileInfo info(cesta);
  // Comes before the question about saving, so an unusable path does not trigger it.
  if (!info.isFile() || !info.isReadable()) {
    k.dialogy.Zprava(cz("Soubor ") + tn(QDir::toNativeSeparators(cesta)) +
                         cz(" se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do složky.\n"
                            "Databázi můžete otevřít také přes menu Soubor."),
                     cz("Soubor nelze otevřít"), Ikona::Chyba);
    return Otevreni::Zustala;
  }
  if (zeptatSe && !UlozitZmeny(db)) return Otevreni::Zustala;
  const bool svazat = k.slozky.Rezim() != FlashDisk || vDatoveSlozce(k.slozky, cesta);
  PresypaciHodiny hodiny(k.dialogy);
  if (db.OtevriDatabazi(info.absoluteFilePath(), svazat)) return Otevreni::Otevreno;
  // False alone does not tell whether the old database is still there; OtevreniZruseno does.
  return db.OtevreniZruseno ? Otevreni::Zustala : Otevreni::Selhalo;
}

}  // namespace prikazy
