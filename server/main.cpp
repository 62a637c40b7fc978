// vitrolan-server PORT [options]: the stand-in for the vendor's web server (README.md).
//
// Listens on 127.0.0.1 unless told otherwise; with port 0 it takes a free port. Prints
// the public signing key and then "listening on ADDRESS:PORT" on stdout; its log goes
// to stderr. SIGINT or SIGTERM stops it after the requests in progress are answered.
#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <signal.h>
#include <sodium.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "Backup.h"
#include "Content.h"
#include "HttpServer.h"
#include "Log.h"
#include "Operation.h"
#include "Options.h"
#include "PostgresStore.h"
#include "RateLimiter.h"
#include "Scripts.h"
#include "SigningKey.h"
#include "Store.h"
#include "SyncAccounts.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
  serverlog::error(message);
  return 1;
}

// Every connection is a file: the soft limit (often 1024) goes up to the hard one.
int64_t fileLimit() {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) != 0) return 1024;
  if (r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
    getrlimit(RLIMIT_NOFILE, &r);
  }
  return r.rlim_cur == RLIM_INFINITY ? INT64_MAX : static_cast<int64_t>(r.rlim_cur);
}

bool isLoopback(const std::string& address) {
  return address == "127.0.0.1" || address == "::1" || address == "localhost";
}

}  // namespace

int main(int argc, char** argv) {
  // Signals go to one waiting thread that stops the server. Blocked before any thread
  // starts (the store's among them), so every thread inherits the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

#if defined(__GLIBC__)
  // glibc gives threads that allocate at once arenas of their own, up to eight per
  // core, and hardly ever returns their memory: with the workers, the store's readers
  // and its writer that grew to hundreds of MiB. Two arenas serve them as fast here.
  mallopt(M_ARENA_MAX, 2);
  // Requests take and free memory all the time: keep some freed memory for the next
  // ones instead of handing it back and faulting it in again.
  mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif

  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage();
    return 0;
  }
  if (argc >= 2 && (std::string(argv[1]) == "user" || std::string(argv[1]) == "device" ||
                    std::string(argv[1]) == "share")) {
    ::umask(077);
    return syncaccounts::runCommand(argc, argv, std::cin, std::cout, std::cerr);
  }
  if (argc >= 2 && std::string(argv[1]) == "backup") {
    if (argc != 5 || std::string(argv[2]) != "--data") {
      std::cerr << usage();
      return 2;
    }
    ::umask(077);
    std::string error;
    const fs::path target = argv[4];
    if (!backupSqlite(fs::path(argv[3]) / "vitrolan.sqlite", target, error)) return fail(error);
    std::cout << "backup written: " << target.string() << std::endl;
    return 0;
  }
  Options o;
  if (!parseOptions(argc, argv, o)) {
    std::cerr << usage();
    return 2;
  }
  serverlog::Level level = serverlog::Level::Info;
  serverlog::parseLevel(o.logLevel, level);
  serverlog::setLevel(level);
  if (sodium_init() < 0) return fail("libsodium cannot start");
  ::umask(077);  // the database and the key hold what others must not read
  std::error_code ec;
  if (!fs::exists(o.data)) fs::create_directories(o.data, ec);
  std::string error;
  const std::optional<SigningKey> key = SigningKey::loadOrCreate(o.key, error);
  if (!key) return fail(error);
  if (addressHasPassword(o.database))
    serverlog::warn(
        "the database password is visible to every user of this machine in the process "
        "list; keep it in a pgpass file instead");
  const std::unique_ptr<Store> store =
      openStore({o.database, o.data / "vitrolan.sqlite", o.dbConnections}, error);
  if (!store) return fail(error);
  const Content content(o.content, *key);
  ServerContext ctx{*store, content, o.homepage, !o.addressHeader.empty()};
  RateLimiter limiter(o.rateLimit);

  HttpLimits limits;
  limits.workers = o.threads;
  limits.requestTimeout = std::chrono::seconds(o.requestTimeout);
  limits.maxConnections =
      static_cast<size_t>(std::min<int64_t>(o.maxConnections, fileLimit() - 64));
  // Behind the reverse proxy every connection comes from the proxy.
  limits.perAddress = o.addressHeader.empty() ? static_cast<size_t>(o.connectionsPerAddress) : 0;
  HttpServer server(limits);
  setUpOperation(server, *store, o, limiter, &server);
  addServiceScripts(server, ctx);
  addRecordScripts(server, ctx);
  addSyncRoutes(server, ctx);
  addWebRoutes(server, ctx);
  const int port = server.listenOn(o.listen, o.port, error);
  if (port <= 0) return fail(error);
  if (!isLoopback(o.listen))
    serverlog::warn(
        "plain HTTP on a non-loopback address: keep it on a private network "
        "behind the reverse proxy");

  std::cout << "public key: " << key->publicKeyHex() << "\n"
            << "listening on " << o.listen << ":" << port << std::endl;
  serverlog::info("started", {{"listen", o.listen + ":" + std::to_string(port)},
                              {"database", o.database.empty() ? "sqlite" : "postgresql"},
                              {"threads", std::to_string(o.threads)}});
  std::thread stopper([&server, signals] {
    int sig = 0;
    sigwait(&signals, &sig);
    serverlog::info("stopping", {{"signal", sig == SIGTERM ? "SIGTERM" : "SIGINT"}});
    server.shutDown();
  });
  // Returns once the listening socket is closed and every request begun has been
  // answered.
  server.serve();
  stopper.join();
  serverlog::info("stopped");
  return 0;
}
