/*
 * Copies the open database or the address book to a file the user picks, and reads such a file
 * back in place of the data in memory. A backup proposes a dated name, saves under an hourglass
 * and reports success only afterwards. Restoring the database first settles unsaved changes, then
 * tries the file on a throwaway list with copied settings and collected messages, and only then
 * loads it into the real list; a stop at a password hands the details to the caller instead.
 * Restoring contacts relies on the result of their own opening. The settings of the automatic
 * copies are kept under keys chosen by index.
 */
#include "Zalohovani.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "HesloDatabaze.h"
#include "contacts/SouborKontaktu.h"
#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/TNSetup.h"
#include "core/VyberSouboru.h"
#include "listview/PrikazyDatabaze.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace zalohovani {
namespace {

// Keeps the messages of a trial open instead of showing them.
class ZaznamZprav : public Dialogy {
 public:
  std::vector<std::pair<TNString, TNString>> zpravy;  // text, caption

  // The icon is dropped here, so ObnovitDB replays each stored message with the error icon.
  void Zprava(const TNString& text, const TNString& titulek, Ikona) override {
    zpravy.emplace_back(text, titulek);
  }
  // Nobody sees a question asked during the trial, so it is answered No at once; the file and
  // folder pickers below answer as if cancelled.
  Odpoved Otazka(const TNString&, const TNString&, Tlacitka, Ikona) override { return Odpoved::Ne; }
  void PresypaciHodiny(bool) override {}
  std::optional<QString> OtevritSoubor(const TNString&, const QString&, const TNString&) override {
    return std::nullopt;
  }
  std::optional<QString> UlozitSoubor(const TNString&, const QString&, const TNString&,
                                      const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> VybratSlozku(const TNString&, const QString&) override {
    return std::nullopt;
  }
  bool OtevriAdresu(const QString&) override { return false; }
};

// Backslashes are turned first, so that a stored Windows path also splits where Qt takes only '/'
// as a separator: "C:\Data\filmy.dtb" gives "filmy.dtb".
QString jmenoSouboru(const TNString& cesta) {
  QString c = qs(cesta);
  c.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QFileInfo(c).fileName();
}

void nelzeOtevrit(Kontext& k, const QString& soubor) {
  k.dialogy.Zprava(cz("Soubor ") + tn(soubor) +
                       cz(" se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do složky.\n"
                          "Databázi můžete otevřít také přes menu Soubor."),
                   cz("Soubor nelze otevřít"), Ikona::Chyba);
}

}  // namespace

// Month and day are padded to two digits, so month 3 becomes "03" and the names sort by date. The
// file name is appended outside asprintf, so a percent sign in it is not read as a format.
QString NazevZalohy(const QDate& dnes, const QString& soubor) {
  return QString::fromUtf8("Záloha ") +
         QString::asprintf("%04u-%02u-%02u ", unsigned(dnes.year()), unsigned(dnes.month()),
                           unsigned(dnes.day())) +
         soubor;
}

bool ZalohovatDB(Kontext& k, TNMediaList& db) {
  const QString nazev =
      NazevZalohy(QDate::currentDate(), jmenoSouboru(k.setup.Text("SouborMediaList")));
  const auto cil = VyberSouborUlozeni(k, cz("Zálohovat databázi Orbenta Vitrolan..."),
                                      cz("Orbenta Vitrolan|*.dtb"), false, nazev, "dtb");
  if (!cil) return false;
  bool ok = false;
  {
    // The inner block ends the hourglass before the success message opens.
    PresypaciHodiny hodiny(k.dialogy);
    ok = db.UlozDatabazi(*cil, true, false);  // a failure reports itself
  }
  if (!ok) return false;
  k.dialogy.Zprava(cz("Databáze aplikace Orbenta Vitrolan byla úspěšně zálohována do souboru ") +
                       tn(QFileInfo(*cil).fileName()),
                   cz("Zálohováno"), Ikona::Informace);
  return true;
}

bool ZalohovatKontakty(Kontext& k, TNKontakty& kontakty) {
  const QString nazev =
      NazevZalohy(QDate::currentDate(), jmenoSouboru(k.setup.Text("SouborKontakty")));
  const auto cil =
      VyberSouborUlozeni(k, cz("Zálohovat kontakty..."), cz("Kontakty|*.dat"), false, nazev, "dat");
  if (!cil) return false;
  bool ok = false;
  {
    PresypaciHodiny hodiny(k.dialogy);
    ok = kontakty.Uloz(*cil, false);
  }
  if (!ok) {
    // Not silent: the user has to know that no backup exists.
    k.dialogy.Chyba(cz("Zálohu kontaktů se nepodařilo uložit do souboru \"") + tn(*cil) +
                    cz("\"!\nDisk může být plný nebo nemáte právo do složky zapisovat."));
    return false;
  }
  k.dialogy.Zprava(
      cz("Databáze kontaktů byla úspěšně zálohována do souboru ") + tn(QFileInfo(*cil).fileName()),
      cz("Zálohováno"), Ikona::Informace);
  return true;
}

// Every return before the second OtevriDatabazi leaves the contents of db unreplaced. The trial
// costs a second reading of the same file, but a file that fails it never reaches db.
Obnoveni ObnovitDB(Kontext& k, TNMediaList& db, heslo_db::CekaniNaHeslo& c) {
  if (db.NeulozeneZmeny) {
    const Odpoved o =
        k.dialogy.Otazka(cz("Právě otevřená databáze byla změněna.\nPřejete si soubor uložit?"),
                         cz("Uložení databáze"), Tlacitka::AnoNeZrusit);
    if (o == Odpoved::Zrusit) return Obnoveni::Zruseno;
    // A save that was asked for and failed stops the restore, because going on would replace the
    // changes the user wanted to keep. The answer No goes on without saving.
    if (o == Odpoved::Ano && !prikazy::Ulozit(db)) return Obnoveni::Zruseno;
  }
  const auto soubor =
      VyberSouborOtevreni(k, cz("Obnovit databázi Orbenta Vitrolan..."),
                          cz("Orbenta Vitrolan|*.dtb|Všechny soubory|*.*"), false, QString());
  if (!soubor) return Obnoveni::Zruseno;
  PresypaciHodiny hodiny(k.dialogy);
  // isFile is false for a missing path and also for a folder, so neither gets as far as the trial.
  if (!QFileInfo(*soubor).isFile()) {
    nelzeOtevrit(k, *soubor);
    return Obnoveni::Chyba;
  }
  {
    // A trial read into objects of its own: only a file that reads completely (or stops
    // at its password) replaces the database in memory.
    ZaznamZprav ticho;
    // A copy of the settings, so that whatever the trial changes in them does not reach k.setup.
    TNSetup nastaveni = k.setup;
    Kontext zkouska{ticho, nastaveni, k.slozky};
    TNMediaPujcky pujcky;
    TNMediaList kopie(zkouska, pujcky);
    const bool ok = kopie.OtevriDatabazi(*soubor, false);
    if (!ok) {
      for (const auto& [text, titulek] : ticho.zpravy)
        k.dialogy.Zprava(text, titulek, Ikona::Chyba);
      // A trial that failed without any message still has to tell the user something.
      if (ticho.zpravy.empty()) nelzeOtevrit(k, *soubor);
      return Obnoveni::Chyba;
    }
    if (kopie.CekaNaHeslo) {
      // The password is taken over now, because kopie is destroyed when this block ends. The
      // prompt later works from c alone.
      c.ulozeneHeslo = kopie.HesloDatabaze;
      c.soubor = *soubor;
      c.svazat = false;
      c.prijato = false;
      // Empties the password entered earlier, so that the prompt does not start with one typed for
      // another database.
      k.setup.NastavText("VlozeneHesloDB", {}, typ::Str8);
      return Obnoveni::CekaNaHeslo;
    }
  }
  db.OtevriDatabazi(*soubor, false);
  if (!db.CekaNaHeslo) return Obnoveni::Obnoveno;
  // The file changed since the trial and now wants another password: there is no bound
  // file the prompt could open, so the restore ends here.
  db.CekaNaHeslo = false;
  return Obnoveni::Chyba;
}

Obnoveni ObnovitKontakty(Kontext& k, TNKontakty& kontakty) {
  // Runs before the file is chosen: when it returns false the restore ends and the contacts stay
  // as they are.
  if (!soubor_kontaktu::UlozitZmeny(k, kontakty)) return Obnoveni::Zruseno;
  const auto soubor =
      VyberSouborOtevreni(k, cz("Obnovit kontakty ze zálohy..."),
                          cz("Kontakty|*.dat|Všechny soubory|*.*"), false, QString());
  if (!soubor) return Obnoveni::Zruseno;
  // This starting value stands when the path is not a file; it differs from Otevreno, so the error
  // message below is shown.
  TNKontakty::Otevreni v = TNKontakty::Otevreni::Chybi;
  {
    PresypaciHodiny hodiny(k.dialogy);
    // A missing file would give an empty address book: it is refused before opening.
    if (QFileInfo(*soubor).isFile()) v = kontakty.OtevriSoubor(*soubor, false);
  }
  if (v == TNKontakty::Otevreni::Otevreno) return Obnoveni::Obnoveno;
  k.dialogy.Zprava(
      cz("Soubor \"") + tn(*soubor) +
          cz("\" není platný soubor kontaktů nebo je poškozen.\nKontakty zůstaly beze změny."),
      cz("Kontakty nelze otevřít"), Ikona::Chyba);
  return Obnoveni::Chyba;
}

// An index other than 1 falls to the database, here and in KlicSlozky. The two must agree on that,
// or the switch of one copy would be stored with the folder of the other.
std::string_view KlicPovoleni(int index) {
  return index == 1 ? "PovolitZalohovaniKontaktu" : "PovolitZalohovaniMediaListu";
}

std::string_view KlicSlozky(int index) {
  return index == 1 ? "SlozkaZalohovaniKontaktu" : "SlozkaZalohovaniMediaListu";
}

bool PrepniAutomatickeZalohovani(TNSetup& setup, int index) {
  const bool zapnout = !setup.JeZapnuto(KlicPovoleni(index));
  setup.NastavCislo(KlicPovoleni(index), zapnout ? 1 : 0, typ::Bool);
  return zapnout;
}

bool UlozAutomatickeZalohovani(Dialogy& d, TNSetup& setup, int index, bool povolit,
                               const QString& slozka) {
  // The check comes before both writes, so a refused folder leaves the switch and the path
  // unchanged together. An empty folder passes, and a given one is checked even when the copies
  // are being switched off.
  if (!slozka.isEmpty() && !QFileInfo(slozka).isDir()) {
    d.Chyba(cz("Zadaná složka neexistuje!"));
    return false;
  }
  setup.NastavCislo(KlicPovoleni(index), povolit ? 1 : 0, typ::Bool);
  setup.NastavText(KlicSlozky(index), tn(slozka), typ::Str16);
  return true;
}

}  // namespace zalohovani
