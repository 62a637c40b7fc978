// Faults of the sync on both stores: several computers pushing to one account at the
// same moment, and the server killed in the middle of a large push.
#include <atomic>
#include <set>
#include <thread>

#include "SyncServer.h"

class SyncFaults : public SyncServer {};

INSTANTIATE_TEST_SUITE_P(Store, SyncFaults,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

// Each computer adds documents of its own and counts one shared document up, reading
// it and pushing the next value on the version read, again after every conflict. An
// update lost between two pushes would leave the counter short. Every increment names
// its computer and round, so no two pushes carry equal data.
TEST_P(SyncFaults, PushesAtTheSameMomentGetUniqueGaplessSeqsAndLoseNoUpdate) {
  constexpr int kComputers = 6, kRounds = 15;
  const std::string counter = globalId(0);
  ASSERT_EQ(push(jana_, {change(counter, 0, R"({"n":0})")}).status, 200);
  std::vector<std::string> tokens;
  for (int i = 0; i < kComputers; ++i)
    tokens.push_back(signIn("jana", "heslo jany", "pc" + std::to_string(i)));
  std::atomic<int> accepted = 1, failures = 0;
  std::vector<std::thread> computers;
  for (int c = 0; c < kComputers; ++c) {
    computers.emplace_back([&, c] {
      for (int round = 0; round < kRounds; ++round) {
        for (int tries = 0; tries < 1000; ++tries) {
          const QJsonArray docs = pull(tokens[c], 0, 1000).json()["zmeny"].toArray();
          int verze = 0, n = 0;
          for (const auto& d : docs) {
            if (d.toObject()["id"] == QString::fromStdString(counter)) {
              verze = d.toObject()["verze"].toInt();
              n = d.toObject()["data"].toObject()["n"].toInt();
            }
          }
          std::vector<std::string> changes = {change(counter, verze,
                                                     "{\"n\":" + std::to_string(n + 1) +
                                                         ",\"od\":\"" + std::to_string(c) + "/" +
                                                         std::to_string(round) + "\"}")};
          // A document of its own with the first try of each round.
          if (tries == 0) changes.push_back(change(globalId(1000 + c * 100 + round), 0, "{}"));
          const Reply r = push(tokens[c], changes);
          if (r.status != 200) {
            ++failures;
            return;
          }
          const QJsonArray results = r.json()["vysledky"].toArray();
          if (tries == 0) accepted += results[1].toObject()["stav"] == "prijato" ? 1 : 0;
          if (results[0].toObject()["stav"] == "prijato") {
            ++accepted;
            break;
          }
        }
      }
    });
  }
  for (std::thread& t : computers)
    t.join();
  ASSERT_EQ(failures, 0);

  const int total = accepted;
  EXPECT_EQ(total, 1 + kComputers * kRounds * 2);
  EXPECT_EQ(query("SELECT posledni_seq FROM ucty WHERE jmeno = 'jana'"),
            std::vector<std::string>{std::to_string(total)});
  // The counter went up once per round of every computer, and its version with it.
  const auto last = query("SELECT verze, data FROM dokumenty WHERE id = '" + counter + "'");
  ASSERT_EQ(last.size(), 1u);
  const std::string expected = std::to_string(kComputers * kRounds + 1) +
                               "|{\"n\":" + std::to_string(kComputers * kRounds) + ",";
  EXPECT_EQ(last[0].substr(0, expected.size()), expected);
  // Every document's seq is its own; the newest is the account's.
  const auto seqs = query("SELECT seq FROM dokumenty ORDER BY seq");
  EXPECT_EQ(std::set<std::string>(seqs.begin(), seqs.end()).size(), seqs.size());
  EXPECT_EQ(seqs.back(), std::to_string(total));
  EXPECT_EQ(seqs.size(), size_t(1 + kComputers * kRounds));
}

// A push of 1000 documents of 15 KB each, the server killed (SIGKILL) a little later
// each time: after the restart the store holds all of it or none of it, and the
// account's sequence matches what is there. The push is sent again and lands once.
TEST_P(SyncFaults, ServerKilledDuringABigPushLeavesAllOrNothing) {
  std::vector<std::string> changes;
  const std::string filler(15000, 'x');
  for (int i = 0; i < 1000; ++i)
    changes.push_back(
        change(globalId(i), 0, "{\"i\":" + std::to_string(i) + ",\"t\":\"" + filler + "\"}"));
  const std::string body = pushBody(changes);
  std::set<std::string> outcomes;
  for (int delay = 0; delay <= 400; delay += 40) {
    std::thread sender([&] { post("/sync/v1/zmeny", body, jana_, "velky"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    server_.kill();
    sender.join();
    ASSERT_TRUE(startServer());
    const auto state = query(
        "SELECT (SELECT count(*) FROM dokumenty), posledni_seq FROM ucty WHERE jmeno = 'jana'");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_TRUE(state[0] == "0|0" || state[0] == "1000|1000")
        << "after " << delay << " ms: " << state[0];
    outcomes.insert(state[0]);
    if (state[0] != "0|0") break;
  }
  // Sent again with its key: stored once, whatever the kill left.
  const Reply again = post("/sync/v1/zmeny", body, jana_, "velky");
  ASSERT_EQ(again.status, 200);
  EXPECT_EQ(again.json()["aktualni"], 1000);
  EXPECT_EQ(query("SELECT count(*), max(seq), max(verze) FROM dokumenty"),
            std::vector<std::string>{"1000|1000|1"});
  RecordProperty("outcomes", std::to_string(outcomes.size()));
}
