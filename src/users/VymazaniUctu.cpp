/*
 * Turns an account into a plan of its deletion, words that plan as a question and carries it out.
 * Zjisti fills the fields from the disk and the location records; Otazka only reads them. Proved
 * relies on slozka, slozkaOdkaz, zaznam and login_ alone, so the other fields affect the text and
 * not what is removed. A plan left at its defaults removes nothing, which is what a bad position
 * or an unusable login yields.
 */
#include "VymazaniUctu.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "OvereniUdaju.h"
#include "TNUzivatele.h"
#include "core/Cp1250.h"
#include "core/Identita.h"
#include "core/PocetTvaru.h"
#include "core/UmisteniSouboru.h"

namespace {

namespace fs = std::filesystem;

// Keeps the question short: of 13 entries, 10 are listed and the rest appear as the number 3.
constexpr int kVypsanychPolozek = 10;

// A login names a folder only when it cannot lead anywhere else: one plain name.
bool bezpecnyLogin(const TNString& login) {
  // TNUzivatele::Nacti takes logins from the file as they are, so their form is tested here before
  // a path is built from one.
  return !login.empty() && login.Delka() <= overeni::kMaxDelkaLoginu &&
         overeni::JenZnaky(login, overeni::kZnakyLoginu);
}

QString slozkaUctu(const QString& slozkaUzivatelu, const TNString& login) {
  // Login "jan" gives the users folder, a slash, the prefix and "_jan".
  return slozkaUzivatelu + QLatin1Char('/') + identita::Prefix() + QLatin1Char('_') + qs(login);
}

// Where a stored file name really is for an account: in flash-disk mode only the name
// counts, in the account's folder.
QString skutecnaCesta(const QString& ulozena, const QString& slozka, bool flashDisk) {
  if (!flashDisk || ulozena.isEmpty()) return ulozena;
  QString cesta = ulozena;
  // Stored paths may use either separator. "D:\Filmy\moje.dtb" becomes "moje.dtb" in the account's
  // folder; without a separator lastIndexOf gives -1, so mid(0) keeps the whole name.
  cesta.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return slozka + QLatin1Char('/') + cesta.mid(cesta.lastIndexOf(QLatin1Char('/')) + 1);
}

// An existing file inside the folder once every link is resolved.
bool uvnitr(const QString& soubor, const QString& kanonickaSlozka) {
  // An empty folder would leave "/" as the prefix below, which every absolute Unix path starts
  // with.
  if (soubor.isEmpty() || kanonickaSlozka.isEmpty()) return false;
  const QString c = QFileInfo(soubor).canonicalFilePath();
  // The added slash keeps a neighbour out: a file in "x_jana" must not count as inside "x_jan". A
  // file that does not exist has an empty canonical path and counts as outside.
  return !c.isEmpty() && c.startsWith(kanonickaSlozka + QLatin1Char('/'));
}

int souboryVe(const QString& slozka) {
  int n = 0;
  QDirIterator it(slozka, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);  // links are not followed
  while (it.hasNext()) {
    const QFileInfo f = it.nextFileInfo();
    // isDir is also true for a link to a folder, so the link test is needed to count it as one
    // item. Real folders add nothing themselves.
    if (!f.isDir() || f.isSymLink()) ++n;
  }
  return n;
}

// Known entries first, in the order the question names them.
int poradi(const VymazaniUctu::Polozka& p) {
  // The result is both the sort key and the index into kDruhy in radekPolozky, so a new rank needs
  // a text at the same place there. Rank 4 is everything unrecognised and has an empty text.
  if (!p.slozka && p.nazev == identita::SouborDat("setup.dat")) return 0;
  if (!p.slozka && p.nazev == identita::SouborDat("kontakty.dat")) return 1;
  if (!p.slozka && p.nazev.endsWith(QStringLiteral(".dtb"))) return 2;
  if (p.slozka && p.nazev.startsWith(QStringLiteral("obaly_"))) return 3;
  if (p.slozka && p.nazev == QStringLiteral("Temp")) return 5;
  return 4;
}

QString pocetSouboru(int n) {
  return QString::fromStdString(PocetTvaru(n, "soubor", "soubory", "souborů"));
}

QString radekPolozky(const VymazaniUctu::Polozka& p) {
  static const char* const kDruhy[] = {
      "nastavení: ", "kontakty: ", "databáze: ", "obaly databáze: ", "", "dočasné soubory: "};
  // A link gets no kind even if its name looks like a database, because only the link goes.
  QString t = QStringLiteral("- ") + QString::fromUtf8(p.odkaz ? "" : kDruhy[poradi(p)]) + p.nazev;
  if (p.odkaz) return t + QString::fromUtf8(" (jen odkaz, ne to, na co ukazuje)");
  if (p.slozka) t += QStringLiteral(" (") + pocetSouboru(p.souboru) + QLatin1Char(')');
  return t;
}

std::vector<VymazaniUctu::Polozka> polozkySlozky(const QString& slozka) {
  std::vector<VymazaniUctu::Polozka> out;
  const QFileInfoList seznam = QDir(slozka).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& f : seznam) {
    // A link to a folder is entered as a link, not a folder, so its contents are neither counted
    // nor listed.
    VymazaniUctu::Polozka p{f.fileName(), f.isDir() && !f.isSymLink(), f.isSymLink(), 1};
    if (p.slozka) p.souboru = souboryVe(f.filePath());
    out.push_back(p);
  }
  // The sort has to be stable: entries of equal rank keep the name order entryInfoList gave them.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return poradi(a) < poradi(b); });
  return out;
}

QString nativni(const QString& cesta) {
  return QDir::toNativeSeparators(cesta);
}

}  // namespace

VymazaniUctu VymazaniUctu::Zjisti(const TNUzivatele& ucty, int pozice,
                                  const QString& slozkaUzivatelu, bool flashDisk) {
  VymazaniUctu v;
  if (pozice < 0 || pozice >= ucty.Pocet()) return v;
  v.login_ = ucty.Ucty[static_cast<size_t>(pozice)].Login;
  if (!bezpecnyLogin(v.login_)) return v;

  const QString slozka = slozkaUctu(slozkaUzivatelu, v.login_);
  const QFileInfo info(slozka);
  QString kanonicka;
  // Tested before isDir, which follows the link and would report a folder. kanonicka stays empty
  // here, so files behind the link count as outside and the search for other accounts' files below
  // is skipped.
  if (info.isSymLink()) {
    v.slozka = slozka;
    v.slozkaOdkaz = true;
  } else if (info.isDir()) {
    v.slozka = slozka;
    kanonicka = info.canonicalFilePath();
    v.polozky = polozkySlozky(slozka);
    // Two plain files and a cover folder with 5 files make 7.
    for (const Polozka& p : v.polozky)
      v.souboru += p.slozka ? p.souboru : 1;
  }

  const umisteni::ZaznamUctu zaznam = umisteni::NactiZaznam(v.login_);
  if (zaznam.existuje) v.zaznam = umisteni::MistoZaznamu(v.login_);
  const QString databaze = skutecnaCesta(zaznam.databaze, slozka, flashDisk);
  const QString kontakty = skutecnaCesta(zaznam.kontakty, slozka, flashDisk);
  // A recorded file that no longer exists is not mentioned at all.
  if (QFileInfo(databaze).isFile() && !uvnitr(databaze, kanonicka)) v.databazeVenku = databaze;
  if (QFileInfo(kontakty).isFile() && !uvnitr(kontakty, kanonicka)) v.kontaktyVenku = kontakty;

  // Files of this folder another account works with go as well: the question warns.
  for (int i = 0; i < ucty.Pocet() && !kanonicka.isEmpty(); ++i) {
    const TNString& login = ucty.Ucty[static_cast<size_t>(i)].Login;
    if (i == pozice || !bezpecnyLogin(login)) continue;
    const umisteni::ZaznamUctu jiny = umisteni::NactiZaznam(login);
    // The other account's record is resolved against its own folder, since in flash-disk mode a
    // stored name belongs there and not in the folder being deleted.
    const QString jehoSlozka = slozkaUctu(slozkaUzivatelu, login);
    for (const QString& ulozena : {jiny.databaze, jiny.kontakty}) {
      const QString cesta = skutecnaCesta(ulozena, jehoSlozka, flashDisk);
      if (uvnitr(cesta, kanonicka)) v.cizi.push_back({login, cesta});
    }
  }
  return v;
}

TNString VymazaniUctu::Otazka(const TNString& jmeno, bool prihlaseny) const {
  const auto u = [](const char* t) { return QString::fromUtf8(t); };
  QString hlava =
      u("Opravdu si přejete vymazat lokální uživatelský účet \"") + qs(jmeno) + u("\"?");
  if (prihlaseny)
    hlava +=
        u("\nK tomuto účtu jste právě přihlášeni: po vymazání se přihlaste jako jiný uživatel.");
  // co gathers what goes, one item per line; casti holds the paragraphs, later joined by blank
  // lines. With nothing to remove, co stays empty and adds no paragraph.
  QStringList co;
  if (slozkaOdkaz) {
    co << u("Vymaže se odkaz na složku účtu:") << nativni(slozka)
       << u("Složka, na kterou ukazuje, zůstane zachována.");
  } else if (!slozka.isEmpty()) {
    co << u("Vymaže se složka účtu se vším, co obsahuje (") + pocetSouboru(souboru) + u("):")
       << nativni(slozka);
    const int n = static_cast<int>(polozky.size());
    for (int i = 0; i < std::min(n, kVypsanychPolozek); ++i)
      co << radekPolozky(polozky[static_cast<size_t>(i)]);
    if (n > kVypsanychPolozek)
      co << u("- a další položky: ") + QString::number(n - kVypsanychPolozek);
  }
  if (!zaznam.isEmpty()) co << u("Vymaže se záznam o umístění souborů účtu:") << nativni(zaznam);
  QStringList casti{hlava};
  if (!co.isEmpty()) casti << co.join(QLatin1Char('\n'));
  if (!databazeVenku.isEmpty()) {
    casti << u("Databáze ") + nativni(databazeVenku) +
                 u(" a její obaly leží mimo složku účtu: nepatří mu a zůstanou zachovány.");
  }
  if (!kontaktyVenku.isEmpty()) {
    casti << u("Soubor kontaktů ") + nativni(kontaktyVenku) +
                 u(" leží mimo složku účtu: nepatří mu a zůstane zachován.");
  }
  for (const CiziSoubor& c : cizi) {
    casti << u("Pozor: účet \"") + qs(c.login) + u("\" používá soubor ") + nativni(c.cesta) +
                 u(" z této složky. Vymaže se i jemu.");
  }
  casti << u("Veškeré nastavení a data ve složce tohoto uživatelského účtu budou ztracena!");
  return tn(casti.join(QStringLiteral("\n\n")));
}

QString VymazaniUctu::Proved() const {
  if (!slozka.isEmpty()) {
    const fs::path p = QFileInfo(slozka).filesystemFilePath();
    // The error_code overloads report failure without throwing. The code is not read; the look at
    // the disk below decides.
    std::error_code chyba;
    if (slozkaOdkaz)
      fs::remove(p, chyba);
    else
      fs::remove_all(p, chyba);  // links inside are removed, never followed
    // symlink_status looks at the entry itself, so a link whose target is gone is still noticed if
    // it stayed.
    std::error_code stav;
    if (fs::exists(fs::symlink_status(p, stav))) return slozka;
  }
  // Reached only when the folder is gone. While it remains, the record is kept, and a repeated
  // attempt can still find the files bound outside.
  if (!zaznam.isEmpty() && !umisteni::VymazZaznam(login_)) return zaznam;
  return {};
}
