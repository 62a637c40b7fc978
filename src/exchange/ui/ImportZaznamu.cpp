/*
 * Leads the user from choosing a file to records added to the open database. The file is read
 * whole and its content decides the path: a complete export goes to obnov, which writes a separate
 * database, while other formats fill a PripravenyImport. CSV needs a further step in pripravCsv,
 * where the user maps the columns. The open database is handed over for adding only at the end,
 * together with the summary window that asks for consent.
 */
#include "exchange/ui/ImportZaznamu.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/VyberSouboru.h"
#include "exchange/ImportSouboru.h"
#include "exchange/JsonDatabaze.h"
#include "exchange/ui/OknoSouhrnuImportu.h"
#include "exchange/ui/StrankaMapovaniCsv.h"
#include "media/TNMediaList.h"

namespace {

// Shows the mapping page until it gives a usable import or the user cancels. The page lives
// outside the loop, so the same object, with the user's choices, comes back after an error
// message. Takes over the file's bytes.
bool pripravCsv(QWidget* rodic, Kontext& k, std::string data, vymena::PripravenyImport& imp) {
  StrankaMapovaniCsv stranka(rodic, std::move(data));
  for (;;) {
    if (stranka.exec() != QDialog::Accepted) return false;
    std::string chyba;
    if (stranka.radky().empty()) {
      k.dialogy.Chyba(cz("Soubor CSV je prázdný nebo jej nelze přečíst."));
      continue;
    }
    if (vymena::PripravCsv(stranka.radky(), stranka.mapovani(), imp, chyba)) return true;
    k.dialogy.Chyba(cz(chyba));
  }
}

// A file name beside the restored database for its address book, never one in use.
QString souborKontaktu(const QString& dtb) {
  // For "filmy.dtb" the first candidate is "filmy_kontakty.dat", then "filmy_kontakty2.dat",
  // "filmy_kontakty3.dat" and so on until a name is free.
  const QFileInfo f(dtb);
  QString nazev = f.absoluteDir().filePath(f.completeBaseName() + QStringLiteral("_kontakty.dat"));
  for (int i = 2; QFileInfo::exists(nazev); ++i) {
    nazev = f.absoluteDir().filePath(f.completeBaseName() + QStringLiteral("_kontakty") +
                                     QString::number(i) + QStringLiteral(".dat"));
  }
  return nazev;
}

// The complete export into a database file of the user's choice, never the open one.
bool obnov(QWidget* rodic, Kontext& k, TNMediaList& db, std::string_view data, const QString& json,
           QString* obnovena) {
  const auto cil =
      VyberSouborUlozeni(k, cz("Obnovit databázi z úplného exportu"), cz("Databáze|*.dtb"), true,
                         QFileInfo(json).completeBaseName() + QStringLiteral(".dtb"), "dtb");
  if (!cil) return false;
  // Both paths are made absolute first, so a relative and a full spelling of one file compare
  // equal. A database without a path has no file to protect.
  if (!db.CestaSouboru.empty() &&
      QFileInfo(*cil).absoluteFilePath() == QFileInfo(qs(db.CestaSouboru)).absoluteFilePath()) {
    k.dialogy.Chyba(cz("Do otevřené databáze obnovovat nelze; zvolte jiný soubor."));
    return false;
  }
  std::string chyba;
  std::vector<std::string> upozorneni;
  int pocet = 0;
  {
    // The inner block destroys the progress window before a message is shown.
    QProgressDialog prubeh(QString::fromUtf8("Obnova databáze..."), QString::fromUtf8("Zrušit"), 0,
                           1, rodic);
    prubeh.setWindowModality(Qt::WindowModal);
    prubeh.setMinimumDuration(500);
    prubeh.setWindowTitle(QStringLiteral("Import"));
    pocet = vymena::ObnovDoSouboru(
        data, json, *cil, k, chyba, upozorneni,
        [&prubeh](int hotovo, int celkem) {
          // The total becomes known only through the callback, so the maximum of 1 given above is
          // just a placeholder.
          prubeh.setMaximum(celkem);
          prubeh.setValue(hotovo);
          return !prubeh.wasCanceled();
        },
        souborKontaktu(*cil));
  }
  if (pocet < 0) {
    // A negative count covers both failure and cancelling; only the text in `chyba` tells them
    // apart, and a cancel needs no message.
    if (chyba != vymena::kImportZrusen) k.dialogy.Chyba(cz(chyba));
    return false;
  }
  std::string zprava = "Databáze obnovena do souboru " + cil->toStdString() + ": " +
                       vymena::PocetZaznamu(pocet) + ".";
  for (const std::string& u : upozorneni)
    zprava += "\n" + u;
  k.dialogy.Zprava(cz(zprava), cz("Import"), Ikona::Informace);
  if (obnovena) *obnovena = *cil;
  // False even after a success, because the open database gained no records; the caller learns of
  // the new file through `obnovena`.
  return false;
}

}  // namespace

bool ImportZaznamu(QWidget* rodic, Kontext& k, TNMediaList& db, TNKontakty* kontakty,
                   QString* obnovena) {
  const auto soubor = VyberSouborOtevreni(
      k, cz("Import"),
      cz("Sbírky katalogů, CSV a úplné exporty|*.tc;*.xml;*.gcs;*.csv;*.json|Všechny soubory|*"),
      true, {});
  if (!soubor) return false;
  std::string data;
  if (!fileio::readWholeFile(*soubor, data)) {
    k.dialogy.Chyba(cz("Soubor ") + tn(*soubor) + cz(" nelze přečíst."));
    return false;
  }
  // Must come before PripravSoubor: a complete export is restored to its own file and never goes
  // through the summary.
  if (vymena::RozpoznejFormat(data) == vymena::Format::UplnyExport)
    return obnov(rodic, k, db, data, *soubor, obnovena);
  vymena::PripravenyImport imp;
  std::string chyba;
  vymena::Priprava priprava;
  {
    // Large files show how far the read is and can be cancelled; nothing is added then.
    QProgressDialog prubeh(QString::fromUtf8("Načítání souboru..."), QString::fromUtf8("Zrušit"), 0,
                           1000, rodic);
    prubeh.setWindowModality(Qt::WindowModal);
    prubeh.setMinimumDuration(500);
    prubeh.setWindowTitle(QStringLiteral("Import"));
    PresypaciHodiny hodiny(k.dialogy);
    // Progress arrives on the window's scale of 0 to 1000, so the total is ignored. Returning
    // false asks the reader to stop.
    priprava = vymena::PripravSoubor(data, *soubor, imp, chyba, [&prubeh](int hotovo, int) {
      prubeh.setValue(hotovo);
      return !prubeh.wasCanceled();
    });
  }
  if (priprava == vymena::Priprava::Zruseno) return false;
  if (priprava == vymena::Priprava::Chyba) {
    k.dialogy.Chyba(cz(chyba));
    return false;
  }
  // The bytes may be moved away here, as nothing below uses `data`.
  if (priprava == vymena::Priprava::Csv && !pripravCsv(rodic, k, std::move(data), imp))
    return false;
  if (imp.Pocet() == 0) {
    k.dialogy.Zprava(cz("Soubor neobsahuje žádné záznamy, které lze převzít."), cz("Import"),
                     Ikona::Informace);
    return false;
  }
  // Passed as a callback, so that PotvrdAPridej can build the summary and ask without knowing the
  // window class.
  const auto souhrn = [rodic](const vymena::SouhrnImportu& s) {
    OknoSouhrnuImportu okno(rodic, s);
    return okno.exec() == QDialog::Accepted;
  };
  return vymena::PotvrdAPridej(db, k.dialogy, imp, kontakty, souhrn) > 0;
}
