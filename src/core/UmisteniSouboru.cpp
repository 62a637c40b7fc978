/*
 * Keeps, per login, a QSettings record of where the database and contacts files are. Every
 * function opens the record itself under the name that Aplikace builds, so all of them meet at the
 * same place for the same login. Loading copies the record into TNSetup and then replaces paths
 * that do not open; saving takes the paths back out of TNSetup. The account functions read, locate
 * or remove a record without touching TNSetup.
 */
#include "UmisteniSouboru.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "Cp1250.h"
#include "Identita.h"
#include "Slozky.h"
#include "TNSetup.h"

namespace umisteni {
namespace {

// Tries a real open, so a file that exists but may not be read counts as missing too. The handle
// closes on return.
bool opens(const QString& path) {
  QFile f(path);
  return !path.isEmpty() && f.open(QIODevice::ReadOnly);
}

}  // namespace

// Login "jana" gives the application name followed by " [jana]"; an empty login gives the bare
// name, which keeps the record of no account apart from those of accounts.
QString Aplikace(const TNString& login) {
  QString app = identita::SlozkaAplikace();
  if (!login.empty()) app += QStringLiteral(" [") + qs(login) + QLatin1Char(']');
  return app;
}

void NactiUmisteniSouboru(Slozky& slozky, TNSetup& setup, const TNString& login) {
  QSettings reg(QSettings::NativeFormat, QSettings::UserScope, identita::Vyrobce(),
                Aplikace(login));
  if (!reg.childKeys().isEmpty()) {
    setup.NastavText("SouborMediaList", tn(reg.value("MediaListFile").toString()), typ::Str16);
    setup.NastavText("SouborKontakty", tn(reg.value("ContactsFile").toString()), typ::Str16);
    setup.NastavCislo("TypUkladani", reg.value("SavingType", 0).toInt(), typ::U8);
  } else {
    // Without a record the setup must not keep the paths of a login loaded before.
    setup.NastavText("SouborMediaList", {}, typ::Str16);
    setup.NastavText("SouborKontakty", {}, typ::Str16);
    setup.NastavCislo("TypUkladani", 0, typ::U8);
  }
  // The resolved path serves only this test; the setup keeps the path as stored. Both dialog
  // folders move to the data folder only when the database is replaced, not for the contacts
  // below.
  if (!opens(slozky.SkutecnaCesta(qs(setup.Text("SouborMediaList"))))) {
    const QString dir = slozky.JdiDoDatoveSlozky();
    setup.NastavText("OpenDir", tn(dir), typ::Str16);
    setup.NastavText("SaveDir", tn(dir), typ::Str16);
    setup.NastavText("SouborMediaList",
                     tn(dir + QLatin1Char('/') + identita::SouborDat("vitrolan.dtb")), typ::Str16);
  }
  if (!opens(slozky.SkutecnaCesta(qs(setup.Text("SouborKontakty"))))) {
    const QString dir = slozky.JdiDoDatoveSlozky();
    setup.NastavText("SouborKontakty",
                     tn(dir + QLatin1Char('/') + identita::SouborDat("kontakty.dat")), typ::Str16);
  }
}

void UlozUmisteniSouboru(Slozky& slozky, TNSetup& setup, const TNString& login) {
  QSettings reg(QSettings::NativeFormat, QSettings::UserScope, identita::Vyrobce(),
                Aplikace(login));
  const QString program = slozky.SlozkaProgramu();
  // Has to come before SavingType is written below, since that value is read back from the setup.
  setup.NastavCislo("TypUkladani", slozky.Rezim(), typ::U8);
  reg.setValue("AppFolder", program);
  reg.setValue("DataFolder", program + QStringLiteral("users"));
  reg.setValue("AppFullName", identita::KratkyTitulek());
  reg.setValue("Version", identita::VerzeHlavni);
  reg.setValue("VersionRelease", identita::VerzeVedlejsi);
  reg.setValue("MediaListFile", qs(setup.Text("SouborMediaList")));
  reg.setValue("ContactsFile", qs(setup.Text("SouborKontakty")));
  reg.setValue("SavingType", setup.Cislo("TypUkladani"));
  reg.sync();
}

// A record exists when it has at least one key of its own. The paths are returned without being
// resolved or tested for opening.
ZaznamUctu NactiZaznam(const TNString& login) {
  QSettings reg(QSettings::NativeFormat, QSettings::UserScope, identita::Vyrobce(),
                Aplikace(login));
  ZaznamUctu z;
  z.existuje = !reg.childKeys().isEmpty();
  z.databaze = reg.value("MediaListFile").toString();
  z.kontakty = reg.value("ContactsFile").toString();
  return z;
}

QString MistoZaznamu(const TNString& login) {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, identita::Vyrobce(),
                   Aplikace(login))
      .fileName();
}

bool VymazZaznam(const TNString& login) {
  // An empty login would make Aplikace name the record of no account.
  if (login.empty()) return false;
  QString soubor;
  {
    // The block ends the QSettings object before its file is removed, so that its destructor
    // cannot write there afterwards. The explicit sync makes a failed write show in status() while
    // the function can still report it.
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, identita::Vyrobce(),
                  Aplikace(login));
    reg.clear();
    reg.sync();
    if (reg.status() != QSettings::NoError) return false;
    soubor = reg.fileName();
  }
  // An INI file would stay behind empty; a registry key has no file.
  return !QFileInfo(soubor).isFile() || QFile::remove(soubor);
}

}  // namespace umisteni
