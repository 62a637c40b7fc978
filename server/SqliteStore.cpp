#include "SqliteStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "FieldsJson.h"
#include "Log.h"
#include "Migrations.h"
#include "StoreSql.h"
#include "SyncSql.h"
#include "WebIndex.h"
#include "WebSql.h"

namespace {

int64_t now() {
  return static_cast<int64_t>(std::time(nullptr));
}

// One connection with its prepared statements, used by one thread at a time.
class Connection {
 public:
  ~Connection() {
    for (auto& [sql, st] : cache_)
      sqlite3_finalize(st);
    sqlite3_close(db_);
  }

  bool open(const std::filesystem::path& file, std::string& error) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      error = "cannot open the database " + file.string() + ": " + message();
      return false;
    }
    sqlite3_busy_timeout(db_, 5000);  // the sqlite3 tool of an operator may hold a lock
    return true;
  }
  sqlite3* db() const { return db_; }
  std::string message() const { return db_ == nullptr ? "out of memory" : sqlite3_errmsg(db_); }
  bool exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  // The statement for this SQL, prepared once per connection.
  sqlite3_stmt* prepare(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK) {
      serverlog::error("cannot prepare a statement", {{"error", message()}});
      return nullptr;
    }
    cache_.emplace(sql, st);
    return st;
  }

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

// A cached statement with bound parameters, reset when it leaves scope.
class Statement {
 public:
  Statement(Connection& c, const std::string& sql) : st_(c.prepare(sql)) {}
  ~Statement() {
    if (st_ == nullptr) return;
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int i, int64_t v) {
    if (st_ != nullptr) sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  Statement& bind(int i, const std::string& v) {
    if (st_ != nullptr)
      sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bindBlob(int i, const std::string& v) {
    if (st_ != nullptr)
      sqlite3_bind_blob(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bindNull(int i) {
    if (st_ != nullptr) sqlite3_bind_null(st_, i);
    return *this;
  }
  // A row came; `failed` tells the end of the rows from an error.
  bool step() {
    if (st_ == nullptr) {
      failed_ = true;
      return false;
    }
    const int rc = sqlite3_step(st_);
    failed_ = rc != SQLITE_ROW && rc != SQLITE_DONE;
    return rc == SQLITE_ROW;
  }
  bool run() { return st_ != nullptr && sqlite3_step(st_) == SQLITE_DONE; }
  bool failed() const { return failed_; }
  bool isNull(int col) { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
  int64_t integer(int col) { return sqlite3_column_int64(st_, col); }
  std::string blob(int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st_, col));
    return p == nullptr ? std::string()
                        : std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, col)));
  }
  std::string text(int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return p == nullptr ? std::string()
                        : std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, col)));
  }

 private:
  sqlite3_stmt* st_ = nullptr;
  bool failed_ = false;
};

// The SQLite store. Writes go to one writer thread that commits whatever has queued up
// in one transaction (each write in a savepoint of its own), so one flush to disk
// covers many requests and a write is answered only once it is on disk. Reads use a
// small pool of further connections, which WAL lets run beside the writer. Copying the
// log back into the database (a checkpoint, with flushes of its own) is the work of a
// third thread, so that no commit waits for it.
class SqliteStore final : public Store {
 public:
  ~SqliteStore() override {
    {
      std::lock_guard lock(queueMutex_);
      stopping_ = true;
    }
    queueReady_.notify_all();
    if (writerThread_.joinable()) writerThread_.join();
    {
      std::lock_guard lock(checkpointMutex_);
      checkpointStop_ = true;
    }
    checkpointWanted_.notify_all();
    if (checkpointThread_.joinable()) checkpointThread_.join();
  }

  bool open(const std::filesystem::path& file, bool beside, std::string& error) {
    file_ = file;
    if (!beside && !lock(file, error)) return false;
    writer_ = std::make_unique<Connection>();
    if (!writer_->open(file, error)) return false;
    // WAL lets reads run beside the writer; FULL flushes every commit to disk.
    // The log file, once started over, is cut back to this size. The writer's page cache
    // holds a push of a thousand records with their web rows and the indexes they touch
    // (SQLite's default of 2 MiB spills them to the log in the middle of the transaction).
    const std::string sizeLimit =
        "PRAGMA journal_size_limit = " + std::to_string(kRestartPages * 4096);
    if (!writer_->exec("PRAGMA journal_mode = WAL") ||
        !writer_->exec("PRAGMA synchronous = FULL") || !writer_->exec("PRAGMA foreign_keys = ON") ||
        !writer_->exec(sizeLimit.c_str()) || !writer_->exec("PRAGMA cache_size = -65536")) {
      error = "cannot set up the database " + file.string() + ": " + writer_->message();
      return false;
    }
    if (!migrate(error)) return false;
    if (!beside && !indexForWeb(error)) return false;
    {
      Statement old(*writer_, sql::sqlite::kKeysOld);
      if (!old.bind(1, now() - sql::kKeptKeySeconds).run())
        serverlog::warn("old request keys not dropped", {{"error", writer_->message()}});
      Statement answers(*writer_, sql::sqlite::kAnswersOld);
      if (!answers.bind(1, now() - sql::kKeptKeySeconds).run())
        serverlog::warn("old request keys not dropped", {{"error", writer_->message()}});
    }
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < (beside ? 1 : 2 * cores); ++i) {
      auto reader = std::make_unique<Connection>();
      if (!reader->open(file, error) || !reader->exec("PRAGMA query_only = 1")) return false;
      idleReaders_.push_back(std::move(reader));
    }
    checkpointer_ = std::make_unique<Connection>();
    // Reading the header tells the connection that the file is in WAL mode; until
    // then a checkpoint through it does nothing.
    if (!checkpointer_->open(file, error) || !checkpointer_->exec("PRAGMA journal_mode"))
      return false;
    sqlite3_wal_hook(writer_->db(), walGrew, this);  // in place of the automatic checkpoint
    writerThread_ = std::thread([this] {
      pthread_setname_np(pthread_self(), "sqlite-writer");
      writerLoop();
    });
    checkpointThread_ = std::thread([this] {
      pthread_setname_np(pthread_self(), "sqlite-ckpt");
      checkpointLoop();
    });
    return true;
  }

  int64_t login(int64_t installation, int64_t version) override {
    if (installation > 0 && known(installation)) {
      // Only when it was last seen: no need to wait for the disk.
      writeLater([=](Connection& c) {
        Statement st(c, sql::sqlite::kLoginKnown);
        return st.bind(1, now()).bind(2, version).bind(3, installation).run();
      });
      return installation;
    }
    int64_t id = -1;
    const bool ok = write([&](Connection& c) {
      Statement add(c, sql::sqlite::kLoginNew);
      if (!add.bind(1, now()).bind(2, version).run()) return false;
      id = sqlite3_last_insert_rowid(c.db());
      return true;
    });
    return ok ? id : -1;
  }

  bool saveRecommendation(const Recommendation& r) override {
    return write([&](Connection& c) {
      int64_t stored = 1;
      return once(c, r.installation, r.requestKey, stored, [&] {
        Statement st(c, sql::sqlite::kRecommendation);
        return st.bind(1, r.installation)
            .bind(2, r.from)
            .bind(3, r.to)
            .bind(4, r.message)
            .bind(5, now())
            .run();
      });
    });
  }

  int64_t saveRecord(int64_t id, const RecordData& r) override {
    const std::string fields = fieldsToJson(r.fields);
    int64_t saved = -1;
    const bool ok = write([&](Connection& c) {
      return once(c, r.installation, r.requestKey, saved,
                  [&] { return saveRecordOn(c, id, r, fields, saved); });
    });
    return ok ? saved : -1;
  }

  // Adds the record, or replaces it when this installation uploaded it.
  static bool saveRecordOn(Connection& c, int64_t id, const RecordData& r,
                           const std::string& fields, int64_t& saved) {
    const std::string* values[] = {&r.searchTitle, &r.searchOriginal, &r.searchArtist, &fields};
    auto bindRecord = [&](Statement& st) -> Statement& {
      st.bind(1, r.type).bind(2, now());
      for (int i = 0; i < 4; ++i)
        st.bind(3 + i, *values[i]);
      return st.bind(7, id).bind(8, r.installation);
    };
    if (id > 0) {
      Statement update(c, sql::sqlite::kRecordUpdate);
      if (!bindRecord(update).run()) return false;
      if (sqlite3_changes(c.db()) == 1) {
        saved = id;
        return true;
      }
    }
    Statement add(c, sql::sqlite::kRecordAdd);
    if (!bindRecord(add).run()) return false;
    saved = sqlite3_last_insert_rowid(c.db());
    return true;
  }

  // Runs `save`, which sets `result`, unless the installation sent this request key
  // before: then `result` is that write's. Without a key it just saves.
  template <class Save>
  static bool once(Connection& c, int64_t installation, const std::string& key, int64_t& result,
                   Save save) {
    if (key.empty()) return save();
    Statement done(c, sql::sqlite::kKeyDone);
    if (done.bind(1, installation).bind(2, key).step()) {
      result = done.integer(0);
      return true;
    }
    if (done.failed() || !save()) return false;
    Statement keep(c, sql::sqlite::kKeyKeep);
    return keep.bind(1, installation).bind(2, key).bind(3, result).bind(4, now()).run();
  }

  std::optional<Found> find(int type, SearchBy by, const std::string& folded,
                            int64_t offset) override {
    Reader reader(*this);
    Connection& c = reader.connection();
    for (const sql::Match m : {sql::Match::Equal, sql::partMatch(folded)}) {
      Found found;
      Statement pick(c, sql::findQuery(sql::Dialect::Sqlite, by, m));
      if (pick.bind(1, type).bind(2, folded).bind(3, offset).step()) {
        found.id = pick.integer(0);
        found.approved = pick.integer(1) != 0;
        found.count = pick.integer(2);
        found.fields = storedFields(found.id, pick.text(3));
      }
      if (pick.failed()) return failed(c);
      if (found.count == 0 && offset > 0) {  // past the last hit: only the count is known
        Statement count(c, sql::findCount(sql::Dialect::Sqlite, by, m));
        if (count.bind(1, type).bind(2, folded).step()) found.count = count.integer(0);
        if (count.failed()) return failed(c);
      }
      if (found.count > 0) return found;
    }
    return Found{};
  }

  // A request for the database's keeper: kept without waiting for the disk.
  bool saveMiss(const Miss& m) override {
    writeLater([m](Connection& c) {
      Statement st(c, sql::sqlite::kMiss);
      st.bind(1, m.installation).bind(2, m.type).bind(3, m.title).bind(4, m.original);
      return st.bind(5, m.artist).bind(6, now()).run();
    });
    return true;
  }

  bool healthy() override {
    Reader reader(*this);
    Statement st(reader.connection(), "SELECT count(*) FROM verze_schematu");
    return st.step();
  }

  SyncEdit addAccount(const std::string& name, const std::string& passwordHash) override {
    bool added = false;
    const bool ok = write([&](Connection& c) {
      Statement st(c, sql::sqlite::kAccountAdd);
      if (!st.bind(1, name).bind(2, passwordHash).bind(3, now()).run()) return false;
      added = sqlite3_changes(c.db()) == 1;
      return true;
    });
    return !ok ? SyncEdit::Failed : added ? SyncEdit::Done : SyncEdit::Exists;
  }

  std::optional<std::vector<SyncAccount>> accounts() override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kAccounts);
    std::vector<SyncAccount> out;
    while (st.step())
      out.push_back(
          {st.integer(0), st.text(1), st.integer(2), st.integer(4), st.integer(5), st.integer(3)});
    if (st.failed()) return std::nullopt;
    return out;
  }

  SyncEdit removeAccount(const std::string& name) override {
    return changeOne([&](Connection& c) {
      Statement st(c, sql::sqlite::kAccountRemove);
      return st.bind(1, name).run();
    });
  }

  SyncEdit setPassword(const std::string& name, const std::string& passwordHash) override {
    return changeOne([&](Connection& c) {
      Statement st(c, sql::sqlite::kAccountPassword);
      return st.bind(1, passwordHash).bind(2, name).run();
    });
  }

  SyncEdit devices(const std::string& account, std::vector<SyncDevice>& out) override {
    int64_t id = 0;
    std::string hash;
    const SyncEdit found = accountByName(account, id, hash);
    if (found != SyncEdit::Done) return found;
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kDevices);
    st.bind(1, id);
    while (st.step())
      out.push_back({st.integer(0), st.text(1), st.integer(2), st.integer(3), st.integer(4) != 0});
    return st.failed() ? SyncEdit::Failed : SyncEdit::Done;
  }

  SyncEdit revokeDevice(const std::string& account, int64_t device) override {
    return changeOne([&](Connection& c) {
      Statement st(c, sql::sqlite::kDeviceRevoke);
      return st.bind(1, now()).bind(2, device).bind(3, account).run();
    });
  }

  SyncEdit accountByName(const std::string& name, int64_t& account, std::string& hash) override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kAccountByName);
    if (!st.bind(1, name).step()) return st.failed() ? SyncEdit::Failed : SyncEdit::Unknown;
    account = st.integer(0);
    hash = st.text(1);
    return SyncEdit::Done;
  }

  int64_t addDevice(int64_t account, const std::string& tokenHash,
                    const std::string& name) override {
    int64_t id = -1;
    const bool ok = write([&](Connection& c) {
      Statement st(c, sql::sqlite::kDeviceAdd);
      if (!st.bind(1, account).bind(2, tokenHash).bind(3, name).bind(4, now()).run()) return false;
      id = sqlite3_last_insert_rowid(c.db());
      return true;
    });
    return ok ? id : -1;
  }

  int64_t deviceAccount(const std::string& tokenHash) override {
    int64_t account = 0, device = 0, used = 0;
    {
      Reader reader(*this);
      Statement st(reader.connection(), sql::sqlite::kDeviceByToken);
      if (!st.bind(1, tokenHash).step()) return st.failed() ? -1 : 0;
      account = st.integer(0);
      device = st.integer(1);
      used = st.integer(2);
    }
    // Once a minute is enough to tell when a device was last used.
    if (now() - used >= 60) {
      writeLater([device](Connection& c) {
        Statement st(c, sql::sqlite::kDeviceUsed);
        return st.bind(1, now()).bind(2, device).run();
      });
    }
    return account;
  }

  std::optional<SyncPull> pull(int64_t account, int64_t after, int limit) override {
    Reader reader(*this);
    Connection& c = reader.connection();
    // One snapshot for the sequence number and the documents.
    if (!c.exec("BEGIN")) return std::nullopt;
    SyncPull out;
    bool ok = false;
    {
      Statement seq(c, sql::sqlite::kSeq);
      if (seq.bind(1, account).step()) {
        out.aktualni = seq.integer(0);
        Statement st(c, sql::sqlite::kChanges);
        st.bind(1, account).bind(2, after).bind(3, limit);
        size_t bytes = 0;
        while (bytes < syncdata::kMaxPageBytes && st.step()) {
          SyncDocument d{st.text(0), st.text(1), st.integer(2), st.integer(3), st.integer(4) != 0};
          if (!st.isNull(5)) d.data = st.text(5);
          bytes += d.data.size();
          out.documents.push_back(std::move(d));
        }
        ok = !st.failed();
      }
    }
    c.exec("COMMIT");
    if (!ok) return std::nullopt;
    out.vice = !out.documents.empty() && out.documents.back().seq < out.aktualni;
    return out;
  }

  std::optional<std::string> push(int64_t account, const std::string& key,
                                  const std::vector<SyncChange>& changes,
                                  const SyncRender& render) override {
    std::string answer;
    // Pushes run on the one writer: they never overlap, so the sequence needs no lock.
    const bool ok = write([&](Connection& c) {
      if (!key.empty()) {
        Statement kept(c, sql::sqlite::kAnswerKept);
        if (kept.bind(1, account).bind(2, key).step()) {
          answer = kept.text(0);
          return true;
        }
        if (kept.failed()) return false;
      }
      int64_t seq = 0;
      {
        Statement st(c, sql::sqlite::kSeq);
        if (!st.bind(1, account).step()) return false;
        seq = st.integer(0);
      }
      SyncPush result;
      WebRows web;
      if (!syncdata::applyPush(changes, seq, pushSteps(c, account, web), result) ||
          !saveWebRows(c, account, web))
        return false;
      Statement set(c, sql::sqlite::kSeqSet);
      if (!set.bind(1, seq).bind(2, account).run()) return false;
      answer = render(result);
      if (key.empty()) return true;
      Statement keep(c, sql::sqlite::kAnswerKeep);
      return keep.bind(1, account).bind(2, key).bind(3, answer).bind(4, now()).run();
    });
    if (!ok) return std::nullopt;
    return answer;
  }

  int putCover(int64_t account, const std::string& sha256, const std::string& bytes) override {
    bool added = false;
    const bool ok = write([&](Connection& c) {
      Statement st(c, sql::sqlite::kCoverAdd);
      if (!st.bind(1, account).bind(2, sha256).bindBlob(3, bytes).bind(4, now()).run())
        return false;
      added = sqlite3_changes(c.db()) == 1;
      return true;
    });
    return !ok ? -1 : added ? 201 : 200;
  }

  SyncEdit cover(int64_t account, const std::string& sha256, std::string& bytes) override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kCover);
    if (!st.bind(1, account).bind(2, sha256).step())
      return st.failed() ? SyncEdit::Failed : SyncEdit::Unknown;
    bytes = st.blob(0);
    return SyncEdit::Done;
  }

  std::optional<WebPage> webList(int64_t account, const WebQuery& q) override {
    const sql::WebListSql w = sql::webList(sql::Dialect::Sqlite, account, q);
    Reader reader(*this);
    Connection& c = reader.connection();
    WebPage out;
    {
      Statement count(c, w.count);
      bindAll(count, w.countParams);
      if (!count.step()) return std::nullopt;
      out.total = count.integer(0);
    }
    Statement st(c, w.rows);
    bindAll(st, w.params);
    while (st.step()) {
      WebRow r;
      r.id = st.text(0);
      r.typ = static_cast<int>(st.integer(1));
      r.nazev = st.text(2);
      r.puvodni = st.text(3);
      r.interpret = st.text(4);
      r.rok = static_cast<int>(st.integer(5));
      r.pridano = st.text(6);
      r.pujceno = st.integer(7) != 0;
      r.nahled = st.text(8);
      r.prani = st.integer(9) != 0;
      out.rows.push_back(std::move(r));
    }
    if (st.failed()) return std::nullopt;
    return out;
  }

  SyncEdit webPicture(int64_t account, const std::string& sha256) override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kWebPictureNamed);
    if (st.bind(1, account).bind(2, sha256).step()) return SyncEdit::Done;
    return st.failed() ? SyncEdit::Failed : SyncEdit::Unknown;
  }

  std::optional<std::vector<std::string>> webCategories(int64_t account) override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kWebCategories);
    st.bind(1, account);
    std::vector<std::string> out;
    while (st.step())
      out.push_back(st.text(0));
    if (st.failed()) return std::nullopt;
    return out;
  }

  SyncEdit document(int64_t account, const std::string& druh, const std::string& id,
                    SyncDocument& out) override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kDocumentLive);
    if (!st.bind(1, account).bind(2, druh).bind(3, id).step())
      return st.failed() ? SyncEdit::Failed : SyncEdit::Unknown;
    out = SyncDocument{druh, id, st.integer(0), st.integer(1), false, st.text(2)};
    return SyncEdit::Done;
  }

  std::optional<std::vector<SyncDocument>> documents(int64_t account,
                                                     const std::string& druh) override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kDocumentsLive);
    st.bind(1, account).bind(2, druh);
    std::vector<SyncDocument> out;
    while (st.step())
      out.push_back(
          SyncDocument{druh, st.text(0), st.integer(1), st.integer(2), false, st.text(3)});
    if (st.failed()) return std::nullopt;
    return out;
  }

  int64_t addWebKey(const std::string& hash, const WebKey& k) override {
    int64_t id = -1;
    const bool ok = write([&](Connection& c) {
      Statement st(c, sql::sqlite::kWebKeyAdd);
      st.bind(1, hash).bind(2, static_cast<int64_t>(k.kind)).bind(3, k.account).bind(4, k.name);
      if (!st.bind(5, k.csrf).bind(6, now()).bind(7, k.expires).run()) return false;
      id = sqlite3_last_insert_rowid(c.db());
      return true;
    });
    return ok ? id : -1;
  }

  SyncEdit webKey(const std::string& hash, WebKey& out) override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kWebKey);
    if (!st.bind(1, hash).bind(2, now()).step())
      return st.failed() ? SyncEdit::Failed : SyncEdit::Unknown;
    out.id = st.integer(0);
    out.kind = static_cast<WebKeyKind>(st.integer(1));
    out.account = st.integer(2);
    out.accountName = st.text(3);
    out.name = st.text(4);
    out.csrf = st.text(5);
    out.created = st.integer(6);
    out.expires = st.integer(7);
    return SyncEdit::Done;
  }

  std::optional<std::vector<WebKey>> webKeys(int64_t account, WebKeyKind kind) override {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kWebKeys);
    st.bind(1, account).bind(2, static_cast<int64_t>(kind));
    std::vector<WebKey> out;
    while (st.step()) {
      WebKey k;
      k.id = st.integer(0);
      k.kind = static_cast<WebKeyKind>(st.integer(1));
      k.account = st.integer(2);
      k.name = st.text(3);
      k.created = st.integer(4);
      k.expires = st.integer(5);
      k.revoked = st.integer(6) != 0;
      out.push_back(std::move(k));
    }
    if (st.failed()) return std::nullopt;
    return out;
  }

  SyncEdit revokeWebKey(int64_t account, int64_t id) override {
    return changeOne([&](Connection& c) {
      Statement st(c, sql::sqlite::kWebKeyRevoke);
      return st.bind(1, now()).bind(2, id).bind(3, account).run();
    });
  }

 private:
  static void bindAll(Statement& st, const std::vector<std::string>& params) {
    // Numbers as numbers: LIMIT takes no text.
    for (size_t i = 0; i < params.size(); ++i) {
      const std::string& v = params[i];
      const bool number =
          !v.empty() && v.size() < 19 && v.find_first_not_of("0123456789") == std::string::npos;
      if (number)
        st.bind(static_cast<int>(i + 1), static_cast<int64_t>(std::stoll(v)));
      else
        st.bind(static_cast<int>(i + 1), v);
    }
  }

  // A write that changes one row when its target exists.
  template <class Change>
  SyncEdit changeOne(Change change) {
    bool changed = false;
    const bool ok = write([&](Connection& c) {
      if (!change(c)) return false;
      changed = sqlite3_changes(c.db()) > 0;
      return true;
    });
    return !ok ? SyncEdit::Failed : changed ? SyncEdit::Done : SyncEdit::Unknown;
  }

  // A push's records by id: the web row each gets (none: deleted or hidden).
  using WebRows = std::map<std::string, std::optional<WebRow>>;

  static syncdata::PushSteps pushSteps(Connection& c, int64_t account, WebRows& web) {
    syncdata::PushSteps steps;
    steps.current = [&c,
                     account](const SyncChange& ch) -> std::optional<std::optional<SyncDocument>> {
      Statement st(c, sql::sqlite::kDocument);
      if (!st.bind(1, account).bind(2, ch.druh).bind(3, ch.id).step()) {
        if (st.failed()) return std::nullopt;
        return std::optional<SyncDocument>();
      }
      SyncDocument d{ch.druh, ch.id, st.integer(0), st.integer(1), st.integer(2) != 0};
      if (!st.isNull(3)) d.data = st.text(3);
      return std::optional<SyncDocument>(std::move(d));
    };
    steps.save = [&c, account, &web](const SyncDocument& d) {
      Statement st(c, sql::sqlite::kDocumentSave);
      st.bind(1, account).bind(2, d.druh).bind(3, d.id).bind(4, d.verze).bind(5, d.seq);
      st.bind(6, d.smazano ? 1 : 0);
      if (d.data == "null")
        st.bindNull(7);
      else
        st.bind(7, d.data);
      if (!st.bind(8, now()).run()) return false;
      if (d.druh == "zaznam") {
        std::optional<WebRow> r = d.smazano ? std::nullopt : webindex::rowOf(d.id, d.data);
        web[d.id] = r && !r->skryto ? std::move(r) : std::nullopt;
      }
      return true;
    };
    return steps;
  }

  static bool saveWebRows(Connection& c, int64_t account, const WebRows& web) {
    if (web.empty()) return true;
    if (!c.exec(sql::sqlite::kWebBatchTables)) return false;
    for (const auto& [id, r] : web) {
      Statement add(c, sql::sqlite::kWebBatchAdd);
      add.bind(1, id).bind(2, r ? 1 : 0);
      if (r) {
        add.bind(3, r->typ).bind(4, r->nazev).bind(5, r->puvodni).bind(6, r->interpret);
        add.bind(7, r->rok).bind(8, r->pridano).bind(9, r->pujceno ? 1 : 0);
        add.bind(10, r->prani ? 1 : 0).bind(11, r->nahled).bind(12, r->razeni);
        add.bind(13, r->hledat);
      }
      if (!add.run()) return false;
      for (const std::string& k : r ? r->kategorie : std::vector<std::string>{}) {
        Statement cat(c, sql::sqlite::kWebBatchCategory);
        if (!cat.bind(1, id).bind(2, k).run()) return false;
      }
      for (const std::string& sha : r ? r->obrazky : std::vector<std::string>{}) {
        Statement pic(c, sql::sqlite::kWebBatchPicture);
        if (!pic.bind(1, id).bind(2, sha).run()) return false;
      }
    }
    Statement remove(c, sql::sqlite::kWebBatchRemove);
    Statement rows(c, sql::sqlite::kWebBatchRows);
    Statement categories(c, sql::sqlite::kWebBatchCategories);
    Statement pictures(c, sql::sqlite::kWebBatchPictures);
    return remove.bind(1, account).run() && rows.bind(1, account).run() &&
           categories.bind(1, account).run() && pictures.bind(1, account).run();
  }

  // The record's row of the web index in place of the one it had (none for a deletion).
  static bool saveWebRow(Connection& c, int64_t account, const SyncDocument& d) {
    Statement remove(c, sql::sqlite::kWebRowRemove);
    if (!remove.bind(1, account).bind(2, d.id).run()) return false;
    if (d.smazano) return true;
    const std::optional<WebRow> r = webindex::rowOf(d.id, d.data);
    if (!r || r->skryto) return true;
    Statement add(c, sql::sqlite::kWebRowAdd);
    add.bind(1, account).bind(2, r->id).bind(3, r->typ).bind(4, r->nazev).bind(5, r->puvodni);
    add.bind(6, r->interpret).bind(7, r->rok).bind(8, r->pridano).bind(9, r->pujceno ? 1 : 0);
    add.bind(10, r->prani ? 1 : 0).bind(11, r->nahled).bind(12, r->razeni).bind(13, r->hledat);
    if (!add.run()) return false;
    const int64_t rid = sqlite3_last_insert_rowid(c.db());
    for (const std::string& k : r->kategorie) {
      Statement cat(c, sql::sqlite::kWebCategoryAdd);
      if (!cat.bind(1, account).bind(2, k).bind(3, rid).run()) return false;
    }
    for (const std::string& sha : r->obrazky) {
      Statement pic(c, sql::sqlite::kWebPictureAdd);
      if (!pic.bind(1, account).bind(2, sha).bind(3, rid).run()) return false;
    }
    return true;
  }

  // Records stored before the web index existed get their rows, in one transaction.
  bool indexForWeb(std::string& error) {
    Connection& c = *writer_;
    std::vector<std::pair<int64_t, SyncDocument>> missing;
    {
      Statement st(c, sql::sqlite::kWebUnindexed);
      while (st.step()) {
        SyncDocument d{"zaznam", st.text(1)};
        d.data = st.text(2);
        missing.emplace_back(st.integer(0), std::move(d));
      }
      if (st.failed()) {
        error = "cannot read the records for the web index: " + c.message();
        return false;
      }
    }
    Statement old(c, sql::sqlite::kWebSessionsOld);
    old.bind(1, now()).run();
    if (missing.empty()) return true;
    bool ok = c.exec("BEGIN");
    for (const auto& [account, d] : missing)
      ok = ok && saveWebRow(c, account, d);
    if (ok && c.exec("COMMIT")) return true;
    error = "cannot make the web index: " + c.message();
    c.exec("ROLLBACK");
    return false;
  }

 public:
  Fields details() override {
    auto bytes = [](const std::filesystem::path& p) {
      std::error_code ec;
      const uintmax_t n = std::filesystem::file_size(p, ec);
      return std::to_string(ec ? 0 : n);
    };
    return {{"store", "sqlite"},
            {"database_bytes", bytes(file_)},
            {"wal_bytes", bytes(file_.string() + "-wal")}};
  }

 private:
  using Work = std::function<bool(Connection&)>;
  struct Job {
    Work work;
    std::promise<bool> done;  // nobody waits for a write made later
  };
  // Writes queued beyond this make the next writer wait, whether it wanted to or not.
  static constexpr size_t kMaxQueued = 10000;
  // A log of this many pages (16 MiB of 4 KiB pages) is started over after the commit.
  static constexpr int kRestartPages = 4096;
  // No write for this long: the log file is emptied.
  static constexpr std::chrono::seconds kIdle{2};

  // Borrows a read connection for one operation.
  class Reader {
   public:
    explicit Reader(SqliteStore& s) : store_(s) {
      std::unique_lock lock(s.readerMutex_);
      s.readerFree_.wait(lock, [&] { return !s.idleReaders_.empty(); });
      c_ = std::move(s.idleReaders_.back());
      s.idleReaders_.pop_back();
    }
    ~Reader() {
      {
        std::lock_guard lock(store_.readerMutex_);
        store_.idleReaders_.push_back(std::move(c_));
      }
      store_.readerFree_.notify_one();
    }
    Connection& connection() { return *c_; }

   private:
    SqliteStore& store_;
    std::unique_ptr<Connection> c_;
  };

  // One server process per database: a second one would find the database locked at
  // every other write. The lock goes with the process, however it ends.
  bool lock(const std::filesystem::path& file, std::string& error) {
    const std::string path = file.string() + ".lock";
    lock_.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_.fd < 0) {
      error = "cannot open the lock file " + path + ": " + std::strerror(errno);
      return false;
    }
    if (::flock(lock_.fd, LOCK_EX | LOCK_NB) != 0) {
      char pid[32] = {};
      const ssize_t n = ::pread(lock_.fd, pid, sizeof pid - 1, 0);
      std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : "";
      holder = holder.substr(0, holder.find_first_not_of("0123456789"));
      error = "another server (process " + (holder.empty() ? "?" : holder) +
              ") uses the database " + file.string() + "; one server per SQLite database";
      return false;
    }
    const std::string own = std::to_string(::getpid()) + "\n";
    if (::ftruncate(lock_.fd, 0) != 0 || ::pwrite(lock_.fd, own.data(), own.size(), 0) < 0)
      serverlog::warn("cannot write the lock file",
                      {{"file", path}, {"error", std::strerror(errno)}});
    return true;
  }

  static std::optional<Found> failed(Connection& c) {
    serverlog::error("database query failed", {{"error", c.message()}});
    return std::nullopt;
  }

  bool migrate(std::string& error) {
    if (!writer_->exec("BEGIN EXCLUSIVE")) {
      error = "cannot lock the database: " + writer_->message();
      return false;
    }
    Connection& c = *writer_;
    const MigrationSteps steps{
        [&c](const std::string& sql) { return c.exec(sql.c_str()); },
        [&c]() -> std::optional<int64_t> {
          Statement st(c, "SELECT coalesce(max(verze), 0) FROM verze_schematu");
          if (!st.step()) return std::nullopt;
          return st.integer(0);
        },
        [&c](int number, int64_t at) {
          Statement st(c, "INSERT INTO verze_schematu(verze, provedeno) VALUES(?, ?)");
          return st.bind(1, number).bind(2, at).run();
        }};
    if (!runMigrations("sqlite", steps, error)) {
      error += ": " + c.message();
      c.exec("ROLLBACK");
      return false;
    }
    if (!c.exec("COMMIT")) {
      error = "cannot commit the schema upgrade: " + c.message();
      c.exec("ROLLBACK");
      return false;
    }
    return true;
  }

  bool known(int64_t installation) {
    Reader reader(*this);
    Statement st(reader.connection(), sql::sqlite::kKnownInstallation);
    return st.bind(1, installation).step();
  }

  // Queues the work for the writer thread; false when the store is stopping.
  bool enqueue(std::unique_ptr<Job> job) {
    {
      std::lock_guard lock(queueMutex_);
      if (stopping_) return false;
      queue_.push_back(std::move(job));
    }
    queueReady_.notify_one();
    return true;
  }

  // Runs the work on the writer thread and waits until it is committed (true) or
  // rolled back (false).
  bool write(Work work) {
    auto job = std::make_unique<Job>(Job{std::move(work), {}});
    std::future<bool> done = job->done.get_future();
    return enqueue(std::move(job)) && done.get();
  }

  // Runs the work with the next commit, without waiting for it; it is written before
  // the store closes. A failure is only logged.
  void writeLater(Work work) {
    bool full = false;
    {
      std::lock_guard lock(queueMutex_);
      full = queue_.size() >= kMaxQueued;
    }
    if (full)
      write(std::move(work));  // the disk cannot keep up: wait like any writer
    else
      enqueue(std::make_unique<Job>(Job{std::move(work), {}}));
  }

  // After each commit: a log of this many pages or more is copied back by the
  // checkpoint thread.
  static int walGrew(void* self, sqlite3*, const char*, int pages) {
    constexpr int kCheckpointPages = 1000;
    auto* store = static_cast<SqliteStore*>(self);
    store->walPages_ = pages;
    if (pages >= kCheckpointPages) {
      {
        std::lock_guard lock(store->checkpointMutex_);
        store->checkpointDue_ = true;
      }
      store->checkpointWanted_.notify_one();
    }
    return SQLITE_OK;
  }

  // Copies the log back without holding up readers or the writer (PASSIVE); what a
  // reader still uses is copied the next time.
  void checkpointLoop() {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
      checkpointWanted_.wait_for(lock, std::chrono::seconds(10),
                                 [this] { return checkpointDue_ || checkpointStop_; });
      if (checkpointStop_) return;
      checkpointDue_ = false;
      lock.unlock();
      {
        std::lock_guard running(checkpointRunning_);
        if (sqlite3_wal_checkpoint_v2(checkpointer_->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                      nullptr, nullptr) != SQLITE_OK)
          serverlog::warn("database checkpoint failed", {{"error", checkpointer_->message()}});
      }
      lock.lock();
    }
  }

  void writerLoop() {
    constexpr size_t kMaxBatch = 512;
    std::vector<std::unique_ptr<Job>> batch;
    bool written = false;  // since the log was last emptied
    for (;;) {
      {
        std::unique_lock lock(queueMutex_);
        const bool woken =
            queueReady_.wait_for(lock, kIdle, [this] { return stopping_ || !queue_.empty(); });
        if (!woken) {
          lock.unlock();
          // The writes pause: empty the log file, so an idle server keeps no log.
          if (written && restartLog(SQLITE_CHECKPOINT_TRUNCATE)) written = false;
          continue;
        }
        if (queue_.empty()) return;  // stopping, and nothing left to write
        while (!queue_.empty() && batch.size() < kMaxBatch) {
          batch.push_back(std::move(queue_.front()));
          queue_.pop_front();
        }
      }
      commit(batch);
      batch.clear();
      written = true;
      // The background checkpoint copies the log back, but readers that never all
      // pause at once keep it from starting over at its beginning: past the limit the
      // writer waits for them to leave it.
      if (walPages_ >= kRestartPages) restartLog(SQLITE_CHECKPOINT_RESTART);
    }
  }

  // A checkpoint on the writer's connection, between its transactions: copies the
  // whole log back and waits until no reader uses it, so the next commit writes at its
  // beginning (TRUNCATE also empties the file).
  bool restartLog(int mode) {
    std::lock_guard running(checkpointRunning_);
    if (sqlite3_wal_checkpoint_v2(writer_->db(), nullptr, mode, nullptr, nullptr) != SQLITE_OK) {
      serverlog::warn("database log not started over", {{"error", writer_->message()}});
      return false;
    }
    walPages_ = 0;
    return true;
  }

  void commit(const std::vector<std::unique_ptr<Job>>& batch) {
    Connection& c = *writer_;
    std::vector<bool> ok(batch.size(), false);
    if (c.exec("BEGIN IMMEDIATE")) {
      for (size_t i = 0; i < batch.size(); ++i) {
        c.exec("SAVEPOINT zapis");
        try {
          ok[i] = batch[i]->work(c);
        } catch (...) {
          ok[i] = false;  // nothing may escape the writer thread
        }
        if (!ok[i]) {
          serverlog::error("database write failed", {{"error", c.message()}});
          c.exec("ROLLBACK TO zapis");
        }
        c.exec("RELEASE zapis");
        if (sqlite3_get_autocommit(c.db()) != 0) break;  // an error ended the transaction
      }
      if (sqlite3_get_autocommit(c.db()) != 0) {
        serverlog::error("database transaction aborted", {{"error", c.message()}});
        ok.assign(batch.size(), false);
      } else if (!c.exec("COMMIT")) {
        serverlog::error("database commit failed", {{"error", c.message()}});
        c.exec("ROLLBACK");
        ok.assign(batch.size(), false);
      }
    } else {
      serverlog::error("cannot begin a database write", {{"error", c.message()}});
    }
    for (size_t i = 0; i < batch.size(); ++i)
      batch[i]->done.set_value(ok[i]);
  }

  // The first member: closed (and unlocked) after every connection.
  struct LockFile {
    int fd = -1;
    ~LockFile() {
      if (fd >= 0) ::close(fd);
    }
  } lock_;
  std::filesystem::path file_;
  std::unique_ptr<Connection> writer_;
  std::thread writerThread_;
  std::unique_ptr<Connection> checkpointer_;
  std::thread checkpointThread_;
  std::mutex checkpointRunning_;  // one checkpoint at a time: a second would fail at once
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWanted_;
  bool checkpointDue_ = false, checkpointStop_ = false;
  std::atomic<int> walPages_ = 0;  // in the log after the last commit
  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::deque<std::unique_ptr<Job>> queue_;
  bool stopping_ = false;

  std::mutex readerMutex_;
  std::condition_variable readerFree_;
  std::vector<std::unique_ptr<Connection>> idleReaders_;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file, bool beside,
                                       std::string& error) {
  auto store = std::make_unique<SqliteStore>();
  if (!store->open(file, beside, error)) return nullptr;
  return store;
}
