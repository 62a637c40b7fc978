// Switching the program between local accounts: what is saved before the login page
// opens and what is loaded after a login.
#include "app/Program.h"
#include "contacts/SouborKontaktu.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Identita.h"
#include "core/UmisteniSouboru.h"
#include "listview/PrikazyDatabaze.h"

namespace {
QString host() {
  return QString::fromUtf8(identita::VychoziServer.data(),
                           static_cast<qsizetype>(identita::VychoziServer.size()));
}
}  // namespace

bool Program::UlozPredPrihlasenim() {
  // A file without a name of its own asks for one; a cancelled dialog or a failed save
  // keeps the user here rather than dropping the changes with the switch.
  if (kontakty.Zmeneno && !soubor_kontaktu::Ulozit(kontext, kontakty)) return false;
  // A read-only database has nothing of its own to save.
  if (databaze.NeulozeneZmeny && !databaze.JenProCteni) {
    const QString cesta = qs(setup.Text("SouborMediaList"));
    bool ok = false;
    if (cesta.size() < 4) {
      ok = prikazy::UlozitJako(databaze);
    } else {
      PresypaciHodiny hodiny(dialogy);
      ok = databaze.UlozDatabazi(cesta, true, true);
    }
    if (!ok) return false;
  }
  umisteni::UlozUmisteniSouboru(slozky, setup, ucty.AktualniLogin());
  UlozNastaveni();
  return true;
}

void Program::PrihlasUzivatele() {
  ucty.Uloz(slozky.SlozkaUzivatelu());
  ucty.VymazanPrihlaseny = false;  // the data of a deleted account give way now
  slozky.NactiRezimUkladani();
  setup.NastavVychozi();
  setup.NastavText("Homepage", tn(identita::DomovskaStranka(host())), typ::Str16);
  cekaniNaHeslo = {};
  nactiSouboryUzivatele();
  databaze.OtevriDatabazi(qs(setup.Text("SouborMediaList")), true);
  // The previous account's database must not stay when the user cancelled the open.
  if (databaze.OtevreniZruseno) {
    databaze.NovaDatabaze();
    pujcky.Vymaz();
  }
  ++PocetPrihlaseni;
}
