#include "Backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

namespace fs = std::filesystem;

namespace {

// The data of a file and its folder's entry reach the disk before the backup counts.
bool flushToDisk(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Runs one statement with a text parameter; the database's message when it fails.
std::string run(sqlite3* db, const char* sql, const std::string& parameter = {}) {
  sqlite3_stmt* st = nullptr;
  std::string error;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  if (!parameter.empty())
    sqlite3_bind_text(st, 1, parameter.c_str(), static_cast<int>(parameter.size()),
                      SQLITE_TRANSIENT);
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW &&
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) != "ok")
    error = "the copy is damaged";
  while (rc == SQLITE_ROW)
    rc = sqlite3_step(st);
  if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return error;
}

}  // namespace

bool backupSqlite(const fs::path& database, const fs::path& target, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(database, ec)) {
    error = "no database " + database.string();
    return false;
  }
  const fs::path part = target.string() + ".part";
  fs::remove(part, ec);  // what an interrupted backup left
  sqlite3* db = nullptr;
  std::string problem;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem = db == nullptr ? "out of memory" : sqlite3_errmsg(db);
  } else {
    sqlite3_busy_timeout(db, 10000);
    problem = run(db, "VACUUM INTO ?", part.string());
  }
  sqlite3_close(db);
  if (problem.empty()) {
    // The copy is opened as a database of its own and checked before it replaces anything.
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(part.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      problem = "the copy cannot be opened";
    else
      problem = run(copy, "PRAGMA quick_check");
    sqlite3_close(copy);
  }
  if (problem.empty() && !flushToDisk(part)) problem = "the copy cannot be flushed to disk";
  if (problem.empty()) {
    fs::rename(part, target, ec);
    if (ec) problem = "cannot rename the copy to " + target.string() + ": " + ec.message();
  }
  if (!problem.empty()) {
    fs::remove(part, ec);
    error = "backup of " + database.string() + " failed: " + problem;
    return false;
  }
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  flushToDisk(folder);
  return true;
}
