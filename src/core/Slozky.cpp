/*
 * Works out folders and file paths from the storage mode, the application folder name and the
 * accounts object, which the caller sets beforehand. JdiDoDatoveSlozky is the centre: it descends
 * level by level, creating folders, and the data-file and temporary paths are built on its result.
 * The small files for the mode and the referent code are read straight from the program folder.
 */
#include "Slozky.h"

#include <QDir>
#include <QStandardPaths>
#include <QTime>

#include "Cp1250.h"
#include "Dialogy.h"
#include "FileIO.h"
#include "Identita.h"
#include "TNCommon.h"

namespace {

// The path is returned even when the folder could not be made.
QString ensureChild(const QString& base, const QString& name) {
  QDir(base).mkpath(name);
  return base + QLatin1Char('/') + name;
}

QString withoutTrailingSlash(QString path) {
  // The length test keeps the root "/" from becoming empty.
  while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  return path;
}

}  // namespace

Slozky::Slozky(TNCommon& common, Dialogy& dialogy) : common_(common), dialogy_(dialogy) {}

QString Slozky::SlozkaProgramu() const {
  return common_.SlozkaProgramu();
}

QString Slozky::SlozkaAplikacnichDat() const {
  if (!aplikacniData_.isEmpty()) return aplikacniData_;
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString Slozky::JdiDoDatoveSlozky(bool bezUzivatele, bool nacistUcty) {
  // Before the application folder name is set, the answer is the program folder and nothing is
  // created.
  if (slozkaAplikace_.isEmpty()) return withoutTrailingSlash(SlozkaProgramu());
  QString base = rezim_ == FlashDisk ? SlozkaProgramu() : SlozkaAplikacnichDat();
  if (base.isEmpty()) base = SlozkaProgramu();
  QString dir = withoutTrailingSlash(base);
  // In flash-disk mode "Users" lies directly in the program folder; local mode puts the maker and
  // application levels above it.
  if (rezim_ != FlashDisk) {
    dir = ensureChild(dir, identita::Vyrobce());
    dir = ensureChild(dir, slozkaAplikace_);
  }
  dir = ensureChild(dir, QStringLiteral("Users"));
  // Accounts are loaded before the login is asked for, as loading may set it. SlozkaUzivatelu
  // passes false for nacistUcty, so it does not start a load.
  if (nacistUcty && ucty_ != nullptr) ucty_->ZajistiUcty(dir);
  if (!bezUzivatele && ucty_ != nullptr) {
    const TNString login = ucty_->AktualniLogin();
    // Without a login the result stays at "Users"; the login "abc" gives "Users/vtln1_abc".
    if (!login.empty()) {
      dir = ensureChild(dir, identita::Prefix() + QLatin1Char('_') + qs(login));
    }
  }
  return dir;
}

QString Slozky::SkutecnaCesta(const QString& ulozena) {
  if (rezim_ != FlashDisk || ulozena.isEmpty()) return ulozena;
  QString path = ulozena;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // "E:\data\a.dat" is reduced to "a.dat". A bare name has no slash, so the index -1 plus 1 keeps
  // it whole.
  return DatovySoubor(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

QString Slozky::DocasnaSlozka() {
  return ensureChild(JdiDoDatoveSlozky(), QStringLiteral("Temp"));
}

QString Slozky::DocasnySoubor(const QString& nazev) {
  const QTime t = QTime::currentTime();
  const QString dir = JdiDoDatoveSlozky();
  // A failure only warns the user; the path is still returned.
  if (!QDir(dir).mkpath(QStringLiteral("Temp"))) {
    dialogy_.Chyba(
        cz("Nepodařilo se vytvořit dočasnou složku!\n"
           "Program pravděpodobně nebude pracovat správně."));
  }
  // The time of day makes the name: "x" at 9:05:07.042 gives "x_09050742.tmp".
  return dir + QStringLiteral("/Temp/") + nazev +
         QString::asprintf("_%02u%02u%02u%02u.tmp", static_cast<unsigned>(t.hour()),
                           static_cast<unsigned>(t.minute()), static_cast<unsigned>(t.second()),
                           static_cast<unsigned>(t.msec()));
}

void Slozky::NactiRezimUkladani() {
  std::string data;
  const bool read = fileio::readWholeFile(SlozkaProgramu() + QStringLiteral("flashdisk.dat"), data);
  // The byte value 1 is meant, not the character "1"; a missing or empty file means local mode.
  rezim_ = read && !data.empty() && data[0] == 1 ? FlashDisk : Lokalni;
}

bool Slozky::UlozRezimUkladani(bool zobrazitChyby) {
  const QString folder = SlozkaProgramu();
  const char byte = rezim_ == FlashDisk ? 1 : 0;
  if (fileio::writeFileAtomic(folder + QStringLiteral("flashdisk.dat"),
                              std::string_view(&byte, 1))) {
    return true;
  }
  if (zobrazitChyby) {
    dialogy_.Chyba(cz("Do soubor \"flashdisk.dat\" se nepodařilo zapsat informaci o nastavení!\n"
                      "Buď není tato instalace programu umístěna na flash disku nebo nemáte právo "
                      "zapisovat instalační složky ") +
                   tn(QDir::toNativeSeparators(folder)) + cz(" nebo je disk plný."));
  }
  return false;
}

TNString Slozky::NactiKodReferenta() const {
  std::string data;
  if (!fileio::readWholeFile(SlozkaProgramu() + QStringLiteral("referent.dat"), data)) return {};
  std::string kod;
  // The limit counts bytes read, not digits found: "12-34" gives "1234", and a digit in the 15th
  // byte is ignored.
  for (size_t i = 0; i < data.size() && i < 14; ++i) {
    if (data[i] >= '0' && data[i] <= '9') kod += data[i];
  }
  return TNString(kod);
}
