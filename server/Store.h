// Store: where the server keeps installations, uploaded records with their fields,
// recommendations received and auto-fill requests that found nothing. Two kinds stand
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
};

struct StoreOptions {
  // Empty: the SQLite file; "postgresql://..." or "postgres://...": that database.
  std::string database;
  std::filesystem::path sqliteFile;
  // Connections to PostgreSQL (each request holds one while it works).
  int connections = 16;
};

// Opens the store, creating or upgrading its tables; nothing with `error` set when it
// cannot. The error never holds a password of the connection address.
std::unique_ptr<Store> openStore(const StoreOptions& options, std::string& error);

bool isPostgresAddress(const std::string& database);
