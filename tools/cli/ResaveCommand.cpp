// resave: a file opened and saved again by the program's own code: a database through
// the open and save of the program (unbound, as a restored backup), the other kinds
// through their own read and write. What the program does on opening (repairing ids,
// sorting contacts, merging settings into the defaults) shows in the saved file.
#include <QDir>
#include <QFileInfo>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "Messages.h"
#include "contacts/TNKontakty.h"
#include "core/FileIO.h"
#include "core/Identita.h"
#include "core/TNSetup.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"
#include "online/TNUpdateStav.h"
#include "users/TNUzivatele.h"

namespace cli {
namespace {

QString slozkaObalu(const QString& soubor) {
  const QFileInfo f(soubor);
  return f.absolutePath() + QStringLiteral("/obaly_") + f.fileName();
}

// A folder "obaly_" named after no database: an unbound open and save leave one beside
// the source and the copy. Removed again when the save made it and it stayed empty.
class SlozkyBezJmena {
 public:
  SlozkyBezJmena(const QString& z, const QString& do_)
      : slozky_{bezJmena(z), bezJmena(do_)},
        byly_{QFileInfo::exists(slozky_[0]), QFileInfo::exists(slozky_[1])} {}
  ~SlozkyBezJmena() {
    for (int i = 0; i < 2; ++i) {
      if (!byly_[i]) QDir().rmdir(slozky_[i]);
    }
  }

 private:
  static QString bezJmena(const QString& soubor) {
    return QFileInfo(soubor).absolutePath() + QStringLiteral("/obaly_");
  }
  QString slozky_[2];
  bool byly_[2];
};

int databaze(Environment& env, const QString& z, const QString& do_,
             const std::optional<TNString>& heslo) {
  if (!env.ZamkniProZapis(do_) || !env.OtevriDatabazi(z, heslo)) return kOdmitnuto;
  const SlozkyBezJmena uklid(z, do_);
  if (!env.db().UlozDatabazi(do_, true, false)) return kOdmitnuto;
  // The cover pictures come along from beside the source.
  if (QFileInfo(slozkaObalu(z)).isDir()) {
    QDir().mkpath(slozkaObalu(do_));
    obaly::KopirujObrazky(env.db(), slozkaObalu(z), slozkaObalu(do_), false);
  }
  return kUspech;
}

int kontakty(Environment& env, const QString& z, const QString& do_) {
  TNKontakty k(env.kontext);
  const TNKontakty::Otevreni v = k.OtevriSoubor(z, false);
  if (v != TNKontakty::Otevreni::Otevreno) {
    if (v != TNKontakty::Otevreni::Chybi) PrintMessage(messages::ContactsInvalid(z));
    return kOdmitnuto;
  }
  if (!k.Uloz(do_, false)) {
    PrintMessage(messages::ContactsNotSaved(do_));
    return kOdmitnuto;
  }
  return kUspech;
}

int nastaveni(const QString& z, const QString& do_) {
  TNSetup s;
  if (!s.Nacti(z)) {
    PrintMessage(messages::SettingsInvalid(z));
    return kOdmitnuto;
  }
  for (const char* klic : {"ZapamatovaneHesloDB", "Proxy_Pass"}) {
    if (s.DelkaTextu(klic) > 0) {
      PrintMessage(cz("Upozornění: chráněná hodnota ") + TNString(klic) +
                   cz(" se bez klíče uživatele neukládá."));
    }
  }
  if (!s.Uloz(do_)) {
    PrintMessage(messages::NotSaved(do_));
    return kOdmitnuto;
  }
  return kUspech;
}

// The accounts are read and written only as the users file of a users folder: the
// temporary folder serves as one.
int uzivatele(Environment& env, const QString& z, const QString& do_, const std::string& data) {
  const QString slozka = env.docasnaSlozka() + QStringLiteral("/uzivatele");
  const QString soubor = slozka + QLatin1Char('/') + identita::SouborDat("users.dat");
  TNUzivatele u;
  if (!QDir().mkpath(slozka) || !fileio::writeFileAtomic(soubor, data) || !u.Nacti(slozka)) {
    PrintMessage(messages::UsersInvalid(z));
    return kOdmitnuto;
  }
  std::string vysledek;
  if (!u.Uloz(slozka) || !fileio::readWholeFile(soubor, vysledek) ||
      !fileio::writeFileAtomic(do_, vysledek)) {
    PrintMessage(messages::NotSaved(do_));
    return kOdmitnuto;
  }
  return kUspech;
}

int aktualizace(const QString& z, const QString& do_, const std::string& data) {
  TNUpdateStav s;
  if (!s.Nacti(data)) {
    PrintMessage(messages::UpdateInvalid(z));
    return kOdmitnuto;
  }
  if (!fileio::writeFileAtomic(do_, s.Uloz())) {
    PrintMessage(messages::NotSaved(do_));
    return kOdmitnuto;
  }
  return kUspech;
}

}  // namespace

int Resave(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo"}, {});
  a.expectPositional(2);
  const QString z = Cesta(a.positional()[0]);
  const QString do_ = Cesta(a.positional()[1]);
  std::string data;
  if (!QFileInfo(z).isFile()) {
    PrintMessage(messages::FileMissing(z));
    return kOdmitnuto;
  }
  if (!fileio::readWholeFile(z, data)) {
    PrintMessage(messages::FileUnreadable(z));
    return kOdmitnuto;
  }
  switch (DruhSouboru(data)) {
    case Druh::Databaze:
      return databaze(env, z, do_, Heslo(a.value("heslo")));
    case Druh::Kontakty:
      return kontakty(env, z, do_);
    case Druh::Nastaveni:
      return nastaveni(z, do_);
    case Druh::Uzivatele:
      return uzivatele(env, z, do_, data);
    case Druh::Aktualizace:
      return aktualizace(z, do_, data);
    case Druh::Neznamy:
      break;
  }
  PrintMessage(messages::UnknownKind(z));
  return kOdmitnuto;
}

}  // namespace cli
