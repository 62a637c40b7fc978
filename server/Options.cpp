/*
 * Reads the server's command line into Options: a port, then pairs of option name and value.
 * parseOptions() stops with false at the first argument it cannot use, and number() checks the
 * range of numeric values. Defaults that depend on other options are filled in after the loop, so
 * the order of options does not matter.
 */
#include "Options.h"

#include <optional>

#include "Log.h"
#include "Query.h"

namespace {

// Leaves `out` untouched unless the text is a number within [min, max], both ends included.
bool number(const char* text, int64_t min, int64_t max, int64_t& out) {
  const std::optional<int64_t> n = Query::parseNumber(text);
  if (!n || *n < min || *n > max) return false;
  out = *n;
  return true;
}

}  // namespace

// Also lists the backup, user, device and share commands, which parseOptions() does not read: it
// wants a port as the first argument.
const char* usage() {
  return "usage: vitrolan-server PORT [--data DIR] [--content DIR] [--key FILE]\n"
         "         [--homepage http(s)://...] [--database postgresql://...]\n"
         "         [--listen ADDRESS] [--threads N] [--db-connections N]\n"
         "         [--rate-limit N] [--client-address-header NAME]\n"
         "         [--max-connections N] [--connections-per-address N]\n"
         "         [--request-timeout SECONDS] [--log-level debug|info|warn|error]\n"
         "         [--log-requests all|off|N]\n"
         "       vitrolan-server backup --data DIR FILE\n"
         "       vitrolan-server user add|remove NAME [--data DIR] [--database URL]\n"
         "       vitrolan-server user password NAME [--data DIR] [--database URL]\n"
         "       vitrolan-server user list [--data DIR] [--database URL]\n"
         "       vitrolan-server device list NAME [--data DIR] [--database URL]\n"
         "       vitrolan-server device revoke NAME DEVICE_ID [--data DIR] [--database URL]\n"
         "       vitrolan-server share add|list NAME [--data DIR] [--database URL]\n"
         "       vitrolan-server share revoke NAME LINK_ID [--data DIR] [--database URL]\n";
}

// On false, `o` may already hold the options read before the bad one, so it should not be used
// then. An option given twice keeps its last value.
bool parseOptions(int argc, char** argv, Options& o) {
  int64_t n = 0;
  serverlog::Level level = serverlog::Level::Info;
  // The program name and port make two and each option adds two, so a valid count is even:
  // "vitrolan-server 8080 --threads 8" has 4, and without the 8 it has 3 and is refused.
  if (argc < 2 || argc % 2 != 0 || !number(argv[1], 0, 65535, n)) return false;
  o.port = static_cast<int>(n);
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    const char* value = argv[i + 1];
    if (opt == "--data") {
      o.data = value;
    } else if (opt == "--content") {
      o.content = value;
    } else if (opt == "--key") {
      o.key = value;
    } else if (opt == "--homepage") {
      o.homepage = value;
    } else if (opt == "--database") {
      o.database = value;
    } else if (opt == "--listen") {
      o.listen = value;
    } else if (opt == "--client-address-header") {
      // Numeric options are checked within the condition, so a bad value such as "--threads 0"
      // matches no branch and ends in the final else, just like an unknown option. When a branch
      // is entered, number() has just set `n`, and the limits make the cast to int lossless.
      o.addressHeader = value;
    } else if (opt == "--threads" && number(value, 1, 1024, n)) {
      o.threads = static_cast<int>(n);
    } else if (opt == "--db-connections" && number(value, 1, 1024, n)) {
      // parseLevel() serves only as a check here; the name itself is stored.
      o.dbConnections = static_cast<int>(n);
    } else if (opt == "--log-level" && serverlog::parseLevel(value, level)) {
      o.logLevel = value;
    } else if (opt == "--log-requests" && std::string(value) == "all") {
      o.requestLogEvery = 1;
    } else if (opt == "--log-requests" && std::string(value) == "off") {
      // With 0 no requests are sampled, but answers with status 500 and above are still logged.
      o.requestLogEvery = 0;
    } else if (opt == "--log-requests" && number(value, 1, 1000000000, n)) {
      // Tried after "all" and "off", which are not numbers. With 100 the first request is logged,
      // then the 101st.
      o.requestLogEvery = static_cast<int>(n);
    } else if (opt == "--request-timeout" && number(value, 1, 3600, n)) {
      o.requestTimeout = static_cast<int>(n);
    } else if (opt == "--max-connections" && number(value, 1, 1000000, n)) {
      o.maxConnections = static_cast<int>(n);
    } else if (opt == "--connections-per-address" && number(value, 0, 1000000, n)) {
      o.connectionsPerAddress = static_cast<int>(n);
    } else if (opt == "--rate-limit" && number(value, 0, 1000000, n)) {
      o.rateLimit = static_cast<double>(n);
    } else {
      return false;
    }
  }
  // Must wait until all options are read, as --data may come last. With "--data /srv" alone,
  // content is /srv and the key /srv/signing.key.
  if (o.content.empty()) o.content = o.data;
  if (o.key.empty()) o.key = o.data / "signing.key";
  // The program opens only web addresses from the server; say so at once.
  return o.homepage.empty() || o.homepage.rfind("http://", 0) == 0 ||
         o.homepage.rfind("https://", 0) == 0;
}
