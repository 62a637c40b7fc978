#include "Program.h"

#include <QDir>
#include <QFileInfo>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Identita.h"
#include "core/TNCommon.h"
#include "core/UmisteniSouboru.h"
#include "listview/OtevreniSouboru.h"
#include "sync/UcetSynchronizace.h"

namespace {
QString host() {
  return QString::fromUtf8(identita::VychoziServer.data(),
                           static_cast<qsizetype>(identita::VychoziServer.size()));
}
}  // namespace

Program::Program(Dialogy& d, const ProgramVolby& volby)
    : dialogy(d),
      common(TNCommon::instance()),
      slozky(common, d),
      ochrana(volby.souborKlice.isEmpty() ? OchranaDat::VychoziSouborKlice() : volby.souborKlice),
      kontext{d, setup, slozky},
      kontakty(kontext),
      databaze(kontext, pujcky),
      web(d) {
  // Another program that opens the same database file is told.
  databaze.PouzivatZamky = true;
  // A record removed from a synced database goes to the sync's deletion journal.
  databaze.PriOdstraneni = [this](const std::vector<int32_t>& ids) {
    ucet_synchronizace::ZaznamenejOdstranene(qs(databaze.CestaSouboru), ids);
  };
  pujcky.PriOdstraneni = [this](const std::vector<int32_t>& ids) {
    ucet_synchronizace::ZaznamenejOdstranene(qs(databaze.CestaSouboru), ids,
                                             QStringLiteral("vypujcka"));
  };
  if (!volby.slozkaProgramu.isEmpty()) common.NastavSlozkuProgramu(volby.slozkaProgramu);
  common.NactiZnaky();
  slozky.NastavAplikacniData(volby.aplikacniData);
  slozky.NastavUcty(&ucty);
  setup.NastavOchranu(&ochrana);
  // Closing stops the background threads' requests at once.
  CasoveLimity limity;
  limity.konec = &spojeni.Zavirani;
  web.NastavCasoveLimity(limity);
}

void Program::Spust() {
  // Product identity; from here on the data folder can be resolved.
  slozky.NastavSlozkuAplikace(identita::SlozkaAplikace());
  setup.NastavText("Homepage", tn(identita::DomovskaStranka(host())), typ::Str16);
  slozky.NactiRezimUkladani();
  nactiSouboryUzivatele();
  // A file named on the command line takes the place of the last one; when it cannot
  // be read, the last one opens after the message as on any other start.
  // A file the user chose not to open (another program has it) is an answer too: the
  // last one does not open in its place.
  const TNString posledni = setup.Text("SouborMediaList");
  bool otevreno = false;
  if (!souborZVenku_.isEmpty()) {
    otevreno =
        prikazy::OtevritSoubor(databaze, souborZVenku_, false) == prikazy::Otevreni::Otevreno ||
        databaze.OtevreniZruseno;
  }
  if (!otevreno) databaze.OtevriDatabazi(qs(posledni), true);
  setup.NastavCislo("PocetSpusteni", setup.Cislo("PocetSpusteni") + 1, typ::U32);
}

// The per-user files up to the contacts; the database follows, which file depends on
// the caller.
void Program::nactiSouboryUzivatele() {
  setup.Nacti(SouborNastaveni());  // entering the data folder loads the accounts
  kodReferenta = slozky.NactiKodReferenta();
  web.NactiNastaveni(setup);
  web.NastavKodReferenta(kodReferenta);
  // Needs the accounts loaded by the first step to know the login, and comes before the contacts
  // because their path is read from setup on the next line.
  umisteni::NactiUmisteniSouboru(slozky, setup, ucty.AktualniLogin());
  kontakty.Otevri(qs(setup.Text("SouborKontakty")), true);
}

void Program::Ukonci() {
  ucty.Uloz(slozky.SlozkaUzivatelu());
  // The data held belong to an account deleted since: they are written nowhere.
  if (ucty.VymazanPrihlaseny) return;
  umisteni::UlozUmisteniSouboru(slozky, setup, ucty.AktualniLogin());
  UlozNastaveni();
  // Contacts the user chose not to write over a changed file are not asked about again.
  if (kontakty.Zmeneno && !kontakty.PrepsaniOdmitnuto)
    kontakty.Uloz(qs(setup.Text("SouborKontakty")), true);
  databaze.UvolniZamek();
}

// Resolved on every call and kept nowhere, so a path from before a change of storage mode or
// account is not used again.
QString Program::SouborNastaveni() {
  return slozky.DatovySoubor(identita::SouborDat("setup.dat"));
}

void Program::UlozNastaveni() {
  // Cleared in the live setup, not in a copy: after a save the running program no longer finds the
  // typed password there either. The remembered one survives only while PamatovatHesloDB is on.
  setup.NastavText("VlozeneHesloDB", {}, typ::Str8);
  if (!setup.JeZapnuto("PamatovatHesloDB")) setup.NastavText("ZapamatovaneHesloDB", {}, typ::Str8);
  setup.Uloz(SouborNastaveni());
}

// The new mode is set in slozky first and then stored, since UlozRezimUkladani is given no mode of
// its own. The return value comes from comparing the final mode with puvodni, so a refused
// question ends as "not changed".
bool Program::PrepniRezimUkladani() {
  const int puvodni = slozky.Rezim();
  if (puvodni == FlashDisk) {
    slozky.NastavRezim(Lokalni);
    if (slozky.UlozRezimUkladani(true)) {
      dialogy.Zprava(cz("Podpora flash disku byla vypnuta a veškerá data aplikace se nyní budou "
                        "ukládat do lokálních složek v tomto počítači.\nDoporučujeme ukončit a "
                        "znovu spustit aplikaci Orbenta Vitrolan."),
                     cz("Hotovo"), Ikona::Varovani);
    }
  } else {
    const QString program = QDir::toNativeSeparators(slozky.SlozkaProgramu());
    const Odpoved o = dialogy.Otazka(
        cz("Po zaškrtnutí této volby budou veškerá data, které aplikace používá, ukládána do "
           "instalační složky aplikace, která je: ") +
            tn(program) +
            cz("\nDo této složky tedy musíte mít právo zápisu a kapacita složky (flash disku) musí "
               "být dostatečná.\nFlash disk je pak možno přenášet mezi různými počítači bez "
               "nutnosti importu dat.\n\nPo úspěšném nastavení budete vyzváni k uložení datových "
               "souborů do nové složky.\n\nOpravdu si přejete nyní aktivovat podporu flash disku?"),
        cz("Podpora přenosných flash disků"), Tlacitka::AnoNe);
    if (o == Odpoved::Ano) {
      slozky.NastavRezim(FlashDisk);
      if (slozky.UlozRezimUkladani(true)) {
        dialogy.Zprava(cz("Nastavení podpory přenosných disků bylo úspěšně změněno.\nDoporučujeme "
                          "ukončit a znovu spustit aplikaci Orbenta Vitrolan."),
                       cz("Hotovo"), Ikona::Varovani);
      } else {
        // The choice could not be stored, so the program goes on in local mode instead of using a
        // folder the next start would not know about.
        slozky.NastavRezim(Lokalni);
      }
    }
  }
  // The accounts file follows the mode; the data files are written at their next save.
  ucty.Uloz(slozky.SlozkaUzivatelu());
  kontakty.Zmeneno = true;
  databaze.OznacZmeny(false, true);
  if (slozky.Rezim() == puvodni) return false;
  const QString dir = slozky.JdiDoDatoveSlozky();
  setup.NastavText("OpenDir", tn(dir), typ::Str16);
  setup.NastavText("SaveDir", tn(dir), typ::Str16);
  // Only the folder is replaced: with dir /media/usb/data, /home/a/sbirka.dtb becomes
  // /media/usb/data/sbirka.dtb. These are the paths the next saves go to.
  for (const char* klic : {"SouborKontakty", "SouborMediaList"}) {
    const QString jmeno = QFileInfo(qs(setup.Text(klic))).fileName();
    setup.NastavText(klic, tn(dir + QLatin1Char('/') + jmeno), typ::Str16);
  }
  return true;
}

QString Program::TitulekOkna() const {
  const TNString login = ucty.AktualniLogin();
  QString t = identita::KratkyTitulek();
  if (!login.empty()) t += QStringLiteral(" [") + qs(login) + QLatin1Char(']');
  if (databaze.JenProCteni)
    t += QStringLiteral(" - ") + QFileInfo(qs(databaze.CestaSouboru)).fileName() +
         QString::fromUtf8(" (jen pro čtení)");
  return t;
}
