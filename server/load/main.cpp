// vitrolan-load: a load test of vitrolan-server on this machine.
//
//   vitrolan-load --port N [--connections 16] [--requests 200000] [--seconds 20]
//                 [--mix mixed|login] [--installations 20] [--seed N]
//                 [--slow N] [--idle N] [--accounts 1000]
//
// Many simulated installations, each connection its own set, send what the program
// sends: in the mixed load 20 % logins, 25 % news, 30 % auto-fill queries (half of them
// for records uploaded before, half for titles nobody has) and 25 % uploads (most of
// them new records, the rest records changed and uploaded again); the login load is
// logins only, a third of them from new installations. It stops at the request count
// or the time, whichever comes first, prints requests per second and the median and
// 99th percentile latency per script, then looks up every accepted upload to prove that
// each is stored exactly once with the description last accepted. It talks to this
// machine only. Exit status 0 when no request failed and nothing was lost. The seed
// (by default the time) makes the titles of one run differ from those of others.
// --slow and --idle add misbehaving clients for the whole run (Misbehaving.h): the
// figures printed are then those of the normal traffic beside them. The server's
// health check is asked twice a second for its memory, its SQLite log and its open
// connections, whose first, largest and last values are printed at the end.
// --mix sync runs the sync of --accounts computers instead, --mix bulk the first and an
// incremental sync of one collection of --records records (SyncLoad.h).
#include <httplib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "Misbehaving.h"
#include "Simulation.h"
#include "SyncLoad.h"

namespace {

bool parse(int argc, char** argv, LoadSettings& s) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    const std::string value = argv[i + 1];
    try {
      if (opt == "--host")
        s.host = value;
      else if (opt == "--port")
        s.port = std::stoi(value);
      else if (opt == "--connections")
        s.connections = std::stoi(value);
      else if (opt == "--requests")
        s.maxRequests = std::stoll(value);
      else if (opt == "--seconds")
        s.maxSeconds = std::stod(value);
      else if (opt == "--installations")
        s.installationsPerConnection = std::stoi(value);
      else if (opt == "--seed")
        s.seed = static_cast<unsigned>(std::stoul(value));
      else if (opt == "--slow")
        s.slowClients = std::stoi(value);
      else if (opt == "--idle")
        s.idleConnections = std::stoi(value);
      else if (opt == "--mix" &&
               (value == "mixed" || value == "login" || value == "sync" || value == "bulk")) {
        s.loginsOnly = value == "login";
        s.sync = value == "sync";
        s.bulk = value == "bulk";
      } else if (opt == "--accounts")
        s.accounts = std::stoi(value);
      else if (opt == "--records")
        s.records = std::stoi(value);
      else
        return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  // This machine only, and bounded.
  const bool loopback = s.host == "127.0.0.1" || s.host == "::1" || s.host == "localhost";
  return argc % 2 == 1 && loopback && s.port > 0 && s.port < 65536 && s.connections > 0 &&
         s.connections <= 1024 && s.maxRequests > 0 && s.maxRequests <= 100000000 &&
         s.maxSeconds > 0 && s.maxSeconds <= 3600 && s.installationsPerConnection > 0 &&
         s.slowClients >= 0 && s.slowClients <= 1000 && s.idleConnections >= 0 &&
         s.idleConnections <= 20000 && s.accounts > 0 && s.accounts <= 100000 && s.records > 0 &&
         s.records <= 1000000;
}

// Samples of the server's health details while the load runs.
class HealthWatch {
 public:
  explicit HealthWatch(const LoadSettings& s) : thread_([this, s] { run(s); }) {}
  ~HealthWatch() { stop(); }
  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  void print() const {
    for (const auto& [name, v] : values_) {
      const bool bytes = name.find("bytes") != std::string::npos;
      const double scale = bytes ? 1024.0 * 1024.0 : 1.0;
      std::printf("server %s%s: first %.1f, largest %.1f, last %.1f\n", name.c_str(),
                  bytes ? " (MiB)" : "", v.first / scale, v.largest / scale, v.last / scale);
    }
  }

 private:
  struct Value {
    double first = -1, largest = 0, last = 0;
  };
  void run(const LoadSettings& s) {
    httplib::Client c(s.host, s.port);
    c.set_read_timeout(5);
    while (!stop_) {
      if (auto r = c.Get("/health")) {
        size_t at = 0;
        for (size_t nl; (nl = r->body.find('\n', at)) != std::string::npos; at = nl + 1) {
          const std::string line = r->body.substr(at, nl - at);
          const size_t eq = line.find('=');
          if (eq == std::string::npos ||
              line.find_first_not_of("0123456789", eq + 1) != std::string::npos)
            continue;
          Value& v = values_[line.substr(0, eq)];
          const double x = std::atof(line.c_str() + eq + 1);
          if (v.first < 0) v.first = x;
          v.largest = std::max(v.largest, x);
          v.last = x;
        }
      }
      for (int i = 0; i < 5 && !stop_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  std::atomic<bool> stop_ = false;
  std::map<std::string, Value> values_;
  std::thread thread_;
};

// Every connection is a file: the soft limit goes up to the hard one.
void raiseFileLimit() {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
  }
}

}  // namespace

int main(int argc, char** argv) {
  LoadSettings s;
  s.seed = static_cast<unsigned>(std::time(nullptr));
  if (!parse(argc, argv, s)) {
    std::fprintf(stderr,
                 "usage: vitrolan-load --port N [--connections 16] [--requests 200000] "
                 "[--seconds 20] [--mix mixed|login] [--installations 20] [--seed N] [--slow N] "
                 "[--idle N] [--mix sync --accounts N] [--mix bulk --records N]\n"
                 "(loopback only: --host 127.0.0.1, ::1 or localhost)\n");
    return 2;
  }
  raiseFileLimit();
  if (s.bulk) return runBulkSync(s, s.records);
  if (s.sync) {
    HealthWatch health(s);
    const int status = runSyncLoad(s, s.accounts);
    health.stop();
    health.print();
    return status;
  }
  HealthWatch health(s);
  std::optional<Misbehaving> misbehaving;
  if (s.slowClients > 0 || s.idleConnections > 0) {
    misbehaving.emplace(s.host, s.port, s.slowClients, s.idleConnections);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // all connected before the load
  }
  LoadResult r = runLoad(s);
  health.stop();
  int64_t reopened = 0;
  if (misbehaving) {
    misbehaving->stop();
    reopened = misbehaving->closedByServer();
  }
  std::printf("%-26s %9s %7s %10s %8s %8s\n", "script", "requests", "failed", "req/s", "p50 ms",
              "p99 ms");
  Latencies all;
  int64_t failed = 0;
  for (int i = 0; i < static_cast<int>(Script::Count); ++i) {
    Latencies& l = r.scripts[i];
    all.add(l);
    failed += l.failed;
    if (l.micros.empty()) continue;
    std::printf("%-26s %9zu %7lld %10.0f %8.2f %8.2f\n", scriptName(static_cast<Script>(i)),
                l.micros.size(), static_cast<long long>(l.failed),
                static_cast<double>(l.micros.size()) / r.seconds, l.percentileMs(50),
                l.percentileMs(99));
  }
  std::printf("%-26s %9zu %7lld %10.0f %8.2f %8.2f\n", "all", all.micros.size(),
              static_cast<long long>(failed), static_cast<double>(all.micros.size()) / r.seconds,
              all.percentileMs(50), all.percentileMs(99));
  std::printf("%d connections, %.1f s\n", s.connections, r.seconds);
  if (misbehaving)
    std::printf(
        "beside them: %d slow clients, %d idle connections; closed by the server "
        "and opened again: %lld\n",
        s.slowClients, s.idleConnections, static_cast<long long>(reopened));
  health.print();
  for (const std::string& p : r.problems)
    std::printf("problem: %s\n", p.c_str());

  const Verification v = verify(s, r.uploads);
  std::printf(
      "uploads checked: %lld, lost: %lld, stored twice: %lld, wrong version: %lld, "
      "ids given twice: %lld\n",
      static_cast<long long>(v.checked), static_cast<long long>(v.lost),
      static_cast<long long>(v.duplicated), static_cast<long long>(v.wrong),
      static_cast<long long>(v.idsReused));
  for (const std::string& p : v.problems)
    std::printf("problem: %s\n", p.c_str());
  return failed == 0 && v.ok() ? 0 : 1;
}
