/*
 * Hashes and checks passwords, makes and digests random tokens, and runs the operator's account,
 * device and share commands. runCommand validates the words, starts libsodium, opens the store and
 * passes it to one handler, which prints to `out` or `err` and returns the exit status. Secrets
 * come from standard input or newToken, and the store receives hashes of them. Hashing and
 * checking take slots from one shared semaphore. In this code only runCommand calls sodium_init,
 * so other users of these functions have to start libsodium first.
 */
#include "SyncAccounts.h"

#include <sodium.h>

#include <ctime>
#include <istream>
#include <ostream>
#include <semaphore>
#include <vector>

#include "Log.h"
#include "Store.h"

namespace syncaccounts {

namespace {

constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_MODERATE;
constexpr size_t kMemory = crypto_pwhash_MEMLIMIT_INTERACTIVE;
std::counting_semaphore<2> checksAtOnce(2);

// sodium_bin2hex also writes a terminating zero, hence the extra character that pop_back removes:
// 32 digest bytes need 65 characters and leave 64.
std::string hex(const unsigned char* bytes, size_t n) {
  std::string out(2 * n + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.pop_back();
  return out;
}

// Seconds since 1970 as UTC text: 0 gives 1970-01-01T00:00:00Z.
std::string isoTime(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// A name of an account or a device: not empty, at most 100 bytes, no control
// characters (it is printed in lists and logs).
bool validName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (const char c : name) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and fail
    // as control characters; "é" (C3 A9) has to pass.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

struct Command {
  std::vector<std::string> words;  // after "user" / "device"
  StoreOptions store;
};

// Starts at argv[2], since runCommand reads argv[1] itself. Options may stand between the words,
// and a repeated one overrides the earlier value. An option without a value, as in "user list
// --data", falls to the "--" branch and is refused.
bool parse(int argc, char** argv, Command& cmd) {
  std::string data = "vitrolan-server-data";
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--data" || a == "--database") && i + 1 < argc) {
      (a == "--data" ? data : cmd.store.database) = argv[++i];
    } else if (a.rfind("--", 0) == 0) {
      return false;
    } else {
      cmd.words.push_back(a);
    }
  }
  cmd.store.sqliteFile = std::filesystem::path(data) / "vitrolan.sqlite";
  cmd.store.connections = 1;
  cmd.store.beside = true;
  return true;
}

// Turns a store outcome into the exit status: 0 for Done, else 1. Only Done writes to `out`, so a
// script reading it gets no error text.
int report(SyncEdit e, std::ostream& out, std::ostream& err, const std::string& done,
           const std::string& unknown) {
  switch (e) {
    case SyncEdit::Done:
      out << done << "\n";
      return 0;
    case SyncEdit::Unknown:
      err << unknown << "\n";
      return 1;
    case SyncEdit::Exists:
      err << "account exists\n";
      return 1;
    case SyncEdit::Failed:
      break;
  }
  err << "the database failed (see the log above)\n";
  return 1;
}

// The first line of standard input, hashed; empty (with the reason told) when none.
std::string passwordFromInput(std::istream& in, std::ostream& err) {
  std::string password;
  std::getline(in, password);
  // getline removes only the newline, so input with CRLF line ends would otherwise make "secret\r"
  // the password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (password.empty()) {
    err << "no password: give it as the first line of standard input\n";
    return {};
  }
  const std::string hash = hashPassword(password);
  // A plain overwrite could be optimised away because the string is not read again; sodium_memzero
  // is not.
  sodium_memzero(password.data(), password.size());
  if (hash.empty()) err << "cannot hash the password (out of memory)\n";
  return hash;
}

// The password is read and hashed before the store is touched, so empty input or a failed hash
// adds no account.
int addUser(Store& store, const std::string& name, std::istream& in, std::ostream& out,
            std::ostream& err) {
  const std::string hash = passwordFromInput(in, err);
  if (hash.empty()) return 1;
  const SyncEdit e = store.addAccount(name, hash);
  if (e == SyncEdit::Exists) {
    err << "account exists: " << name << "\n";
    return 1;
  }
  return report(e, out, err, "account added: " + name, "");
}

int setPassword(Store& store, const std::string& name, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const std::string hash = passwordFromInput(in, err);
  if (hash.empty()) return 1;
  return report(store.setPassword(name, hash), out, err, "password changed: " + name,
                "no such account: " + name);
}

int listUsers(Store& store, std::ostream& out, std::ostream& err) {
  const auto list = store.accounts();
  if (!list) return report(SyncEdit::Failed, out, err, "", "");
  out << "name\tdevices\tdocuments\tseq\tcreated\n";
  for (const SyncAccount& a : *list)
    out << a.name << "\t" << a.devices << "\t" << a.documents << "\t" << a.seq << "\t"
        << isoTime(a.created) << "\n";
  return 0;
}

int listDevices(Store& store, const std::string& name, std::ostream& out, std::ostream& err) {
  std::vector<SyncDevice> list;
  const SyncEdit e = store.devices(name, list);
  // Checked before the heading is printed, so an unknown name leaves `out` empty.
  if (e != SyncEdit::Done) return report(e, out, err, "", "no such account: " + name);
  out << "id\tname\tcreated\tlast used\tstate\n";
  for (const SyncDevice& d : list)
    out << d.id << "\t" << d.name << "\t" << isoTime(d.created) << "\t" << isoTime(d.used) << "\t"
        << (d.revoked ? "revoked" : "active") << "\n";
  return 0;
}

// `share add|list|revoke`: the account's shared links of the web view.
int shareCommand(Store& store, const std::string& verb, const std::string& name, int64_t link,
                 std::ostream& out, std::ostream& err) {
  // The web key operations take an account id, so the name is resolved first for every verb. The
  // password hash that comes along is not used.
  int64_t account = 0;
  std::string hash;
  const SyncEdit found = store.accountByName(name, account, hash);
  if (found != SyncEdit::Done) return report(found, out, err, "", "no such account: " + name);
  if (verb == "add") {
    // The plain token appears only in the printed path. The store gets its digest, so `share list`
    // cannot show the link again and identifies it by id.
    const std::string token = newToken();
    WebKey key;
    key.kind = WebKeyKind::Link;
    key.account = account;
    key.name = "Odkaz správce";
    if (store.addWebKey(tokenHash(token), key) < 0)
      return report(SyncEdit::Failed, out, err, "", "");
    out << "/s/" << token << "/\n";
    return 0;
  }
  if (verb == "revoke")
    return report(store.revokeWebKey(account, link), out, err,
                  "link revoked: " + std::to_string(link) + " of " + name,
                  "no such link of " + name + ": " + std::to_string(link));
  const auto links = store.webKeys(account, WebKeyKind::Link);
  if (!links) return report(SyncEdit::Failed, out, err, "", "");
  out << "id\tname\tcreated\tstate\n";
  for (const WebKey& k : *links)
    out << k.id << "\t" << k.name << "\t" << isoTime(k.created) << "\t"
        << (k.revoked ? "revoked" : "active") << "\n";
  return 0;
}

}  // namespace

// The resulting text carries its own salt and cost settings, so checkPassword needs nothing else,
// and hashing one password twice gives different texts.
std::string hashPassword(const std::string& password) {
  char out[crypto_pwhash_STRBYTES];
  checksAtOnce.acquire();
  const int rc = crypto_pwhash_str_alg(out, password.data(), password.size(), kOps, kMemory,
                                       crypto_pwhash_ALG_ARGON2ID13);
  checksAtOnce.release();
  return rc == 0 ? std::string(out) : std::string();
}

bool checkPassword(const std::string& hash, const std::string& password) {
  // Made once, at the first call, and before a slot is taken: hashPassword needs a slot itself.
  // Were it made while holding one, a second thread holding the other slot could wait here for the
  // first, and neither would go on.
  static const std::string nothing = hashPassword("");
  const std::string& against = hash.empty() ? nothing : hash;
  checksAtOnce.acquire();
  const bool ok = crypto_pwhash_str_verify(against.c_str(), password.data(), password.size()) == 0;
  checksAtOnce.release();
  // The emptiness test is needed because an empty password does match the hash of nothing; without
  // it, an unknown account would accept "".
  return ok && !hash.empty();
}

bool SignInGate::enter() {
  // Counts first and compares afterwards, in one atomic step, so two threads cannot both take the
  // last place. With a limit of 2, a third caller sees 3, takes its count back and gets false.
  // Only a true result is to be followed by leave().
  if (++inside_ <= limit_) return true;
  --inside_;
  return false;
}

std::string newToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  // 32 bytes make 43 characters without padding, plus the terminating zero. The URL-safe alphabet
  // lets shareCommand put the token into a path unescaped.
  char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, bytes, sizeof bytes,
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return text;
}

std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return hex(digest, sizeof digest);
}

// Unsalted, so a token always gives the same digest and its row can be found by it. A password
// hash is salted and has to be looked up by account name.
std::string tokenHash(const std::string& token) {
  return sha256Hex(token);
}

// Needs argc of at least 2. Returns 2 when the words are refused, before the store is opened, and
// 1 when a later step fails.
int runCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
  static const char* const kUsage =
      "usage: vitrolan-server user add NAME [--data DIR] [--database URL]  (password on stdin)\n"
      "       vitrolan-server user password NAME [--data DIR] [--database URL]  (on stdin)\n"
      "       vitrolan-server user list|remove NAME [--data DIR] [--database URL]\n"
      "       vitrolan-server device list NAME [--data DIR] [--database URL]\n"
      "       vitrolan-server device revoke NAME DEVICE_ID [--data DIR] [--database URL]\n"
      "       vitrolan-server share add|list NAME [--data DIR] [--database URL]\n"
      "       vitrolan-server share revoke NAME LINK_ID [--data DIR] [--database URL]\n";
  Command cmd;
  const std::string what = argv[1];
  const bool parsed = parse(argc, argv, cmd);
  const auto& w = cmd.words;
  // The number of words expected, verb included; 0 marks an unknown command. "device revoke NAME
  // 7" has to give exactly 3.
  const size_t want = w.empty()                                               ? 0
                      : what == "user" && w[0] == "list"                      ? 1
                      : what == "user" && (w[0] == "add" || w[0] == "remove") ? 2
                      : what == "user" && w[0] == "password"                  ? 2
                      : what == "device" && w[0] == "list"                    ? 2
                      : what == "device" && w[0] == "revoke"                  ? 3
                      : what == "share" && (w[0] == "add" || w[0] == "list")  ? 2
                      : what == "share" && w[0] == "revoke"                   ? 3
                                                                              : 0;
  if (!parsed || want == 0 || w.size() != want) {
    err << kUsage;
    return 2;
  }
  if (want >= 2 && !validName(w[1])) {
    err << "invalid account name (1 to 100 bytes, no control characters)\n";
    return 2;
  }
  // Holds the link id for `share revoke` too, and stays 0 for commands without an id.
  int64_t device = 0;
  if (want == 3) {
    try {
      device = std::stoll(w[2]);
    } catch (...) {
      device = 0;
    }
    // stoll also accepts "7abc", "+7" and "007"; converting the number back and comparing refuses
    // them. Text that is no number or overflows has become 0 and is refused as well.
    if (device <= 0 || std::to_string(device) != w[2]) {
      err << "invalid " << (what == "share" ? "link" : "device") << " id: " << w[2] << "\n";
      return 2;
    }
  }
  // Has to precede hashing and token making. A result of 1 means it was started already, so only
  // negative values are failures.
  if (sodium_init() < 0) {
    err << "libsodium cannot start\n";
    return 1;
  }
  // The operator reads the command's own lines; the store's notices are not for them.
  serverlog::setLevel(serverlog::Level::Error);
  std::string error;
  std::error_code ec;
  // With a database address the data directory is not used, so none is created.
  if (cmd.store.database.empty())
    std::filesystem::create_directories(cmd.store.sqliteFile.parent_path(), ec);
  const std::unique_ptr<Store> store = openStore(cmd.store, error);
  if (!store) {
    err << error << "\n";
    return 1;
  }
  if (what == "share") return shareCommand(*store, w[0], w[1], device, out, err);
  if (what == "user" && w[0] == "add") return addUser(*store, w[1], in, out, err);
  if (what == "user" && w[0] == "list") return listUsers(*store, out, err);
  if (what == "user" && w[0] == "password") return setPassword(*store, w[1], in, out, err);
  if (what == "user")
    return report(store->removeAccount(w[1]), out, err, "account removed: " + w[1],
                  "no such account: " + w[1]);
  // The word check above leaves only the two device verbs here, so whatever is not `list` is
  // `revoke`; likewise the last `user` branch can only be `remove`.
  if (w[0] == "list") return listDevices(*store, w[1], out, err);
  return report(store->revokeDevice(w[1], device), out, err,
                "device revoked: " + w[2] + " of " + w[1],
                "no such device of " + w[1] + ": " + w[2]);
}

}  // namespace syncaccounts
