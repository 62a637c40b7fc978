// Both stores behind the server's store interface, asked directly: the same cases for
// SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include "PostgresStore.h"
#include "Store.h"
#include "TestDatabases.h"

namespace {

RecordData record(int64_t installation, int type, const std::string& title,
                  const std::string& description = "popis") {
  RecordData r;
  r.installation = installation;
  r.type = type;
  r.fields = {{"Nazev", title}, {"Popis", description}, {"Delka", "115"}};
  r.searchTitle = title;
  r.searchArtist = "hrebejk";
  return r;
}

std::string field(const Found& f, const std::string& key) {
  for (const auto& [k, v] : f.fields) {
    if (k == key) return v;
  }
  return "<none>";
}

}  // namespace

class StoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store_ = open();
    ASSERT_TRUE(store_) << error_;
  }
  std::unique_ptr<Store> open() { return openStore({db_.address(), db_.sqliteFile(), 4}, error_); }
  Found find(SearchBy by, const std::string& text, int64_t offset = 0, int type = 2) {
    const std::optional<Found> f = store_->find(type, by, text, offset);
    EXPECT_TRUE(f.has_value());
    return f.value_or(Found{});
  }

  QTemporaryDir dir_;
  ScratchDatabase db_{GetParam(), dir_.path()};
  std::string error_;
  std::unique_ptr<Store> store_;
};

INSTANTIATE_TEST_SUITE_P(Store, StoreTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

TEST_P(StoreTest, LoginKeepsKnownInstallationsAndNumbersNewOnes) {
  const int64_t first = store_->login(-1, 111);
  const int64_t second = store_->login(-1, 111);
  ASSERT_GT(first, 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(store_->login(first, 112), first);
  const int64_t unknown = store_->login(999999, 111);
  EXPECT_GT(unknown, 0);
  EXPECT_NE(unknown, 999999);
  EXPECT_EQ(
      db_.queryUntil("SELECT verze FROM instalace WHERE id = " + std::to_string(first), {"112"}),
      std::vector<std::string>{"112"});
  EXPECT_EQ(db_.query("SELECT count(*) FROM instalace"), std::vector<std::string>{"3"});
}

TEST_P(StoreTest, ReuploadReplacesOnlyTheInstallationsOwnRecord) {
  const int64_t id = store_->saveRecord(-1, record(5, 2, "pelisky", "prvni"));
  ASSERT_GT(id, 0);
  db_.query("UPDATE zaznamy SET schvaleno = 1 WHERE id = " + std::to_string(id));

  RecordData changed = record(5, 2, "pelisky", "druhy");
  changed.fields.pop_back();  // a field left out is gone, not kept from before
  EXPECT_EQ(store_->saveRecord(id, changed), id);
  Found f = find(SearchBy::Title, "pelisky");
  EXPECT_EQ(f.count, 1);
  EXPECT_FALSE(f.approved);  // a changed record is approved again
  EXPECT_EQ(f.fields, (Fields{{"Nazev", "pelisky"}, {"Popis", "druhy"}}));

  // Another installation with the same id adds a record of its own.
  const int64_t other = store_->saveRecord(id, record(6, 2, "pelisky", "cizi"));
  EXPECT_GT(other, id);
  EXPECT_EQ(find(SearchBy::Title, "pelisky").count, 2);
  EXPECT_EQ(db_.query("SELECT idinst FROM zaznamy WHERE id = " + std::to_string(id)),
            std::vector<std::string>{"5"});
}

TEST_P(StoreTest, FindPrefersEqualFieldsThenApprovedAndNewer) {
  const int64_t a = store_->saveRecord(-1, record(1, 2, "pelisky", "a"));
  const int64_t b = store_->saveRecord(-1, record(1, 2, "pelisky 2", "b"));
  const int64_t c = store_->saveRecord(-1, record(2, 2, "pelisky", "c"));
  store_->saveRecord(-1, record(3, 1, "pelisky", "zvukovy"));  // another type
  ASSERT_TRUE(a > 0 && b > a && c > b);

  Found f = find(SearchBy::Title, "pelisky");
  EXPECT_EQ(f.count, 2);  // the equal ones only
  EXPECT_EQ(f.id, c);     // the newer first
  EXPECT_EQ(f.fields, (Fields{{"Nazev", "pelisky"}, {"Popis", "c"}, {"Delka", "115"}}));
  db_.query("UPDATE zaznamy SET schvaleno = 1 WHERE id = " + std::to_string(a));
  f = find(SearchBy::Title, "pelisky");
  EXPECT_EQ(f.id, a);  // approved before newer
  EXPECT_TRUE(f.approved);
  EXPECT_EQ(find(SearchBy::Title, "pelisky", 1).id, c);

  f = find(SearchBy::Title, "elisk");  // nothing equal: containing
  EXPECT_EQ(f.count, 3);
  EXPECT_EQ(field(find(SearchBy::Title, "elisk", 2), "Popis"), "b");
  f = find(SearchBy::Title, "elisk", 7);  // past the last hit
  EXPECT_EQ(f.count, 3);
  EXPECT_TRUE(f.fields.empty());

  EXPECT_EQ(find(SearchBy::Artist, "hrebej").count, 3);
  EXPECT_EQ(find(SearchBy::Original, "pelisky").count, 0);
  EXPECT_EQ(find(SearchBy::Title, "pelisky", 0, 3).count, 0);
  EXPECT_EQ(field(find(SearchBy::Title, "pelisky", 0, 1), "Popis"), "zvukovy");
}

TEST_P(StoreTest, PartSearchTakesWildcardsLiterally) {
  const char* titles[] = {"sleva 50% dnes", "sleva 500 dnes", "a_b c", "axb c",    "co*to",
                          "coxto",          "[ab] x",         "a x",   "wow!! ok", "co?to"};
  for (const char* t : titles)
    ASSERT_GT(store_->saveRecord(-1, record(1, 2, t)), 0);
  const std::pair<std::string, int64_t> cases[] = {{"50%", 1}, {"a_b", 1}, {"o*t", 1},  {"[ab]", 1},
                                                   {"!! ", 1}, {"o?t", 1}, {"b c", 2},  {"*t", 1},
                                                   {"_b", 1},  {"0%", 1},  {"sleva", 2}};
  for (const auto& [text, count] : cases)
    EXPECT_EQ(find(SearchBy::Title, text).count, count) << text;
  // Records changed later are found by their new text only.
  const int64_t id = store_->saveRecord(-1, record(7, 2, "puvodni nazev"));
  store_->saveRecord(id, record(7, 2, "jiny titul"));
  EXPECT_EQ(find(SearchBy::Title, "puvodni").count, 0);
  EXPECT_EQ(find(SearchBy::Title, "iny tit").id, id);
}

TEST_P(StoreTest, LongAndUnusualTextsComeBackUnchanged) {
  std::string title(20000, 'x');
  title += " Žluťoučký kůň ' \" \\ ; -- ) ; DROP TABLE zaznamy; 😀";
  const int64_t id = store_->saveRecord(-1, record(1, 3, title, title));
  ASSERT_GT(id, 0);
  const Found f = find(SearchBy::Title, title, 0, 3);
  EXPECT_EQ(f.id, id);
  EXPECT_EQ(field(f, "Popis"), title);
  EXPECT_EQ(find(SearchBy::Title, "DROP TABLE", 0, 3).id, id);
  EXPECT_TRUE(store_->saveMiss({1, 3, title, "", ""}));
  EXPECT_EQ(db_.queryUntil("SELECT count(*) FROM nenalezeno WHERE length(nazev) > 20000", {"1"}),
            std::vector<std::string>{"1"});
}

TEST_P(StoreTest, ConcurrentWritesAreEachCommittedOnce) {
  constexpr int kThreads = 8, kEach = 60;
  std::vector<std::vector<int64_t>> installations(kThreads), records(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        const int64_t inst = store_->login(-1, 111);
        installations[t].push_back(inst);
        const std::string title = "zaznam " + std::to_string(t) + "-" + std::to_string(i);
        const int64_t id = store_->saveRecord(-1, record(inst, 2, title));
        records[t].push_back(id);
        // Every other record is uploaded again at once.
        if (i % 2 == 0) records[t].push_back(store_->saveRecord(id, record(inst, 2, title, "2")));
      }
    });
  }
  for (std::thread& t : threads)
    t.join();
  std::set<int64_t> seenInstallations, seenRecords;
  for (int t = 0; t < kThreads; ++t) {
    for (int64_t id : installations[t]) {
      EXPECT_GT(id, 0);
      seenInstallations.insert(id);
    }
    for (int64_t id : records[t]) {
      EXPECT_GT(id, 0);
      seenRecords.insert(id);
    }
  }
  EXPECT_EQ(seenInstallations.size(), size_t{kThreads * kEach});
  EXPECT_EQ(seenRecords.size(), size_t{kThreads * kEach});
  const std::string total = std::to_string(kThreads * kEach);
  EXPECT_EQ(db_.query("SELECT count(*) FROM instalace"), std::vector<std::string>{total});
  EXPECT_EQ(db_.query("SELECT count(*) FROM zaznamy"), std::vector<std::string>{total});
  const Found f = find(SearchBy::Title, "zaznam 3-4");
  EXPECT_EQ(f.count, 1);
  EXPECT_EQ(field(f, "Popis"), "2");
}

// A client that did not get its answer sends the write again with the same key.
TEST_P(StoreTest, WriteSentAgainWithItsRequestKeyIsStoredOnce) {
  RecordData keyed = record(5, 2, "klicovany");
  keyed.requestKey = "k-1";
  const int64_t first = store_->saveRecord(-1, keyed);
  ASSERT_GT(first, 0);
  std::vector<std::thread> again;
  std::vector<int64_t> answers(8);
  for (size_t i = 0; i < answers.size(); ++i)
    again.emplace_back([&, i] { answers[i] = store_->saveRecord(-1, keyed); });
  for (std::thread& t : again)
    t.join();
  for (int64_t id : answers)
    EXPECT_EQ(id, first);
  RecordData other = keyed;
  other.installation = 6;  // keys are the installation's own
  EXPECT_NE(store_->saveRecord(-1, other), first);
  RecordData plain = record(5, 2, "klicovany");
  EXPECT_NE(store_->saveRecord(-1, plain), store_->saveRecord(-1, plain));
  EXPECT_EQ(db_.query("SELECT count(*) FROM zaznamy WHERE hledat_nazev = 'klicovany'"),
            std::vector<std::string>{"4"});

  const Recommendation r{3, "a@example.cz", "b@example.cz", "Ahoj, čti tohle", "d-1"};
  EXPECT_TRUE(store_->saveRecommendation(r));
  EXPECT_TRUE(store_->saveRecommendation(r));
  EXPECT_EQ(db_.query("SELECT count(*) FROM doporuceni"), std::vector<std::string>{"1"});

  // Keys older than a month are dropped at the next start.
  db_.query("UPDATE vyrizeno SET prijato = 1000 WHERE klic = 'd-1'");
  store_.reset();
  store_ = open();
  ASSERT_TRUE(store_) << error_;
  EXPECT_EQ(db_.query("SELECT klic FROM vyrizeno ORDER BY klic"),
            (std::vector<std::string>{"k-1", "k-1"}));
}

TEST_P(StoreTest, MissesAndRecommendationsAreKept) {
  EXPECT_TRUE(store_->saveMiss({9, 1, "Pelíšky", "", "Hřebejk"}));
  EXPECT_TRUE(store_->saveRecommendation({3, "já@example.cz", "b@example.cz", "Ahoj, čti", ""}));
  const std::vector<std::string> miss{"9|1|Pelíšky||Hřebejk"};
  EXPECT_EQ(
      db_.queryUntil("SELECT idinst, typ, nazev, puvodni_nazev, interpret FROM nenalezeno", miss),
      miss);
  EXPECT_EQ(db_.query("SELECT idinst, email, email_prijemce, zprava FROM doporuceni"),
            std::vector<std::string>{"3|já@example.cz|b@example.cz|Ahoj, čti"});
  EXPECT_TRUE(store_->healthy());
}

TEST_P(StoreTest, UpgradesAreRecordedAndANewerSchemaIsRefused) {
  const std::vector<std::string> all =
      GetParam() == StoreKind::Sqlite
          ? std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}
          : std::vector<std::string>{"1", "2", "3", "4", "5", "6"};
  EXPECT_EQ(db_.query("SELECT verze FROM verze_schematu ORDER BY verze"), all);
  store_.reset();
  ASSERT_TRUE(open()) << error_;  // opening again changes nothing
  EXPECT_EQ(db_.query("SELECT verze FROM verze_schematu ORDER BY verze"), all);

  db_.query("INSERT INTO verze_schematu(verze, provedeno) VALUES(99, 0)");
  EXPECT_FALSE(open());
  EXPECT_NE(error_.find("schema version 99"), std::string::npos) << error_;
}

TEST(SqliteStore, TakesOverADatabaseMadeBeforeNumberedUpgrades) {
  QTemporaryDir dir;
  const std::string file = (dir.path() + "/vitrolan.sqlite").toStdString();
  // The tables as the server made them before, with an installation and a record.
  sqliteQuery(file,
              "CREATE TABLE instalace(id INTEGER PRIMARY KEY AUTOINCREMENT, vytvoreno INTEGER NOT "
              "NULL, prihlaseno INTEGER NOT NULL, verze INTEGER NOT NULL);"
              "CREATE TABLE zaznamy(id INTEGER PRIMARY KEY AUTOINCREMENT, idinst INTEGER NOT NULL, "
              "typ INTEGER NOT NULL, schvaleno INTEGER NOT NULL DEFAULT 0, nahrano INTEGER NOT "
              "NULL, hledat_nazev TEXT NOT NULL, hledat_puvodni TEXT NOT NULL, hledat_interpret "
              "TEXT NOT NULL);"
              "CREATE TABLE pole(zaznam INTEGER NOT NULL REFERENCES zaznamy(id) ON DELETE CASCADE, "
              "poradi INTEGER NOT NULL, klic TEXT NOT NULL, hodnota TEXT NOT NULL, "
              "PRIMARY KEY(zaznam, klic));"
              "INSERT INTO instalace VALUES(41, 1, 1, 111);"
              "INSERT INTO zaznamy VALUES(7, 41, 2, 1, 5, 'pelisky', '', 'jan hrebejk');"
              "INSERT INTO pole VALUES(7, 1, 'Popis', 'Vánoce \"62\"'), (7, 0, 'Nazev', "
              "'Pelíšky')");
  std::string error;
  const std::unique_ptr<Store> store = openStore({"", file, 1}, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->login(41, 112), 41);
  EXPECT_EQ(store->login(-1, 111), 42);
  const std::optional<Found> f = store->find(2, SearchBy::Artist, "hrebejk", 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, 7);
  EXPECT_TRUE(f->approved);
  EXPECT_EQ(f->fields, (Fields{{"Nazev", "Pelíšky"}, {"Popis", "Vánoce \"62\""}}));
  EXPECT_EQ(sqliteQuery(file, "SELECT verze FROM verze_schematu"),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(sqliteQuery(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

// Waits until no connection other than the test's own is open to the database.
static void waitForNoConnections(const std::string& name) {
  for (int i = 0; i < 100; ++i) {
    const auto rows =
        pgQuery(postgresCluster(), "SELECT count(*) FROM pg_stat_activity WHERE datname = '" +
                                       name + "' AND pid <> pg_backend_pid()");
    if (rows == std::vector<std::string>{"0"}) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ADD_FAILURE() << "connections to " << name << " stay open";
}

TEST(PostgresStore, ReconnectsAndReportsHealthAsTheDatabaseComesAndGoes) {
  QTemporaryDir dir;
  ScratchDatabase db(StoreKind::Postgres, dir.path());
  std::string error;
  const std::unique_ptr<Store> store = openStore({db.address(), "", 3}, error);
  ASSERT_TRUE(store) << error;
  const int64_t id = store->login(-1, 111);
  ASSERT_GT(id, 0);

  // The database ends every connection (a restart does the same).
  const std::string others =
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + db.name() +
      "' AND pid <> pg_backend_pid()";
  pgQuery(postgresCluster(), others);
  waitForNoConnections(db.name());
  EXPECT_EQ(store->login(id, 111), id);
  EXPECT_TRUE(store->healthy());

  pgQuery(postgresCluster(), others);
  waitForNoConnections(db.name());
  pgQuery(postgresCluster(), "ALTER DATABASE " + db.name() + " RENAME TO " + db.name() + "_pryc");
  EXPECT_FALSE(store->healthy());
  EXPECT_EQ(store->login(id, 111), -1);
  EXPECT_FALSE(store->find(1, SearchBy::Title, "abc", 0).has_value());
  pgQuery(postgresCluster(), "ALTER DATABASE " + db.name() + "_pryc RENAME TO " + db.name());
  EXPECT_TRUE(store->healthy());
  EXPECT_EQ(store->login(id, 111), id);
}

TEST(PostgresStore, AddressPasswordsStayOutOfSight) {
  struct Case {
    std::string uri;
    bool hasPassword;
    std::string redacted;  // of "error for <uri>"
  };
  const Case cases[] = {
      {"postgresql://app:s3cret@db.local:5432/vitrolan", true,
       "error for postgresql://app:***@db.local:5432/vitrolan"},
      {"postgresql://db.local/vitrolan?user=app&password=s3cret&sslmode=require", true,
       "error for postgresql://db.local/vitrolan?user=app&password=***&sslmode=require"},
      {"postgresql://app@db.local/vitrolan", false, "error for postgresql://app@db.local/vitrolan"},
      {"postgresql:///vitrolan?host=/run/postgresql", false,
       "error for postgresql:///vitrolan?host=/run/postgresql"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addressHasPassword(c.uri), c.hasPassword) << c.uri;
    EXPECT_EQ(redactPassword("error for " + c.uri, c.uri), c.redacted);
  }
}

// Steady writes with reads always running beside them: the write-ahead log is copied
// back and started again from its beginning, so it stays small, and when the writes
// pause it is emptied.
TEST(SqliteStore, LogStaysBoundedUnderSteadyLoadAndEmptiesWhenIdle) {
  QTemporaryDir dir;
  const std::string file = (dir.path() + "/vitrolan.sqlite").toStdString();
  std::string error;
  const std::unique_ptr<Store> store = openStore({"", file, 1}, error);
  ASSERT_TRUE(store) << error;
  const std::filesystem::path wal = file + "-wal";
  auto walBytes = [&] {
    std::error_code ec;
    const auto n = std::filesystem::file_size(wal, ec);
    return ec ? uintmax_t{0} : n;
  };
  constexpr int kWriters = 4, kEach = 2000;
  std::atomic<int> writersLeft = kWriters;
  std::atomic<uintmax_t> largest = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kWriters; ++t) {
    threads.emplace_back([&, t] {
      const std::string text(1500, static_cast<char>('a' + t));
      for (int i = 0; i < kEach; ++i)
        store->saveRecord(-1, record(t + 1, 2, "zaznam " + std::to_string(t * kEach + i), text));
      --writersLeft;
    });
    threads.emplace_back([&] {
      while (writersLeft > 0)
        store->find(2, SearchBy::Title, "zaznam 1", 0);
    });
  }
  while (writersLeft > 0) {
    largest = std::max(largest.load(), walBytes());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (std::thread& t : threads)
    t.join();
  EXPECT_LT(largest, uintmax_t{64} << 20);
  uintmax_t idle = walBytes();
  for (int i = 0; i < 600 && idle > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    idle = walBytes();
  }
  EXPECT_EQ(idle, 0u);
  const Fields details = store->details();
  EXPECT_NE(std::find(details.begin(), details.end(),
                      std::pair<std::string, std::string>("wal_bytes", "0")),
            details.end());
  EXPECT_EQ(sqliteQuery(file, "SELECT count(*) FROM zaznamy"),
            std::vector<std::string>{std::to_string(kWriters * kEach)});
}
