// Sync runs of "computers" (databases with their own state) against the real server on
// loopback, on both stores.
#include "sync/Synchronizace.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <regex>
#include <set>

#include "SyncServer.h"
#include "exchange/JsonDatabaze.h"
#include "exchange/JsonZaznamu.h"
#include "loans/Pujcovani.h"
#include "support/TestFiles.h"
#include "sync/UcetSynchronizace.h"

namespace {

// Fixture for a run against one of the two stores, chosen by the test parameter. gtest builds a
// new fixture for each test, so server, account and temporary folder start afresh. A test plays
// several computers by making several Pocitac objects and running their syncs in a chosen order;
// that order decides which value is already on the server when the other computer arrives.
class SynchronizaceTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // The asserts are fatal: when the server or the account fails here, gtest skips the test body
  // and still calls TearDown.
  void SetUp() override {
    TNCommon::instance().NastavSlozkuProgramu(env.program);
    TNCommon::instance().NactiZnaky();
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.addUser("eva", "heslo-evy"));
  }
  // TNCommon is a process-wide instance that outlives the fixture, so the folder set in SetUp is
  // cleared here; otherwise the next test would start with a path from this one's environment.
  void TearDown() override { TNCommon::instance().NastavSlozkuProgramu({}); }

  // The name decides the path, so two calls with the same name give two objects over the same
  // files. The backup test relies on that to stand for a program started again. The key file is
  // shared by all of them.
  std::unique_ptr<Pocitac> pocitac(const char* jmeno) {
    return std::make_unique<Pocitac>(env.tmp.path() + "/" + jmeno, env.keyFile);
  }

  // Must stay declared before server: the server's initialiser uses env.tmp.path(), and members
  // are built in the order of declaration and destroyed in reverse, so the folder also outlasts
  // the server.
  TestProstredi env;
  SyncServer server{GetParam(), env.tmp.path()};
};

}  // namespace

TEST_P(SynchronizaceTest, TwoComputersShareTheCollectionWithAConflict) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  doma->pridej("Kytice");
  doma->pridej("Babička");
  doma->pridej("Máj");
  // The space after \xd8 ends the hex escape. A hex digit directly after it would be read as part
  // of the escape and change the bytes.
  doma->pridejObal(doma->najdi("Kytice"), "\xff\xd8 obal Kytice");
  // Home runs first, so its three records are on the server when the notebook, still empty, makes
  // its first run.
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  EXPECT_EQ(notebook->vypis(), doma->vypis());
  ASSERT_EQ(notebook->db.Pocet(), 3);
  const TNMediaItem& obal = notebook->db[notebook->najdi("Kytice")];
  ASSERT_EQ(obal.Obaly.Pocet(), 1);
  EXPECT_EQ(obal.Obaly[0].Nahled, TNString(std::string_view("\xff\xd8 obal Kytice")));

  // Offline on both: different fields of one record, the same field of another, and a
  // new record on each.
  doma->zmen(doma->najdi("Kytice"), &TNMediaItem::Interpret, "Erben", 10);
  // The last argument is the time of the edit in seconds, here 20 against home's 10. The two edits
  // touch different fields, so the times must not matter and both values have to survive the
  // merge.
  notebook->zmen(notebook->najdi("Kytice"), &TNMediaItem::Poznamka, "podpis", 20);
  // The same field on both sides: home's edit at 30 loses to the notebook's at 40.
  doma->zmen(doma->najdi("Máj"), &TNMediaItem::Poznamka, "doma", 30);
  notebook->zmen(notebook->najdi("Máj"), &TNMediaItem::Poznamka, "notebook", 40);
  const int novyDoma = doma->pridej("R.U.R.");
  const int novyNotebook = notebook->pridej("Audience");
  // A record therefore cannot be recognised across computers by its local id. If it were, one of
  // these two would overwrite the other in the runs below.
  EXPECT_EQ(doma->db[novyDoma].ID, notebook->db[novyNotebook].ID);  // the same local id

  // Three runs are the least that bring both sides level: home sends its edits, the notebook
  // merges them with its own and sends the result, and home fetches that.
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  ASSERT_TRUE(doma->sync(server.address()));
  EXPECT_EQ(notebook->vypis(), doma->vypis());
  // Three shared records and one new from each side.
  ASSERT_EQ(doma->db.Pocet(), 5);
  const TNMediaItem& kytice = doma->db[doma->najdi("Kytice")];
  EXPECT_EQ(qs(kytice.Interpret), QString::fromUtf8("Erben"));
  EXPECT_EQ(qs(kytice.Poznamka), QString::fromUtf8("podpis"));
  // The later edit is applied, the other kept in the list of the computer that lost it.
  EXPECT_EQ(qs(doma->db[doma->najdi("Máj")].Poznamka), QString::fromUtf8("notebook"));
  // The conflict is held by the notebook, although its value is the one in use: home's value was
  // already on the server, so the two met in the notebook's run. pouzita is the value applied,
  // odlozena the one set aside.
  const auto rozpory = notebook->rozpory();
  ASSERT_EQ(rozpory.size(), 1u);
  EXPECT_EQ(rozpory[0].pole, "Poznamka");
  EXPECT_EQ(rozpory[0].pouzita.toString(), "notebook");
  EXPECT_EQ(rozpory[0].odlozena.toString(), "doma");
  EXPECT_EQ(rozpory[0].nazev, QString::fromUtf8("Máj"));
  // Both new records have distinct local ids on each computer.
  EXPECT_NE(doma->db[doma->najdi("R.U.R.")].ID, doma->db[doma->najdi("Audience")].ID);
  // The new records came with equal ids, so a computer has to give the arriving one another id,
  // and links by local id have to follow it.
  EXPECT_NE(notebook->db[notebook->najdi("R.U.R.")].ID,
            notebook->db[notebook->najdi("Audience")].ID);
}

TEST_P(SynchronizaceTest, DeletionsTravelAndAnEditBeatsADeletion) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  doma->pridej("Kytice");
  doma->pridej("Babička");
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  // The deletions cross: Babička goes at home with no edit against it, Kytice goes on the notebook
  // while home edits it. The first must travel, the second must be undone.
  doma->odstran(doma->najdi("Babička"));
  notebook->odstran(notebook->najdi("Kytice"));
  // The index is looked up again by name, since the removal above may have moved the records.
  doma->zmen(doma->najdi("Kytice"), &TNMediaItem::Poznamka, "upraveno", 5);
  // The notebook runs first, so the deletion of Kytice is already on the server when home comes
  // with its edit. The third run brings the record back to the notebook that deleted it.
  ASSERT_TRUE(notebook->sync(server.address()));
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  EXPECT_EQ(notebook->vypis(), doma->vypis());
  ASSERT_EQ(doma->db.Pocet(), 1);
  EXPECT_EQ(qs(notebook->db[0].Poznamka), QString::fromUtf8("upraveno"));
  // Fails when both lists are empty: at least one of the computers has to tell its user, and the
  // test leaves open which.
  EXPECT_FALSE(notebook->oznameni.isEmpty() && doma->oznameni.isEmpty());
}

TEST_P(SynchronizaceTest, AnOldBackupOfTheFileLosesNothingAndDoublesNothing) {
  auto doma = pocitac("doma");
  doma->pridej("Kytice");
  ASSERT_TRUE(doma->sync(server.address()));
  // Copies the database alone. The sync state is a separate file, found by
  // StavSynchronizace::SouborStavu, and stays as it is.
  ASSERT_TRUE(QFile::copy(doma->soubor, doma->soubor + ".zaloha"));
  doma->pridej("Babička");
  doma->zmen(0, &TNMediaItem::Poznamka, "po záloze", 5);
  ASSERT_TRUE(doma->sync(server.address()));
  // What both the restored computer and a new one must arrive at: two records, the first with its
  // later note.
  const auto predtim = doma->vypis();

  auto obnoveny = pocitac("doma");  // the same files, the database from the backup
  // QFile::copy does not overwrite an existing file, so the newer database has to be removed
  // first.
  ASSERT_TRUE(QFile::remove(doma->soubor));
  ASSERT_TRUE(QFile::copy(doma->soubor + ".zaloha", doma->soubor));
  // From here the sync state is newer than the database. Babička is known to the state and absent
  // from the file, which must not be taken for a deletion, and the old note of Kytice must not be
  // sent as a new edit.
  ASSERT_TRUE(obnoveny->db.OtevriDatabazi(obnoveny->soubor, true));
  // Proves that the backup is what got loaded; with the newer file there would be two records and
  // the rest of the test would show nothing.
  ASSERT_EQ(obnoveny->db.Pocet(), 1);
  ASSERT_TRUE(obnoveny->sync(server.address())) << obnoveny->chyba.toStdString();
  EXPECT_EQ(obnoveny->vypis(), predtim);
  // A computer without any state receives what the server holds, so an equal listing shows that
  // the restored one neither deleted nor doubled anything there.
  auto jiny = pocitac("jiny");
  ASSERT_TRUE(jiny->sync(server.address()));
  EXPECT_EQ(jiny->vypis(), predtim);
}

TEST_P(SynchronizaceTest, WithoutTheServerChangesWaitForTheNextRun) {
  auto doma = pocitac("doma");
  doma->pridej("Kytice");
  ASSERT_TRUE(doma->sync(server.address()));
  doma->zmen(0, &TNMediaItem::Poznamka, "offline", 5);
  // Taken while the server still runs, for the run that has to fail.
  const QString adresa = server.address();
  server.stop();
  // A failed run must report the error and leave the local edit in place, still counted as unsent,
  // so that the run after the restart carries it to the notebook.
  EXPECT_FALSE(doma->sync(adresa));
  EXPECT_EQ(doma->chyba, QString::fromUtf8("Server synchronizace neodpovídá."));
  EXPECT_EQ(qs(doma->db[0].Poznamka), QString::fromUtf8("offline"));
  ASSERT_TRUE(server.start());
  auto notebook = pocitac("notebook");
  // The address is asked for again, so the test does not depend on the server coming back under
  // the old one.
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  EXPECT_EQ(notebook->vypis(), doma->vypis());
}

TEST_P(SynchronizaceTest, AnEditGoesOutEvenWhenAnotherComputersClockRanAhead) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  doma->pridej("Kytice");
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  notebook->zmen(0, &TNMediaItem::Poznamka, "notebook", 3600);  // its clock an hour ahead
  ASSERT_TRUE(notebook->sync(server.address()));
  ASSERT_TRUE(doma->sync(server.address()));
  // By time alone this edit loses, 0 against 3600. It was made after home had received the
  // notebook's value, though, so it follows that value and is no conflict with it; it has to go
  // out and win.
  doma->zmen(0, &TNMediaItem::Poznamka, "doma", 0);  // later, by a clock behind
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  EXPECT_EQ(qs(notebook->db[0].Poznamka), "doma");
  EXPECT_EQ(notebook->vypis(), doma->vypis());
}

TEST_P(SynchronizaceTest, TheOtherValueOfAConflictChosenGoesToAllComputers) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  doma->pridej("Kytice");
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  doma->zmen(0, &TNMediaItem::Poznamka, "doma", 10);
  // Later than home's edit, 20 against 10, so the notebook's value is applied and "doma" becomes
  // the one set aside.
  notebook->zmen(0, &TNMediaItem::Poznamka, "notebook", 20);
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  auto rozpory = notebook->rozpory();
  ASSERT_EQ(rozpory.size(), 1u);
  {
    // The state lives in this block alone, so the object is gone before the checks and the next
    // sync open the same file.
    StavSynchronizace stav;
    ASSERT_TRUE(stav.Otevri(StavSynchronizace::SouborStavu(notebook->soubor), false));
    ASSERT_TRUE(
        ucet_synchronizace::PouzijHodnotu(notebook->db, stav, notebook->prevod, rozpory[0], true));
  }
  // Choosing the value takes the conflict off the list and changes the local record at once,
  // before any sync.
  EXPECT_TRUE(notebook->rozpory().empty());
  EXPECT_EQ(qs(notebook->db[0].Poznamka), "doma");
  // The chosen value is the one that lost by its time. It must go out as a new edit, or the
  // server's "notebook" would come back over it.
  ASSERT_TRUE(notebook->sync(server.address()));
  ASSERT_TRUE(doma->sync(server.address()));
  EXPECT_EQ(qs(doma->db[0].Poznamka), "doma");
  EXPECT_EQ(notebook->vypis(), doma->vypis());
}

namespace {

// Lends the record as the lending dialog does; the loan's index.
int pujc(Pocitac& p, int zaznam, const char* jmeno) {
  // PripravNovou comes first because it prepares Pracovni, the working loan; the fields set below
  // would otherwise be written before the preparation. UlozAktivniPujcku then stores Pracovni in
  // the list.
  pujcovani::PripravNovou(p.db, zaznam);
  p.db.Pujcky().Pracovni.CeleJmeno = cz(jmeno);
  p.db.Pujcky().Pracovni.Ulice = cz("Na Příkopě 1");
  // The -1 stands for a new loan; a change to an existing one passes its id instead. EXPECT is
  // used because gtest's fatal ASSERT macros need a function returning void.
  EXPECT_EQ(pujcovani::UlozAktivniPujcku(p.db, -1, zaznam), pujcovani::Ulozeni::Ulozeno);
  // Holds as long as a new loan is stored at the end of the list.
  return p.db.Pujcky().Pocet() - 1;
}

// The loan the record points to, or null.
const TNMediaPujcka* pujckaZaznamu(const Pocitac& p, int zaznam) {
  // IDPujcky is signed and a negative value means no loan, while NajdiPujcku takes an unsigned id.
  // Without the check, -1 would be looked up as 4294967295.
  const int32_t id = p.db[zaznam].IDPujcky;
  const int i = id >= 0 ? p.db.Pujcky().NajdiPujcku(static_cast<uint32_t>(id)) : -1;
  // The pointer leads into the loan list itself, so use it before the list changes; callers below
  // fetch it anew after a sync or copy the loan.
  return i >= 0 ? &p.db.Pujcky()[i] : nullptr;
}

}  // namespace

TEST_P(SynchronizaceTest, LoansTravelWithTheirRecords) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  doma->pridej("Kytice");
  doma->pridej("Máj");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();

  // Lent at home: the notebook sees the loan on the same record.
  pujc(*doma, doma->najdi("Máj"), "Jan Novák");
  // The loans are made in the opposite order to the records, so matching them by position would
  // attach them wrongly: the first loan belongs to the second record.
  pujc(*doma, doma->najdi("Kytice"), "Eva Malá");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_EQ(notebook->db.Pujcky().Pocet(), 2);
  for (const char* nazev : {"Máj", "Kytice"}) {
    const int z = notebook->najdi(nazev);
    ASSERT_TRUE(notebook->db[z].Pujceno) << nazev;
    // Each computer resolves the loan through its own record's IDPujcky, so the test compares what
    // the link leads to and does not expect equal ids.
    const TNMediaPujcka* n = pujckaZaznamu(*notebook, z);
    const TNMediaPujcka* d = pujckaZaznamu(*doma, doma->najdi(nazev));
    ASSERT_NE(n, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(vymena::PujckaDoJson(*n).value("CeleJmeno"),
              vymena::PujckaDoJson(*d).value("CeleJmeno"));
    // pujc does not set the title. It is filled in by the lending code from the record, and has to
    // arrive with the loan.
    EXPECT_EQ(n->Nazev, cz(nazev));
    EXPECT_EQ(n->Ulice, cz("Na Příkopě 1"));
    EXPECT_EQ(n->PujcenoDne.Den, d->PujcenoDne.Den);
  }

  // Returned on the notebook: home sees it returned and the record no longer lent.
  {
    const int z = notebook->najdi("Máj");
    TNMediaPujcky& p = notebook->db.Pujcky();
    // The loan is copied to the working loan, marked there and saved under its own id, which
    // changes it in place. With -1 it would be stored as a second loan.
    p.Pracovni = *pujckaZaznamu(*notebook, z);
    p.Pracovni.Vraceno = true;
    ASSERT_EQ(pujcovani::UlozAktivniPujcku(notebook->db, notebook->db[z].IDPujcky, z),
              pujcovani::Ulozeni::Ulozeno);
  }
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  const int maj = doma->najdi("Máj");
  EXPECT_FALSE(doma->db[maj].Pujceno);
  // A returned loan stays in the list and the record still points to it; what changes is the
  // loan's Vraceno and the record's Pujceno.
  ASSERT_NE(pujckaZaznamu(*doma, maj), nullptr);
  EXPECT_TRUE(pujckaZaznamu(*doma, maj)->Vraceno);
  EXPECT_TRUE(doma->db[doma->najdi("Kytice")].Pujceno);

  // A loan deleted at home goes from the notebook, and its record is free again.
  TNMediaPujcky& p = doma->db.Pujcky();
  // The flag is assigned for each loan, true or false, so a mark left from earlier cannot take
  // another loan along.
  for (int i = 0; i < p.Pocet(); ++i)
    p[i].Vymazat = p[i].Nazev == cz("Kytice");
  p.OdstranOznacene();
  // Runs after the removal, when the list no longer holds the loan, and frees the record that was
  // lent by it.
  pujcovani::UvolniZaznamy(doma->db);
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  // Two loans less the deleted one. The returned loan of Máj is history and must not go with it.
  ASSERT_EQ(notebook->db.Pujcky().Pocet(), 1);
  EXPECT_EQ(notebook->db.Pujcky()[0].Nazev, cz("Máj"));
  EXPECT_FALSE(notebook->db[notebook->najdi("Kytice")].Pujceno);
  EXPECT_EQ(pujckaZaznamu(*notebook, notebook->najdi("Kytice")), nullptr);
  EXPECT_TRUE(notebook->rozpory().empty());
}

// A loan is known unchanged by the hash of its document, also one synced before loans had
// that hash (its hash is kept then): nothing goes out again until the loan changes.
TEST_P(SynchronizaceTest, AnUnchangedLoanIsKnownByTheHashOfItsDocument) {
  auto doma = pocitac("doma");
  doma->pridej("Máj");
  pujc(*doma, doma->najdi("Máj"), "Jan Novák");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  // Opens the state anew on each call, so it reads what the last run or the SQL below left in the
  // file. With any count of loans but one it gives "?", which passes neither the length check nor
  // the check for empty.
  const auto obsah = [&] {
    StavSynchronizace s;
    EXPECT_TRUE(s.Otevri(StavSynchronizace::SouborStavu(doma->soubor), false));
    const auto& pujcky = s.Dokumenty(QStringLiteral("vypujcka"));
    return pujcky.size() == 1 ? pujcky.begin()->second.obsah : QStringLiteral("?");
  };
  EXPECT_EQ(obsah().size(), 64);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StavSynchronizace::SouborStavu(doma->soubor).toUtf8().constData(), &db),
            SQLITE_OK);
  // Written with plain SQL, as the aim is a row that today's sync would not leave behind: a loan
  // known to be synced, without its hash.
  EXPECT_EQ(sqlite3_exec(db, "UPDATE dokumenty SET obsah = '' WHERE druh = 'vypujcka'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  // Closes the test's own connection before the state file is opened again by obsah and by the
  // sync.
  sqlite3_close(db);
  ASSERT_TRUE(obsah().isEmpty());

  // This run has no hash to compare with, yet must send nothing and store the hash. The run after
  // it repeats the check with the hash in place.
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  EXPECT_EQ(doma->odeslano, 0);
  EXPECT_EQ(obsah().size(), 64);
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  EXPECT_EQ(doma->odeslano, 0);

  // The field is written straight into the list, with no edit time noted. The change can thus be
  // found by the document's content alone, and exactly one document goes out.
  doma->db.Pujcky()[0].Ulice = cz("Jiná 2");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  EXPECT_EQ(doma->odeslano, 1);
}

// The status bar's texts of a run, covers counted as they go.
TEST_P(SynchronizaceTest, ProgressCountsTheChangesAndCovers) {
  auto doma = pocitac("doma");
  for (int i = 0; i < 12; ++i) {
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // is valid for the whole call.
    const int z = doma->pridej(("Z" + std::to_string(i)).c_str());
    // Twelve covers are enough to pass ten once: the expected texts hold one cover count, at 10,
    // and none at 12.
    doma->pridejObal(z, ("\xff\xd8 obal " + std::to_string(i)).c_str());
  }
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  // 12 records and the 5 lookup lists; nothing to fetch.
  EXPECT_EQ(doma->prubeh,
            (QStringList{"Synchronizace…", "Synchronizace: odesláno obalů: 10",
                         "Synchronizace: odesláno změn: 17", "Synchronizace dokončena"}));
}

TEST_P(SynchronizaceTest, TheWebViewListsASyncedLoan) {
  auto doma = pocitac("doma");
  pujc(*doma, doma->pridej("Máj"), "Jan Novák");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  httplib::Client web("127.0.0.1", server.server.port);
  // httplib does not follow redirects unless told to, so the 303 of the login is seen here
  // together with its cookie.
  const auto prihlaseni = web.Post("/sbirka/prihlaseni", "ucet=eva&heslo=heslo-evy",
                                   "application/x-www-form-urlencoded");
  ASSERT_TRUE(prihlaseni);
  ASSERT_EQ(prihlaseni->status, 303);
  // Set-Cookie carries attributes after the first semicolon, and the Cookie header takes just the
  // name and value before it. Without a semicolon find gives npos and substr keeps the whole text.
  const std::string cookie = prihlaseni->get_header_value("Set-Cookie");
  const auto stranka =
      web.Get("/sbirka/vypujcky", httplib::Headers{{"Cookie", cookie.substr(0, cookie.find(';'))}});
  ASSERT_TRUE(stranka);
  EXPECT_NE(stranka->body.find("Jan Novák"), std::string::npos) << stranka->body;
  EXPECT_NE(stranka->body.find("Máj"), std::string::npos);
}

TEST_P(SynchronizaceTest, ALoanChangedOnBothComputersIsMergedWithItsConflict) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  pujc(*doma, doma->pridej("Máj"), "Jan Novák");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_EQ(notebook->db.Pujcky().Pocet(), 1);
  // These references lead into the loan lists and are used for the edits below alone; after the
  // syncs the loans are read from the lists again.
  TNMediaPujcka& d = doma->db.Pujcky()[0];
  TNMediaPujcka& n = notebook->db.Pujcky()[0];
  d.Telefon = cz("123 456 789");
  // The one field changed on both sides. The phone and the e-mail are changed on one side each and
  // have to be merged without a conflict.
  d.Poznamka = cz("doma");
  n.Email = cz("jan@example.cz");
  n.Poznamka = cz("notebook");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  for (const Pocitac* p : {doma.get(), notebook.get()}) {
    ASSERT_EQ(p->db.Pujcky().Pocet(), 1);
    const TNMediaPujcka& x = p->db.Pujcky()[0];
    EXPECT_EQ(x.Telefon, cz("123 456 789"));
    EXPECT_EQ(x.Email, cz("jan@example.cz"));
    // No edit time was given for the loans. Home's note, which reached the server first, stays in
    // use, and the notebook's becomes the one set aside.
    EXPECT_EQ(x.Poznamka, cz("doma"));
    EXPECT_TRUE(p->db[p->najdi("Máj")].Pujceno);
  }
  const auto rozpory = notebook->rozpory();
  ASSERT_EQ(rozpory.size(), 1u);
  EXPECT_EQ(rozpory[0].druh, "vypujcka");
  EXPECT_EQ(rozpory[0].pole, "Poznamka");
  EXPECT_EQ(rozpory[0].odlozena.toString(), "notebook");
}

TEST_P(SynchronizaceTest, ReplacingTheLocalRecordsReplacesTheLoansToo) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  pujc(*doma, doma->pridej("Máj"), "Jan Novák");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  // A record and a loan the server has not seen. They are what the replacement has to drop.
  pujc(*notebook, notebook->pridej("Kytice"), "Eva Malá");
  // Called before the notebook's first sync, so that the run takes over the server's content
  // instead of merging the local one into it.
  Synchronizace::NahraditMistni(notebook->db);
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_EQ(notebook->db.Pujcky().Pocet(), 1);
  EXPECT_EQ(notebook->db.Pujcky()[0].CeleJmeno, cz("Jan Novák"));
  // Shows the other half: the dropped loan did not reach the server either, as home would then
  // have two.
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  EXPECT_EQ(doma->db.Pujcky().Pocet(), 1);
}

TEST_P(SynchronizaceTest, ARecordThatComesBackKeepsItsLoan) {
  // Deleted on one computer while an edit elsewhere beats the deletion: the record comes
  // back with a new local id and its loan, which did not change, lends it again. In
  // either order of the two computers' runs.
  for (const bool mazePrvni : {false, true}) {
    SCOPED_TRACE(mazePrvni ? "the deletion synced first" : "the edit synced first");
    // Each order in an account of its own.
    const QString ucet = mazePrvni ? "adam" : "eva";
    if (mazePrvni) {
      // The same password as eva's, because the computers below change just the account name.
      ASSERT_TRUE(server.addUser(ucet, "heslo-evy"));
    }
    // The account is part of the file name, so the second pass starts with new databases and
    // states instead of those of the first.
    Pocitac doma(env.tmp.path() + "/doma-" + ucet, env.keyFile);
    Pocitac notebook(env.tmp.path() + "/notebook-" + ucet, env.keyFile);
    doma.ucet = notebook.ucet = ucet;
    doma.pridej("Kytice");
    pujc(doma, doma.pridej("Máj"), "Jan Novák");
    ASSERT_TRUE(doma.sync(server.address())) << doma.chyba.toStdString();
    ASSERT_TRUE(notebook.sync(server.address())) << notebook.chyba.toStdString();
    doma.odstran(doma.najdi("Máj"));
    notebook.zmen(notebook.najdi("Máj"), &TNMediaItem::Poznamka, "upraveno", 5);
    Pocitac& prvni = mazePrvni ? doma : notebook;
    Pocitac& druhy = mazePrvni ? notebook : doma;
    // Two rounds, so that each computer also runs after the other has sent its side. With the
    // deletion first, home deletes on the server, the notebook's edit restores the record, and
    // home's second run brings it back.
    for (Pocitac* p : {&prvni, &druhy, &prvni, &druhy})
      ASSERT_TRUE(p->sync(server.address())) << p->chyba.toStdString();
    for (const Pocitac* p : {&doma, &notebook}) {
      const int maj = p->najdi("Máj");
      // A record that was not found must stop the test here, before the negative index is used.
      ASSERT_GE(maj, 0);
      EXPECT_EQ(qs(p->db[maj].Poznamka), "upraveno");
      EXPECT_TRUE(p->db[maj].Pujceno);
      const TNMediaPujcka* pujcka = pujckaZaznamu(*p, maj);
      ASSERT_NE(pujcka, nullptr);
      EXPECT_EQ(pujcka->CeleJmeno, cz("Jan Novák"));
      // The loan is linked again to the returned record; a second copy of it would also lend the
      // record, so the count is checked.
      EXPECT_EQ(p->db.Pujcky().Pocet(), 1);
    }
    EXPECT_TRUE(doma.rozpory().empty());
    EXPECT_TRUE(notebook.rozpory().empty());
  }
}

TEST_P(SynchronizaceTest, ARecordLentOnTwoComputersKeepsBothLoansAndTellsTheUserOnce) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  doma->pridej("Máj");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  pujc(*doma, doma->najdi("Máj"), "Jan Novák");
  // Neither computer knows of the other's loan yet. Both loans are real, so neither may be dropped
  // as a duplicate or a conflict value.
  pujc(*notebook, notebook->najdi("Máj"), "Eva Malá");
  // Each computer runs twice, the second time with both loans already known, which would show a
  // notice repeated from run to run.
  for (Pocitac* p : {doma.get(), notebook.get(), doma.get(), notebook.get()})
    ASSERT_TRUE(p->sync(server.address())) << p->chyba.toStdString();
  const QString zprava = QString::fromUtf8("Záznam „Máj“ byl půjčen na dvou počítačích.");
  for (const Pocitac* p : {doma.get(), notebook.get()}) {
    ASSERT_EQ(p->db.Pujcky().Pocet(), 2);
    // Compared as a set, since the order of the loans may differ between the computers.
    std::set<QString> jmena;
    for (int i = 0; i < p->db.Pujcky().Pocet(); ++i) {
      jmena.insert(qs(p->db.Pujcky()[i].CeleJmeno));
      EXPECT_FALSE(p->db.Pujcky()[i].Vraceno);
    }
    EXPECT_EQ(jmena,
              (std::set<QString>{QString::fromUtf8("Jan Novák"), QString::fromUtf8("Eva Malá")}));
    const int maj = p->najdi("Máj");
    EXPECT_TRUE(p->db[maj].Pujceno);
    EXPECT_NE(pujckaZaznamu(*p, maj), nullptr);
    EXPECT_EQ(p->oznameni.count(zprava), 1) << p->oznameni.join('\n').toStdString();
  }
  // Returning one loan leaves the record lent by the other, here after the next sync.
  {
    TNMediaPujcky& p = doma->db.Pujcky();
    const int z = doma->najdi("Máj");
    // Returns the loan the record points to at home, whichever of the two that is.
    p.Pracovni = *pujckaZaznamu(*doma, z);
    p.Pracovni.Vraceno = true;
    ASSERT_EQ(pujcovani::UlozAktivniPujcku(doma->db, doma->db[z].IDPujcky, z),
              pujcovani::Ulozeni::Ulozeno);
  }
  // Home sends the return, the notebook takes it over, and home runs once more to pick up what the
  // notebook may have sent.
  for (Pocitac* p : {doma.get(), notebook.get(), doma.get()})
    ASSERT_TRUE(p->sync(server.address())) << p->chyba.toStdString();
  for (const Pocitac* p : {doma.get(), notebook.get()}) {
    int otevrene = 0;
    for (int i = 0; i < p->db.Pujcky().Pocet(); ++i)
      otevrene += p->db.Pujcky()[i].Vraceno ? 0 : 1;
    // Two loans less the returned one.
    EXPECT_EQ(otevrene, 1);
    EXPECT_EQ(p->oznameni.count(zprava), 1);
    const int maj = p->najdi("Máj");
    EXPECT_TRUE(p->db[maj].Pujceno);
    ASSERT_NE(pujckaZaznamu(*p, maj), nullptr);
    // The record must now point to the loan still open. Left on the returned one, it would be
    // shown as lent by somebody who has brought it back.
    EXPECT_FALSE(pujckaZaznamu(*p, maj)->Vraceno);
  }
}

// gtest applies this to every TEST_P of the fixture, also to those defined below it. storeName
// gives the part of the test's name that tells the stores apart.
INSTANTIATE_TEST_SUITE_P(Stores, SynchronizaceTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

namespace {

// Picture bytes of a given size that differ from seed to seed, zero bytes included.
std::string obrazekBajty(size_t velikost, uint32_t seed) {
  // The bytes depend on size and seed alone, so a test can compare a picture with the value it
  // kept. Every third byte is written and the two after it stay zero, which breaks code that
  // treats a picture as a C string. Seed 1 gives x = 1015568748 in the first step, whose top eight
  // bits make the first byte 60.
  std::string b(velikost, '\0');
  uint32_t x = seed;
  for (size_t i = 0; i < velikost; i += 3) {
    // Unsigned arithmetic wraps by definition, so the sequence is the same on all platforms. The
    // top byte is taken because the low bits of such a generator repeat after few steps.
    x = x * 1664525u + 1013904223u;
    b[i] = static_cast<char>(x >> 24);
  }
  return b;
}

}  // namespace

TEST_P(SynchronizaceTest, CoverPicturesTravelByteForByte) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  auto chata = pocitac("chata");
  // Bound to their files, so each has its covers folder beside its database.
  for (Pocitac* p : {doma.get(), notebook.get(), chata.get()})
    ASSERT_TRUE(p->db.UlozDatabazi(p->soubor, false, true));
  const std::string kytice = obrazekBajty(300 * 1024, 1);
  doma->pridej("Kytice");
  doma->pridejObal(doma->najdi("Kytice"), "\xff\xd8 obal Kytice");
  doma->dejObrazek(doma->najdi("Kytice"), kytice);
  // Pictures that cannot travel: too large for the server, and one whose file is gone.
  doma->pridej("Velký");
  doma->pridejObal(doma->najdi("Velký"), "\xff\xd8 obal Velký");
  // 16777217 bytes, one over the 16 MiB named in the notice, so the limit itself is tested and not
  // merely some large size.
  doma->dejObrazek(doma->najdi("Velký"), obrazekBajty((size_t{16} << 20) + 1, 2));
  doma->pridej("Ztracený");
  doma->pridejObal(doma->najdi("Ztracený"), "\xff\xd8 obal Ztracený");
  // A file name is set without writing the file, so the record claims a picture that cannot be
  // read.
  doma->db[doma->najdi("Ztracený")].Obaly[0].Soubor = cz("img1.jpg");
  // The third computer has the same picture in a record of its own already.
  chata->pridej("Kopie");
  chata->pridejObal(chata->najdi("Kopie"), "\xff\xd8 kopie");
  chata->dejObrazek(chata->najdi("Kopie"), kytice);
  // Kept from before the sync, to show later that the arriving record took over this very file.
  const QString nazevNaChate = qs(chata->db[chata->najdi("Kopie")].Obaly[0].Soubor);

  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  // The run succeeds all the same: a picture that cannot go costs its record a notice, and the
  // record travels with its thumbnail.
  EXPECT_EQ(doma->oznameni,
            QStringList({"Obrázek obalu záznamu „Velký“ je větší než 16 MiB, odešel jen náhled.",
                         "Obrázek obalu záznamu „Ztracený“ nelze přečíst, odešel jen náhled."}));
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_TRUE(chata->sync(server.address())) << chata->chyba.toStdString();
  // The runs above let home's records through to the others, and the third computer's Kopie to the
  // server. These two bring Kopie to home and the notebook, so all three listings can be equal.
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  EXPECT_EQ(notebook->vypis(), doma->vypis());
  EXPECT_EQ(chata->vypis(), doma->vypis());
  for (Pocitac* p : {notebook.get(), chata.get()}) {
    SCOPED_TRACE(p->soubor.toStdString());
    const int i = p->najdi("Kytice");
    ASSERT_GE(i, 0);
    EXPECT_TRUE(obaly::PlatnyNazev(qs(p->db[i].Obaly[0].Soubor)));
    EXPECT_EQ(p->obrazek(i, 0), kytice);
    // The others keep their thumbnails only.
    for (const char* nazev : {"Velký", "Ztracený"}) {
      const int j = p->najdi(nazev);
      ASSERT_GE(j, 0);
      // A computer that did not get the picture must not keep a file name, which would lead to
      // nothing in its own covers folder.
      EXPECT_TRUE(p->db[j].Obaly[0].Soubor.empty()) << nazev;
      EXPECT_FALSE(p->db[j].Obaly[0].Nahled.empty()) << nazev;
    }
  }
  // The picture the third computer had is not fetched again: its record takes that file.
  EXPECT_EQ(qs(chata->db[chata->najdi("Kytice")].Obaly[0].Soubor), nazevNaChate);
  // Kytice and Kopie share one file here; a second one would mean the same picture had been
  // fetched and stored again.
  EXPECT_EQ(chata->pocetObrazku(), 1);
  EXPECT_EQ(notebook->pocetObrazku(), 1);  // Kytice's, which Kopie names as well

  // A picture replaced on one computer replaces it on the others; nothing is fetched twice.
  const std::string nova = obrazekBajty(1000, 3);
  const int i = notebook->najdi("Kytice");
  // The old cover is removed first, so that the new one takes index 0, which dejObrazek and the
  // checks work with.
  notebook->db[i].Obaly.Smaz(0);
  notebook->pridejObal(i, "\xff\xd8 nová Kytice");
  notebook->dejObrazek(i, nova);
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  EXPECT_EQ(doma->obrazek(doma->najdi("Kytice"), 0), nova);
  EXPECT_EQ(notebook->vypis(), doma->vypis());
  // The old picture of Kytice stays at home because Kopie still names it. With the one of Velký
  // and the new one that makes three files.
  EXPECT_EQ(doma->pocetObrazku(), 3);  // its own two and the new one
}

namespace {

// Names as a set: order, local ids and repeated names play no part in a comparison.
std::set<QString> nazvy(const TNCiselnik& c) {
  std::set<QString> n;
  for (int i = 0; i < c.Pocet(); ++i)
    n.insert(qs(c[i].Nazev));
  return n;
}

bool ma(const TNCiselnik& c, const char* nazev) {
  return nazvy(c).count(QString::fromUtf8(nazev)) != 0;
}

// Changes the name and leaves the entry's id alone, so records that refer to the entry follow the
// rename.
void prejmenuj(TNCiselnik& c, const char* z, const char* na) {
  for (int i = 0; i < c.Pocet(); ++i) {
    if (c[i].Nazev == cz(z)) c[i].Nazev = cz(na);
  }
}

void odeber(TNCiselnik& c, const char* nazev) {
  // Goes from the end, so that a removal does not move an entry not yet looked at under an index
  // already passed.
  for (int i = c.Pocet() - 1; i >= 0; --i) {
    if (c[i].Nazev == cz(nazev)) c.Smaz(i);
  }
}

}  // namespace

TEST_P(SynchronizaceTest, LookupListsTravelByTheirNames) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  // Names no record uses: only the lists carry them.
  doma->db.SeznamKategorii.Pridej(cz("Sbírka"));
  doma->db.SeznamKlicovychSlov.Pridej(cz("vinyl"));
  doma->db.SeznamTitulku.Pridej(cz("esperanto"));
  notebook->db.SeznamRegionu.Pridej(cz("Region 9"));
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  // Home runs again because the notebook's region reached the server after home's first run.
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  EXPECT_TRUE(ma(notebook->db.SeznamKategorii, "Sbírka"));
  EXPECT_TRUE(ma(notebook->db.SeznamKlicovychSlov, "vinyl"));
  EXPECT_TRUE(ma(notebook->db.SeznamTitulku, "esperanto"));
  EXPECT_TRUE(ma(doma->db.SeznamRegionu, "Region 9"));

  // Offline on both: a rename and an addition on one, a removal and an addition on the
  // other, and a removal of a name a new record on the other computer uses.
  prejmenuj(notebook->db.SeznamKategorii, "Sbírka", "Archiv");
  // Both computers add to the category list that is also being renamed in, so the lists have to be
  // merged name by name; taking one whole list would lose Jazz or Rock.
  notebook->db.SeznamKategorii.Pridej(cz("Jazz"));
  odeber(doma->db.SeznamKlicovychSlov, "vinyl");
  doma->db.SeznamKategorii.Pridej(cz("Rock"));
  doma->db.SeznamZvuku.Pridej(cz("Mono"));
  // This pair of runs brings Mono to the notebook, so that the notebook can remove it below.
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  // Removed while home, not knowing of it, uses the name in a new record.
  odeber(notebook->db.SeznamZvuku, "Mono");
  const int kytice = doma->pridej("Kytice");
  {
    TNCiselnik& zvuky = doma->db.SeznamZvuku;
    doma->db[kytice].VytvorCast(2);
    // Records refer to a sound by its local id. Mono was added last, so it is taken as the last
    // entry of the list.
    doma->db[kytice].VideoInfo->Zvuky.push_back(zvuky[zvuky.Pocet() - 1].ID);
  }
  // In the first round the notebook sends the removal and home answers with the record that needs
  // Mono; in the second the notebook gets that record, and the name with it.
  for (int kolo = 0; kolo < 2; ++kolo) {
    ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
    ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  }
  for (Pocitac* p : {doma.get(), notebook.get()}) {
    SCOPED_TRACE(p->soubor.toStdString());
    EXPECT_FALSE(ma(p->db.SeznamKategorii, "Sbírka"));
    for (const char* n : {"Archiv", "Jazz", "Rock"})
      EXPECT_TRUE(ma(p->db.SeznamKategorii, n)) << n;
    EXPECT_FALSE(ma(p->db.SeznamKlicovychSlov, "vinyl"));
    EXPECT_TRUE(ma(p->db.SeznamZvuku, "Mono"));  // a record uses it
  }
  // Both lists must also agree on the names not checked one by one above.
  EXPECT_EQ(nazvy(doma->db.SeznamKategorii), nazvy(notebook->db.SeznamKategorii));
  EXPECT_EQ(nazvy(doma->db.SeznamZvuku), nazvy(notebook->db.SeznamZvuku));
  EXPECT_EQ(notebook->vypis(), doma->vypis());
}

namespace {

// The record document of a program from before the pictures travelled.
class PrevodBezObrazku : public PrevodJson {
 public:
  // Without a picture store the sync has nowhere to take pictures from or put them, so records go
  // out with their thumbnails alone.
  ObrazkySynchronizace* SkladObrazku() override { return nullptr; }
};

}  // namespace

TEST_P(SynchronizaceTest, PicturesOfRecordsSyncedBeforeThePicturesTravelledGoOutOnce) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  for (Pocitac* p : {doma.get(), notebook.get()})
    ASSERT_TRUE(p->db.UlozDatabazi(p->soubor, false, true));
  const std::string bajty = obrazekBajty(5000, 7);
  doma->pridejObal(doma->pridej("Kytice"), "\xff\xd8 obal Kytice");
  doma->dejObrazek(doma->najdi("Kytice"), bajty);
  PrevodBezObrazku stary;
  // Both computers run with the old document, so their states hold the records as synced and the
  // server has no picture.
  ASSERT_TRUE(doma->sync(server.address(), &stary)) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address(), &stary)) << notebook->chyba.toStdString();
  // Makes sure the picture really stayed behind; otherwise the check after the next runs would
  // pass without testing anything.
  ASSERT_EQ(notebook->obrazek(notebook->najdi("Kytice"), 0), std::nullopt);

  // The first run of this program looks at every record once, unchanged as they are.
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  // No record was edited between the runs. The picture arrives just because the sync looks again
  // at records its state has as done.
  EXPECT_EQ(notebook->obrazek(notebook->najdi("Kytice"), 0), bajty);
  EXPECT_EQ(notebook->vypis(), doma->vypis());
}

TEST_P(SynchronizaceTest, TheWebViewShowsAPictureSyncedFromTheProgram) {
  auto doma = pocitac("doma");
  ASSERT_TRUE(doma->db.UlozDatabazi(doma->soubor, false, true));
  const std::string bajty = std::string("\xff\xd8\xff\xe0", 4) + obrazekBajty(3000, 9);
  doma->pridejObal(doma->pridej("Máj"), "\xff\xd8\xff\xe0 nahled Máje");
  doma->dejObrazek(doma->najdi("Máj"), bajty);
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  httplib::Client web("127.0.0.1", server.server.port);
  const auto prihlaseni = web.Post("/sbirka/prihlaseni", "ucet=eva&heslo=heslo-evy",
                                   "application/x-www-form-urlencoded");
  ASSERT_TRUE(prihlaseni);
  const std::string cookie = prihlaseni->get_header_value("Set-Cookie");
  const httplib::Headers h{{"Cookie", cookie.substr(0, cookie.find(';'))}};
  // The web view addresses a picture by the SHA-256 of its bytes, so the test can work out the
  // path without asking the server.
  const std::string hash = vymena::Sha256Hex(bajty).toStdString();
  const auto obrazek = web.Get("/sbirka/obal/" + hash, h);
  ASSERT_TRUE(obrazek);
  EXPECT_EQ(obrazek->status, 200);
  // The body must be the full picture, not the thumbnail, which has different bytes here.
  EXPECT_EQ(obrazek->body, bajty);
  const auto seznam = web.Get("/sbirka/", h);
  ASSERT_TRUE(seznam);
  std::smatch m;
  // The record's id is read from the list page. The matches point into seznam->body, so the
  // response has to stay alive while m is used.
  ASSERT_TRUE(std::regex_search(seznam->body, m, std::regex("zaznam/([0-9a-f]{32})")));
  const auto zaznam = web.Get("/sbirka/zaznam/" + m[1].str(), h);
  ASSERT_TRUE(zaznam);
  EXPECT_NE(zaznam->body.find("<img src=\"/sbirka/obal/" + hash + "\""), std::string::npos);
}

TEST_P(SynchronizaceTest, TheOtherCoversOfAConflictChosenKeepTheirPictures) {
  auto doma = pocitac("doma");
  auto notebook = pocitac("notebook");
  for (Pocitac* p : {doma.get(), notebook.get()})
    ASSERT_TRUE(p->db.UlozDatabazi(p->soubor, false, true));
  doma->pridej("Kytice");
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  const std::string domaci = obrazekBajty(4000, 11), notebookovy = obrazekBajty(4000, 12);
  doma->pridejObal(0, "\xff\xd8 obal doma");
  doma->dejObrazek(0, domaci);
  // Both notes are set to the same value, so they cause no conflict. The calls are there for the
  // edit times: 10 and 20 make the notebook's covers the ones in use.
  doma->zmen(0, &TNMediaItem::Poznamka, "", 10);
  notebook->pridejObal(0, "\xff\xd8 obal notebook");
  notebook->dejObrazek(0, notebookovy);
  notebook->zmen(0, &TNMediaItem::Poznamka, "", 20);
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  const auto rozpory = notebook->rozpory();
  ASSERT_EQ(rozpory.size(), 1u);
  ASSERT_EQ(rozpory[0].pole, "Obaly");
  // The notebook keeps its own picture for now, while home's covers wait in the conflict.
  EXPECT_EQ(notebook->obrazek(0, 0), notebookovy);
  {
    // As the conflicts window does it, later: a converter of its own, no server.
    server.stop();
    StavSynchronizace stav;
    ASSERT_TRUE(stav.Otevri(StavSynchronizace::SouborStavu(notebook->soubor), false));
    PrevodJson okna;
    ASSERT_TRUE(ucet_synchronizace::PouzijHodnotu(notebook->db, stav, okna, rozpory[0], true));
    ASSERT_TRUE(server.start());
  }
  // The covers are one field and are replaced as a whole: home's cover takes the place of the
  // notebook's and is not added to it.
  ASSERT_EQ(notebook->db[0].Obaly.Pocet(), 1);
  EXPECT_EQ(std::string(notebook->db[0].Obaly[0].Nahled.view()), "\xff\xd8 obal doma");
  EXPECT_EQ(notebook->obrazek(0, 0), domaci);
  ASSERT_TRUE(notebook->sync(server.address()));
  ASSERT_TRUE(doma->sync(server.address()));
  EXPECT_EQ(doma->obrazek(0, 0), domaci);
  EXPECT_EQ(notebook->vypis(), doma->vypis());
}

TEST_P(SynchronizaceTest, NoticesOfPicturesThatStayNameTenRecordsAndCountTheRest) {
  // One row for each side of the limit: ten records give ten notices and no summary, eleven give
  // ten and a summary of 1, thirteen give ten and a summary of 3, in the other grammatical form.
  struct Pripad {
    const char* pocitac;
    int zaznamu;
    const char* posledni;  // the last notice
  };
  for (const Pripad& p :
       {Pripad{"deset", 10,
               "Obrázek obalu záznamu „Z9“ nelze přečíst, odešel "
               "jen náhled."},
        Pripad{"jedenact", 11, "Obrázek obalu neodešel ani u dalšího 1 záznamu."},
        Pripad{"trinact", 13, "Obrázek obalu neodešel ani u dalších 3 záznamů."}}) {
    SCOPED_TRACE(p.pocitac);
    // The computers have their own files but share the account and the server, so the later ones
    // also receive the records of those before. Those must not add to the notices, which count the
    // pictures this computer failed to send.
    auto pc = pocitac(p.pocitac);
    for (int i = 0; i < p.zaznamu; ++i) {
      const int z = pc->pridej(("Z" + std::to_string(i)).c_str());
      pc->pridejObal(z, "\xff\xd8 obal");
      pc->db[z].Obaly[0].Soubor = cz("chybi.jpg");
    }
    ASSERT_TRUE(pc->sync(server.address())) << pc->chyba.toStdString();
    // Ten named records and at most one summary: 10, 11 and again 11 for the three rows.
    ASSERT_EQ(pc->oznameni.size(), std::min(p.zaznamu, 11));
    EXPECT_EQ(pc->oznameni.last(), QString::fromUtf8(p.posledni));
  }
}
