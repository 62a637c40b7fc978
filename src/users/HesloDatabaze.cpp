/*
 * Carries out the work of the properties page, the password page and the password prompt on an
 * open TNMediaList. Changes go into the list's header fields and the setup, and OznacZmeny marks
 * the list; no function here writes the database file. The prompt works in two steps that share a
 * CekaniNaHeslo: PripravVyzvu fills it and empties the list, then OverZadaneHeslo checks against
 * it and opens the file again.
 */
#include "HesloDatabaze.h"

#include <QDir>

#include "OvereniUdaju.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/HesloHash.h"
#include "core/Kontext.h"
#include "core/TNSetup.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace heslo_db {
namespace {

bool overStare(Dialogy& d, const TNMediaList& db, const TNString& stare) {
  if (OverHesloDatabaze(stare, db.HesloDatabaze)) return true;
  d.Zprava(cz("Zadali jste špatné Staré heslo!"), cz("Špatné heslo"), Ikona::Chyba);
  return false;
}

TNString oriznuty(const TNString& text, int delka) {
  // Cuts from the end: a name of 300 characters keeps its first 255, one of exactly 255 passes
  // unchanged.
  return text.Delka() <= delka ? text : TNString(text.view().substr(0, static_cast<size_t>(delka)));
}

}  // namespace

bool OverHesloDatabaze(const TNString& zadane, const TNString& ulozene) {
  // heslo::Over takes the stored form first, the reverse of this function's own order; both are
  // TNString, so a swap would still compile.
  return heslo::Over(ulozene, zadane);
}

Vlastnosti NactiVlastnostiDatabaze(const TNMediaList& db, const TNSetup& setup) {
  Vlastnosti v;
  v.nazev = db.NazevDatabaze;
  v.vlastnik = db.JmenoVlastnika;
  v.chranit = db.ChranitHeslem;
  // The only option here that belongs to the user's setup and not to the database header.
  v.pamatovat = setup.JeZapnuto("PamatovatHesloDB");
  v.poznamka = db.PoznamkaDatabaze;
  const TNDatumCas& t = db.Vytvoreno;
  // Variadic arguments are not converted to fit %u, hence the casts. 5 March 2004, 7:08:09 gives
  // "5.3.2004 07:08:09".
  v.vytvoreno = QString::asprintf("%u.%u.%04u %02u:%02u:%02u", unsigned(t.Den), unsigned(t.Mesic),
                                  unsigned(t.Rok), unsigned(t.Hodina), unsigned(t.Minuta),
                                  unsigned(t.Sekunda));
  v.aplikace = db.Aplikace;
  v.pocetZaznamu = db.Pocet();
  v.cesta = QDir::toNativeSeparators(qs(setup.Text("SouborMediaList")));
  return v;
}

// Creation time, application, record count and path in v are for display only and are not written
// back.
void UlozVlastnostiDatabaze(TNMediaList& db, TNSetup& setup, const Vlastnosti& v) {
  db.NazevDatabaze = oriznuty(v.nazev, kMaxNazev);
  db.JmenoVlastnika = oriznuty(v.vlastnik, kMaxNazev);
  db.ChranitHeslem = v.chranit;
  db.PoznamkaDatabaze = oriznuty(v.poznamka, kMaxPoznamka);
  setup.NastavCislo("PamatovatHesloDB", v.pamatovat ? 1 : 0, typ::Bool);
  db.OznacZmeny(true, true);
}

Pole NastavitNoveHeslo(Dialogy& d, TNMediaList& db, const TNString& stare, const TNString& nove,
                       const TNString& znovu) {
  // The checks run from the old password to the repeat and stop at the first failure, so one
  // message appears and the stored password is still the old one.
  if (!overStare(d, db, stare)) return Pole::Stare;
  if (nove.Delka() < overeni::kMinDelka) {
    d.Chyba(cz("Délka nového hesla musí být nejméně 3 znaky!"));
    return Pole::Nove;
  }
  if (!overeni::JenZnaky(nove, overeni::kZnakyHesla)) {
    d.Chyba(
        cz("Nové heslo obsahuje nepovolené znaky!\nPovolené znaky jsou pouze malá a VELKÁ "
           "písmena bez háčků a čárek a čísla."));
    return Pole::Nove;
  }
  if (!(znovu == nove)) {
    d.Chyba(cz("Nové heslo a Nové heslo (znovu) nejsou stejná!"));
    return Pole::NoveZnovu;
  }
  // Only the hash is kept in the header. ChranitHeslem is not changed here; UlozVlastnostiDatabaze
  // sets it.
  db.HesloDatabaze = heslo::Zahashuj(nove);
  d.Zprava(cz("Nové heslo bylo úspěšně nastaveno.\nPři načítání databáze budete nyní dotazováni "
              "na toto heslo."),
           cz("Nastavení hesla"), Ikona::Informace);
  db.OznacZmeny(false, true);
  return Pole::Zadne;
}

Pole VymazatHeslo(Dialogy& d, TNMediaList& db, const TNString& stare) {
  if (!overStare(d, db, stare)) return Pole::Stare;
  db.HesloDatabaze = TNString();
  d.Zprava(cz("Heslo bylo úspěšně vymazáno.\nKlikněte na Uložit a můžete pokračovat v používání "
              "programu."),
           cz("Vymazání hesla"), Ikona::Informace);
  db.OznacZmeny(false, true);
  return Pole::Zadne;
}

void PripravVyzvu(Kontext& k, TNMediaList& db, CekaniNaHeslo& c) {
  // Must come before NovaDatabaze, which empties the list; OverZadaneHeslo has only this copy to
  // compare with.
  c.ulozeneHeslo = db.HesloDatabaze;
  c.soubor = qs(k.setup.Text("SouborMediaList"));
  c.svazat = true;
  c.prijato = false;
  db.NovaDatabaze();
  db.Pujcky().Vymaz();
  db.CekaNaHeslo = false;
  k.setup.NastavText("VlozeneHesloDB", {}, typ::Str8);
}

bool OverZadaneHeslo(Kontext& k, TNMediaList& db, CekaniNaHeslo& c, const TNString& zadane,
                     bool pamatovat) {
  // Stored before the check, so the choice is kept after a wrong password too.
  k.setup.NastavCislo("PamatovatHesloDB", pamatovat ? 1 : 0, typ::Bool);
  if (!OverHesloDatabaze(zadane, c.ulozeneHeslo)) {
    k.dialogy.Zprava(cz("Zadali jste nesprávné heslo!"), cz("Chybné heslo"), Ikona::Chyba);
    return false;
  }
  // The typed password is in the setup before OtevriDatabazi runs, replacing the value
  // PripravVyzvu cleared.
  k.setup.NastavText("VlozeneHesloDB", zadane, typ::Str8);
  if (pamatovat) k.setup.NastavText("ZapamatovaneHesloDB", zadane, typ::Str8);
  c.prijato = true;
  // Lives until the return, so it spans the whole opening.
  PresypaciHodiny hodiny(k.dialogy);
  db.OtevriDatabazi(c.soubor, c.svazat);
  // True means that the password was right; it says nothing about how the opening went.
  return true;
}

}  // namespace heslo_db
