/*
 * Carries out the commands on records and on the database file, with the messages and questions
 * they need. Commands on records translate list rows to record indexes through ZaznamRadku(),
 * change the records under db.Zamek and report the change with OznacZmeny(). Commands that replace
 * the database first go through UlozitZmeny(), which may save through Ulozit() and stops the
 * command when the user cancels or the save fails. DotazNaZavreni() has its own path and also
 * covers the contacts.
 */
#include "PrikazyDatabaze.h"

#include <QFileInfo>
#include <algorithm>
#include <string>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/TNSetup.h"
#include "core/VyberSouboru.h"
#include "loans/TNMediaPujcky.h"
#include "media/SdileniDatabaze.h"
#include "media/TNMediaList.h"

namespace prikazy {
namespace {

// The number of the tab in db.Zalozka; it must agree with seznam::kZalozkaSmazane.
constexpr int kSmazane = 2;

Dialogy& dialogy(TNMediaList& db) {
  return db.kontext().dialogy;
}
TNSetup& setup(TNMediaList& db) {
  return db.kontext().setup;
}

QString nazevSouboru(const TNString& cesta) {
  return QFileInfo(qs(cesta)).fileName();
}

bool ulozDo(TNMediaList& db, const QString& cesta) {
  PresypaciHodiny hodiny(dialogy(db));
  return db.UlozDatabazi(cesta, true, true);
}

// Asks for a file and saves there; false when the dialog was cancelled or the save failed.
bool ulozJako(TNMediaList& db) {
  const auto soubor =
      VyberSouborUlozeni(db.kontext(), cz("Uložit databázi jako..."), cz("Orbenta Vitrolan|*.dtb"),
                         true, nazevSouboru(setup(db).Text("SouborMediaList")), "dtb");
  // A cancelled dialog counts as a failed save, so UlozitZmeny() does not let the changed database
  // be replaced.
  return soubor && ulozDo(db, *soubor);
}

}  // namespace

// Sorting comes first because unique() drops only neighbouring duplicates: caret 3 with selected
// rows 5, 3, 1 gives 1, 3, 5. A caret of -1 adds nothing.
std::vector<int> Vyber::Oznacene() const {
  std::vector<int> out = vybrane;
  if (aktualni >= 0) out.push_back(aktualni);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Tab, row and the stored index are each checked in turn. The last check matters when the list was
// built before records were removed: an index past the end gives -1 instead of reaching outside
// the database.
int ZaznamRadku(const TNMediaList& db, int radek) {
  if (db.Zalozka < 0 || db.Zalozka >= TNMediaList::kPocetZalozek) return -1;
  const TNFiltr& f = db.Filtry[static_cast<size_t>(db.Zalozka)];
  if (radek < 0 || radek >= f.Pocet()) return -1;
  const int index = f.Polozky[static_cast<size_t>(radek)].Index;
  return index >= 0 && index < db.Pocet() ? index : -1;
}

bool KontrolaKapacity(TNMediaList& db) {
  if (db.Pocet() < TNMediaList::kKapacita) return true;
  dialogy(db).Zprava(
      cz("Nelze přidat další záznam, databáze je plná!\nMaximální počet záznamů je ") +
          TNString(std::to_string(TNMediaList::kKapacita)) +
          cz(".\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu."),
      cz("Nelze přidat další záznam"), Ikona::Informace);
  return false;
}

bool LzeMenit(TNMediaList& db) {
  if (!db.JenProCteni) return true;
  sdileni::ZpravaJenProCteni(dialogy(db));
  return false;
}

// Works on the caret row alone, whatever else is selected. Every check comes before
// PridejZaznam(), so a refusal leaves no empty record behind.
bool Duplikovat(TNMediaList& db, const Vyber& vyber) {
  if (!LzeMenit(db)) return false;
  const int zdroj = ZaznamRadku(db, vyber.aktualni);
  if (zdroj < 0) {
    dialogy(db).Chyba(cz("Není vybrána položka k duplikaci!"));
    return false;
  }
  if (!KontrolaKapacity(db)) return false;
  const int novy = db.PridejZaznam(db[zdroj].Typ);
  if (novy < 0) {
    dialogy(db).Chyba(
        cz("Došlo k chybě při přidávání nové položky!\nProgram nemá pravděpodobně dostatek paměti "
           "pro svou práci.\nUkončete některé programy a opakujte akci. Případně restartujte "
           "počítač."));
    return false;
  }
  {
    // The search thread reads records under the same lock, so it cannot meet a half-copied one.
    std::lock_guard lock(db.Zamek);
    db[novy].Kopiruj(db[zdroj], false);
    // The copy has no loan of its own: a lent original does not make it lent.
    db[novy].Pujceno = false;
  }
  db.OznacZmeny(true, true);
  return true;
}

// The rows are turned into record indexes before anything changes. Outside the deleted tab the
// records only get the Smazano flag and stay in the database, where Obnovit() can clear it again;
// hence just the final removal asks first.
bool Vymazat(TNMediaList& db, const Vyber& vyber) {
  if (!LzeMenit(db)) return false;
  std::vector<int> zaznamy;
  for (int radek : vyber.Oznacene()) {
    const int i = ZaznamRadku(db, radek);
    if (i >= 0) zaznamy.push_back(i);
  }
  if (zaznamy.empty()) {
    dialogy(db).Chyba(cz("Není vybrána žádná položka k označení!"));
    return false;
  }
  if (db.Zalozka == kSmazane &&
      dialogy(db).Otazka(cz("Přejete si trvale odstranit vybrané položky?"), cz("Vymazání"),
                         Tlacitka::AnoNe) != Odpoved::Ano) {
    return false;
  }
  {
    PresypaciHodiny hodiny(dialogy(db));
    if (db.Zalozka == kSmazane) {
      {
        std::lock_guard lock(db.Zamek);
        // OdstranOznacene() gets no list and goes by the flag, so marks left from earlier are
        // cleared first; otherwise those records would go too.
        for (int i = 0; i < db.Pocet(); ++i)
          db[i].Oznaceno = false;
        for (int i : zaznamy)
          db[i].Oznaceno = true;
      }
      db.OdstranOznacene();
    } else {
      std::lock_guard lock(db.Zamek);
      for (int i : zaznamy)
        db[i].Smazano = true;
    }
  }
  db.OznacZmeny(true, true);
  return true;
}

bool Obnovit(TNMediaList& db, const Vyber& vyber) {
  if (!LzeMenit(db)) return false;
  if (db.Zalozka != kSmazane) {
    dialogy(db).Chyba(cz("Položky lze obnovovat pouze ze záložky Smazané!"));
    return false;
  }
  std::vector<int> zaznamy;
  for (int radek : vyber.Oznacene()) {
    const int i = ZaznamRadku(db, radek);
    if (i >= 0) zaznamy.push_back(i);
  }
  if (zaznamy.empty()) {
    dialogy(db).Chyba(cz("Není vybrána žádná položka k obnovení!"));
    return false;
  }
  {
    PresypaciHodiny hodiny(dialogy(db));
    std::lock_guard lock(db.Zamek);
    for (int i : zaznamy)
      db[i].Smazano = false;
  }
  db.OznacZmeny(true, true);
  return true;
}

// True means the caller may go on: nothing to save, the user chose No, or chose Yes and the save
// succeeded.
bool UlozitZmeny(TNMediaList& db) {
  if (!db.NeulozeneZmeny || db.JenProCteni) return true;
  const Odpoved o = dialogy(db).Otazka(cz("Databáze byla změněna.\nPřejete si soubor uložit?"),
                                       cz("Uložení databáze"), Tlacitka::AnoNeZrusit);
  if (o == Odpoved::Zrusit) return false;
  return o != Odpoved::Ano || Ulozit(db);
}

bool NovaDatabaze(TNMediaList& db) {
  if (!UlozitZmeny(db)) return false;
  // The emptied setting makes DotazNaZavreni() ask where to save the new database instead of
  // writing it over the previous file.
  setup(db).NastavText("SouborMediaList", {}, typ::Str16);
  db.NovaDatabaze();
  db.Pujcky().Vymaz();
  return true;
}

bool Otevrit(TNMediaList& db) {
  if (!UlozitZmeny(db)) return false;
  const auto soubor = VyberSouborOtevreni(db.kontext(), cz("Otevřít databázi..."),
                                          cz("Orbenta Vitrolan|*.dtb|Všechny soubory|*.*"), true,
                                          nazevSouboru(setup(db).Text("SouborMediaList")));
  if (!soubor) return false;
  PresypaciHodiny hodiny(dialogy(db));
  // The result is not passed on: true says that opening was tried and the list needs refreshing,
  // not that the file was read.
  db.OtevriDatabazi(*soubor, true);
  return true;
}

// A path under four characters counts as no file, the same limit DotazNaZavreni() applies to the
// setting.
bool Ulozit(TNMediaList& db) {
  // A read-only database keeps its file: it can go to another one.
  if (db.CestaSouboru.Delka() < 4 || db.JenProCteni) return ulozJako(db);
  return ulozDo(db, qs(db.CestaSouboru));
}

bool UlozitJako(TNMediaList& db) {
  return ulozJako(db);
}

void Cesta(TNMediaList& db) {
  dialogy(db).Zprava(cz("Aktuální soubor databáze: \n") + setup(db).Text("SouborMediaList"),
                     cz("Cesta souboru databáze"), Ikona::Informace);
}

// Takes the database first, then the contacts. A changed file that already has a name is saved
// without a question. False from the contacts does not undo a database save made just before.
bool DotazNaZavreni(TNMediaList& db, TNKontakty& kontakty) {
  Kontext& k = db.kontext();
  // The texts and names that differ between the two files; `otazka`, `caption`, `titulek`, `filtr`
  // and `pripona` serve only a file without a name yet.
  struct Soubor {
    bool zmeneno;
    const char* klic;
    const char* otazka;
    const char* caption;
    const char* titulek;
    const char* filtr;
    const char* pripona;
    const char* selhani;
  };
  // The database must stay first: the loop recognises it by the address of element 0 and treats
  // any other row as the contacts.
  const Soubor soubory[] = {
      {db.NeulozeneZmeny, "SouborMediaList",
       "Databáze není uložena.\nPřejete si ji uložit do souboru?", "Neuloženo",
       "Uložit databázi jako...", "Orbenta Vitrolan|*.dtb", "dtb",
       "Při ukládání datového souboru došlo k chybě a ukončením programu může dojít ke ztrátě "
       "dat!\nOpravdu si "
       "přejete program ukončit bez uložení?\nDoporučujeme zvolit NE a poté v menu Soubor příkaz "
       "Uložit jako..."},
      {kontakty.Zmeneno, "SouborKontakty", "Kontakty nejsou uloženy.\nPřejete si soubor uložit?",
       "Uložení kontaktů", "Uložit kontakty jako...", "Kontakty|*.dat", "dat",
       "Při ukládání souboru kontaktů došlo k chybě a ukončením programu může dojít ke ztrátě "
       "dat!\nOpravdu si "
       "přejete program ukončit bez uložení?\nDoporučujeme zvolit NE a poté v menu Kontakty příkaz "
       "Soubor kontaktů "
       "- Uložit jako..."},
  };
  for (const Soubor& s : soubory) {
    // A read-only database has no changes of its data (its commands refuse them), only
    // of its view, which its file does not take.
    if (!s.zmeneno || (&s == &soubory[0] && db.JenProCteni)) continue;
    if (k.setup.DelkaTextu(s.klic) <= 3) {
      const Odpoved o = k.dialogy.Otazka(cz(s.otazka), cz(s.caption), Tlacitka::AnoNeZrusit);
      if (o == Odpoved::Zrusit) return false;
      // No skips only this file; the loop still goes on to the next one.
      if (o == Odpoved::Ne) continue;
      const auto cesta = VyberSouborUlozeni(k, cz(s.titulek), cz(s.filtr), true,
                                            nazevSouboru(k.setup.Text(s.klic)), s.pripona);
      // After a cancelled dialog the setting keeps its old text and the save below still runs with
      // it; if that fails, the user is asked whether to quit without saving.
      if (cesta) k.setup.NastavText(s.klic, tn(*cesta), typ::Str16);
    }
    bool ok = false;
    {
      PresypaciHodiny hodiny(k.dialogy);
      const QString cesta = qs(k.setup.Text(s.klic));
      ok = &s == &soubory[0] ? db.UlozDatabazi(cesta, true, true) : kontakty.Uloz(cesta, true);
    }
    // Contacts the user chose not to write over a file changed meanwhile failed no write.
    const char* selhani = &s != &soubory[0] && kontakty.PrepsaniOdmitnuto
                              ? "Kontakty nejsou uloženy.\nOpravdu si přejete program ukončit bez "
                                "uložení?\nDoporučujeme zvolit NE a poté v menu Kontakty příkaz "
                                "Soubor kontaktů - Uložit jako..."
                              : s.selhani;
    // Anything but Yes keeps the window open, so closing the question box does not lose the data.
    if (!ok &&
        k.dialogy.Otazka(cz(selhani), cz("Ukončit program?"), Tlacitka::AnoNe) != Odpoved::Ano)
      return false;
  }
  return true;
}

}  // namespace prikazy
