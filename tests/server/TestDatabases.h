// The stores the server's tests run against: SQLite in the test's own folder, and a
// fresh database in the throwaway PostgreSQL cluster that ctest starts once per run
// (scripts/pg-cluster.sh, fixture "vtln_postgres"). A test run by hand outside ctest
// starts a cluster of its own and stops it at exit.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

enum class StoreKind { Sqlite, Postgres };

inline std::string storeName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

inline void PrintTo(StoreKind kind, std::ostream* os) {
  *os << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL");
}

// Address of the cluster's "postgres" database.
inline std::string postgresCluster() {
  static const std::string uri = [] {
    QFile shared(QStringLiteral(VTLN_PG_STATE "/uri"));
    if (shared.open(QIODevice::ReadOnly)) return shared.readAll().trimmed().toStdString();
    // Alone: a cluster for this process.
    static QTemporaryDir state;
    QProcess p;
    p.start("bash", {QStringLiteral(VTLN_PG_SCRIPT), "start", state.path()});
    p.waitForFinished(180000);
    const std::string own = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString();
    std::atexit([] {
      QProcess::execute("bash", {QStringLiteral(VTLN_PG_SCRIPT), "stop", state.path()});
    });
    return own;
  }();
  return uri;
}

// Runs SQL on a PostgreSQL database; rows as "a|b", NULL as "NULL".
inline std::vector<std::string> pgQuery(const std::string& uri, const std::string& sql) {
  std::vector<std::string> rows;
  PGconn* c = PQconnectdb(uri.c_str());
  PGresult* r = PQexec(c, sql.c_str());
  const ExecStatusType s = PQresultStatus(r);
  EXPECT_TRUE(s == PGRES_TUPLES_OK || s == PGRES_COMMAND_OK) << sql << ": " << PQerrorMessage(c);
  for (int i = 0; i < PQntuples(r); ++i) {
    std::string row;
    for (int j = 0; j < PQnfields(r); ++j)
      row += (j ? "|" : "") + std::string(PQgetisnull(r, i, j) ? "NULL" : PQgetvalue(r, i, j));
    rows.push_back(row);
  }
  PQclear(r);
  PQfinish(c);
  return rows;
}

inline std::vector<std::string> sqliteQuery(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int n, char** v, char**) {
        std::string row;
        for (int i = 0; i < n; ++i)
          row += (i ? "|" : "") + std::string(v[i] ? v[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
      },
      &rows, &error);
  EXPECT_EQ(error, nullptr) << sql << ": " << error;
  sqlite3_free(error);
  sqlite3_close(db);
  return rows;
}

// One store's database for one test: the SQLite file below `dataDir` (the server's
// default place), or a PostgreSQL database of its own, dropped at the end.
class ScratchDatabase {
 public:
  ScratchDatabase(StoreKind kind, const QString& dataDir)
      : kind_(kind), sqliteFile_((dataDir + "/vitrolan.sqlite").toStdString()) {
    if (kind_ != StoreKind::Postgres) return;
    static std::atomic<int> counter = 0;
    name_ = "vtln_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const std::string cluster = postgresCluster();
    pgQuery(cluster, "CREATE DATABASE " + name_ + " ENCODING 'UTF8' TEMPLATE template0");
    uri_ = cluster.substr(0, cluster.rfind('/') + 1) + name_;
  }
  ~ScratchDatabase() {
    if (kind_ == StoreKind::Postgres)
      pgQuery(postgresCluster(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  StoreKind kind() const { return kind_; }
  // The server's --database value; empty for SQLite.
  const std::string& address() const { return uri_; }
  const std::string& name() const { return name_; }
  const std::string& sqliteFile() const { return sqliteFile_; }
  QStringList serverArgs() const {
    return kind_ == StoreKind::Postgres ? QStringList{"--database", QString::fromStdString(uri_)}
                                        : QStringList{};
  }

  std::vector<std::string> query(const std::string& sql) const {
    return kind_ == StoreKind::Postgres ? pgQuery(uri_, sql) : sqliteQuery(sqliteFile_, sql);
  }
  // For what the store writes without waiting: asks again for up to five seconds until
  // the rows are the expected ones, and returns the last answer.
  std::vector<std::string> queryUntil(const std::string& sql,
                                      const std::vector<std::string>& expected) const {
    std::vector<std::string> rows;
    for (int i = 0; i < 100 && (rows = query(sql)) != expected; ++i)
      QThread::msleep(50);
    return rows;
  }

 private:
  StoreKind kind_;
  std::string sqliteFile_;
  std::string name_, uri_;
};
