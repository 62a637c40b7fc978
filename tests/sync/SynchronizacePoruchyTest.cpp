// A model-based test of sync under faults: three computers make random adds, edits,
// deletions, moves to the trash, covers with pictures and lookup-list names, and sync in
// random order while requests are cut before the server sees them, answers are lost and
// the server is killed while it works, and now and then two computers sync at the same
// moment. After each successful sync of a computer, every change it made since its last
// one is in its records or in its conflict list; at the end, after quiet syncs, the three
// hold the same records, pictures and lists, none doubled and none lost.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <thread>

#include "FaultProxy.h"
#include "SyncServer.h"
#include "editor/EditorCiselniku.h"
#include "exchange/JsonDatabaze.h"
#include "loans/Pujcovani.h"
#include "support/TestFiles.h"

namespace {

enum Pole { kPoznamka, kInterpret, kObal };

struct Zapis {
  std::string titul;
  Pole pole;
  std::string hodnota;
};

struct Model {
  std::unique_ptr<Pocitac> pc;
  std::vector<Zapis> cekajici;  // changes since the last successful sync
};

class SynchronizacePoruchyTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    TNCommon::instance().NastavSlozkuProgramu(env.program);
    TNCommon::instance().NactiZnaky();
    ASSERT_TRUE(server.start());
    sledujServer();
  }
  void TearDown() override { TNCommon::instance().NastavSlozkuProgramu({}); }

  void sledujServer() {
    proxy.cil = server.server.port;
    proxy.pidServeru = server.server.pid();
  }
  void restartujPoZabiti(int& zabitiPredtim) {
    if (proxy.zabiti.load() == zabitiPredtim) return;
    zabitiPredtim = proxy.zabiti.load();
    server.stop();
    ASSERT_TRUE(server.start());
    sledujServer();
  }

  // Every change made since the computer's last sync is in its records or its conflicts.
  void zkontrolujCekajici(Model& m, int krok) {
    const auto rozpory = m.pc->rozpory();
    for (const Zapis& z : m.cekajici) {
      SCOPED_TRACE("krok " + std::to_string(krok) + ", " + z.titul + ", " + z.hodnota);
      const int i = m.pc->najdi(z.titul.c_str());
      ASSERT_GE(i, 0) << "the record is gone";
      const TNMediaItem& r = m.pc->db[i];
      bool pritomno = false;
      if (z.pole == kPoznamka) pritomno = r.Poznamka == cz(z.hodnota);
      if (z.pole == kInterpret) pritomno = r.Interpret == cz(z.hodnota);
      if (z.pole == kObal) {
        for (int k = 0; k < r.Obaly.Pocet(); ++k)
          pritomno = pritomno || r.Obaly[k].Nahled == cz(z.hodnota);
      }
      const char* nazevPole[] = {"Poznamka", "Interpret", "Obaly"};
      bool vRozporu = false;
      for (const auto& x : rozpory) {
        if (x.nazev.toStdString() != z.titul || x.pole != nazevPole[z.pole]) continue;
        const QString h = QString::fromStdString(z.hodnota);
        vRozporu =
            vRozporu || x.pouzita.toString() == h || x.odlozena.toString() == h || z.pole == kObal;
      }
      std::string vypisRozporu;
      for (const auto& x : rozpory)
        vypisRozporu += x.nazev.toStdString() + "." + x.pole.toStdString() + " ";
      EXPECT_TRUE(pritomno || vRozporu)
          << "pole " << z.pole << ", Poznamka " << qs(r.Poznamka).toStdString() << ", Interpret "
          << qs(r.Interpret).toStdString() << ", Zmeneno " << r.Zmeneno.Hodina << ":"
          << r.Zmeneno.Minuta << ":" << r.Zmeneno.Sekunda << ", rozpory " << vypisRozporu;
    }
    m.cekajici.clear();
  }

  void proved(int kroku, uint32_t seed) {
    std::mt19937 rng(seed);
    const QString adresa = QString::fromStdString(proxy.host());
    // Each seed has its own account and computers.
    const QString ucet = QStringLiteral("ucet%1").arg(seed);
    ASSERT_TRUE(server.addUser(ucet, "heslo-evy"));
    Model pc[3];
    for (int i = 0; i < 3; ++i) {
      pc[i].pc = std::make_unique<Pocitac>(
          env.tmp.path() + QStringLiteral("/%1/pc%2").arg(seed).arg(i), env.keyFile);
      pc[i].pc->ucet = ucet;
    }
    std::set<std::string> pridane, smazane;
    int citac = 0, zabiti = 0, uspesnych = 0, neuspesnych = 0;
    auto nahodne = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Lending draws from its own generator, so the other steps stay those of each seed.
    std::mt19937 rngPujcek(seed + 1000);
    auto nahodnePujcky = [&](int n) {
      return std::uniform_int_distribution<int>(0, n - 1)(rngPujcek);
    };
    // So do the lookup lists.
    std::mt19937 rngSeznamu(seed + 2000);
    auto nahodneSeznamy = [&](int n) {
      return std::uniform_int_distribution<int>(0, n - 1)(rngSeznamu);
    };
    proxy.nastav(0.1, seed);
    for (int krok = 0; krok < kroku; ++krok) {
      Model& m = pc[nahodne(3)];
      Pocitac& p = *m.pc;
      const int akce = nahodne(10);
      const int pocet = p.db.Pocet();
      const std::string hodnota = "h" + std::to_string(++citac);
      if (pocet > 0 && nahodnePujcky(8) == 0) pujcNeboVrat(p, nahodnePujcky, hodnota);
      if (nahodneSeznamy(6) == 0) zmenSeznam(p, nahodneSeznamy, hodnota);
      if (akce < 2 || pocet == 0) {
        const std::string titul = "Z" + std::to_string(citac);
        p.pridej(titul.c_str());
        p.db[p.najdi(titul.c_str())].Zmeneno.NastavDatumCas(
            QDateTime::currentDateTime().addSecs(citac));
        pridane.insert(titul);
      } else if (akce < 5) {
        const int i = nahodne(pocet);
        const Pole pole = nahodne(2) == 0 ? kPoznamka : kInterpret;
        p.zmen(i, pole == kPoznamka ? &TNMediaItem::Poznamka : &TNMediaItem::Interpret,
               hodnota.c_str(), citac);
        // Only the last value of a field made here before a sync can go out.
        const std::string titul = qs(p.db[i].Nazev).toStdString();
        std::erase_if(m.cekajici,
                      [&](const Zapis& z) { return z.titul == titul && z.pole == pole; });
        m.cekajici.push_back({titul, pole, hodnota});
      } else if (akce < 6) {
        const int i = nahodne(pocet);
        const std::string titul = qs(p.db[i].Nazev).toStdString();
        std::erase_if(m.cekajici, [&](const Zapis& z) { return z.titul == titul; });
        smazane.insert(titul);
        p.odstran(i);
      } else if (akce < 7) {
        const int i = nahodne(pocet);
        p.db[i].Smazano = !p.db[i].Smazano;
        p.db[i].Zmeneno.NastavDatumCas(QDateTime::currentDateTime().addSecs(citac));
      } else if (akce < 8) {
        const int i = nahodne(pocet);
        p.pridejObal(i, hodnota.c_str());
        p.dejObrazek(i, "obrazek " + hodnota + std::string(1000 + citac, '\0'));
        p.db[i].Zmeneno.NastavDatumCas(QDateTime::currentDateTime().addSecs(citac));
        m.cekajici.push_back({qs(p.db[i].Nazev).toStdString(), kObal, hodnota});
      } else {
        // Now and then a second computer syncs at the same moment.
        Model* soubezny = nahodne(3) == 0 ? &pc[(&m - pc + 1 + nahodne(2)) % 3] : nullptr;
        bool okSoubezny = false;
        std::thread vlakno;
        if (soubezny != nullptr)
          vlakno = std::thread([&] { okSoubezny = soubezny->pc->sync(adresa); });
        const bool ok = p.sync(adresa);
        if (vlakno.joinable()) vlakno.join();
        for (auto [model, uspech] : {std::pair{&m, ok}, std::pair{soubezny, okSoubezny}}) {
          if (model == nullptr) continue;
          if (uspech) {
            ++uspesnych;
            zkontrolujCekajici(*model, krok);
          } else {
            ++neuspesnych;
          }
        }
        restartujPoZabiti(zabiti);
      }
    }
    // Quiet syncs: everything goes through and all converge.
    proxy.nastav(0, seed);
    for (int kolo = 0; kolo < 2; ++kolo) {
      for (Model& m : pc) {
        ASSERT_TRUE(m.pc->sync(adresa)) << m.pc->chyba.toStdString();
        zkontrolujCekajici(m, kroku);
      }
    }
    EXPECT_EQ(pc[0].pc->vypis(), pc[1].pc->vypis());
    EXPECT_EQ(pc[0].pc->vypis(), pc[2].pc->vypis());
    const std::vector<std::string> obrazkyPrvniho = obrazky(*pc[0].pc);
    EXPECT_FALSE(obrazkyPrvniho.empty());
    EXPECT_EQ(obrazkyPrvniho, obrazky(*pc[1].pc));
    EXPECT_EQ(obrazkyPrvniho, obrazky(*pc[2].pc));
    EXPECT_EQ(seznamy(*pc[0].pc), seznamy(*pc[1].pc));
    EXPECT_EQ(seznamy(*pc[0].pc), seznamy(*pc[2].pc));
    EXPECT_EQ(pujcky(*pc[0].pc), pujcky(*pc[1].pc));
    EXPECT_EQ(pujcky(*pc[0].pc), pujcky(*pc[2].pc));
    std::map<std::string, int> tituly;
    for (int i = 0; i < pc[0].pc->db.Pocet(); ++i)
      ++tituly[qs(pc[0].pc->db[i].Nazev).toStdString()];
    for (const auto& [titul, n] : tituly)
      EXPECT_EQ(n, 1) << titul << " is doubled";
    for (const std::string& titul : pridane) {
      if (smazane.count(titul) == 0) {
        EXPECT_EQ(tituly.count(titul), 1u) << titul << " is lost";
      }
    }
    std::cout << "seed " << seed << ": " << uspesnych << " syncs, " << neuspesnych << " failed, "
              << proxy.poruch << " faults, " << proxy.zabiti << " kills, " << tituly.size()
              << " records\n";
    EXPECT_GT(proxy.poruch.load(), 0);
  }

  // Lends a record (as the lending dialog does) or returns a loan not yet returned.
  template <class Nahodne>
  static void pujcNeboVrat(Pocitac& p, Nahodne& nahodne, const std::string& jmeno) {
    TNMediaPujcky& pujcky = p.db.Pujcky();
    if (pujcky.Pocet() > 0 && nahodne(2) == 0) {
      const int i = nahodne(pujcky.Pocet());
      if (pujcky[i].Vraceno) return;
      pujcky.Pracovni = pujcky[i];
      pujcky.Pracovni.Vraceno = true;
      pujcovani::UlozAktivniPujcku(p.db, static_cast<int32_t>(pujcky[i].ID), -1);
      return;
    }
    const int z = nahodne(p.db.Pocet());
    pujcovani::PripravNovou(p.db, z);
    pujcky.Pracovni.CeleJmeno = cz(jmeno.c_str());
    pujcovani::UlozAktivniPujcku(p.db, -1, z);
  }
  // Adds a category or keyword no record uses, or removes one as the list's editor does
  // (out of the records that use it too).
  template <class Nahodne>
  static void zmenSeznam(Pocitac& p, Nahodne& nahodne, const std::string& nazev) {
    const DruhCiselniku druh =
        nahodne(2) == 0 ? DruhCiselniku::Kategorie : DruhCiselniku::KlicovaSlova;
    TNCiselnik& c = ZivySeznam(p.db, druh);
    if (c.Pocet() > 0 && nahodne(3) == 0) {
      const int i = nahodne(c.Pocet());
      const int32_t id = c[i].ID;
      c.Smaz(i);
      OdeberZeZaznamu(p.db, druh, {id});
    } else {
      c.Pridej(cz(("s" + nazev).c_str()));
    }
    p.db.OznacZmeny(true, true);
  }
  // The names of the two lists, each sorted.
  static std::vector<std::set<std::string>> seznamy(const Pocitac& p) {
    std::vector<std::set<std::string>> v;
    for (const TNCiselnik* c : {static_cast<const TNCiselnik*>(&p.db.SeznamKategorii),
                                static_cast<const TNCiselnik*>(&p.db.SeznamKlicovychSlov)}) {
      std::set<std::string> n;
      for (int i = 0; i < c->Pocet(); ++i)
        n.insert(qs((*c)[i].Nazev).toStdString());
      v.push_back(std::move(n));
    }
    return v;
  }
  // Each record's cover pictures as their files hold them, sorted; a cover without a
  // picture file counts too, so a picture that did not arrive shows.
  static std::vector<std::string> obrazky(Pocitac& p) {
    std::vector<std::string> v;
    for (int i = 0; i < p.db.Pocet(); ++i) {
      for (int k = 0; k < p.db[i].Obaly.Pocet(); ++k) {
        const std::optional<std::string> b = p.obrazek(i, k);
        v.push_back(qs(p.db[i].Nazev).toStdString() + ": " + (b ? *b : "(bez obrázku)"));
      }
    }
    std::sort(v.begin(), v.end());
    return v;
  }
  // The loans without their local numbers, sorted.
  static std::vector<std::string> pujcky(const Pocitac& p) {
    std::vector<std::string> v;
    for (int i = 0; i < p.db.Pujcky().Pocet(); ++i) {
      QJsonObject o = vymena::PujckaDoJson(p.db.Pujcky()[i]);
      o.remove("ID");
      v.push_back(QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString());
    }
    std::sort(v.begin(), v.end());
    return v;
  }

  TestProstredi env;
  SyncServer server{GetParam(), env.tmp.path()};
  FaultProxy proxy;
};

}  // namespace

TEST_P(SynchronizacePoruchyTest, ThreeComputersConvergeWhateverBreaks) {
  const char* seedy = std::getenv("VTLN_SYNC_SEEDS");
  const int pocet = seedy != nullptr ? std::atoi(seedy) : 3;
  const char* kroky = std::getenv("VTLN_SYNC_STEPS");
  const int kroku = kroky != nullptr ? std::atoi(kroky) : 150;
  for (int s = 1; s <= pocet; ++s) {
    SCOPED_TRACE("seed " + std::to_string(s));
    proved(kroku, static_cast<uint32_t>(s));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, SynchronizacePoruchyTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);
