// Sync runs of "computers" (databases with their own state) against the real server on
// loopback, on both stores.
#include "sync/Synchronizace.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <set>

#include "SyncServer.h"
#include "exchange/JsonDatabaze.h"
#include "loans/Pujcovani.h"
#include "support/TestFiles.h"
#include "sync/UcetSynchronizace.h"

namespace {

class SynchronizaceTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    TNCommon::instance().NastavSlozkuProgramu(env.program);
    TNCommon::instance().NactiZnaky();
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.addUser("eva", "heslo-evy"));
  }
  void TearDown() override { TNCommon::instance().NastavSlozkuProgramu({}); }

  std::unique_ptr<Pocitac> pocitac(const char* jmeno) {
    return std::make_unique<Pocitac>(env.tmp.path() + "/" + jmeno, env.keyFile);
  }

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
  doma->pridejObal(doma->najdi("Kytice"), "\xff\xd8 obal Kytice");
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
  notebook->zmen(notebook->najdi("Kytice"), &TNMediaItem::Poznamka, "podpis", 20);
  doma->zmen(doma->najdi("Máj"), &TNMediaItem::Poznamka, "doma", 30);
  notebook->zmen(notebook->najdi("Máj"), &TNMediaItem::Poznamka, "notebook", 40);
  const int novyDoma = doma->pridej("R.U.R.");
  const int novyNotebook = notebook->pridej("Audience");
  EXPECT_EQ(doma->db[novyDoma].ID, notebook->db[novyNotebook].ID);  // the same local id

  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  ASSERT_TRUE(doma->sync(server.address()));
  EXPECT_EQ(notebook->vypis(), doma->vypis());
  ASSERT_EQ(doma->db.Pocet(), 5);
  const TNMediaItem& kytice = doma->db[doma->najdi("Kytice")];
  EXPECT_EQ(qs(kytice.Interpret), QString::fromUtf8("Erben"));
  EXPECT_EQ(qs(kytice.Poznamka), QString::fromUtf8("podpis"));
  // The later edit is applied, the other kept in the list of the computer that lost it.
  EXPECT_EQ(qs(doma->db[doma->najdi("Máj")].Poznamka), QString::fromUtf8("notebook"));
  const auto rozpory = notebook->rozpory();
  ASSERT_EQ(rozpory.size(), 1u);
  EXPECT_EQ(rozpory[0].pole, "Poznamka");
  EXPECT_EQ(rozpory[0].pouzita.toString(), "notebook");
  EXPECT_EQ(rozpory[0].odlozena.toString(), "doma");
  EXPECT_EQ(rozpory[0].nazev, QString::fromUtf8("Máj"));
  // Both new records have distinct local ids on each computer.
  EXPECT_NE(doma->db[doma->najdi("R.U.R.")].ID, doma->db[doma->najdi("Audience")].ID);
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
  doma->odstran(doma->najdi("Babička"));
  notebook->odstran(notebook->najdi("Kytice"));
  doma->zmen(doma->najdi("Kytice"), &TNMediaItem::Poznamka, "upraveno", 5);
  ASSERT_TRUE(notebook->sync(server.address()));
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  EXPECT_EQ(notebook->vypis(), doma->vypis());
  ASSERT_EQ(doma->db.Pocet(), 1);
  EXPECT_EQ(qs(notebook->db[0].Poznamka), QString::fromUtf8("upraveno"));
  EXPECT_FALSE(notebook->oznameni.isEmpty() && doma->oznameni.isEmpty());
}

TEST_P(SynchronizaceTest, AnOldBackupOfTheFileLosesNothingAndDoublesNothing) {
  auto doma = pocitac("doma");
  doma->pridej("Kytice");
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(QFile::copy(doma->soubor, doma->soubor + ".zaloha"));
  doma->pridej("Babička");
  doma->zmen(0, &TNMediaItem::Poznamka, "po záloze", 5);
  ASSERT_TRUE(doma->sync(server.address()));
  const auto predtim = doma->vypis();

  auto obnoveny = pocitac("doma");  // the same files, the database from the backup
  ASSERT_TRUE(QFile::remove(doma->soubor));
  ASSERT_TRUE(QFile::copy(doma->soubor + ".zaloha", doma->soubor));
  ASSERT_TRUE(obnoveny->db.OtevriDatabazi(obnoveny->soubor, true));
  ASSERT_EQ(obnoveny->db.Pocet(), 1);
  ASSERT_TRUE(obnoveny->sync(server.address())) << obnoveny->chyba.toStdString();
  EXPECT_EQ(obnoveny->vypis(), predtim);
  auto jiny = pocitac("jiny");
  ASSERT_TRUE(jiny->sync(server.address()));
  EXPECT_EQ(jiny->vypis(), predtim);
}

TEST_P(SynchronizaceTest, WithoutTheServerChangesWaitForTheNextRun) {
  auto doma = pocitac("doma");
  doma->pridej("Kytice");
  ASSERT_TRUE(doma->sync(server.address()));
  doma->zmen(0, &TNMediaItem::Poznamka, "offline", 5);
  const QString adresa = server.address();
  server.stop();
  EXPECT_FALSE(doma->sync(adresa));
  EXPECT_EQ(doma->chyba, QString::fromUtf8("Server synchronizace neodpovídá."));
  EXPECT_EQ(qs(doma->db[0].Poznamka), QString::fromUtf8("offline"));
  ASSERT_TRUE(server.start());
  auto notebook = pocitac("notebook");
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
  notebook->zmen(0, &TNMediaItem::Poznamka, "notebook", 20);
  ASSERT_TRUE(doma->sync(server.address()));
  ASSERT_TRUE(notebook->sync(server.address()));
  auto rozpory = notebook->rozpory();
  ASSERT_EQ(rozpory.size(), 1u);
  {
    StavSynchronizace stav;
    ASSERT_TRUE(stav.Otevri(StavSynchronizace::SouborStavu(notebook->soubor), false));
    ASSERT_TRUE(
        ucet_synchronizace::PouzijHodnotu(notebook->db, stav, notebook->prevod, rozpory[0], true));
  }
  EXPECT_TRUE(notebook->rozpory().empty());
  EXPECT_EQ(qs(notebook->db[0].Poznamka), "doma");
  ASSERT_TRUE(notebook->sync(server.address()));
  ASSERT_TRUE(doma->sync(server.address()));
  EXPECT_EQ(qs(doma->db[0].Poznamka), "doma");
  EXPECT_EQ(notebook->vypis(), doma->vypis());
}

namespace {

// Lends the record as the lending dialog does; the loan's index.
int pujc(Pocitac& p, int zaznam, const char* jmeno) {
  pujcovani::PripravNovou(p.db, zaznam);
  p.db.Pujcky().Pracovni.CeleJmeno = cz(jmeno);
  p.db.Pujcky().Pracovni.Ulice = cz("Na Příkopě 1");
  EXPECT_EQ(pujcovani::UlozAktivniPujcku(p.db, -1, zaznam), pujcovani::Ulozeni::Ulozeno);
  return p.db.Pujcky().Pocet() - 1;
}

// The loan the record points to, or null.
const TNMediaPujcka* pujckaZaznamu(const Pocitac& p, int zaznam) {
  const int32_t id = p.db[zaznam].IDPujcky;
  const int i = id >= 0 ? p.db.Pujcky().NajdiPujcku(static_cast<uint32_t>(id)) : -1;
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
  pujc(*doma, doma->najdi("Kytice"), "Eva Malá");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_EQ(notebook->db.Pujcky().Pocet(), 2);
  for (const char* nazev : {"Máj", "Kytice"}) {
    const int z = notebook->najdi(nazev);
    ASSERT_TRUE(notebook->db[z].Pujceno) << nazev;
    const TNMediaPujcka* n = pujckaZaznamu(*notebook, z);
    const TNMediaPujcka* d = pujckaZaznamu(*doma, doma->najdi(nazev));
    ASSERT_NE(n, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(vymena::PujckaDoJson(*n).value("CeleJmeno"),
              vymena::PujckaDoJson(*d).value("CeleJmeno"));
    EXPECT_EQ(n->Nazev, cz(nazev));
    EXPECT_EQ(n->Ulice, cz("Na Příkopě 1"));
    EXPECT_EQ(n->PujcenoDne.Den, d->PujcenoDne.Den);
  }

  // Returned on the notebook: home sees it returned and the record no longer lent.
  {
    const int z = notebook->najdi("Máj");
    TNMediaPujcky& p = notebook->db.Pujcky();
    p.Pracovni = *pujckaZaznamu(*notebook, z);
    p.Pracovni.Vraceno = true;
    ASSERT_EQ(pujcovani::UlozAktivniPujcku(notebook->db, notebook->db[z].IDPujcky, z),
              pujcovani::Ulozeni::Ulozeno);
  }
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  const int maj = doma->najdi("Máj");
  EXPECT_FALSE(doma->db[maj].Pujceno);
  ASSERT_NE(pujckaZaznamu(*doma, maj), nullptr);
  EXPECT_TRUE(pujckaZaznamu(*doma, maj)->Vraceno);
  EXPECT_TRUE(doma->db[doma->najdi("Kytice")].Pujceno);

  // A loan deleted at home goes from the notebook, and its record is free again.
  TNMediaPujcky& p = doma->db.Pujcky();
  for (int i = 0; i < p.Pocet(); ++i)
    p[i].Vymazat = p[i].Nazev == cz("Kytice");
  p.OdstranOznacene();
  pujcovani::UvolniZaznamy(doma->db);
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_EQ(notebook->db.Pujcky().Pocet(), 1);
  EXPECT_EQ(notebook->db.Pujcky()[0].Nazev, cz("Máj"));
  EXPECT_FALSE(notebook->db[notebook->najdi("Kytice")].Pujceno);
  EXPECT_EQ(pujckaZaznamu(*notebook, notebook->najdi("Kytice")), nullptr);
  EXPECT_TRUE(notebook->rozpory().empty());
}

TEST_P(SynchronizaceTest, TheWebViewListsASyncedLoan) {
  auto doma = pocitac("doma");
  pujc(*doma, doma->pridej("Máj"), "Jan Novák");
  ASSERT_TRUE(doma->sync(server.address())) << doma->chyba.toStdString();
  httplib::Client web("127.0.0.1", server.server.port);
  const auto prihlaseni = web.Post("/sbirka/prihlaseni", "ucet=eva&heslo=heslo-evy",
                                   "application/x-www-form-urlencoded");
  ASSERT_TRUE(prihlaseni);
  ASSERT_EQ(prihlaseni->status, 303);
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
  TNMediaPujcka& d = doma->db.Pujcky()[0];
  TNMediaPujcka& n = notebook->db.Pujcky()[0];
  d.Telefon = cz("123 456 789");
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
  pujc(*notebook, notebook->pridej("Kytice"), "Eva Malá");
  Synchronizace::NahraditMistni(notebook->db);
  ASSERT_TRUE(notebook->sync(server.address())) << notebook->chyba.toStdString();
  ASSERT_EQ(notebook->db.Pujcky().Pocet(), 1);
  EXPECT_EQ(notebook->db.Pujcky()[0].CeleJmeno, cz("Jan Novák"));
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
      ASSERT_TRUE(server.addUser(ucet, "heslo-evy"));
    }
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
    for (Pocitac* p : {&prvni, &druhy, &prvni, &druhy})
      ASSERT_TRUE(p->sync(server.address())) << p->chyba.toStdString();
    for (const Pocitac* p : {&doma, &notebook}) {
      const int maj = p->najdi("Máj");
      ASSERT_GE(maj, 0);
      EXPECT_EQ(qs(p->db[maj].Poznamka), "upraveno");
      EXPECT_TRUE(p->db[maj].Pujceno);
      const TNMediaPujcka* pujcka = pujckaZaznamu(*p, maj);
      ASSERT_NE(pujcka, nullptr);
      EXPECT_EQ(pujcka->CeleJmeno, cz("Jan Novák"));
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
  pujc(*notebook, notebook->najdi("Máj"), "Eva Malá");
  for (Pocitac* p : {doma.get(), notebook.get(), doma.get(), notebook.get()})
    ASSERT_TRUE(p->sync(server.address())) << p->chyba.toStdString();
  const QString zprava = QString::fromUtf8("Záznam „Máj“ byl půjčen na dvou počítačích.");
  for (const Pocitac* p : {doma.get(), notebook.get()}) {
    ASSERT_EQ(p->db.Pujcky().Pocet(), 2);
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
    p.Pracovni = *pujckaZaznamu(*doma, z);
    p.Pracovni.Vraceno = true;
    ASSERT_EQ(pujcovani::UlozAktivniPujcku(doma->db, doma->db[z].IDPujcky, z),
              pujcovani::Ulozeni::Ulozeno);
  }
  for (Pocitac* p : {doma.get(), notebook.get(), doma.get()})
    ASSERT_TRUE(p->sync(server.address())) << p->chyba.toStdString();
  for (const Pocitac* p : {doma.get(), notebook.get()}) {
    int otevrene = 0;
    for (int i = 0; i < p->db.Pujcky().Pocet(); ++i)
      otevrene += p->db.Pujcky()[i].Vraceno ? 0 : 1;
    EXPECT_EQ(otevrene, 1);
    EXPECT_EQ(p->oznameni.count(zprava), 1);
    const int maj = p->najdi("Máj");
    EXPECT_TRUE(p->db[maj].Pujceno);
    ASSERT_NE(pujckaZaznamu(*p, maj), nullptr);
    EXPECT_FALSE(pujckaZaznamu(*p, maj)->Vraceno);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, SynchronizaceTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);
