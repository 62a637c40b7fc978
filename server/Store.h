// Store: where the server keeps installations, uploaded records with their fields,
// recommendations received, auto-fill requests that found nothing, and the synced
// collections of accounts (SyncData.h). Two kinds stand
// behind it: an embedded SQLite file (one server process) and PostgreSQL (any number of
// server processes on one database). Texts are UTF-8. Every value reaches SQL as a
// bound parameter. All operations may be called from many threads at once; a write
// returns only after it is committed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SyncData.h"
#include "WebData.h"

using Fields = std::vector<std::pair<std::string, std::string>>;

// One upload: the fields as sent, keyed on the server by installation and record id.
struct RecordData {
  int64_t installation = -1;
  int type = 0;
  Fields fields;  // key, UTF-8 value, in the order of RecordKeys
  // Folded forms of the title, original title and performer for the lookup.
  std::string searchTitle, searchOriginal, searchArtist;
  std::string requestKey;  // the client's key for this upload; empty: none
};

enum class SearchBy { Title, Original, Artist };

struct Found {
  int64_t count = 0;
  int64_t id = 0;
  bool approved = false;
  Fields fields;  // empty when the offset lies past the last hit
};

struct Recommendation {
  int64_t installation = -1;
  std::string from, to, message;
  std::string requestKey;  // the client's key for this recommendation; empty: none
};

struct Miss {
  int64_t installation = -1;
  int type = 0;
  std::string title, original, artist;
};

class Store {
 public:
  virtual ~Store() = default;

  // The installation's id: a known one is kept, anything else gets a new one; -1 when
  // the database failed.
  virtual int64_t login(int64_t installation, int64_t version) = 0;
  // A write with a request key that this installation has used before changes nothing
  // and gives the first write's result again.
  virtual bool saveRecommendation(const Recommendation& r) = 0;
  // Replaces the record `id` when this installation uploaded it (it has to be approved
  // again), else adds a new one. Returns the record's id, or -1 when the database failed.
  virtual int64_t saveRecord(int64_t id, const RecordData& record) = 0;
  // Records of the type whose folded field equals the text or, when none does,
  // contains it: their count and the `offset`-th, approved ones and newer ones first.
  // Nothing when the database failed.
  virtual std::optional<Found> find(int type, SearchBy by, const std::string& folded,
                                    int64_t offset) = 0;
  virtual bool saveMiss(const Miss& m) = 0;
  // The database answers a trivial query.
  virtual bool healthy() = 0;
  // What an operator watches, as names and values for the health check (the SQLite
  // log's size, for one).
  virtual Fields details() { return {}; }

  // Sync accounts, for the operator. The password is stored as the hash given.
  virtual SyncEdit addAccount(const std::string& name, const std::string& passwordHash) = 0;
  virtual std::optional<std::vector<SyncAccount>> accounts() = 0;
  // The account goes with its devices, documents, covers and kept answers.
  virtual SyncEdit removeAccount(const std::string& name) = 0;
  // A new password hash; the account's devices stay signed in.
  virtual SyncEdit setPassword(const std::string& name, const std::string& passwordHash) = 0;
  virtual SyncEdit devices(const std::string& account, std::vector<SyncDevice>& out) = 0;
  // A revoked device's token is refused from then on; revoking it again changes nothing.
  virtual SyncEdit revokeDevice(const std::string& account, int64_t device) = 0;

  // Sign-in: the account's id and password hash (Unknown for no such account).
  virtual SyncEdit accountByName(const std::string& name, int64_t& account, std::string& hash) = 0;
  // A new device with the SHA-256 (hex) of its token; its id, or -1 when the database failed.
  virtual int64_t addDevice(int64_t account, const std::string& tokenHash,
                            const std::string& name) = 0;
  // The account of a device token's hash; 0 for an unknown or revoked one, -1 when the
  // database failed. Notes when the device was last used.
  virtual int64_t deviceAccount(const std::string& tokenHash) = 0;

  // The documents changed after sequence number `after`, ascending, at most `limit` of
  // them and at most syncdata::kMaxPageBytes of data (but at least one).
  virtual std::optional<SyncPull> pull(int64_t account, int64_t after, int limit) = 0;
  // Applies the changes in one transaction (syncdata::applyPush) and returns the answer
  // `render` makes of the outcome. A request key this account used before gets that
  // request's answer and changes nothing. Nothing when the database failed.
  virtual std::optional<std::string> push(int64_t account, const std::string& key,
                                          const std::vector<SyncChange>& changes,
                                          const SyncRender& render) = 0;
  // 201 for a cover new to the account, 200 for one it has, -1 when the database failed.
  virtual int putCover(int64_t account, const std::string& sha256, const std::string& bytes) = 0;
  virtual SyncEdit cover(int64_t account, const std::string& sha256, std::string& bytes) = 0;

  // The web view (WebData.h). The account's records in the web index, filtered, sorted
  // and paged; nothing when the database failed.
  virtual std::optional<WebPage> webList(int64_t account, const WebQuery& q) = 0;
  // Whether a record of the account in the web index names the cover (thumbnail or
  // picture): the web view serves no other.
  virtual SyncEdit webPicture(int64_t account, const std::string& sha256) = 0;
  // The categories the account's records name, sorted.
  virtual std::optional<std::vector<std::string>> webCategories(int64_t account) = 0;
  // A document that is not deleted (Unknown: none such of this account).
  virtual SyncEdit document(int64_t account, const std::string& druh, const std::string& id,
                            SyncDocument& out) = 0;
  // Every document of the kind that is not deleted (for the loans: there are few).
  virtual std::optional<std::vector<SyncDocument>> documents(int64_t account,
                                                             const std::string& druh) = 0;
  // A new session or link with the SHA-256 (hex) of its secret; its id, -1 on failure.
  virtual int64_t addWebKey(const std::string& hash, const WebKey& key) = 0;
  // The key of that hash while it is neither revoked nor expired (Unknown otherwise).
  virtual SyncEdit webKey(const std::string& hash, WebKey& out) = 0;
  virtual std::optional<std::vector<WebKey>> webKeys(int64_t account, WebKeyKind kind) = 0;
  // Revokes the account's key of that id (Unknown: no such live key of the account).
  virtual SyncEdit revokeWebKey(int64_t account, int64_t id) = 0;
};

struct StoreOptions {
  // Empty: the SQLite file; "postgresql://..." or "postgres://...": that database.
  std::string database;
  std::filesystem::path sqliteFile;
  // Connections to PostgreSQL (each request holds one while it works).
  int connections = 16;
  // The operator's commands run beside a serving server: SQLite then takes no lock.
  bool beside = false;
};

// Opens the store, creating or upgrading its tables; nothing with `error` set when it
// cannot. The error never holds a password of the connection address.
std::unique_ptr<Store> openStore(const StoreOptions& options, std::string& error);

bool isPostgresAddress(const std::string& database);
