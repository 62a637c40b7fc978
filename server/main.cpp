// vitrolan-server PORT [--data DIR] [--content DIR] [--key FILE] [--homepage URL]
//
// The stand-in for the vendor's web server. Listens on 127.0.0.1 only; with port 0
// it takes a free port. Prints the public signing key and then
// "listening on 127.0.0.1:PORT" on stdout; warnings and the request log go to stderr.
// SIGINT or SIGTERM stops it.
#include <httplib.h>
#include <signal.h>
#include <sodium.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Content.h"
#include "Query.h"
#include "Scripts.h"
#include "SigningKey.h"
#include "Store.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  int port = -1;
  fs::path data = "vitrolan-server-data";
  fs::path content;  // empty: the data folder
  fs::path key;      // empty: signing.key in the data folder
  std::string homepage;
};

bool parse(int argc, char** argv, Options& o) {
  if (argc < 2) return false;
  const std::optional<int64_t> port = Query::parseNumber(argv[1]);
  if (!port || *port < 0 || *port > 65535) return false;
  o.port = static_cast<int>(*port);
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--data")
      o.data = argv[i + 1];
    else if (opt == "--content")
      o.content = argv[i + 1];
    else if (opt == "--key")
      o.key = argv[i + 1];
    else if (opt == "--homepage")
      o.homepage = argv[i + 1];
    else
      return false;
  }
  if (argc % 2 != 0) return false;  // an option without its value
  if (o.content.empty()) o.content = o.data;
  if (o.key.empty()) o.key = o.data / "signing.key";
  // The program opens only web addresses from the server; say so at once.
  return o.homepage.empty() || o.homepage.rfind("http://", 0) == 0 ||
         o.homepage.rfind("https://", 0) == 0;
}

int fail(const std::string& message) {
  std::cerr << "vitrolan-server: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: vitrolan-server PORT [--data DIR] [--content DIR] [--key FILE] "
                 "[--homepage http(s)://...]\n";
    return 2;
  }
  if (sodium_init() < 0) return fail("libsodium cannot start");
  ::umask(077);  // the database and the key hold what others must not read
  std::error_code ec;
  if (!fs::exists(o.data)) {
    fs::create_directories(o.data, ec);
  }
  std::string error;
  const std::optional<SigningKey> key = SigningKey::loadOrCreate(o.key, error);
  if (!key) return fail(error);
  Store store;
  if (!store.open(o.data / "vitrolan.sqlite", error)) return fail(error);
  const Content content(o.content, *key);
  ServerContext ctx{store, content, o.homepage};

  // Signals go to one waiting thread that stops the server; the pool threads made
  // by the server inherit the blocked mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  httplib::Server server;
  addServiceScripts(server, ctx);
  addRecordScripts(server, ctx);
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;  // a script's own refusal
    refuse(res,
           res.status == 404   ? "Neznámý skript."
           : res.status == 414 ? "Požadavek je příliš dlouhý."
                               : "Chybný požadavek.",
           res.status);
  });
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::cerr << req.method << " " << req.path << " " << res.status << "\n";  // no query: it
  });                                                                         // holds addresses
  const int port = o.port == 0 ? server.bind_to_any_port("127.0.0.1")
                               : (server.bind_to_port("127.0.0.1", o.port) ? o.port : -1);
  if (port <= 0) return fail("cannot listen on 127.0.0.1:" + std::to_string(o.port));

  std::cout << "public key: " << key->publicKeyHex() << "\n"
            << "listening on 127.0.0.1:" << port << std::endl;
  std::thread stopper([&server, signals] {
    int sig = 0;
    sigwait(&signals, &sig);
    server.stop();
  });
  server.listen_after_bind();
  if (server.is_running()) server.stop();
  stopper.detach();  // still waiting only when listening ended by itself; exit ends it
  return 0;
}
