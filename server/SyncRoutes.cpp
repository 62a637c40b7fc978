// The sync routes (docs/sync-protocol.md): sign-in, pull and push of documents, covers.
// Every answer is JSON; every route but the sign-in answers only from the account of
// the device token it is given.
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "Json.h"
#include "Query.h"
#include "Scripts.h"
#include "Store.h"
#include "SyncAccounts.h"
#include "core/JsonText.h"

namespace {

constexpr const char* kNotSignedIn = "Zařízení není přihlášeno.";
constexpr const char* kWrongPassword = "Nesprávný účet nebo heslo.";
constexpr const char* kStoreDown = "Databáze serveru není dostupná. Zkuste to prosím později.";
constexpr const char* kNotJson = "Tělo požadavku není platný JSON.";
constexpr size_t kMaxChanges = 1000;
constexpr size_t kMaxDocument = 4u << 20;
constexpr int kDefaultLimit = 500;
// Two password checks run at once; two more may wait for them.
constexpr int kSignInsAtOnce = 4;

void sendJson(httplib::Response& res, std::string body, int status = 200) {
  res.status = status;
  res.set_content(std::move(body), "application/json; charset=utf-8");
}

std::string missing(const char* name) {
  return std::string("Chybí položka ") + name + ".";
}

std::string invalid(const char* name) {
  return std::string("Položka ") + name + " nemá platnou hodnotu.";
}

// Exactly `length` digits, lower case only: "AB" fails where "ab" passes, so one hash or id has a
// single spelling.
bool isHex(const std::string& s, size_t length) {
  if (s.size() != length) return false;
  for (const char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A request key: 1 to 64 letters, digits, '-' and '_', like the scripts' IDPozadavku.
bool validKey(const std::string& key) {
  if (key.empty() || key.size() > 64) return false;
  for (const char c : key) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return true;
}

// The account of the request's device token, or 0 with the refusal sent.
int64_t signedIn(Store& store, const httplib::Request& req, httplib::Response& res) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  // A missing header comes back empty and falls out here, as does "Bearer " with nothing after it.
  // The cap of 200 is on the whole header, prefix included.
  if (header.size() <= kBearer.size() || header.size() > 200 ||
      header.compare(0, kBearer.size(), kBearer) != 0) {
    refuseSync(res, kNotSignedIn, 401);
    return 0;
  }
  // The 7 is the length of "Bearer ". The store is asked by the token's hash; a positive result is
  // the account, a negative one means the database failed, and 0 that no device matched.
  const int64_t account = store.deviceAccount(syncaccounts::tokenHash(header.substr(7)));
  if (account > 0) return account;
  if (account < 0)
    refuseSync(res, kStoreDown, 500);
  else
    refuseSync(res, kNotSignedIn, 401);
  return 0;
}

// A string member of 1 to `max` bytes; `error` set otherwise.
std::string stringMember(const JsonValue& o, const char* name, size_t max, std::string& error) {
  // An error already set is kept, so callers can read several members in a row and check once; the
  // client hears of the first fault.
  const JsonValue* v = o.member(name);
  if (v == nullptr) {
    if (error.empty()) error = missing(name);
    return {};
  }
  if (!v->isString() || v->text().empty() || v->text().size() > max) {
    if (error.empty()) error = invalid(name);
    return {};
  }
  return v->text();
}

void signIn(Store& store, syncaccounts::SignInGate& gate, const httplib::Request& req,
            httplib::Response& res) {
  // Taken before the body is parsed, so a refused request costs no parsing or password check. This
  // return comes before the guard below exists, so a failed enter has no matching leave.
  if (!gate.enter()) {
    refuseSync(res, "Příliš mnoho požadavků. Zkuste to prosím znovu za chvíli.", 429);
    res.set_header("Retry-After", "1");
    return;
  }
  // Gives the place back on every return below; without it each early refusal would use up one of
  // the places for good.
  struct Leave {
    syncaccounts::SignInGate& gate;
    ~Leave() { gate.leave(); }
  } leave{gate};
  const std::optional<JsonValue> body = JsonValue::parse(req.body);
  if (!body || !body->isObject()) return refuseSync(res, kNotJson);
  std::string error;
  const std::string name = stringMember(*body, "ucet", 100, error);
  const std::string password = stringMember(*body, "heslo", 1000, error);
  const std::string device = stringMember(*body, "zarizeni", 100, error);
  // The operator's device list prints the name as it stands.
  const bool control = std::any_of(device.begin(), device.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (error.empty() && control) error = invalid("zarizeni");
  if (!error.empty()) return refuseSync(res, error);
  int64_t account = 0;
  std::string hash;
  const SyncEdit found = store.accountByName(name, account, hash);
  if (found == SyncEdit::Failed) return refuseSync(res, kStoreDown, 500);
  // An unknown name costs a check as well, and gets the same answer.
  if (!syncaccounts::checkPassword(found == SyncEdit::Done ? hash : "", password))
    return refuseSync(res, kWrongPassword, 401);
  // The client gets the token itself in the answer, the store just its hash, the same one signedIn
  // looks up later.
  const std::string token = syncaccounts::newToken();
  const int64_t id = store.addDevice(account, syncaccounts::tokenHash(token), device);
  if (id < 0) return refuseSync(res, kStoreDown, 500);
  std::string out = "{\"token\":";
  json::appendString(out, token);
  sendJson(res, out + ",\"zarizeni\":" + std::to_string(id) + "}");
}

// Appends members without braces, so the caller opens and closes the object. The data goes in
// unquoted because it is already JSON text.
void appendDocumentState(std::string& out, const SyncDocument& d) {
  out += "\"verze\":" + std::to_string(d.verze) + ",\"seq\":" + std::to_string(d.seq) +
         ",\"smazano\":" + (d.smazano ? "true" : "false") + ",\"data\":" + d.data;
}

void pullChanges(Store& store, const httplib::Request& req, httplib::Response& res) {
  const int64_t account = signedIn(store, req, res);
  if (account == 0) return;
  Query q(req);
  // The bound is exclusive: `od` 7 gives documents with seq above 7, and 0 starts from the
  // beginning.
  const int64_t after = q.number("od", 0, INT64_MAX, false);
  const int64_t limit = q.has("limit") ? q.number("limit", 1, 1000) : kDefaultLimit;
  if (!q.ok()) return refuseSync(res, q.error());
  const std::optional<SyncPull> pull = store.pull(account, after, static_cast<int>(limit));
  if (!pull) return refuseSync(res, kStoreDown, 500);
  std::string out = "{\"aktualni\":" + std::to_string(pull->aktualni) +
                    ",\"vice\":" + (pull->vice ? "true" : "false") + ",\"zmeny\":[";
  for (size_t i = 0; i < pull->documents.size(); ++i) {
    const SyncDocument& d = pull->documents[i];
    out += i == 0 ? "{\"druh\":" : ",{\"druh\":";
    json::appendString(out, d.druh);
    out += ",\"id\":";
    json::appendString(out, d.id);
    out += ',';
    appendDocumentState(out, d);
    out += '}';
  }
  sendJson(res, out + "]}");
}

// One change of a push; `error` set when it is malformed.
SyncChange readChange(const JsonValue& v, std::string& error) {
  // Checks in order and keeps the first error. The change that comes back is complete only while
  // `error` stays empty, so the caller must test it before use.
  SyncChange ch;
  if (!v.isObject()) {
    error = invalid("zmeny");
    return ch;
  }
  ch.druh = stringMember(v, "druh", 16, error);
  if (error.empty() && ch.druh != "zaznam" && ch.druh != "vypujcka" && ch.druh != "ciselnik")
    error = invalid("druh");
  ch.id = stringMember(v, "id", 100, error);
  // Records and loans have global ids; a lookup list is named.
  if (error.empty() && ch.druh != "ciselnik" && !isHex(ch.id, 32)) error = invalid("id");
  // Looked up before the error check but not read until all three are known to be there; the
  // message names the first one missing in the order zaklad, smazano, data.
  const JsonValue* zaklad = v.member("zaklad");
  const JsonValue* smazano = v.member("smazano");
  const JsonValue* data = v.member("data");
  if (!error.empty()) return ch;
  if (zaklad == nullptr || smazano == nullptr || data == nullptr) {
    error = missing(zaklad == nullptr ? "zaklad" : smazano == nullptr ? "smazano" : "data");
    return ch;
  }
  const std::optional<int64_t> base = zaklad->integer(0, INT64_MAX);
  if (!base)
    error = invalid("zaklad");
  else if (!smazano->isBool())
    error = invalid("smazano");
  // A deletion carries no data, anything else an object.
  else if (smazano->boolean() ? !data->isNull() : !data->isObject())
    error = invalid("data");
  if (!error.empty()) return ch;
  ch.zaklad = *base;
  ch.smazano = smazano->boolean();
  // Compacting first matters twice: applyPush compares data as text, so spacing alone must not
  // make a repeated change a conflict, and the size limit applies to what would be stored.
  ch.data = data->compact();
  if (ch.data.size() > kMaxDocument) error = "Dokument je příliš velký.";
  return ch;
}

// Handed to store.push as the SyncRender, which makes the text from the finished results. A
// document is named by id and druh together, so both are echoed.
std::string renderPush(const SyncPush& p) {
  std::string out = "{\"aktualni\":" + std::to_string(p.aktualni) + ",\"vysledky\":[";
  for (size_t i = 0; i < p.results.size(); ++i) {
    const SyncResult& r = p.results[i];
    out += i == 0 ? "{\"id\":" : ",{\"id\":";
    json::appendString(out, r.id);
    out += ",\"druh\":";
    json::appendString(out, r.druh);
    out += std::string(",\"stav\":\"") + (r.accepted ? "prijato" : "konflikt") +
           "\",\"verze\":" + std::to_string(r.verze) + ",\"seq\":" + std::to_string(r.seq);
    // A conflict carries the server's document, so the client sees what it collided with. For a
    // document the server does not have, that is verze 0, smazano false and data null.
    if (!r.accepted) {
      out += ",\"aktualni\":{\"verze\":" + std::to_string(r.current.verze) +
             ",\"smazano\":" + (r.current.smazano ? "true" : "false") +
             ",\"data\":" + r.current.data + "}";
    }
    out += '}';
  }
  return out + "]}";
}

void pushChanges(Store& store, const httplib::Request& req, httplib::Response& res) {
  const int64_t account = signedIn(store, req, res);
  if (account == 0) return;
  const std::string key = req.get_header_value("IDPozadavku");
  // An absent header and an empty one both read as an empty key, so has_header tells them apart:
  // absent goes on with an empty key, present but empty is refused.
  if (req.has_header("IDPozadavku") && !validKey(key))
    return refuseSync(res, invalid("IDPozadavku"));
  const std::optional<JsonValue> body = JsonValue::parse(req.body);
  if (!body || !body->isObject()) return refuseSync(res, kNotJson);
  const JsonValue* list = body->member("zmeny");
  if (list == nullptr) return refuseSync(res, missing("zmeny"));
  if (!list->isArray()) return refuseSync(res, invalid("zmeny"));
  if (list->items().size() > kMaxChanges)
    return refuseSync(res, "Příliš mnoho změn v jednom požadavku.");
  std::vector<SyncChange> changes;
  changes.reserve(list->items().size());
  // The whole list is read before the store is called, so one malformed change refuses the push
  // and nothing of it is saved.
  for (const JsonValue& v : list->items()) {
    std::string error;
    changes.push_back(readChange(v, error));
    if (!error.empty()) return refuseSync(res, error);
  }
  const std::optional<std::string> answer = store.push(account, key, changes, renderPush);
  if (!answer) return refuseSync(res, kStoreDown, 500);
  sendJson(res, *answer);
}

// The hash in the path, or empty with the refusal sent.
std::string coverHash(const httplib::Request& req, httplib::Response& res) {
  // The route's pattern takes any single path segment, so the form of the hash is checked here.
  const std::string hash = req.matches[1];
  if (!isHex(hash, 64)) refuseSync(res, "Chybný otisk obalu.");
  return isHex(hash, 64) ? hash : std::string();
}

void putCover(Store& store, const httplib::Request& req, httplib::Response& res) {
  const int64_t account = signedIn(store, req, res);
  if (account == 0) return;
  const std::string hash = coverHash(req, res);
  if (hash.empty()) return;
  // The name must be the digest of the bytes: the store's insert ignores a hash it already has,
  // which is right only while equal hashes mean equal contents.
  if (syncaccounts::sha256Hex(req.body) != hash)
    return refuseSync(res, "Obsah obalu neodpovídá otisku.");
  // Negative means the database failed; any other value is used as the HTTP status of the answer.
  const int status = store.putCover(account, hash, req.body);
  if (status < 0) return refuseSync(res, kStoreDown, 500);
  sendJson(res, "{}", status);
}

// GET, and HEAD (httplib sends the head of the GET answer).
void getCover(Store& store, const httplib::Request& req, httplib::Response& res) {
  const int64_t account = signedIn(store, req, res);
  if (account == 0) return;
  const std::string hash = coverHash(req, res);
  if (hash.empty()) return;
  std::string bytes;
  const SyncEdit e = store.cover(account, hash, bytes);
  if (e == SyncEdit::Failed) return refuseSync(res, kStoreDown, 500);
  if (e == SyncEdit::Unknown) return refuseSync(res, "Obal na serveru není.", 404);
  res.status = 200;
  res.set_content(std::move(bytes), "application/octet-stream");
}

}  // namespace

bool isSyncPath(const std::string& path) {
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that does not scan the rest of the path.
  return path.rfind(kSyncPath, 0) == 0;
}

void refuseSync(httplib::Response& res, const std::string& message, int status) {
  std::string body = "{\"chyba\":";
  json::appendString(body, message);
  sendJson(res, body + "}", status);
}

void addSyncRoutes(httplib::Server& server, ServerContext& ctx) {
  // The handlers keep a reference to the store, so it must outlive the server.
  Store& store = ctx.store;
  const std::string base(kSyncPath);
  // One gate for all sign-ins, held by the handler through a shared_ptr so that it lives on after
  // this function returns.
  auto gate = std::make_shared<syncaccounts::SignInGate>(kSignInsAtOnce);
  server.Post(base + "prihlaseni",
              [&store, gate](const httplib::Request& req, httplib::Response& res) {
                signIn(store, *gate, req, res);
              });
  server.Get(base + "zmeny", [&store](const httplib::Request& req, httplib::Response& res) {
    pullChanges(store, req, res);
  });
  server.Post(base + "zmeny", [&store](const httplib::Request& req, httplib::Response& res) {
    pushChanges(store, req, res);
  });
  const std::string cover = base + "obaly/([^/]+)";
  server.Put(cover, [&store](const httplib::Request& req, httplib::Response& res) {
    putCover(store, req, res);
  });
  server.Get(cover, [&store](const httplib::Request& req, httplib::Response& res) {
    getCover(store, req, res);
  });
}
