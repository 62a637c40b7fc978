/*
 * Finds the covers folder of a database, brings pictures into it and turns them into thumbnails
 * and display pictures. A new picture is copied under a free name first, and its thumbnail is then
 * made from that copy, so the record's file name must be set before VytvorNahled runs. Display
 * pictures come from the stored thumbnail alone and need no file. The copying functions take the
 * names from the records, so other files in the folder stay behind.
 */
#include "SkladObalu.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "media/TNMediaList.h"

namespace obaly {
namespace {

QString nazevSlozky(TNMediaList& db) {
  // The extension stays in the name: "filmy.db" gives "obaly_filmy.db". A database without a path
  // gives just "obaly_".
  return QStringLiteral("obaly_") + QFileInfo(qs(db.CestaSouboru)).fileName();
}

QString vytvor(const QString& folder, bool vytvorit) {
  if (vytvorit) QDir().mkpath(folder);
  return folder;
}

}  // namespace

void ChybaFormatuObrazku(Dialogy& d) {
  d.Zprava(cz("Chyba při načítání obrázku!\nObrázek není v podporovaném formátu JPG."), cz("CHYBA"),
           Ikona::Zadna);
}

// The colon is refused because on Windows it can introduce a drive, as in "C:x.jpg".
bool PlatnyNazev(const QString& nazev) {
  return !nazev.isEmpty() && nazev != QLatin1String(".") && nazev != QLatin1String("..") &&
         !nazev.contains(QLatin1Char('/')) && !nazev.contains(QLatin1Char('\\')) &&
         !nazev.contains(QLatin1Char(':'));
}

QString SlozkaObalu(TNMediaList& db, bool vytvorit) {
  Kontext& k = db.kontext();
  // In flash-disk mode the covers travel with the data folder; so does a database
  // not yet bound to a file.
  if (k.slozky.Rezim() == FlashDisk || db.CestaSouboru.empty()) {
    return vytvor(k.slozky.JdiDoDatoveSlozky() + QLatin1Char('/') + nazevSlozky(db), vytvorit);
  }
  return vytvor(QFileInfo(qs(db.CestaSouboru)).absolutePath() + QLatin1Char('/') + nazevSlozky(db),
                vytvorit);
}

QString SlozkaObaluVedle(TNMediaList& db, const QString& soubor, bool vytvorit) {
  // Only the directory comes from `soubor`: for the database filmy.db and the target /b/kopie.db
  // the result is /b/obaly_filmy.db.
  return vytvor(QFileInfo(soubor).absolutePath() + QLatin1Char('/') + nazevSlozky(db), vytvorit);
}

bool VlozObrazek(TNMediaList& db, TNMediaObal& obal, const QString& zdroj) {
  qint64 dalsi = 0;
  return VlozObrazek(db, obal, zdroj, dalsi);
}

QString NovyNazev(const QString& slozka, qint64& dalsi) {
  // Two pictures added within one second would share a name: take the next free one.
  qint64 n = std::max(QDateTime::currentSecsSinceEpoch(), dalsi);
  while (QFile::exists(slozka + QStringLiteral("/img%1.jpg").arg(n)))
    ++n;
  dalsi = n + 1;
  return QStringLiteral("img%1.jpg").arg(n);
}

bool VlozObrazek(TNMediaList& db, TNMediaObal& obal, const QString& zdroj, qint64& dalsi) {
  if (QFile::exists(zdroj)) {
    const QString slozka = SlozkaObalu(db);
    const QString nazev = NovyNazev(slozka, dalsi);
    if (TNCommon::KopirujSoubor(zdroj, slozka + QLatin1Char('/') + nazev)) {
      obal.Soubor = tn(nazev);
      if (VytvorNahled(db, obal, kNahled)) return true;
    }
  }
  // Any failure ends here with both fields emptied, so the cover names no picture it could not
  // use. A missing source gets here without a message.
  obal.Soubor = TNString();
  obal.Nahled = TNString();
  return false;
}

bool VytvorNahled(TNMediaList& db, TNMediaObal& obal, int velikost) {
  Dialogy& d = db.kontext().dialogy;
  const QString soubor = SlozkaObalu(db, false) + QLatin1Char('/') + qs(obal.Soubor);
  std::string data;
  if (!PlatnyNazev(qs(obal.Soubor)) || !QFileInfo(soubor).isFile() ||
      !fileio::readWholeFile(soubor, data)) {
    d.Chyba(cz("Chyba při načítání obalu!\nSoubor ") + obal.Soubor + cz(" neexistuje!"));
    return false;
  }
  const auto rozmer = jpeg::RozmerObrazku(data);
  // The header alone gives the target size, which then limits how far the decoder may shrink: for
  // 1000 x 1500 and 135 the target is 90 x 135, the decoder stays at or above that, and Zmensi
  // does the rest.
  const jpeg::Rozmer cil =
      rozmer ? jpeg::CilovyRozmer(rozmer->sirka, rozmer->vyska, velikost) : jpeg::Rozmer{};
  const auto obrazek = rozmer ? jpeg::Dekoduj(data, cil) : std::nullopt;
  if (!obrazek) {
    ChybaFormatuObrazku(d);
    return false;
  }
  const std::string nahled = jpeg::Koduj(jpeg::Zmensi(*obrazek, cil), 80);
  if (nahled.empty()) {
    d.Chyba(
        cz("Nedostatek paměti pro zpracování příkazu (1)!\nUkončete některé programy a opakujte "
           "akci."));
    return false;
  }
  // Set only after every step has succeeded; on an earlier return the previous thumbnail is still
  // there.
  obal.Nahled = TNString(nahled);
  return true;
}

std::optional<jpeg::Obrazek> ObrazekNahledu(std::string_view nahled, int velikost) {
  if (nahled.empty()) return std::nullopt;
  const auto rozmer = jpeg::RozmerObrazku(nahled);
  if (!rozmer) return std::nullopt;
  const jpeg::Rozmer cil = jpeg::CilovyRozmer(rozmer->sirka, rozmer->vyska, velikost);
  const auto obrazek = jpeg::Dekoduj(nahled, cil, kMaxPixeluNahledu);
  if (!obrazek) return std::nullopt;
  // The target is worked out again from the decoded size, which may be smaller than the one in the
  // header.
  return jpeg::Zmensi(*obrazek, jpeg::CilovyRozmer(obrazek->sirka, obrazek->vyska, velikost));
}

std::optional<jpeg::Obrazek> NahledObalu(Dialogy& dialogy, const TNMediaObal& obal, int velikost) {
  // A cover without a thumbnail is an ordinary case and gives no message; only one that fails to
  // decode is reported.
  if (obal.Nahled.empty()) return std::nullopt;
  auto obrazek = ObrazekNahledu(obal.Nahled.view(), velikost);
  if (!obrazek) ChybaFormatuObrazku(dialogy);
  return obrazek;
}

void KopirujObrazky(TNMediaList& db, const QString& z, const QString& do_, bool prepsat) {
  // With one and the same folder there is nothing to do, and with `prepsat` each picture would be
  // copied onto itself.
  if (QDir(z).absolutePath() == QDir(do_).absolutePath()) return;
  for (const TNString& nazev : db.ObrazkyZaznamu()) {
    if (!PlatnyNazev(qs(nazev))) continue;
    const QString zdroj = z + QLatin1Char('/') + qs(nazev);
    const QString cil = do_ + QLatin1Char('/') + qs(nazev);
    if (QFile::exists(zdroj) && (prepsat || !QFile::exists(cil))) {
      QDir().mkpath(do_);
      TNCommon::KopirujSoubor(zdroj, cil);
    }
  }
}

void KopirujObalyDo(TNMediaList& db, const QString& soubor) {
  // Neither folder is created here; KopirujObrazky makes the target when the first picture needs
  // it, so a database without covers leaves no empty folder.
  KopirujObrazky(db, SlozkaObalu(db, false), SlozkaObaluVedle(db, soubor, false), false);
}

void KopirujObalyZ(TNMediaList& db, const QString& soubor) {
  // The reverse direction, and here the incoming pictures replace those of the same name.
  KopirujObrazky(db, SlozkaObaluVedle(db, soubor, false), SlozkaObalu(db, false), true);
}

}  // namespace obaly
