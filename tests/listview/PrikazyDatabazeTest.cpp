/*
 * Runs the list's commands (delete, restore, duplicate, new, open, save, close) against a real
 * database object, with the dialogs scripted in advance: a test queues answers and file names in
 * dialogy, calls a command, then checks its result, the messages shown and the records left.
 * Selections are row numbers in the list last built, so a test builds a tab with zalozka before it
 * calls a command that takes a selection.
 */
#include "listview/PrikazyDatabaze.h"

#include <gtest/gtest.h>

#include <functional>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/ZamekSouboru.h"
#include "listview/SestaveniSeznamu.h"
#include "support/DatabazeFixture.h"

namespace {

class Prikazy : public DatabazeFixture {
 protected:
  void pridej(std::initializer_list<const char*> nazvy) {
    for (const char* n : nazvy)
      db[db.PridejZaznam(1)].Nazev = TNString(n);
  }
  // Switches to tab z, rebuilds its list and returns the titles in row order. Tab 0 holds the
  // records not marked Smazano and tab 2 those that are. The switch stays in force afterwards, so
  // it also decides which tab the next command acts on.
  std::vector<std::string> zalozka(int z) {
    db.Zalozka = z;
    seznam::SestavSeznam(db, db.Sloupce[0], dialogy);
    std::vector<std::string> out;
    for (const TNJedenFiltr& e : db.Filtry[static_cast<size_t>(z)].Polozky)
      out.push_back(db[e.Index].Nazev.utf8());
    return out;
  }
  TNKontakty kontakty{kontext};
};

TEST_F(Prikazy, DeleteMovesToDeletedAndRemovesForGoodAfterAsking) {
  pridej({"A", "B", "C", "D"});
  zalozka(0);
  EXPECT_TRUE(prikazy::Vymazat(db, {0, {1}}));  // caret on A, B selected
  EXPECT_TRUE(dialogy.zpravy.empty());          // no question outside " Smazané "
  EXPECT_EQ(zalozka(0), (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(zalozka(2), (std::vector<std::string>{"A", "B"}));

  // The tab is still 2 from the check above, so Vymazat now removes for good and asks first. Ne
  // leaves all 4 records; Ano with the caret on row 1 and row 0 selected removes A and B, leaving
  // 2.
  dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ano};
  EXPECT_FALSE(prikazy::Vymazat(db, {0, {}}));
  EXPECT_EQ(db.Pocet(), 4);
  EXPECT_TRUE(prikazy::Vymazat(db, {1, {0}}));
  EXPECT_EQ(dialogy.posledni(), "Přejete si trvale odstranit vybrané položky?");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Vymazání"));
  ASSERT_EQ(db.Pocet(), 2);
  EXPECT_EQ(zalozka(0), (std::vector<std::string>{"C", "D"}));
  EXPECT_TRUE(db.NeulozeneZmeny);
}

TEST_F(Prikazy, DeletingTheLastTwoRecordsRemovesExactlyThem) {
  pridej({"A", "B", "C"});
  // Rows and record indexes differ here: on tab 2, row 0 is db[1] and row 1 is db[2]. Taking out
  // one record can shift the index of the other, so exactly A must be left at db[0] whatever the
  // order of removal.
  db[1].Smazano = db[2].Smazano = true;
  zalozka(2);
  dialogy.odpovedi = {Odpoved::Ano};
  ASSERT_TRUE(prikazy::Vymazat(db, {1, {0}}));
  ASSERT_EQ(db.Pocet(), 1);
  EXPECT_EQ(db[0].Nazev, std::string_view("A"));
}

TEST_F(Prikazy, MessagesWithoutASelectionOrOutsideTheDeletedTab) {
  pridej({"A"});
  zalozka(0);
  struct Case {
    bool (*prikaz)(TNMediaList&, const prikazy::Vyber&);
    const char* zprava;
  };
  const Case cases[] = {
      {prikazy::Vymazat, "Není vybrána žádná položka k označení!"},
      {prikazy::Duplikovat, "Není vybrána položka k duplikaci!"},
      {prikazy::Obnovit, "Položky lze obnovovat pouze ze záložky Smazané!"},
  };
  // Row -1 with an empty list means nothing is selected. Obnovit is called on tab 0 here and
  // complains about the tab, so that check comes before the one for a selection, which tab 2
  // brings out below.
  for (const Case& c : cases) {
    EXPECT_FALSE(c.prikaz(db, {-1, {}}));
    EXPECT_EQ(dialogy.posledni(), c.zprava);
    EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Chyba"));
  }
  zalozka(2);
  EXPECT_FALSE(prikazy::Obnovit(db, {-1, {}}));
  EXPECT_EQ(dialogy.posledni(), "Není vybrána žádná položka k obnovení!");
  EXPECT_EQ(db.Pocet(), 1);
}

TEST_F(Prikazy, RestoreBringsRecordsBack) {
  pridej({"A", "B"});
  db[0].Smazano = db[1].Smazano = true;
  zalozka(2);
  // The caret alone is enough: only A returns, B keeps its mark.
  EXPECT_TRUE(prikazy::Obnovit(db, {0, {}}));
  EXPECT_EQ(zalozka(0), (std::vector<std::string>{"A"}));
}

TEST_F(Prikazy, DuplicateCopiesWithoutIdentity) {
  pridej({"A"});
  db[0].Kod = TNString("K");
  db[0].Pujceno = true;
  db[0].IDPujcky = 7;
  zalozka(0);
  ASSERT_TRUE(prikazy::Duplikovat(db, {0, {}}));
  ASSERT_EQ(db.Pocet(), 2);
  EXPECT_EQ(db[1].Nazev, std::string_view("A"));
  EXPECT_EQ(db[1].ID, 2);
  EXPECT_EQ(db[1].IDPujcky, -1);
}

// A new record and a copy of one both say that the database is full.
TEST_F(Prikazy, FullDatabaseRefusesNewRecordsAndCopies) {
  EXPECT_TRUE(prikazy::KontrolaKapacity(db));
  // Fills the database to its last free place, so one more record of either kind must be refused.
  // The list is built afterwards to give Duplikovat a row 0 to copy.
  for (int i = 0; i < TNMediaList::kKapacita; ++i)
    db.PridejZaznam(1);
  zalozka(0);
  // The array shares its name with the namespace, but lookup of a name before :: ignores
  // variables, so prikazy:: still reaches the commands.
  const std::function<bool()> prikazy[] = {
      [this] { return prikazy::KontrolaKapacity(db); },
      [this] {
        return prikazy::Duplikovat(db, {0, {}});
      },
  };
  for (const auto& prikaz : prikazy) {
    dialogy.zpravy.clear();
    EXPECT_FALSE(prikaz());
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(),
              "Nelze přidat další záznam, databáze je plná!\nMaximální počet záznamů je "
              "100000.\n\nPokud Vám "
              "kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.");
    EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Nelze přidat další záznam"));
    EXPECT_EQ(dialogy.zpravy.back().ikona, Ikona::Informace);
  }
  EXPECT_EQ(db.Pocet(), TNMediaList::kKapacita);
}

// Opened while another program had it, the database takes no change and never goes
// over its file; it can be saved as another file, which is then its own.
TEST_F(Prikazy, AReadOnlyDatabaseRefusesChangesAndKeepsItsFile) {
  pridej({"A", "B"});
  db[1].Smazano = true;
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  const std::string bajty = readBytes(file());
  // A lock file naming another user and computer, put in place before the open; together with
  // PouzivatZamky it leads to the read-only state checked below.
  ASSERT_TRUE(writeBytes(ZamekSouboru::CestaZamku(file()),
                         "Vitrolan\nuser=eva\nhost=jiny-pocitac\npid=4321\n"));
  db.PouzivatZamky = true;
  dialogy.volby = {0};
  ASSERT_TRUE(db.OtevriDatabazi(file(), true));
  ASSERT_TRUE(db.JenProCteni);
  struct Case {
    bool (*prikaz)(TNMediaList&, const prikazy::Vyber&);
    int zalozka;
  };
  // Each command runs on a tab where row 0 exists and the command is otherwise allowed, so the
  // refusal can come only from the read-only state.
  const Case cases[] = {{prikazy::Duplikovat, 0}, {prikazy::Vymazat, 0}, {prikazy::Obnovit, 2}};
  for (const Case& c : cases) {
    zalozka(c.zalozka);
    dialogy.zpravy.clear();
    EXPECT_FALSE(c.prikaz(db, {0, {}}));
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(),
              "Databáze je otevřena jen pro čtení, změny v ní nelze provádět ani ukládat.\n"
              "Chcete-li ji upravovat, uložte ji příkazem Soubor - Uložit jako... do jiného "
              "souboru.");
    EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Jen pro čtení"));
  }
  EXPECT_EQ(zalozka(0), (std::vector<std::string>{"A"}));
  EXPECT_EQ(zalozka(2), (std::vector<std::string>{"B"}));
  // Only the view changed (column widths): closing asks nothing and writes nothing.
  db.OznacZmeny(false, true);
  dialogy.zpravy.clear();
  EXPECT_TRUE(prikazy::UlozitZmeny(db));
  EXPECT_TRUE(prikazy::DotazNaZavreni(db, kontakty));
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_TRUE(readBytes(file()) == bajty);
  // "Uložit" asks for another file.
  dialogy.soubory = {file("kopie.dtb")};
  EXPECT_TRUE(prikazy::Ulozit(db));
  // Saving under a new name binds the database to the copy and lifts the read-only state, so
  // Duplikovat works again while the first file keeps its bytes.
  EXPECT_EQ(qs(db.CestaSouboru), file("kopie.dtb"));
  EXPECT_FALSE(db.JenProCteni);
  EXPECT_TRUE(prikazy::Duplikovat(db, {0, {}}));
  EXPECT_TRUE(readBytes(file()) == bajty);
  EXPECT_EQ(dialogy.neocekavane, 0);
}

TEST_F(Prikazy, SaveOfANewDatabaseAsksForAFile) {
  pridej({"A"});
  // The name is given without an extension; .dtb is added on saving.
  dialogy.soubory = {file("nova")};
  ASSERT_TRUE(prikazy::Ulozit(db));
  EXPECT_TRUE(QFile::exists(file("nova.dtb")));
  EXPECT_EQ(qs(db.CestaSouboru), file("nova.dtb"));
  dialogy.soubory = {QString()};  // a cancelled dialog saves nothing
  // Marked as changed first, so that the flag still being set shows the cancelled save did not
  // clear it.
  db.OznacZmeny(false, true);
  EXPECT_FALSE(prikazy::UlozitJako(db));
  EXPECT_TRUE(db.NeulozeneZmeny);
}

TEST_F(Prikazy, NewDatabaseAsksAndCancelKeepsTheOldOne) {
  pridej({"A"});
  db.OznacZmeny(false, true);
  dialogy.odpovedi = {Odpoved::Zrusit};
  EXPECT_FALSE(prikazy::NovaDatabaze(db));
  EXPECT_EQ(db.Pocet(), 1);
  EXPECT_EQ(dialogy.posledni(), "Databáze byla změněna.\nPřejete si soubor uložit?");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Uložení databáze"));
  // Ne goes on without saving: the records are dropped and the SouborMediaList setting is emptied.
  dialogy.odpovedi = {Odpoved::Ne};
  EXPECT_TRUE(prikazy::NovaDatabaze(db));
  EXPECT_EQ(db.Pocet(), 0);
  EXPECT_TRUE(setup.Text("SouborMediaList").empty());
}

TEST_F(Prikazy, OpenAsksForAFileAndOpensIt) {
  pridej({"A", "B"});
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  db.NovaDatabaze();
  dialogy.soubory = {file()};
  ASSERT_TRUE(prikazy::Otevrit(db));
  EXPECT_EQ(db.Pocet(), 2);
  EXPECT_EQ(qs(setup.Text("OpenDir")), env.tmp.path());
  prikazy::Cesta(db);
  EXPECT_EQ(dialogy.posledni(), "Aktuální soubor databáze: \n" + file().toStdString());
}

TEST_F(Prikazy, ClosingSavesABoundDatabaseWithoutAsking) {
  pridej({"A"});
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  pridej({"B"});
  db.OznacZmeny(true, true);
  EXPECT_TRUE(prikazy::DotazNaZavreni(db, kontakty));
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_FALSE(db.NeulozeneZmeny);
}

TEST_F(Prikazy, ClosingAnUnboundDatabaseAsks) {
  pridej({"A"});
  db.OznacZmeny(true, true);
  // Both the database and the contacts have unsaved changes, but Zrusit at the database question
  // ends the closing before the contacts are asked about.
  kontakty.Zmeneno = true;
  dialogy.odpovedi = {Odpoved::Zrusit};
  EXPECT_FALSE(prikazy::DotazNaZavreni(db, kontakty));
  EXPECT_EQ(dialogy.posledni(), "Databáze není uložena.\nPřejete si ji uložit do souboru?");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Neuloženo"));

  // No for the database goes on to the contacts question; Yes with a file saves them.
  dialogy.zpravy.clear();
  dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ano};
  dialogy.soubory = {file("kontakty.dat")};
  EXPECT_TRUE(prikazy::DotazNaZavreni(db, kontakty));
  ASSERT_EQ(dialogy.zpravy.size(), 2u);
  EXPECT_EQ(dialogy.posledni(), "Kontakty nejsou uloženy.\nPřejete si soubor uložit?");
  EXPECT_TRUE(QFile::exists(file("kontakty.dat")));
  EXPECT_TRUE(db.NeulozeneZmeny);
}

TEST_F(Prikazy, AFailedSaveAtClosingAsksWhetherToQuit) {
  pridej({"A"});
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  db.OznacZmeny(true, true);
  // The switch is not tied to this test's objects, so it is turned off again right after the call.
  // The check in between is an EXPECT, which lets the test go on; an ASSERT failing there would
  // leave writes failing for later tests in the same process.
  fileio::failWritesForTests(true);
  dialogy.odpovedi = {Odpoved::Ne};
  EXPECT_FALSE(prikazy::DotazNaZavreni(db, kontakty));
  fileio::failWritesForTests(false);
  EXPECT_EQ(dialogy.posledni(),
            "Při ukládání datového souboru došlo k chybě a ukončením programu může dojít ke ztrátě "
            "dat!\nOpravdu si "
            "přejete program ukončit bez uložení?\nDoporučujeme zvolit NE a poté v menu Soubor "
            "příkaz Uložit jako...");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Ukončit program?"));
}

}  // namespace
