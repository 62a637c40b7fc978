// SyncData: what the store keeps for the sync of one collection between a person's
// computers (docs/sync-protocol.md): accounts, their devices, documents with versions
// and the account's sequence numbers, and the rule a push follows. Document data is
// compact JSON text ("null" for a deletion); the store never looks inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SyncDocument {
  std::string druh, id;
  int64_t verze = 0, seq = 0;
  bool smazano = false;
  std::string data = "null";
};

// One change a client pushes, based on the version it last had (0: a new document).
struct SyncChange {
  std::string druh, id;
  int64_t zaklad = 0;
  bool smazano = false;
  std::string data = "null";
};

struct SyncResult {
  std::string druh, id;
  bool accepted = false;
  int64_t verze = 0, seq = 0;
  SyncDocument current;  // for a conflict: the server's state
};

struct SyncPush {
  int64_t aktualni = 0;
  std::vector<SyncResult> results;
};

struct SyncPull {
  int64_t aktualni = 0;
  bool vice = false;
  std::vector<SyncDocument> documents;
};

struct SyncAccount {
  int64_t id = 0;
  std::string name;
  int64_t created = 0, devices = 0, documents = 0, seq = 0;
};

struct SyncDevice {
  int64_t id = 0;
  std::string name;
  int64_t created = 0, used = 0;
  bool revoked = false;
};

// Outcomes of the operator's changes.
enum class SyncEdit { Done, Unknown, Exists, Failed };

// The answer of a push as the client gets it; kept with the request key.
using SyncRender = std::function<std::string(const SyncPush&)>;

namespace syncdata {

// A page of a pull holds at most this much document data (and at least one document).
inline constexpr size_t kMaxPageBytes = 16u << 20;

// What a push needs of the store's transaction: the document as it stands (nothing
// inside when it does not exist; nothing at all when the database failed) and a save.
struct PushSteps {
  std::function<std::optional<std::optional<SyncDocument>>(const SyncChange&)> current;
  std::function<bool(const SyncDocument&)> save;
};

// Applies the changes in order inside the caller's transaction: a change based on the
// current version is accepted with the account's next sequence number (`seq` counts
// on); one based on another version is a conflict, unless it equals the current
// state, which is then taken as accepted without a change (a push repeated after a
// lost answer). False when the database failed.
bool applyPush(const std::vector<SyncChange>& changes, int64_t& seq, const PushSteps& steps,
               SyncPush& out);

}  // namespace syncdata
