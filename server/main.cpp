// vitrolan-server PORT [options]: the stand-in for the vendor's web server (README.md).
//
// Listens on 127.0.0.1 unless told otherwise; with port 0 it takes a free port. Prints
// the public signing key and then "listening on ADDRESS:PORT" on stdout; its log goes
// to stderr. SIGINT or SIGTERM stops it after the requests in progress are answered.
#include <httplib.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <signal.h>
#include <sodium.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Content.h"
#include "Log.h"
#include "Operation.h"
#include "Options.h"
#include "PostgresStore.h"
#include "RateLimiter.h"
#include "Scripts.h"
#include "SigningKey.h"
#include "Store.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
  serverlog::error(message);
  return 1;
}

// SO_REUSEADDR lets a restarted server take its port while old connections linger;
// Linux never lets two listening sockets share a port with it alone.
void listenOnlyOnce(socket_t sock) {
  const int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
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
  // Requests on many threads take and free memory all the time: keep freed memory for
  // the next ones instead of handing it back and faulting it in again.
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif

  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage();
    return 0;
  }
  Options o;
  if (!parseOptions(argc, argv, o)) {
    std::cerr << usage();
    return 2;
  }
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
  ServerContext ctx{*store, content, o.homepage};
  RateLimiter limiter(o.rateLimit);

  httplib::Server server;
  setUpOperation(server, *store, o, limiter);
  addServiceScripts(server, ctx);
  addRecordScripts(server, ctx);
  // Without SO_REUSEPORT: a second server on this port must fail here, not share it.
  server.set_socket_options(listenOnlyOnce);
  errno = 0;
  const int port = o.port == 0 ? server.bind_to_any_port(o.listen)
                               : (server.bind_to_port(o.listen, o.port) ? o.port : -1);
  if (port <= 0) {
    const std::string where = o.listen + ":" + std::to_string(o.port);
    if (errno == EADDRINUSE)
      return fail("cannot listen on " + where +
                  ": the port is in use (another server?); one server per port");
    return fail("cannot listen on " + where);
  }
  if (!isLoopback(o.listen))
    serverlog::warn(
        "plain HTTP on a non-loopback address: keep it on a private network "
        "behind the reverse proxy");

  std::cout << "public key: " << key->publicKeyHex() << "\n"
            << "listening on " << o.listen << ":" << port << std::endl;
  serverlog::info("started", {{"listen", o.listen + ":" + std::to_string(port)},
                              {"database", o.database.empty() ? "sqlite" : "postgresql"},
                              {"threads", std::to_string(o.threads)}});
  std::atomic<bool> signalled = false;
  std::thread stopper([&server, &signalled, signals] {
    int sig = 0;
    sigwait(&signals, &sig);
    signalled = true;
    serverlog::info("stopping", {{"signal", sig == SIGTERM ? "SIGTERM" : "SIGINT"}});
    server.stop();
  });
  // Returns once the listening socket is closed and every accepted connection has
  // been served.
  server.listen_after_bind();
  if (signalled) {
    stopper.join();
  } else {
    server.stop();
    stopper.detach();  // listening ended by itself; the thread still waits for a signal
  }
  serverlog::info("stopped");
  return 0;
}
