/*
 * Keeps the server's data in PostgreSQL through libpq. An operation takes a connection from a
 * shared pool through `Borrowed`, which checks it or opens it again, runs a statement on it and
 * gives it back when the operation's scope ends. Opening goes in a fixed order: the first
 * connection upgrades the schema, then connections prepare their statements against the finished
 * tables, then old keys are dropped and missing web index rows are made. Writes of several steps
 * run in one transaction, and request keys or kept answers let a repeated request get its first
 * result instead of writing twice. Failures are logged and reach the caller as -1, an empty
 * optional, false or `SyncEdit::Failed`.
 */
#include "PostgresStore.h"

#include <libpq-fe.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>

#include "FieldsJson.h"
#include "Log.h"
#include "Migrations.h"
#include "StoreSql.h"
#include "SyncSql.h"
#include "WebIndex.h"
#include "WebSql.h"

namespace {

// Seconds since the epoch by this process's clock. The times passed to the statements come from
// here and not from the database's clock.
int64_t now() {
  return static_cast<int64_t>(std::time(nullptr));
}

// Serialises the schema upgrade of several server processes starting at once.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(1447645814)";

// Owns one libpq result and clears it when it goes out of scope. The rows live in the result and
// not in the connection, so they stay readable after later statements, even after a COMMIT.
class Result {
 public:
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  // Functions can still return a Result by value, because a returned temporary is built in place
  // and never copied. A named local Result could not be returned this way.
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;

  // A null result, which libpq gives when it is out of memory, has the status of a fatal error and
  // so counts as failed. Success says nothing about rows: a statement that matched nothing is ok
  // with rows() equal to 0.
  bool ok() const {
    const ExecStatusType s = PQresultStatus(r_);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
  }
  int rows() const { return PQntuples(r_); }
  // Needed where NULL and empty text differ, because text() returns an empty string for both.
  bool isNull(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }
  // Copies by the length libpq reports and not up to the first zero byte, so the bytes of a binary
  // result come through whole.
  std::string text(int row, int col) const {
    return std::string(PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col)));
  }
  // Parses the text form of a value, so it does not suit a binary result. A NULL arrives as an
  // empty string and gives 0.
  int64_t integer(int row, int col) const {
    return std::strtoll(PQgetvalue(r_, row, col), nullptr, 10);
  }

 private:
  PGresult* r_;
};

// The named statements every connection prepares.
struct Named {
  const char* name;
  std::string sql;
};

// The names are the ones passed to run() and runWith(). A name used there but absent here fails
// only when the statement is executed, not at start.
std::vector<Named> namedStatements() {
  std::vector<Named> out = {{"login_known", sql::pg::kLoginKnown},
                            {"login_new", sql::pg::kLoginNew},
                            {"recommendation", sql::pg::kRecommendation},
                            {"record_save", sql::pg::kRecordSave},
                            {"miss", sql::pg::kMiss},
                            {"key_claim", sql::pg::kKeyClaim},
                            {"key_done", sql::pg::kKeyDone},
                            {"key_set", sql::pg::kKeySet},
                            {"account_add", sql::pg::kAccountAdd},
                            {"accounts", sql::pg::kAccounts},
                            {"account_remove", sql::pg::kAccountRemove},
                            {"account_password", sql::pg::kAccountPassword},
                            {"account_by_name", sql::pg::kAccountByName},
                            {"devices", sql::pg::kDevices},
                            {"device_revoke", sql::pg::kDeviceRevoke},
                            {"device_add", sql::pg::kDeviceAdd},
                            {"device_by_token", sql::pg::kDeviceByToken},
                            {"device_used", sql::pg::kDeviceUsed},
                            {"seq_lock", sql::pg::kSeqLock},
                            {"seq", sql::pg::kSeq},
                            {"seq_set", sql::pg::kSeqSet},
                            {"documents", sql::pg::kDocuments},
                            {"document_save", sql::pg::kDocumentSave},
                            {"changes", sql::pg::kChanges},
                            {"answer_kept", sql::pg::kAnswerKept},
                            {"answer_keep", sql::pg::kAnswerKeep},
                            {"cover_add", sql::pg::kCoverAdd},
                            {"cover", sql::pg::kCover}};
  return out;
}

// "find_B_M" and "count_B_M" for the search by B with the match M.
std::string findName(SearchBy by, sql::Match m, bool count) {
  return std::string(count ? "count_" : "find_") + std::to_string(static_cast<int>(by)) + "_" +
         std::to_string(static_cast<int>(m));
}

// One connection of the pool, with its statements prepared.
class PgConnection {
 public:
  explicit PgConnection(const std::string& uri) : uri_(uri) {}
  ~PgConnection() { PQfinish(conn_); }
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Opens the connection; `prepared` also prepares the statements, which need the tables.
  bool connect(std::string& error, bool prepared = true) {
    // Keywords before "dbname" may be overridden by the address; those after may not.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", "client_encoding",
                          nullptr};
    // The address goes in as "dbname", and the last argument of PQconnectdbParams, 1, makes libpq
    // expand it into its separate settings. By the order of the keywords the address may replace
    // the timeout of 10 seconds, but not the encoding UTF8.
    const char* values[] = {"10", "vitrolan-server", uri_.c_str(), "UTF8", nullptr};
    // Drops the connection held so far, which makes connect() usable for opening again as well. On
    // the first call the pointer is null and PQfinish does nothing.
    PQfinish(conn_);
    conn_ = PQconnectdbParams(keys, values, 1);
    // Without this reset, a connection opened again after a FATAL notice would look dead to
    // alive() forever.
    ending_ = false;
    // libpq keeps `this` for its callback, so the object must stay at one address while the
    // connection lives. Copying is deleted, and the pool moves only the unique_ptr to it.
    PQsetNoticeProcessor(conn_, notice, this);
    // Prepared statements belong to one session, so a connection that was opened again has none
    // until prepare() has run.
    if (PQstatus(conn_) != CONNECTION_OK || (prepared && !prepare())) {
      error = message();
      return false;
    }
    return true;
  }

  // A connection the server closed meanwhile (a restart of the database) is opened again.
  bool ready() {
    // The check runs each time the connection is borrowed. It finds a connection that died while
    // idle before a statement is sent on it, so a write need not be repeated after an uncertain
    // failure.
    if (alive()) return true;
    std::string error;
    if (connect(error)) return true;
    serverlog::error("cannot connect to the database", {{"error", error}});
    return false;
  }

  // Reads what the server sent while the connection was idle (a notice that it ends
  // the connection) and looks whether the socket has been closed since.
  bool alive() {
    // PQisBusy parses what PQconsumeInput read, which hands a notice to notice().
    if (conn_ == nullptr || PQconsumeInput(conn_) != 1 || PQisBusy(conn_) != 0 ||
        PQstatus(conn_) != CONNECTION_OK || ending_)
      return false;
    // Peeks at one byte without waiting or consuming it. recv returns 0 when the other side has
    // closed the connection; -1 with nothing to read is the normal idle state and counts as alive.
    char byte = 0;
    return ::recv(PQsocket(conn_), &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 0;
  }
  bool broken() const { return PQstatus(conn_) != CONNECTION_OK; }

  // The last error as one line for the log. libpq keeps it only until the next statement on the
  // connection, so it has to be read before a ROLLBACK. The password of the address is masked
  // because the text goes to logs and to callers.
  std::string message() const {
    std::string m = conn_ == nullptr ? "out of memory" : PQerrorMessage(conn_);
    while (!m.empty() && (m.back() == '\n' || m.back() == ' '))
      m.pop_back();
    for (size_t i = 0; i < m.size(); ++i) {
      if (m[i] == '\n') m[i] = ' ';
    }
    return redactPassword(m, uri_);
  }

  Result exec(const char* sql) { return Result(PQexec(conn_, sql)); }

  // Parameters are sent as text that ends at the first zero byte, and none can be NULL; runWith()
  // serves those cases. The pointers refer to strings in `params`, which outlive the call because
  // it waits for the result.
  Result run(const std::string& name, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    for (const std::string& p : params)
      values.push_back(p.c_str());
    return Result(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()),
                                 values.data(), nullptr, nullptr, 0));
  }

  // A prepared statement with parameters that may be NULL (nothing) or bytes (the
  // `binary` one, sent as they are), and its result in binary form when asked.
  Result runWith(const std::string& name, const std::vector<std::optional<std::string>>& params,
                 int binary = -1, bool binaryResult = false) {
    // `binary` is the index of the one parameter sent as bytes, and the default -1 matches none.
    // libpq uses the length only for that one and ignores it for text. For example, putCover
    // passes 2 because the picture is its third parameter.
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (size_t i = 0; i < params.size(); ++i) {
      values.push_back(params[i] ? params[i]->c_str() : nullptr);
      lengths.push_back(params[i] ? static_cast<int>(params[i]->size()) : 0);
      formats.push_back(static_cast<int>(i) == binary ? 1 : 0);
    }
    return Result(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()),
                                 values.data(), lengths.data(), formats.data(),
                                 binaryResult ? 1 : 0));
  }

  // A statement run once, not prepared.
  Result runOnce(const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    for (const std::string& p : params)
      values.push_back(p.c_str());
    // The null after the count leaves the parameter types to the database, which infers them from
    // the query. That is why numbers and the booleans "t" and "f" can be passed as plain text.
    return Result(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
  }

  // Runs the statements in a transaction whose commit does not wait for the disk
  // (the database writes it a moment later; a crash may lose it, never corrupt it).
  // A failure is logged here, before the rollback clears its message.
  template <class Statements>
  bool relaxed(Statements statements) {
    // SET LOCAL ends with the transaction, so the next borrower of the connection gets durable
    // commits again. `statements` must return false when one of its statements failed: PostgreSQL
    // turns the COMMIT of an aborted transaction into a rollback and still reports the command as
    // successful.
    if (exec("BEGIN").ok() && exec("SET LOCAL synchronous_commit TO off").ok() && statements() &&
        exec("COMMIT").ok())
      return true;
    serverlog::error("database query failed", {{"error", message()}});
    exec("ROLLBACK");
    return false;
  }

 private:
  bool prepare() {
    for (const Named& n : namedStatements()) {
      if (!Result(PQprepare(conn_, n.name, n.sql.c_str(), 0, nullptr)).ok()) return false;
    }
    // The bound has to cover the values of SearchBy that callers pass. A search by a value that is
    // not prepared here would ask for a statement name the session does not know.
    for (int b = 0; b < 3; ++b) {
      for (int m = 0; m < sql::kMatches; ++m) {
        const auto by = static_cast<SearchBy>(b);
        const auto match = static_cast<sql::Match>(m);
        const std::string& find = sql::findQuery(sql::Dialect::Postgres, by, match);
        const std::string& count = sql::findCount(sql::Dialect::Postgres, by, match);
        if (!Result(PQprepare(conn_, findName(by, match, false).c_str(), find.c_str(), 0, nullptr))
                 .ok() ||
            !Result(PQprepare(conn_, findName(by, match, true).c_str(), count.c_str(), 0, nullptr))
                 .ok())
          return false;
      }
    }
    return true;
  }

  // Notices of the database go to our log, not raw to stderr. A FATAL one comes
  // right before the database closes the connection (a restart, an administrator).
  static void notice(void* self, const char* text) {
    std::string line = text;
    while (!line.empty() && line.back() == '\n')
      line.pop_back();
    // rfind with position 0 tests only the start of the line, so a notice that merely mentions
    // FATAL further on does not mark the connection. The flag makes alive() refuse it, and ready()
    // then opens a new one.
    if (line.rfind("FATAL", 0) == 0) static_cast<PgConnection*>(self)->ending_ = true;
    serverlog::warn("database notice", {{"notice", line}});
  }

  std::string uri_;
  PGconn* conn_ = nullptr;
  // Set by notice() when the database announces that it ends this connection, and cleared by
  // connect().
  bool ending_ = false;
};

// The PostgreSQL store: a pool of connections; each operation borrows one.
class PostgresStore final : public Store {
 public:
  // Called once, before the store is handed out, which is why it uses idle_ without the mutex. A
  // connection count of 0 or less still opens one. A failure leaves the store unusable, and
  // openPostgresStore() then discards it.
  bool open(const std::string& uri, int connections, std::string& error) {
    for (int i = 0; i < std::max(1, connections); ++i) {
      auto c = std::make_unique<PgConnection>(uri);
      // The first connection creates or upgrades the tables before the others
      // prepare their statements on them.
      if (i == 0) {
        if (!migrate(*c, error)) return false;
      } else if (!c->connect(error)) {
        error = "cannot connect to the database: " + error;
        return false;
      }
      idle_.push_back(std::move(c));
    }
    // Drops request keys and kept answers older than kKeptKeySeconds. A failure here is only a
    // warning, since leftover rows do not stop the store from working.
    for (const char* old : {sql::pg::kKeysOld, sql::pg::kAnswersOld}) {
      if (!idle_.front()->runOnce(old, {std::to_string(now() - sql::kKeptKeySeconds)}).ok())
        serverlog::warn("old request keys not dropped", {{"error", idle_.front()->message()}});
    }
    idle_.front()->runOnce(sql::pg::kWebSessionsOld, {std::to_string(now())});
    return indexForWeb(*idle_.front(), error);
  }

  // Returns the installation's number, or -1 on failure. A number of 0 or less goes straight to
  // "login_new". A positive one that the database does not know leaves `id` empty and also gets a
  // new number, so callers must use the returned value and not the one they sent.
  int64_t login(int64_t installation, int64_t version) override {
    Borrowed c(*this);
    if (!c) return -1;
    if (installation > 0) {
      // Only when it was last seen: no need to wait for the disk.
      std::optional<int64_t> id;
      const bool ok = c->relaxed([&] {
        const Result r = c->run("login_known", {std::to_string(installation), std::to_string(now()),
                                                std::to_string(version)});
        if (r.ok() && r.rows() == 1) id = r.integer(0, 0);
        return r.ok();
      });
      if (!ok) return -1;
      if (id) return *id;
    }
    const Result r = c->run("login_new", {std::to_string(now()), std::to_string(version)});
    if (!r.ok() || r.rows() != 1) return failed(*c, -1);
    return r.integer(0, 0);
  }

  bool saveRecommendation(const Recommendation& r) override {
    Borrowed c(*this);
    if (!c) return false;
    // The statement yields no number to keep, so 1 stands for success. It is stored with the
    // request key, and a repeated request reads it back and also returns true.
    return once(*c, r.installation, r.requestKey, [&]() -> int64_t {
             if (!c->run("recommendation", {std::to_string(r.installation), r.from, r.to, r.message,
                                            std::to_string(now())})
                      .ok())
               return failed(*c, -1);
             return 1;
           }) > 0;
  }

  // Returns the number the statement gives for the record, or -1. With a request key that was
  // already used, nothing is saved and the number from the first save comes back.
  int64_t saveRecord(int64_t id, const RecordData& r) override {
    Borrowed c(*this);
    if (!c) return -1;
    return once(*c, r.installation, r.requestKey, [&]() -> int64_t {
      const Result saved =
          c->run("record_save", {std::to_string(id), std::to_string(r.installation),
                                 std::to_string(r.type), std::to_string(now()), r.searchTitle,
                                 r.searchOriginal, r.searchArtist, fieldsToJson(r.fields)});
      if (!saved.ok() || saved.rows() != 1) return failed(*c, -1);
      return saved.integer(0, 0);
    });
  }

  std::optional<Found> find(int type, SearchBy by, const std::string& folded,
                            int64_t offset) override {
    Borrowed c(*this);
    if (!c) return std::nullopt;
    // An empty optional means the query failed, while a search without hits gives a Found with a
    // count of 0. Only the first leads to the second attempt, and only when the connection itself
    // broke, not when the query was refused.
    std::optional<Found> found = findOn(*c, type, by, folded, offset);
    // A read is safe to repeat on a new connection when the old one broke.
    if (!found && c->broken() && c->ready()) found = findOn(*c, type, by, folded, offset);
    return found;
  }

  // A request for the database's keeper: kept without waiting for the disk.
  bool saveMiss(const Miss& m) override {
    Borrowed c(*this);
    if (!c) return false;
    const bool ok = c->relaxed([&] {
      return c
          ->run("miss", {std::to_string(m.installation), std::to_string(m.type), m.title,
                         m.original, m.artist, std::to_string(now())})
          .ok();
    });
    return ok;
  }

  // Borrowing already checks the connection and may open it again. The answer is false also when
  // no connection becomes free within the wait, so a pool that stays fully in use counts as
  // unhealthy.
  bool healthy() override {
    Borrowed c(*this);
    return c && c->exec("SELECT 1").ok();
  }

  Fields details() override { return {{"store", "postgresql"}}; }

  SyncEdit addAccount(const std::string& name, const std::string& passwordHash) override {
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    const Result r = c->run("account_add", {name, passwordHash, std::to_string(now())});
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    // A name already taken is not an error of the statement: it succeeds without returning a row.
    return r.rows() == 1 ? SyncEdit::Done : SyncEdit::Exists;
  }

  std::optional<std::vector<SyncAccount>> accounts() override {
    Borrowed c(*this);
    if (!c) return std::nullopt;
    const Result r = c->run("accounts", {});
    if (!r.ok()) return failed(*c, std::optional<std::vector<SyncAccount>>());
    std::vector<SyncAccount> out;
    // The members are not filled in column order: column 3 goes into the last member, after
    // columns 4 and 5. A change to the query or to SyncAccount has to keep this mapping.
    for (int i = 0; i < r.rows(); ++i)
      out.push_back({r.integer(i, 0), r.text(i, 1), r.integer(i, 2), r.integer(i, 4),
                     r.integer(i, 5), r.integer(i, 3)});
    return out;
  }

  SyncEdit removeAccount(const std::string& name) override {
    return changeOne("account_remove", {name});
  }

  SyncEdit setPassword(const std::string& name, const std::string& passwordHash) override {
    // The hash comes first and the name second, in the order of the statement's parameters. Both
    // are strings, so the compiler would not notice a swap.
    return changeOne("account_password", {passwordHash, name});
  }

  SyncEdit devices(const std::string& account, std::vector<SyncDevice>& out) override {
    int64_t id = 0;
    std::string hash;
    const SyncEdit found = accountByName(account, id, hash);
    if (found != SyncEdit::Done) return found;
    // Borrowed only now, after accountByName() has given its own connection back. Holding two at
    // once could leave a pool of one connection waiting for itself until the wait runs out.
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    const Result r = c->run("devices", {std::to_string(id)});
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    for (int i = 0; i < r.rows(); ++i)
      out.push_back(
          {r.integer(i, 0), r.text(i, 1), r.integer(i, 2), r.integer(i, 3), r.text(i, 4) == "t"});
    return SyncEdit::Done;
  }

  SyncEdit revokeDevice(const std::string& account, int64_t device) override {
    return changeOne("device_revoke", {std::to_string(now()), std::to_string(device), account});
  }

  // Writes `account` and `hash` only when it returns Done; for an unknown name or a failure they
  // keep what the caller had.
  SyncEdit accountByName(const std::string& name, int64_t& account, std::string& hash) override {
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    const Result r = c->run("account_by_name", {name});
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    if (r.rows() != 1) return SyncEdit::Unknown;
    account = r.integer(0, 0);
    hash = r.text(0, 1);
    return SyncEdit::Done;
  }

  int64_t addDevice(int64_t account, const std::string& tokenHash,
                    const std::string& name) override {
    Borrowed c(*this);
    if (!c) return -1;
    const Result r =
        c->run("device_add", {std::to_string(account), tokenHash, name, std::to_string(now())});
    if (!r.ok() || r.rows() != 1) return failed(*c, -1);
    return r.integer(0, 0);
  }

  // Returns the account number, 0 when no row matches the token's hash, or -1 when the database
  // failed, so that callers can tell a wrong token from an outage.
  int64_t deviceAccount(const std::string& tokenHash) override {
    Borrowed c(*this);
    if (!c) return -1;
    const Result r = c->run("device_by_token", {tokenHash});
    if (!r.ok()) return failed(*c, -1);
    if (r.rows() != 1) return 0;
    // Once a minute is enough to tell when a device was last used.
    if (now() - r.integer(0, 2) >= 60) {
      c->relaxed([&] { return c->run("device_used", {r.text(0, 1), std::to_string(now())}).ok(); });
    }
    return r.integer(0, 0);
  }

  std::optional<SyncPull> pull(int64_t account, int64_t after, int limit) override {
    Borrowed c(*this);
    if (!c) return std::nullopt;
    // One snapshot for the sequence number and the documents.
    SyncPull out;
    const std::string id = std::to_string(account);
    // Under REPEATABLE READ both queries see the same state. Otherwise a push between them could
    // return documents newer than the sequence number sent with them.
    if (c->exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY").ok()) {
      const Result seq = c->run("seq", {id});
      const Result r = c->run("changes", {id, std::to_string(after), std::to_string(limit),
                                          std::to_string(syncdata::kMaxPageBytes)});
      if (seq.ok() && seq.rows() == 1 && r.ok() && c->exec("COMMIT").ok()) {
        out.aktualni = seq.integer(0, 0);
        for (int i = 0; i < r.rows(); ++i) {
          SyncDocument d{r.text(i, 0), r.text(i, 1), r.integer(i, 2), r.integer(i, 3),
                         r.text(i, 4) == "t"};
          // A NULL leaves `data` as SyncDocument starts it, instead of turning it into an empty
          // string.
          if (!r.isNull(i, 5)) d.data = r.text(i, 5);
          out.documents.push_back(std::move(d));
        }
        // Tells the client to ask again. With `aktualni` at 120 and the last document at 100 there
        // is more to fetch; at 120 the client is up to date. It relies on the documents coming in
        // rising order of `seq`. An empty page gives false.
        out.vice = !out.documents.empty() && out.documents.back().seq < out.aktualni;
        return out;
      }
    }
    // Logged before the ROLLBACK, because the next statement replaces the connection's error
    // message.
    failed(*c, 0);
    c->exec("ROLLBACK");
    return std::nullopt;
  }

  std::optional<std::string> push(int64_t account, const std::string& key,
                                  const std::vector<SyncChange>& changes,
                                  const SyncRender& render) override {
    Borrowed c(*this);
    if (!c) return std::nullopt;
    std::optional<std::string> answer = pushOn(*c, account, key, changes, render);
    // The answer is returned only after the COMMIT succeeded, so a client is never told of changes
    // that were not stored. A repeated push that got its kept answer passes here as well, and the
    // COMMIT just ends its transaction.
    if (answer && c->exec("COMMIT").ok()) return answer;
    failed(*c, 0);
    c->exec("ROLLBACK");
    return std::nullopt;
  }

  // Returns HTTP status codes: 201 when the picture was added, 200 when the statement added no row
  // because the account has it already, and -1 on failure.
  int putCover(int64_t account, const std::string& sha256, const std::string& bytes) override {
    Borrowed c(*this);
    if (!c) return -1;
    const Result r =
        c->runWith("cover_add", {std::to_string(account), sha256, bytes, std::to_string(now())}, 2);
    if (!r.ok()) return failed(*c, -1);
    return r.rows() == 1 ? 201 : 200;
  }

  SyncEdit cover(int64_t account, const std::string& sha256, std::string& bytes) override {
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    // The binary result form brings the picture as raw bytes. In text form the database would send
    // its escaped notation, and text() would return that instead.
    const Result r = c->runWith("cover", {std::to_string(account), sha256}, -1, true);
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    if (r.rows() != 1) return SyncEdit::Unknown;
    bytes = r.text(0, 0);
    return SyncEdit::Done;
  }

  std::optional<WebPage> webList(int64_t account, const WebQuery& q) override {
    const sql::WebListSql w = sql::webList(sql::Dialect::Postgres, account, q);
    Borrowed c(*this);
    if (!c) return std::nullopt;
    // The count and the page of rows come from one snapshot, so the total fits the rows even while
    // a push is running. The queries are built from `q`, which is why they run unprepared.
    if (!c->exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY").ok())
      return failed(*c, std::optional<WebPage>());
    const Result count = c->runOnce(w.count, w.countParams);
    const Result r = c->runOnce(w.rows, w.params);
    // Ends the transaction whether or not the queries worked, so the connection does not go back
    // to the pool inside one. Nothing was written, and the rows stay readable in their Results.
    c->exec("COMMIT");
    if (!count.ok() || !r.ok() || count.rows() != 1) return failed(*c, std::optional<WebPage>());
    WebPage out;
    out.total = count.integer(0, 0);
    for (int i = 0; i < r.rows(); ++i) {
      WebRow row;
      row.id = r.text(i, 0);
      row.typ = static_cast<int>(r.integer(i, 1));
      row.nazev = r.text(i, 2);
      row.puvodni = r.text(i, 3);
      row.interpret = r.text(i, 4);
      row.rok = static_cast<int>(r.integer(i, 5));
      row.pridano = r.text(i, 6);
      row.pujceno = r.text(i, 7) == "t";
      row.nahled = r.text(i, 8);
      row.prani = r.text(i, 9) == "t";
      out.rows.push_back(std::move(row));
    }
    return out;
  }

  // Tells only whether the web index of this account names the picture; the bytes come from
  // cover().
  SyncEdit webPicture(int64_t account, const std::string& sha256) override {
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    const Result r = c->runOnce(sql::pg::kWebPictureNamed, {std::to_string(account), sha256});
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    return r.rows() == 1 ? SyncEdit::Done : SyncEdit::Unknown;
  }

  std::optional<std::vector<std::string>> webCategories(int64_t account) override {
    Borrowed c(*this);
    if (!c) return std::nullopt;
    const Result r = c->runOnce(sql::pg::kWebCategories, {std::to_string(account)});
    if (!r.ok()) return failed(*c, std::optional<std::vector<std::string>>());
    std::vector<std::string> out;
    for (int i = 0; i < r.rows(); ++i)
      out.push_back(r.text(i, 0));
    return out;
  }

  SyncEdit document(int64_t account, const std::string& druh, const std::string& id,
                    SyncDocument& out) override {
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    const Result r = c->runOnce(sql::pg::kDocumentLive, {std::to_string(account), druh, id});
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    if (r.rows() != 1) return SyncEdit::Unknown;
    // The statement returns no deletion flag, so `smazano` is set to false here; a document it
    // does not return is reported as Unknown.
    out = SyncDocument{druh, id, r.integer(0, 0), r.integer(0, 1), false, r.text(0, 2)};
    return SyncEdit::Done;
  }

  std::optional<std::vector<SyncDocument>> documents(int64_t account,
                                                     const std::string& druh) override {
    Borrowed c(*this);
    if (!c) return std::nullopt;
    const Result r = c->runOnce(sql::pg::kDocumentsLive, {std::to_string(account), druh});
    if (!r.ok()) return failed(*c, std::optional<std::vector<SyncDocument>>());
    std::vector<SyncDocument> out;
    for (int i = 0; i < r.rows(); ++i)
      out.push_back(
          SyncDocument{druh, r.text(i, 0), r.integer(i, 1), r.integer(i, 2), false, r.text(i, 3)});
    return out;
  }

  int64_t addWebKey(const std::string& hash, const WebKey& k) override {
    Borrowed c(*this);
    if (!c) return -1;
    const Result r =
        c->runOnce(sql::pg::kWebKeyAdd,
                   {hash, std::to_string(static_cast<int>(k.kind)), std::to_string(k.account),
                    k.name, k.csrf, std::to_string(now()), std::to_string(k.expires)});
    if (!r.ok() || r.rows() != 1) return failed(*c, int64_t{-1});
    return r.integer(0, 0);
  }

  // Fills `out` only when it returns Done, and then leaves `revoked` as the caller had it. The
  // columns differ from those of webKeys(), which reads no csrf or account name, so the two
  // mappings cannot be shared.
  SyncEdit webKey(const std::string& hash, WebKey& out) override {
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    const Result r = c->runOnce(sql::pg::kWebKey, {hash, std::to_string(now())});
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    if (r.rows() != 1) return SyncEdit::Unknown;
    out.id = r.integer(0, 0);
    out.kind = static_cast<WebKeyKind>(r.integer(0, 1));
    out.account = r.integer(0, 2);
    out.accountName = r.text(0, 3);
    out.name = r.text(0, 4);
    out.csrf = r.text(0, 5);
    out.created = r.integer(0, 6);
    out.expires = r.integer(0, 7);
    return SyncEdit::Done;
  }

  std::optional<std::vector<WebKey>> webKeys(int64_t account, WebKeyKind kind) override {
    Borrowed c(*this);
    if (!c) return std::nullopt;
    const Result r = c->runOnce(sql::pg::kWebKeys,
                                {std::to_string(account), std::to_string(static_cast<int>(kind))});
    if (!r.ok()) return failed(*c, std::optional<std::vector<WebKey>>());
    std::vector<WebKey> out;
    for (int i = 0; i < r.rows(); ++i) {
      WebKey k;
      k.id = r.integer(i, 0);
      k.kind = static_cast<WebKeyKind>(r.integer(i, 1));
      k.account = r.integer(i, 2);
      k.name = r.text(i, 3);
      k.created = r.integer(i, 4);
      k.expires = r.integer(i, 5);
      // Column 6 is read as a number, and a NULL reads as 0, which means not revoked.
      k.revoked = r.integer(i, 6) != 0;
      out.push_back(std::move(k));
    }
    return out;
  }

  // Follows the same steps as changeOne(), which cannot be used here because it runs prepared
  // statements only.
  SyncEdit revokeWebKey(int64_t account, int64_t id) override {
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    const Result r = c->runOnce(sql::pg::kWebKeyRevoke, {std::to_string(now()), std::to_string(id),
                                                         std::to_string(account)});
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    return r.rows() > 0 ? SyncEdit::Done : SyncEdit::Unknown;
  }

 private:
  // The record's row of the web index in place of the one it had (none for a deletion).
  static bool saveWebRow(PgConnection& c, const std::string& account, const SyncDocument& d) {
    if (!c.runOnce(sql::pg::kWebRowRemove, {account, d.id}).ok()) return false;
    // Success without a new row: for a deleted record the removal above is all there is to do. The
    // same holds below for data that gives no row and for a record marked `skryto`.
    if (d.smazano) return true;
    const std::optional<WebRow> w = webindex::rowOf(d.id, d.data);
    if (!w || w->skryto) return true;
    const Result r =
        c.runOnce(sql::pg::kWebRowAdd,
                  {account, w->id, std::to_string(w->typ), w->nazev, w->puvodni, w->interpret,
                   std::to_string(w->rok), w->pridano, w->pujceno ? "t" : "f", w->prani ? "t" : "f",
                   w->nahled, w->razeni, w->hledat});
    if (!r.ok()) return false;
    if (r.rows() != 1) return true;  // another process indexed it meanwhile
    // The number of the new row ties its categories and pictures to it, so the row has to be added
    // before them.
    const std::string rid = r.text(0, 0);
    for (const std::string& k : w->kategorie) {
      if (!c.runOnce(sql::pg::kWebCategoryAdd, {account, k, rid}).ok()) return false;
    }
    for (const std::string& sha : w->obrazky) {
      if (!c.runOnce(sql::pg::kWebPictureAdd, {account, sha, rid}).ok()) return false;
    }
    return true;
  }

  // Records stored before the web index existed get their rows, in one transaction.
  static bool indexForWeb(PgConnection& c, std::string& error) {
    const Result r = c.runOnce(sql::pg::kWebUnindexed, {});
    bool ok = r.ok();
    // With nothing to index, no transaction is opened, which is the usual case at a start after
    // the first one. Otherwise the first record that fails stops the loop and undoes the rows made
    // so far.
    if (ok && r.rows() > 0) {
      ok = c.exec("BEGIN").ok();
      for (int i = 0; ok && i < r.rows(); ++i) {
        SyncDocument d{"zaznam", r.text(i, 1)};
        d.data = r.text(i, 2);
        ok = saveWebRow(c, r.text(i, 0), d);
      }
      ok = ok && c.exec("COMMIT").ok();
      if (!ok) c.exec("ROLLBACK");
    }
    if (!ok) error = "cannot make the web index: " + c.message();
    return ok;
  }

  // A write that changes one row when its target exists (the statement returns it).
  SyncEdit changeOne(const char* name, const std::vector<std::string>& params) {
    Borrowed c(*this);
    if (!c) return SyncEdit::Failed;
    const Result r = c->run(name, params);
    if (!r.ok()) return failed(*c, SyncEdit::Failed);
    return r.rows() > 0 ? SyncEdit::Done : SyncEdit::Unknown;
  }

  // A text array literal: every element quoted, quotes and backslashes escaped.
  static std::string textArray(const std::vector<const std::string*>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) {
      out += i ? ",\"" : "\"";
      for (const char ch : *items[i]) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
      }
      out += '"';
    }
    return out + "}";
  }

  static bool readDocuments(PgConnection& c, const std::string& account,
                            const std::vector<SyncChange>& changes,
                            std::map<std::pair<std::string, std::string>, SyncDocument>& out) {
    // Two arrays of equal length, in which the same position belongs to the same change. They hold
    // pointers into `changes`, so nothing is copied before textArray() builds the literals.
    std::vector<const std::string*> kinds, ids;
    for (const SyncChange& ch : changes) {
      kinds.push_back(&ch.druh);
      ids.push_back(&ch.id);
    }
    const Result r = c.run("documents", {account, textArray(kinds), textArray(ids)});
    if (!r.ok()) return false;
    for (int i = 0; i < r.rows(); ++i) {
      SyncDocument d{r.text(i, 0), r.text(i, 1), r.integer(i, 2), r.integer(i, 3),
                     r.text(i, 4) == "t"};
      if (!r.isNull(i, 5)) d.data = r.text(i, 5);
      // std::move alone moves nothing: the key is copied from `d` first, and the assignment
      // empties `d` only afterwards.
      out[{d.druh, d.id}] = std::move(d);
    }
    return true;
  }

  // The push inside a transaction it begins; the caller commits or rolls back.
  static std::optional<std::string> pushOn(PgConnection& c, int64_t account, const std::string& key,
                                           const std::vector<SyncChange>& changes,
                                           const SyncRender& render) {
    const std::string id = std::to_string(account);
    if (!c.exec("BEGIN").ok()) return std::nullopt;
    const Result locked = c.run("seq_lock", {id});
    // No row means there is no such account. The number read here is the one from which applyPush
    // continues.
    if (!locked.ok() || locked.rows() != 1) return std::nullopt;
    if (!key.empty()) {
      const Result kept = c.run("answer_kept", {id, key});
      if (!kept.ok()) return std::nullopt;
      // This key was answered before: the same text goes back and no change is applied again. An
      // empty key skips both this lookup and the keeping of the answer.
      if (kept.rows() == 1) return kept.text(0, 0);
    }
    int64_t seq = locked.integer(0, 0);
    syncdata::PushSteps steps;
    // The documents the push names, read in one query; kept up to date by the saves,
    // so a document named twice sees the first change.
    std::map<std::pair<std::string, std::string>, SyncDocument> stored;
    if (!readDocuments(c, id, changes, stored)) return std::nullopt;
    // The outer optional stands for a failed read, which cannot happen here since everything was
    // read beforehand. The inner one is empty when the document is not stored yet.
    steps.current = [&](const SyncChange& ch) -> std::optional<std::optional<SyncDocument>> {
      auto it = stored.find({ch.druh, ch.id});
      if (it == stored.end()) return std::optional<SyncDocument>();
      return std::optional<SyncDocument>(it->second);
    };
    steps.save = [&](const SyncDocument& d) {
      std::optional<std::string> data;
      // The JSON text null is stored as an SQL NULL, so a document without content has a single
      // form in the table.
      if (d.data != "null") data = d.data;
      if (!c.runWith("document_save",
                     {id, d.druh, d.id, std::to_string(d.verze), std::to_string(d.seq),
                      d.smazano ? "t" : "f", data, std::to_string(now())})
               .ok() ||
          (d.druh == "zaznam" && !saveWebRow(c, id, d)))
        return false;
      // Done only after the writes succeeded, so `current` does not show a change that was not
      // saved.
      stored[{d.druh, d.id}] = d;
      return true;
    };
    SyncPush result;
    // The sequence number is written back after the changes have been applied, and in the same
    // transaction, so the next push continues behind the numbers used by this one.
    if (!syncdata::applyPush(changes, seq, steps, result) ||
        !c.run("seq_set", {id, std::to_string(seq)}).ok())
      return std::nullopt;
    std::string answer = render(result);
    // The answer is kept in the transaction of the changes: either both are stored or neither is.
    // A client that lost the reply can send the push again with the same key.
    if (!key.empty() && !c.runWith("answer_keep", {id, key, answer, std::to_string(now())}).ok())
      return std::nullopt;
    return answer;
  }
  static std::optional<Found> findOn(PgConnection& c, int type, SearchBy by,
                                     const std::string& folded, int64_t offset) {
    // Exact matches come first, and the partial match is tried only when there are none. The match
    // for the second round depends on the searched text.
    for (const sql::Match m : {sql::Match::Equal, sql::partMatch(folded)}) {
      Found found;
      const Result r =
          c.run(findName(by, m, false), {std::to_string(type), folded, std::to_string(offset)});
      if (!r.ok()) return failed(c, std::optional<Found>());
      if (r.rows() == 1) {
        found.id = r.integer(0, 0);
        found.approved = r.integer(0, 1) != 0;
        found.count = r.integer(0, 2);
        found.fields = storedFields(found.id, r.text(0, 3));
      }
      // The total comes as a column of the found row, so without a row it is unknown. With 3 exact
      // hits and an offset of 5 the count query gives 3, and the result has that count but no
      // record. Without this step the search would move on to partial matches in the middle of
      // paging.
      if (found.count == 0 && offset > 0) {  // past the last hit: only the count is known
        const Result n = c.run(findName(by, m, true), {std::to_string(type), folded});
        if (!n.ok() || n.rows() != 1) return failed(c, std::optional<Found>());
        found.count = n.integer(0, 0);
      }
      if (found.count > 0) return found;
    }
    return Found{};
  }

  // Borrows an idle connection for one operation, ready for use; false when none
  // became free in time or the database cannot be reached.
  class Borrowed {
   public:
    explicit Borrowed(PostgresStore& s) : store_(s) {
      std::unique_lock lock(s.mutex_);
      // The condition is checked again at each wakeup, so a wakeup without an idle connection just
      // goes on waiting, up to 10 seconds in all.
      if (!s.free_.wait_for(lock, std::chrono::seconds(10), [&] { return !s.idle_.empty(); })) {
        serverlog::error("no database connection became free");
        return;
      }
      c_ = std::move(s.idle_.back());
      s.idle_.pop_back();
      // The lock is released before ready(), which may spend seconds opening a new connection.
      // Holding it would keep the other threads from borrowing or returning theirs.
      lock.unlock();
      ready_ = c_->ready();
    }
    // A connection that could not be opened goes back as well, so the pool keeps its size and the
    // next borrower tries to open it again. The waiting thread is notified after the mutex is
    // released, so it does not wake up just to wait for the lock.
    ~Borrowed() {
      if (!c_) return;
      {
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(std::move(c_));
      }
      store_.free_.notify_one();
    }
    explicit operator bool() const { return ready_; }
    PgConnection* operator->() { return c_.get(); }
    PgConnection& operator*() { return *c_; }

   private:
    PostgresStore& store_;
    std::unique_ptr<PgConnection> c_;
    bool ready_ = false;
  };

  // Runs `save` (its result, or -1 when it failed) unless the installation sent this
  // request key before: then the result is that write's. Both in one transaction.
  template <class Save>
  static int64_t once(PgConnection& c, int64_t installation, const std::string& key, Save save) {
    // Without a key there is nothing to recognise a repeat by, so `save` runs directly and its
    // statement commits on its own.
    if (key.empty()) return save();
    const std::string inst = std::to_string(installation);
    int64_t result = -1;
    if (c.exec("BEGIN").ok()) {
      const Result claim = c.run("key_claim", {inst, key, std::to_string(now())});
      // No row from the claim means that the key was used before, so the stored result is returned
      // and `save` does not run. Otherwise the claim, the write and its result are committed
      // together. If `save` fails, the rollback removes the claim too, and the client can try
      // again with the same key.
      if (claim.ok() && claim.rows() == 0) {
        const Result done = c.run("key_done", {inst, key});
        if (done.ok() && done.rows() == 1) result = done.integer(0, 0);
      } else if (claim.ok()) {
        result = save();
        if (result >= 0 && !c.run("key_set", {inst, key, std::to_string(result)}).ok()) result = -1;
      }
    }
    if (result >= 0 && c.exec("COMMIT").ok()) return result;
    failed(c, 0);
    c.exec("ROLLBACK");
    return -1;
  }

  // Logs the connection's last error and passes `result` through, so that a caller can log and
  // return in one statement. It must run before the next statement on that connection.
  template <class T>
  static T failed(PgConnection& c, T result) {
    serverlog::error("database query failed", {{"error", c.message()}});
    return result;
  }

  // Connects without preparing, since the tables may not exist yet, and upgrades them in one
  // transaction. Where it returns without a rollback, open() fails and destroys the connection,
  // which makes the database drop the transaction.
  static bool migrate(PgConnection& c, std::string& error) {
    if (!c.connect(error, false)) {
      error = "cannot connect to the database: " + error;
      return false;
    }
    const Result encoding = c.exec("SHOW server_encoding");
    if (!encoding.ok() || encoding.rows() != 1 || encoding.text(0, 0) != "UTF8") {
      error = "the database must use the encoding UTF8";
      return false;
    }
    // The lock belongs to the transaction and is released when that ends. A second process waits
    // here and then finds the schema already upgraded.
    if (!c.exec("BEGIN").ok() || !c.exec(kMigrationLock).ok()) {
      error = "cannot lock the database for the schema upgrade: " + c.message();
      return false;
    }
    // The three steps use the connection whose transaction is open, so the changes to the schema
    // and the version rows take effect together.
    const MigrationSteps steps{
        [&c](const std::string& sql) { return c.exec(sql.c_str()).ok(); },
        [&c]() -> std::optional<int64_t> {
          const Result r = c.exec("SELECT coalesce(max(verze), 0) FROM verze_schematu");
          if (!r.ok() || r.rows() != 1) return std::nullopt;
          return r.integer(0, 0);
        },
        [&c](int number, int64_t at) {
          return c
              .runOnce("INSERT INTO verze_schematu(verze, provedeno) VALUES($1, $2)",
                       {std::to_string(number), std::to_string(at)})
              .ok();
        }};
    if (!runMigrations("postgresql", steps, error)) {
      // The message is added before the ROLLBACK, which would replace it.
      error += ": " + c.message();
      c.exec("ROLLBACK");
      return false;
    }
    if (!c.exec("COMMIT").ok()) {
      error = "cannot commit the schema upgrade: " + c.message();
      return false;
    }
    // The statements are prepared against the upgraded tables.
    return c.connect(error);
  }

  // Guards idle_. A connection taken out of the list belongs to its Borrowed alone and is used
  // without the lock.
  std::mutex mutex_;
  std::condition_variable free_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
};

}  // namespace

namespace {

// Finds the password in an address, either as a "password=" parameter after the question mark or
// between the user name and the @. Returns an empty string when it finds none.
std::string passwordOf(const std::string& uri) {
  const size_t scheme = uri.find("://");
  if (scheme == std::string::npos) return {};
  const size_t start = scheme + 3;
  const size_t query = uri.find('?', start);
  // Starts at the question mark, so the text before it is not searched. Without a query the search
  // starts at the end and finds nothing.
  const size_t param = uri.find("password=", query == std::string::npos ? uri.size() : query);
  if (param != std::string::npos) {
    const size_t from = param + 9;
    // 9 is the length of "password=". Without a following & the length becomes huge, and substr
    // cuts it at the end of the address.
    return uri.substr(from, uri.find('&', from) - from);
  }
  const size_t at = uri.find('@', start);
  const size_t end = uri.find_first_of("/?", start);
  // An @ behind the first / or ? belongs to the path or the query and does not end a user name.
  if (at == std::string::npos || (end != std::string::npos && end < at)) return {};
  const size_t colon = uri.find(':', start);
  if (colon == std::string::npos || colon > at) return {};
  return uri.substr(colon + 1, at - colon - 1);
}

}  // namespace

std::string redactPassword(std::string text, const std::string& uri) {
  const std::string password = passwordOf(uri);
  // An empty search text would match at every position and fill the message with asterisks.
  if (password.empty()) return text;
  // The search goes on behind the 3 asterisks just written. With the password * the text a*b
  // becomes a***b and the search resumes at b; starting at the same place again would never end.
  for (size_t i = text.find(password); i != std::string::npos; i = text.find(password, i + 3))
    text.replace(i, password.size(), "***");
  return text;
}

bool addressHasPassword(const std::string& uri) {
  return !passwordOf(uri).empty();
}

// Returns null with `error` set when the store cannot be opened; connections opened until then are
// closed as the store is destroyed. The password is masked here once more, so this holds for
// whichever step wrote the error.
std::unique_ptr<Store> openPostgresStore(const std::string& uri, int connections,
                                         std::string& error) {
  auto store = std::make_unique<PostgresStore>();
  if (!store->open(uri, connections, error)) {
    error = redactPassword(error, uri);
    return nullptr;
  }
  return store;
}
