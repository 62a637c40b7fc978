#include "Environment.h"

#include <QFileInfo>

#include "Messages.h"
#include "core/Cp1250.h"
#include "core/Identita.h"
#include "core/TNCommon.h"
#include "core/UmisteniSouboru.h"
#include "media/SdileniDatabaze.h"
#include "media/TNMediaList.h"
#include "users/TNUzivatele.h"

namespace cli {

Environment::Environment()
    : slozky(TNCommon::instance(), dialogy), kontext{dialogy, setup, slozky} {
  // Without its own folder the tool would fall back to the user's real data folder.
  if (!tmp_.isValid()) throw ChybaProstredi{"Nepodařilo se vytvořit dočasnou složku."};
  // The collation table beside the executable, as the program loads its own.
  TNCommon::instance().NactiZnaky();
  slozky.NastavAplikacniData(tmp_.path());
  slozky.NastavSlozkuAplikace(identita::SlozkaAplikace());
  // Not a first start: an empty database gets no sample records.
  setup.NastavCislo("PocetSpusteni", 1, typ::U32);
  db_ = std::make_unique<TNMediaList>(kontext, pujcky);
}

Environment::~Environment() = default;

bool Environment::OtevriDatabazi(const QString& cesta, const std::optional<TNString>& heslo,
                                 bool svazat) {
  if (!QFileInfo(cesta).isFile()) {
    PrintMessage(messages::FileMissing(cesta));
    return false;
  }
  // The open takes the password typed for it from the settings, as after the prompt.
  setup.NastavText("VlozeneHesloDB", heslo.value_or(TNString()), typ::Str8);
  const bool ok = db_->OtevriDatabazi(cesta, svazat);
  if (db_->CekaNaHeslo) {
    PrintMessage(heslo ? messages::WrongPassword() : messages::PasswordRequired());
    return false;
  }
  return ok;
}

namespace {

bool zamkni(ZamekSouboru& zamek, ConsoleDialogy& dialogy, const QString& soubor) {
  if (zamek.Zamkni(soubor) != ZamekSouboru::Vysledek::Obsazeno) return true;
  sdileni::ZpravaObsazeno(dialogy, soubor, zamek.Obsadil());
  return false;
}

}  // namespace

bool Environment::ZamkniProZapis(const QString& soubor) {
  return zamkni(zapis_, dialogy, soubor);
}

bool Environment::ZamkniKontaktyProZapis(const QString& soubor) {
  return zamkni(zapisKontaktu_, dialogy, soubor);
}

QString Environment::SouborKontaktuUzivatele() {
  Slozky uzivatele(TNCommon::instance(), dialogy);
  TNUzivatele ucty;
  uzivatele.NastavSlozkuAplikace(identita::SlozkaAplikace());
  uzivatele.NactiRezimUkladani();
  uzivatele.NastavUcty(&ucty);
  uzivatele.JdiDoDatoveSlozky();  // loads the accounts
  TNSetup umisteni;
  umisteni::NactiUmisteniSouboru(uzivatele, umisteni, ucty.AktualniLogin());
  return uzivatele.SkutecnaCesta(qs(umisteni.Text("SouborKontakty")));
}

QString Cesta(const std::string& arg) {
  return QString::fromUtf8(arg.data(), static_cast<qsizetype>(arg.size()));
}

TNString Text(const std::string& arg) {
  return tn(Cesta(arg));
}

std::optional<TNString> Heslo(const std::optional<std::string>& volba) {
  if (!volba) return std::nullopt;
  return Text(*volba);
}

}  // namespace cli
