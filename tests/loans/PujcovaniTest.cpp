/*
 * Checks lending from the saving of a loan to its effect on the record. A loan is prepared or
 * copied into the working loan, changed there and then saved under its number, or under -1 for a
 * new one. Saving and deleting also keep the record's lent flag and loan number in step, and these
 * two fields are what most tests look at. Rows given to the delete and duplicate commands refer to
 * the list last built, so that list has to be built first.
 */
#include "loans/Pujcovani.h"

#include <gtest/gtest.h>

#include <climits>

#include "contacts/TNKontakt.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/SestaveniSeznamu.h"
#include "listview/TNSloupce.h"
#include "loans/TNMediaPujcky.h"
#include "support/DatabazeFixture.h"

namespace {

class Pujcovani : public DatabazeFixture {
 protected:
  // The texts besides the title are the same for every record, so tests tell records and loans
  // apart by title or borrower.
  int zaznam(const char* nazev, int typ = 2, int32_t pujcovne = 0) {
    const int i = db.PridejZaznam(typ);
    db[i].Nazev = cz(nazev);
    db[i].PuvodniNazev = cz("Originál");
    db[i].Kod = TNString("V-7");
    db[i].Interpret = cz("Hřebejk, Jan");
    db[i].DatumVydani.Rok = 1999;
    db[i].Pujcovne = pujcovne;
    return i;
  }
  // Lends record z to a borrower through the working loan, as the page does.
  pujcovani::Ulozeni pujc(int z, const char* jmeno, int32_t cislo = -1) {
    // The preparation overwrites the whole working loan, so the name can only be set after it.
    pujcovani::PripravNovou(db, z);
    pujcky.Pracovni.CeleJmeno = cz(jmeno);
    return pujcovani::UlozAktivniPujcku(db, cislo, z);
  }
};

}  // namespace

TEST_F(Pujcovani, NewLoanTakesTheRecordsTextsFeeAndToday) {
  const int z = zaznam("Pelíšky", 2, 2550);
  pujcovani::PripravNovou(db, z);
  const TNMediaPujcka& p = pujcky.Pracovni;
  EXPECT_EQ(p.Typ, 2);
  EXPECT_EQ(p.Nazev, cz("Pelíšky"));
  EXPECT_EQ(p.PuvodniNazev, cz("Originál"));
  EXPECT_EQ(p.Kod, TNString("V-7"));
  EXPECT_EQ(p.Interpret, cz("Hřebejk, Jan"));
  EXPECT_EQ(p.DatumVydani.Rok, 1999);
  EXPECT_EQ(p.Pujcovne, 2550);
  EXPECT_TRUE(p.CeleJmeno.empty());
  const QDate dnes = QDate::currentDate();
  // The return date is filled in too, although nothing has been returned; whether it counts is
  // decided by Vraceno alone.
  for (const TNDatumCas* d : {&p.PujcenoDne, &p.MaVratitDne, &p.VracenoDne})
    EXPECT_EQ(QDate(d->Rok, d->Mesic, d->Den), dnes);
  // Without a record only the defaults remain.
  pujcovani::PripravNovou(db, -1);
  EXPECT_TRUE(pujcky.Pracovni.Nazev.empty());
  EXPECT_EQ(pujcky.Pracovni.Pujcovne, 0);
}

TEST_F(Pujcovani, SavingChecksTitleNameAndAmountsAndStoresNothingOnFailure) {
  const int z = zaznam("Pelíšky");
  // Clears the unsaved mark left by adding the record, so that the last check can show that
  // refused saves do not set it.
  db.OznacUlozeno();
  // Each row breaks one rule and is valid otherwise, so the result points to that rule.
  struct Pripad {
    const char* nazev;
    const char* jmeno;
    int32_t pujcovne, splaceno;
    pujcovani::Ulozeni vysledek;
    const char* zprava;
  } const pripady[] = {
      {"", "Eva", 0, 0, pujcovani::Ulozeni::ChybiNazev, "Zadejte název půjčovaného média!"},
      {"Pelíšky", "", 0, 0, pujcovani::Ulozeni::ChybiJmeno, "Zadejte jméno půjčujícího!"},
      {"Pelíšky", "Eva", 65536, 0, pujcovani::Ulozeni::VysokePujcovne,
       "Půjčovné může být nejvýše 655,35 Kč!"},
      {"Pelíšky", "Eva", 100, 9999999, pujcovani::Ulozeni::VysokeSplaceno,
       "Splaceno může být nejvýše 655,35 Kč!"},
  };
  for (const Pripad& c : pripady) {
    // Starts each case afresh, so that the previous row's wrong value does not decide the result.
    pujcovani::PripravNovou(db, z);
    pujcky.Pracovni.Nazev = cz(c.nazev);
    pujcky.Pracovni.CeleJmeno = cz(c.jmeno);
    pujcky.Pracovni.Pujcovne = c.pujcovne;
    pujcky.Pracovni.Splaceno = c.splaceno;
    EXPECT_EQ(pujcovani::UlozAktivniPujcku(db, -1, z), c.vysledek) << c.zprava;
    EXPECT_EQ(dialogy.posledni(), c.zprava);
    EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Chyba"));
    EXPECT_EQ(dialogy.zpravy.back().ikona, Ikona::Chyba);
  }
  EXPECT_EQ(pujcky.Pocet(), 0);
  EXPECT_FALSE(db[z].Pujceno);
  EXPECT_FALSE(db.NeulozeneZmeny);
}

TEST_F(Pujcovani, LoanThatCannotBeAddedIsReportedAndLeavesTheRecordAlone) {
  const int z = zaznam("Pelíšky");
  ASSERT_EQ(pujc(z, "Eva"), pujcovani::Ulozeni::Ulozeno);
  // The record is first lent and returned, so that it is free to lend but still carries the number
  // of an earlier loan.
  pujcky.Pracovni.Kopiruj(pujcky[0], true);
  pujcky.Pracovni.Vraceno = true;
  ASSERT_EQ(pujcovani::UlozAktivniPujcku(db, static_cast<int32_t>(pujcky[0].ID), z),
            pujcovani::Ulozeni::Ulozeno);
  db.OznacUlozeno();
  // A new loan takes the next number, and after the largest int32 there is none. The record's
  // number is changed along with the loan's, so the two still belong together.
  pujcky[0].ID = static_cast<uint32_t>(INT32_MAX);  // no loan number left
  db[z].IDPujcky = INT32_MAX;
  EXPECT_EQ(pujc(z, "Jan"), pujcovani::Ulozeni::Selhalo);
  EXPECT_EQ(dialogy.posledni(),
            "Půjčku se nepodařilo uložit do databáze!\nProgram pravděpodobně nemá dostatek "
            "paměti.\nUkončete některé aplikace a opakujte akci. Případně restartujte počítač.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Chyba"));
  EXPECT_EQ(pujcky.Pocet(), 1);
  EXPECT_EQ(pujcky[0].CeleJmeno, cz("Eva"));
  EXPECT_FALSE(db[z].Pujceno);
  // The old number is still there: the record is changed only once the loan has been added, so a
  // failure needs no undoing.
  EXPECT_EQ(db[z].IDPujcky, INT32_MAX);
  EXPECT_FALSE(db.NeulozeneZmeny);
}

TEST_F(Pujcovani, LendingAndReturningKeepTheRecordInStepWithItsLoan) {
  const int z = zaznam("Pelíšky");
  const int jiny = zaznam("Kolja");
  db.OznacUlozeno();
  // Cleared so that the mark found after saving must come from the save.
  pujcky.Filtr.Neplatny = false;
  ASSERT_EQ(pujc(z, "Eva Malá"), pujcovani::Ulozeni::Ulozeno);
  ASSERT_EQ(pujcky.Pocet(), 1);
  const uint32_t cislo = pujcky[0].ID;
  EXPECT_TRUE(db[z].Pujceno);
  EXPECT_EQ(db[z].IDPujcky, static_cast<int32_t>(cislo));
  EXPECT_FALSE(db[jiny].Pujceno);
  EXPECT_EQ(pujcky[0].CeleJmeno, cz("Eva Malá"));
  EXPECT_TRUE(db.NeulozeneZmeny);
  EXPECT_TRUE(pujcky.Zmeneno);
  EXPECT_TRUE(pujcky.Filtr.Neplatny);
  for (const TNFiltr& f : db.Filtry)
    EXPECT_TRUE(f.Neplatny);

  // Returned through the record's own dialog: the same loan, the record is free again.
  pujcky.Pracovni.Kopiruj(pujcky[0], true);
  pujcky.Pracovni.Vraceno = true;
  ASSERT_EQ(pujcovani::UlozAktivniPujcku(db, static_cast<int32_t>(cislo), z),
            pujcovani::Ulozeni::Ulozeno);
  EXPECT_EQ(pujcky.Pocet(), 1);
  EXPECT_TRUE(pujcky[0].Vraceno);
  EXPECT_FALSE(db[z].Pujceno);
  // A return clears the flag but keeps the number, so the record still leads to its last loan.
  // Deleting the loan, by contrast, resets the number to -1.
  EXPECT_EQ(db[z].IDPujcky, static_cast<int32_t>(cislo));

  // Lent again: a new loan with the next number; the old one stays as history.
  ASSERT_EQ(pujc(z, "Jan Novák"), pujcovani::Ulozeni::Ulozeno);
  ASSERT_EQ(pujcky.Pocet(), 2);
  EXPECT_EQ(db[z].IDPujcky, static_cast<int32_t>(pujcky[1].ID));
  EXPECT_TRUE(db[z].Pujceno);

  // Returned from the overview (no record given): the record follows its loan, and
  // editing the old loan there does not touch the record.
  pujcky.Pracovni.Kopiruj(pujcky[0], true);
  pujcky.Pracovni.Vraceno = false;
  ASSERT_EQ(pujcovani::UlozAktivniPujcku(db, static_cast<int32_t>(pujcky[0].ID), -1),
            pujcovani::Ulozeni::Ulozeno);
  EXPECT_TRUE(db[z].Pujceno);
  // This is the loan the record points to, so its return from the overview frees the record.
  pujcky.Pracovni.Kopiruj(pujcky[1], true);
  pujcky.Pracovni.Vraceno = true;
  ASSERT_EQ(pujcovani::UlozAktivniPujcku(db, static_cast<int32_t>(pujcky[1].ID), -1),
            pujcovani::Ulozeni::Ulozeno);
  EXPECT_FALSE(db[z].Pujceno);
  EXPECT_EQ(db[z].IDPujcky, static_cast<int32_t>(pujcky[1].ID));
}

TEST_F(Pujcovani, DeletingLoansAsksAndReleasesTheirRecordsAtOnce) {
  const int a = zaznam("Pelíšky");
  const int b = zaznam("Kolja");
  ASSERT_EQ(pujc(a, "Eva"), pujcovani::Ulozeni::Ulozeno);
  ASSERT_EQ(pujc(b, "Jan"), pujcovani::Ulozeni::Ulozeno);
  // The delete command takes rows of this list, so it must exist before the first call.
  pujcky.SestavSeznam();
  db.OznacUlozeno();

  EXPECT_FALSE(pujcovani::VymazPujcky(db, {}));
  EXPECT_EQ(dialogy.posledni(), "Není vybrána žádná položka k označení!");
  // Rows that do not exist are dropped, and a selection with nothing left is answered like an
  // empty one, without the question.
  EXPECT_FALSE(pujcovani::VymazPujcky(db, {7, -1}));  // rows outside the list
  EXPECT_EQ(dialogy.posledni(), "Není vybrána žádná položka k označení!");

  // Sets the answer the question will get. After a no the list still stands, so the same row can
  // be used again below.
  dialogy.odpovedi = {Odpoved::Ne};
  EXPECT_FALSE(pujcovani::VymazPujcky(db, {0}));
  EXPECT_EQ(dialogy.posledni(), "Přejete si trvale odstranit vybrané položky?");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Vymazání"));
  EXPECT_EQ(pujcky.Pocet(), 2);

  // Sorted by title: row 0 is "Kolja", lent to Jan.
  dialogy.odpovedi = {Odpoved::Ano};
  // Row 0 is the loan added second, at index 1. Taking the row for an index would delete the other
  // loan.
  ASSERT_TRUE(pujcovani::VymazPujcky(db, {0}));
  ASSERT_EQ(pujcky.Pocet(), 1);
  EXPECT_EQ(pujcky[0].Nazev, cz("Pelíšky"));
  EXPECT_FALSE(db[b].Pujceno);
  EXPECT_EQ(db[b].IDPujcky, -1);
  // Removing a loan moves the ones behind it, but records hold loan numbers, so the remaining pair
  // is not disturbed.
  EXPECT_TRUE(db[a].Pujceno);
  EXPECT_TRUE(db.NeulozeneZmeny);
  EXPECT_TRUE(pujcky.Filtr.Neplatny);
  EXPECT_EQ(dialogy.neocekavane, 0);
}

TEST_F(Pujcovani, DuplicateOfALentRecordIsNotLent) {
  const int z = zaznam("Pelíšky");
  ASSERT_EQ(pujc(z, "Eva"), pujcovani::Ulozeni::Ulozeno);
  db.Zalozka = 0;
  // Forces a build, since the selection below names a row of this list.
  db.Filtry[0].Neplatny = true;
  seznam::SestavSeznam(db, db.Sloupce[0], dialogy);
  prikazy::Vyber v;
  v.aktualni = 0;
  ASSERT_TRUE(prikazy::Duplikovat(db, v));
  // The copy is added at the end, so it is the last record.
  const int kopie = db.Pocet() - 1;
  EXPECT_EQ(db[kopie].Nazev, cz("Pelíšky"));
  EXPECT_FALSE(db[kopie].Pujceno);
  EXPECT_EQ(db[kopie].IDPujcky, -1);
  EXPECT_TRUE(db[z].Pujceno);
}

TEST_F(Pujcovani, DeletingALentRecordKeepsItsLoanAndTheOtherRecordsInStep) {
  const int a = zaznam("Pelíšky");
  const int b = zaznam("Kolja");
  ASSERT_EQ(pujc(a, "Eva"), pujcovani::Ulozeni::Ulozeno);
  ASSERT_EQ(pujc(b, "Jan"), pujcovani::Ulozeni::Ulozeno);
  // Number and record id are noted now, because the removal later shifts the positions.
  const int32_t cisloB = db[b].IDPujcky;
  const auto idA = db[a].ID;
  // Finds the row of a record on a tab by its id. It also leaves that tab selected, and the
  // command called next acts on it: the same delete command moves a record to the deleted ones
  // from tab 0 and removes it for good from tab 2. Gives -1 if the record is not on the tab.
  auto radekZaznamu = [&](int zalozka, decltype(idA) id) {
    db.Zalozka = zalozka;
    db.Filtry[static_cast<size_t>(zalozka)].Neplatny = true;
    seznam::SestavSeznam(db, db.Sloupce[static_cast<size_t>(zalozka)], dialogy);
    for (int r = 0; r < db.Filtry[static_cast<size_t>(zalozka)].Pocet(); ++r) {
      const int i = prikazy::ZaznamRadku(db, r);
      if (i >= 0 && db[i].ID == id) return r;
    }
    return -1;
  };

  // Into the deleted records and back: still lent with its loan.
  prikazy::Vyber v;
  v.aktualni = radekZaznamu(0, idA);
  ASSERT_GE(v.aktualni, 0);
  ASSERT_TRUE(prikazy::Vymazat(db, v));
  v.aktualni = radekZaznamu(2, idA);
  ASSERT_GE(v.aktualni, 0);
  ASSERT_TRUE(prikazy::Obnovit(db, v));
  ASSERT_TRUE(db[db.NajdiZaznam(idA)].Pujceno);
  // 0 is the position of the first loan in the loan list, so the link came through deletion and
  // restoring intact.
  EXPECT_EQ(db.NajdiPujckuZaznamu(db[db.NajdiZaznam(idA)]), 0);

  // Removed for good: the loan stays as history, the other record keeps its own loan,
  // and the next loan takes a new number.
  v.aktualni = radekZaznamu(0, idA);
  ASSERT_TRUE(prikazy::Vymazat(db, v));
  v.aktualni = radekZaznamu(2, idA);
  // Only the final removal asks; the move to the deleted records above went through without an
  // answer.
  dialogy.odpovedi = {Odpoved::Ano};
  ASSERT_TRUE(prikazy::Vymazat(db, v));
  EXPECT_LT(db.NajdiZaznam(idA), 0);
  EXPECT_EQ(pujcky.Pocet(), 2);
  ASSERT_EQ(db.Pocet(), 1);
  // With the first record gone, the other one has moved from position 1 to 0.
  const int jiny = 0;
  EXPECT_TRUE(db[jiny].Pujceno);
  EXPECT_EQ(db[jiny].IDPujcky, cisloB);
  // Frees records whose loan is gone. This one still has its loan, so it must stay lent even
  // though positions have changed.
  pujcovani::UvolniZaznamy(db);
  EXPECT_TRUE(db[jiny].Pujceno);
  const int c = zaznam("Obsluhoval jsem anglického krále");
  ASSERT_EQ(pujc(c, "Ota"), pujcovani::Ulozeni::Ulozeno);
  EXPECT_EQ(pujcky.Pocet(), 3);
  // A number in use must not be given out twice, or two records would share one loan.
  EXPECT_NE(db[c].IDPujcky, cisloB);
  EXPECT_EQ(pujcky[db.NajdiPujckuZaznamu(db[c])].CeleJmeno, TNString("Ota"));
}

TEST_F(Pujcovani, LoansAndLentFlagsSurviveSavingAndOpening) {
  const int z = zaznam("Pelíšky", 2, 2505);
  zaznam("Kolja");
  pujcovani::PripravNovou(db, z);
  TNMediaPujcka& w = pujcky.Pracovni;
  // Filled in after the preparation, which would have overwritten these values. The reference
  // leads to the working loan that the save takes.
  w.CeleJmeno = cz("Eva Malá");
  w.Poznamka = cz("vrátí v pátek");
  w.Splaceno = 5;
  ASSERT_EQ(pujcovani::UlozAktivniPujcku(db, -1, z), pujcovani::Ulozeni::Ulozeno);
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));

  // A second database with its own loan list, so that whatever is found in it was read from the
  // file. The loan list is declared first because the database fills it and must not outlive it.
  TNMediaPujcky pujcky2;
  TNMediaList db2{kontext, pujcky2};
  ASSERT_TRUE(db2.OtevriDatabazi(file(), true));
  ASSERT_EQ(pujcky2.Pocet(), 1);
  EXPECT_EQ(pujcky2[0].CeleJmeno, cz("Eva Malá"));
  EXPECT_EQ(pujcky2[0].Poznamka, cz("vrátí v pátek"));
  EXPECT_EQ(pujcky2[0].Pujcovne, 2505);
  EXPECT_EQ(pujcky2[0].Splaceno, 5);
  // Looked up by id, so the test does not depend on the order in which records are loaded.
  const int i = db2.NajdiZaznam(db[z].ID);
  ASSERT_GE(i, 0);
  EXPECT_TRUE(db2[i].Pujceno);
  EXPECT_EQ(db2.NajdiPujckuZaznamu(db2[i]), 0);
}

TEST_F(Pujcovani, ContactGivesTheBorrowersAddressButNotTheNote) {
  TNKontakt k;
  k.CeleJmeno = cz("Eva Malá");
  k.Ulice = cz("Dlouhá 5");
  k.PSC = TNString("11000");
  k.Obec = TNString("Praha");
  k.Okres = TNString("Praha 1");
  k.Kraj = TNString("Praha");
  k.Stat = cz("Česko");
  k.PevnaLinka = TNString("222333444");
  k.CisloPrukazu = TNString("OP123");
  k.MobilniTelefon = TNString("777123456");
  k.MobilniTelefon2 = TNString("606000000");
  k.Email = TNString("eva@example.cz");
  TNMediaPujcka p;
  p.Poznamka = cz("poznámka zůstane");
  pujcovani::PrevezmiKontakt(p, k);
  EXPECT_EQ(p.CeleJmeno, k.CeleJmeno);
  EXPECT_EQ(p.Ulice, k.Ulice);
  EXPECT_EQ(p.PSC, k.PSC);
  EXPECT_EQ(p.Obec, k.Obec);
  EXPECT_EQ(p.Okres, k.Okres);
  EXPECT_EQ(p.Kraj, k.Kraj);
  EXPECT_EQ(p.Stat, k.Stat);
  EXPECT_EQ(p.PevnaLinka, k.PevnaLinka);
  EXPECT_EQ(p.CisloPrukazu, k.CisloPrukazu);
  // A loan has one field for a mobile number, and the contact's first one goes there. The second
  // is not carried over.
  EXPECT_EQ(p.Telefon, TNString("777123456"));
  EXPECT_EQ(p.Email, k.Email);
  // The note belongs to the loan, not to the person, so taking over a contact leaves it alone.
  EXPECT_EQ(p.Poznamka, cz("poznámka zůstane"));
}

TEST(ObsahBunkyPujcky, CellsShowTheLoansFields) {
  TNMediaPujcka p;
  p.Typ = 3;
  p.Nazev = cz("Babička");
  p.PuvodniNazev = TNString("Grandmother");
  p.PujcenoDne.NastavDatum(QDate(2026, 2, 1));
  p.MaVratitDne.NastavDatum(QDate(2026, 2, 15));
  p.VracenoDne.NastavDatum(QDate(2026, 2, 20));
  p.Pujcovne = 2505;
  p.CeleJmeno = cz("Eva Malá");
  p.CisloPrukazu = TNString("OP123");
  // Needs no database: a cell depends only on the loan, the column's name and its number of lines,
  // so a bare column is enough. The loan is read at each call, which lets the last check see the
  // changed flag.
  const auto obsah = [&](const char* jmeno, int radku = 1) {
    TNSloupec s;
    s.Jmeno = TNString(jmeno);
    s.PocetRadku = radku;
    return pujcovani::ObsahBunkyPujcky(p, s);
  };
  EXPECT_EQ(obsah("slTyp").druh, ObsahBunky::IkonaTypu);
  EXPECT_EQ(obsah("slTyp").typ, 3);
  EXPECT_EQ(obsah("slNazev").radek1, cz("Babička"));
  EXPECT_TRUE(obsah("slNazev").tucne);
  EXPECT_TRUE(obsah("slNazev").radek2.empty());
  // The original title appears only in a column of two lines; with one line it is left out even
  // though the loan has it.
  EXPECT_EQ(obsah("slNazev", 2).radek2, TNString("Grandmother"));
  EXPECT_EQ(obsah("slPujcenoDne").radek1, TNString("1.2.2026"));
  EXPECT_EQ(obsah("slMaVratitDne").radek1, TNString("15.2.2026"));
  // The date has been set above, but it stays hidden until the loan is marked as returned.
  EXPECT_TRUE(obsah("slVracenoDne").radek1.empty());  // not returned yet
  // The hundredths are padded to two digits: 2505 gives 25,05 and not 25,5.
  EXPECT_EQ(obsah("slCenaPujcky").radek1, cz("25,05 Kč"));
  EXPECT_EQ(obsah("slCeleJmeno").radek1, cz("Eva Malá"));
  EXPECT_EQ(obsah("slCisloPrukazu").radek1, TNString("OP123"));
  EXPECT_TRUE(obsah("slUlice").radek1.empty());
  p.Vraceno = true;
  EXPECT_EQ(obsah("slVracenoDne").radek1, TNString("20.2.2026"));
}
