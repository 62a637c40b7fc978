#include "SyncLoad.h"

#include <httplib.h>
#include <sodium.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

enum class Op { SignIn, Pull, Push, Cover, Count };
const char* const kOpNames[] = {"POST /sync/v1/prihlaseni", "GET /sync/v1/zmeny",
                                "POST /sync/v1/zmeny", "PUT+GET /sync/v1/obaly"};

// What the computer knows of one of its documents: the last accepted state.
struct Known {
  int64_t verze = 0;
  int n = 0;  // the edit number in its data; -1 when deleted
};

struct Account {
  std::string name, token;
  int64_t seq = 0;       // pulled up to
  int64_t accepted = 0;  // changes the server took
  std::map<std::string, Known> docs;
};

// The number after `key` from `at` on in a JSON text; -1 when there is none.
int64_t numberAfter(const std::string& body, const std::string& key, size_t& at) {
  at = body.find(key, at);
  if (at == std::string::npos) return -1;
  at += key.size();
  int64_t n = 0;
  while (at < body.size() && body[at] >= '0' && body[at] <= '9')
    n = n * 10 + (body[at++] - '0');
  return n;
}

std::string textAfter(const std::string& body, const std::string& key, size_t& at) {
  at = body.find(key, at);
  if (at == std::string::npos) return {};
  at += key.size();
  const size_t end = body.find('"', at);
  std::string out = body.substr(at, end - at);
  at = end;
  return out;
}

const std::string kFiller(800, 'z');

std::string dataOf(int n) {
  return "{\"n\":" + std::to_string(n) + ",\"Nazev\":\"Z\u00e1znam " + std::to_string(n) +
         "\",\"t\":\"" + kFiller + "\"}";
}

class SyncWorker {
 public:
  SyncWorker(const LoadSettings& s, unsigned seed, std::vector<Account*> accounts,
             std::atomic<int64_t>& budget)
      : accounts_(std::move(accounts)), budget_(budget), rng_(seed), client_(s.host, s.port) {
    client_.set_keep_alive(true);
    client_.set_read_timeout(60);
    // A body goes in a write after the head: without this, the second write waits
    // for the server's delayed acknowledgement (40 ms).
    client_.set_tcp_nodelay(true);
  }

  // Signs every account in. The server lets a few sign-ins in at once and asks the
  // rest to come again (429, Retry-After: 1); the time counted is the whole wait.
  void signIn() {
    for (Account* a : accounts_) {
      const Clock::time_point start = Clock::now();
      const std::string body =
          "{\"ucet\":\"" + a->name + "\",\"heslo\":\"zatez\",\"zarizeni\":\"zatez\"}";
      httplib::Result r = client_.Post("/sync/v1/prihlaseni", body, "application/json");
      for (int tries = 0; tries < 600 && r && r->status == 429; ++tries) {
        ++signInsDeferred;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        r = client_.Post("/sync/v1/prihlaseni", body, "application/json");
      }
      if (record(Op::SignIn, start, r)) {
        size_t at = 0;
        a->token = textAfter(r->body, "\"token\":\"", at);
      }
    }
  }

  void run(Clock::time_point end) {
    end_ = end;
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<size_t> pick(0, accounts_.size() - 1);
    while (budget_.fetch_sub(1) > 0 && Clock::now() < end_) {
      Account& a = *accounts_[pick(rng_)];
      if (a.token.empty()) continue;
      const int roll = percent(rng_);
      if (roll < 45)
        pull(a);
      else if (roll < 90)
        push(a);
      else
        cover(a);
    }
  }

  // Pulls everything since the account's sequence number.
  void pull(Account& a) {
    for (int pages = 0; pages < 1000; ++pages) {
      const auto body = call(Op::Pull, [&] {
        return client_.Get("/sync/v1/zmeny?od=" + std::to_string(a.seq), auth(a));
      });
      if (!body) return;
      size_t at = 0;
      const int64_t aktualni = numberAfter(*body, "\"aktualni\":", at);
      int64_t last = -1;
      for (size_t d = 0; (d = body->find("{\"druh\":", d)) != std::string::npos; ++d) {
        size_t p = d;
        last = numberAfter(*body, "\"seq\":", p);
      }
      const bool more = body->find("\"vice\":true") != std::string::npos;
      a.seq = more ? last : aktualni;
      if (!more) return;
    }
  }

  void push(Account& a) {
    std::uniform_int_distribution<int> count(1, 10), percent(0, 99);
    std::string body = "{\"zmeny\":[";
    std::vector<std::pair<std::string, Known>> sent;
    const int n = count(rng_);
    for (int i = 0; i < n; ++i) {
      const int roll = percent(rng_);
      std::string id;
      Known k;
      if (roll < 60 || a.docs.empty()) {
        char buf[33];
        std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(rng_()),
                      static_cast<unsigned long long>(rng_()));
        id = buf;
      } else {
        std::uniform_int_distribution<size_t> which(0, a.docs.size() - 1);
        auto it = std::next(a.docs.begin(), static_cast<long>(which(rng_)));
        id = it->first;
        k = it->second;
      }
      bool repeated = false;
      for (const auto& [sid, unused] : sent)
        repeated = repeated || sid == id;
      if (repeated) continue;
      const bool deletion = k.verze > 0 && k.n >= 0 && roll >= 95;
      const int next = deletion ? -1 : std::max(k.n, 0) + 1;
      body += std::string(sent.empty() ? "" : ",") + "{\"druh\":\"zaznam\",\"id\":\"" + id +
              "\",\"zaklad\":" + std::to_string(k.verze) +
              (deletion ? ",\"smazano\":true,\"data\":null}"
                        : ",\"smazano\":false,\"data\":" + dataOf(next) + "}");
      sent.push_back({id, Known{k.verze + 1, next}});
    }
    body += "]}";
    const std::string key = std::to_string(rng_()) + "-" + std::to_string(rng_());
    httplib::Headers h = auth(a);
    h.emplace("IDPozadavku", key);
    const auto answer =
        call(Op::Push, [&] { return client_.Post("/sync/v1/zmeny", h, body, "application/json"); });
    if (!answer) return;
    size_t at = 0;
    for (const auto& [id, k] : sent) {
      const std::string stav = textAfter(*answer, "\"stav\":\"", at);
      if (stav != "prijato") {
        problem("a conflict where none can be: " + a.name + " " + id);
        continue;
      }
      a.docs[id] = k;
      ++a.accepted;
    }
  }

  void cover(Account& a) {
    std::string bytes(8192, '\0');
    for (char& c : bytes)
      c = static_cast<char>(rng_());
    const std::string path = "/sync/v1/obaly/" + sha256(bytes);
    const auto put = call(
        Op::Cover, [&] { return client_.Put(path, auth(a), bytes, "application/octet-stream"); });
    if (!put) return;
    const auto back = call(Op::Cover, [&] { return client_.Get(path, auth(a)); });
    if (back && *back != bytes) problem("a cover came back changed: " + a.name);
  }

  // `n` new records in one push; false when it failed.
  bool pushNew(Account& a, int n) {
    std::string body = "{\"zmeny\":[";
    for (int i = 0; i < n; ++i) {
      char id[33];
      std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(rng_()),
                    static_cast<unsigned long long>(rng_()));
      body += std::string(i ? "," : "") + "{\"druh\":\"zaznam\",\"id\":\"" + id +
              "\",\"zaklad\":0,\"smazano\":false,\"data\":" + dataOf(1) + "}";
      a.docs[id] = Known{1, 1};
    }
    return sendPush(a, body + "]}");
  }

  // `n` edits of known records in one push.
  bool pushEdits(Account& a, int n) {
    std::string body = "{\"zmeny\":[";
    auto it = a.docs.begin();
    for (int i = 0; i < n && it != a.docs.end(); ++i, ++it) {
      body += std::string(i ? "," : "") + "{\"druh\":\"zaznam\",\"id\":\"" + it->first +
              "\",\"zaklad\":" + std::to_string(it->second.verze) +
              ",\"smazano\":false,\"data\":" + dataOf(it->second.n + 1) + "}";
      it->second = Known{it->second.verze + 1, it->second.n + 1};
    }
    return sendPush(a, body + "]}");
  }

  bool sendPush(Account& a, const std::string& body) {
    const auto answer = call(Op::Push, [&] {
      return client_.Post("/sync/v1/zmeny", auth(a), body, "application/json");
    });
    if (answer && answer->find("konflikt") != std::string::npos) problem("a conflict in bulk");
    return answer.has_value();
  }

  // Pulls from the account's sequence on, 1000 at a time; the documents received.
  int64_t pullAll(Account& a) {
    int64_t received = 0;
    for (int pages = 0; pages < 100000; ++pages) {
      const auto body = call(Op::Pull, [&] {
        return client_.Get("/sync/v1/zmeny?od=" + std::to_string(a.seq) + "&limit=1000", auth(a));
      });
      if (!body) return received;
      size_t at = 0;
      const int64_t aktualni = numberAfter(*body, "\"aktualni\":", at);
      int64_t last = -1;
      for (size_t d = 0; (d = body->find("{\"druh\":", d)) != std::string::npos; ++d) {
        size_t p = d;
        last = numberAfter(*body, "\"seq\":", p);
        ++received;
      }
      const bool more = body->find("\"vice\":true") != std::string::npos;
      a.seq = more ? last : aktualni;
      if (!more) return received;
    }
    return received;
  }

  // Each account's whole collection against what the server accepted.
  void check(Verification& v) {
    for (Account* a : accounts_) {
      if (a->token.empty()) continue;
      a->seq = 0;
      std::map<std::string, Known> found;
      int64_t aktualni = -1, maxSeq = 0;
      for (int pages = 0; pages < 10000; ++pages) {
        httplib::Headers h = auth(*a);
        auto r = client_.Get("/sync/v1/zmeny?od=" + std::to_string(a->seq) + "&limit=1000", h);
        if (!r || r->status != 200) {
          problem("the check's pull failed: " + a->name);
          break;
        }
        const std::string& body = r->body;
        size_t at = 0;
        aktualni = numberAfter(body, "\"aktualni\":", at);
        for (size_t d = 0; (d = body.find("{\"druh\":", d)) != std::string::npos; ++d) {
          size_t p = d;
          const std::string id = textAfter(body, "\"id\":\"", p);
          Known k;
          k.verze = numberAfter(body, "\"verze\":", p);
          maxSeq = std::max(maxSeq, numberAfter(body, "\"seq\":", p));
          const bool deleted = body.compare(body.find("\"smazano\":", p) + 10, 4, "true") == 0;
          k.n = deleted ? -1 : static_cast<int>(numberAfter(body, "\"n\":", p));
          if (!found.emplace(id, k).second) ++v.duplicated;
          a->seq = maxSeq;
        }
        if (body.find("\"vice\":true") == std::string::npos) break;
      }
      v.checked += static_cast<int64_t>(a->docs.size());
      for (const auto& [id, k] : a->docs) {
        auto it = found.find(id);
        if (it == found.end())
          ++v.lost;
        else if (it->second.verze != k.verze || it->second.n != k.n)
          ++v.wrong;
      }
      if (found.size() != a->docs.size()) ++v.duplicated;
      // Every accepted change took one number, and the newest document holds the last.
      if (aktualni != a->accepted || (a->accepted > 0 && maxSeq != aktualni)) {
        ++v.wrong;
        if (v.problems.size() < 20)
          v.problems.push_back(a->name + ": sequence " + std::to_string(aktualni) + " after " +
                               std::to_string(a->accepted) + " accepted changes");
      }
    }
  }

  Latencies latencies[static_cast<int>(Op::Count)];
  std::vector<std::string> problems;
  int64_t signInsDeferred = 0;  // asked to come again

 private:
  static std::string sha256(const std::string& bytes) {
    unsigned char d[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[2 * sizeof d + 1];
    sodium_bin2hex(hex, sizeof hex, d, sizeof d);
    return hex;
  }

  httplib::Headers auth(const Account& a) const { return {{"Authorization", "Bearer " + a.token}}; }

  void problem(const std::string& p) {
    if (problems.size() < 20) problems.push_back(p);
  }

  template <class Send>
  std::optional<std::string> call(Op op, Send send) {
    const Clock::time_point start = Clock::now();
    httplib::Result r = send();
    if (!record(op, start, r)) return std::nullopt;
    return r->body;
  }

  // The request's time since `start`; false (and a failure) when it did not succeed.
  bool record(Op op, Clock::time_point start, const httplib::Result& r) {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    Latencies& l = latencies[static_cast<int>(op)];
    l.micros.push_back(static_cast<uint32_t>(std::min<int64_t>(micros, UINT32_MAX)));
    if (r && (r->status == 200 || r->status == 201)) return true;
    ++l.failed;
    problem(std::string(kOpNames[static_cast<int>(op)]) + ": " +
            (r ? "HTTP " + std::to_string(r->status) + " " + r->body.substr(0, 100)
               : httplib::to_string(r.error())));
    return false;
  }

  std::vector<Account*> accounts_;
  std::atomic<int64_t>& budget_;
  Clock::time_point end_;
  std::mt19937_64 rng_;
  httplib::Client client_;
};

void print(const char* name, Latencies& l, double seconds) {
  std::printf("%-26s %9zu %7lld %10.0f %8.2f %8.2f\n", name, l.micros.size(),
              static_cast<long long>(l.failed), static_cast<double>(l.micros.size()) / seconds,
              l.percentileMs(50), l.percentileMs(99));
}

}  // namespace

int runSyncLoad(const LoadSettings& s, int count) {
  if (sodium_init() < 0) return 1;
  std::vector<Account> accounts(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    accounts[static_cast<size_t>(i)].name = "zatez" + std::to_string(i + 1);
  // Each account is one computer's: a worker has its accounts to itself.
  const int connections = std::min(s.connections, count);
  std::atomic<int64_t> budget = s.maxRequests;
  std::vector<std::unique_ptr<SyncWorker>> workers;
  for (int w = 0; w < connections; ++w) {
    std::vector<Account*> mine;
    for (int i = w; i < count; i += connections)
      mine.push_back(&accounts[static_cast<size_t>(i)]);
    workers.push_back(std::make_unique<SyncWorker>(s, s.seed * 7919u + static_cast<unsigned>(w),
                                                   std::move(mine), budget));
  }
  auto all = [&](auto step) {
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (auto& w : workers)
      threads.emplace_back([&w, &step] { step(*w); });
    for (std::thread& t : threads)
      t.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  const double signIn = all([](SyncWorker& w) { w.signIn(); });
  // The load's time starts after the sign-in, which takes long on purpose.
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(s.maxSeconds));
  const double seconds = all([end](SyncWorker& w) { w.run(end); });
  Verification v;
  const double checking = all([&v](SyncWorker& w) {
    Verification own;
    w.check(own);
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    v.checked += own.checked;
    v.lost += own.lost;
    v.duplicated += own.duplicated;
    v.wrong += own.wrong;
    v.problems.insert(v.problems.end(), own.problems.begin(), own.problems.end());
  });

  std::printf("%-26s %9s %7s %10s %8s %8s\n", "route", "requests", "failed", "req/s", "p50 ms",
              "p99 ms");
  Latencies total;
  int64_t failed = 0;
  for (int op = 0; op < static_cast<int>(Op::Count); ++op) {
    Latencies l;
    for (auto& w : workers)
      l.add(w->latencies[op]);
    failed += l.failed;
    if (op != static_cast<int>(Op::SignIn)) total.add(l);
    print(kOpNames[op], l, op == static_cast<int>(Op::SignIn) ? signIn : seconds);
  }
  print("all but the sign-in", total, seconds);
  int64_t deferred = 0;
  for (auto& w : workers)
    deferred += w->signInsDeferred;
  std::printf(
      "%d accounts on %d connections; sign-in %.1f s (%lld times asked to come again), load "
      "%.1f s, check %.1f s\n",
      count, connections, signIn, static_cast<long long>(deferred), seconds, checking);
  for (auto& w : workers) {
    for (const std::string& p : w->problems)
      std::printf("problem: %s\n", p.c_str());
  }
  std::printf("documents checked: %lld, lost: %lld, doubled: %lld, wrong: %lld\n",
              static_cast<long long>(v.checked), static_cast<long long>(v.lost),
              static_cast<long long>(v.duplicated), static_cast<long long>(v.wrong));
  for (const std::string& p : v.problems)
    std::printf("problem: %s\n", p.c_str());
  bool problems = false;
  for (auto& w : workers)
    problems = problems || !w->problems.empty();
  return failed == 0 && v.ok() && !problems ? 0 : 1;
}

int runBulkSync(const LoadSettings& s, int records) {
  if (sodium_init() < 0) return 1;
  std::atomic<int64_t> budget = 0;
  Account a;
  a.name = "zatez1";
  std::vector<Account*> one = {&a};
  SyncWorker signer(s, s.seed, one, budget);
  signer.signIn();
  if (a.token.empty()) {
    std::printf("problem: the account zatez1 (password zatez) cannot sign in\n");
    return 1;
  }
  const auto seconds = [](Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
  };
  // The first sync of a computer holding all the records: pushes of 1000 new ones.
  Clock::time_point start = Clock::now();
  int failed = 0;
  for (int done = 0; done < records; done += 1000)
    failed += signer.pushNew(a, std::min(1000, records - done)) ? 0 : 1;
  const double pushed = seconds(start);
  // The first sync of another computer: the whole collection pulled.
  a.seq = 0;
  start = Clock::now();
  const int64_t pulled = signer.pullAll(a);
  const double pulling = seconds(start);
  // An incremental sync: 10 edits pushed, then pulled by the other computer.
  const int64_t before = a.seq;
  start = Clock::now();
  failed += signer.pushEdits(a, 10) ? 0 : 1;
  a.seq = before;
  const int64_t again = signer.pullAll(a);
  const double incremental = seconds(start);
  std::printf(
      "%d records (about 1 KB each): pushed in %.2f s (%d pushes of 1000), pulled "
      "(%lld documents) in %.2f s; 10 edits pushed and pulled (%lld) in %.3f s\n",
      records, pushed, (records + 999) / 1000, static_cast<long long>(pulled), pulling,
      static_cast<long long>(again), incremental);
  for (const std::string& p : signer.problems)
    std::printf("problem: %s\n", p.c_str());
  return failed == 0 && signer.problems.empty() && pulled == records && again == 10 ? 0 : 1;
}
