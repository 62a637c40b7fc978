// The stand-in server: any bytes as one HTTP request to the server with every script
// registered, a SQLite store in a temporary folder and published news and update
// files, exactly as vitrolan-server serves them (without the socket).
#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "../server/Content.h"
#include "../server/Operation.h"
#include "../server/Options.h"
#include "../server/RateLimiter.h"
#include "../server/Scripts.h"
#include "../server/SigningKey.h"
#include "../server/Store.h"

namespace fs = std::filesystem;

namespace {

// The request from the input; what the server writes back is thrown away.
class Proud : public httplib::Stream {
 public:
  explicit Proud(std::string_view data) : data_(data) {}
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, data_.size() - pos_);
    std::copy_n(data_.data() + pos_, n, ptr);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char*, size_t size) override { return static_cast<ssize_t>(size); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 40000;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 8080;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

class Server : public httplib::Server {
 public:
  using httplib::Server::process_request;
};

struct Prostredi {
  fs::path slozka;
  std::optional<SigningKey> klic;
  std::unique_ptr<Store> store;
  std::optional<Content> content;
  std::optional<ServerContext> ctx;
  Options volby;
  std::optional<RateLimiter> limit;
  Server server;

  Prostredi() {
    std::string vzor = (fs::temp_directory_path() / "vtln-fuzz-server-XXXXXX").string();
    if (mkdtemp(vzor.data()) == nullptr) std::abort();
    slozka = vzor;
    fs::create_directories(slozka / "novinky");
    fs::create_directories(slozka / "aktualizace" / "112" / "Sounds");
    std::ofstream(slozka / "novinky" / "7.txt") << "Novinka\nhttp://example.org/\nText novinky.\n";
    std::ofstream(slozka / "aktualizace" / "112" / "vitrolan.exe") << std::string(3000, 'x');
    std::ofstream(slozka / "aktualizace" / "112" / "Sounds" / "info.wav") << "RIFF";
    std::string chyba;
    klic = SigningKey::loadOrCreate(slozka / "signing.key", chyba);
    if (klic) store = openStore({"", slozka / "vitrolan.sqlite", 1}, chyba);
    if (!store) std::abort();
    content.emplace(slozka, *klic);
    ctx.emplace(ServerContext{*store, *content, "http://example.org/vitrolan"});
    // As served behind the reverse proxy, without a rate limit (every input comes from
    // one address) and without the log line per request.
    volby.rateLimit = 0;
    volby.addressHeader = "X-Forwarded-For";
    limit.emplace(volby.rateLimit);
    setUpOperation(server, *store, volby, *limit);
    server.set_logger([](const httplib::Request&, const httplib::Response&) {});
    addServiceScripts(server, *ctx);
    addRecordScripts(server, *ctx);
  }
  ~Prostredi() {
    std::error_code ec;
    fs::remove_all(slozka, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Prostredi p;
  Proud proud(std::string_view(reinterpret_cast<const char*>(data), size));
  bool zavreno = false;
  p.server.process_request(proud, true, zavreno, [](httplib::Request&) {});
  return 0;
}
