// The real server on loopback for the sync tests, with two accounts ("jana" and
// "petr") made by the operator's command, and small helpers to call the routes.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "TestDatabases.h"
#include "online/TestServers.h"

// The answer of one request: status and body.
struct Reply {
  // Stays 0 when no HTTP answer arrived, which no status expected by a test can match.
  int status = 0;
  std::string body;
  // Parses the body anew on each call. A body that is not a JSON object gives an empty object,
  // whose members read as empty strings, zeros and false.
  QJsonObject json() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
  }
};

// A 32-digit global id made from a number, so tests can name documents.
inline std::string globalId(int n) {
  // 32 digits and the closing zero. The number is written in hex with leading zeros, so 10 ends in
  // "0a".
  char buf[33];
  std::snprintf(buf, sizeof buf, "%032x", n);
  return buf;
}

// One change of a push body.
inline std::string change(const std::string& id, int zaklad, const std::string& data,
                          const std::string& druh = "zaznam") {
  // The arguments are pasted in without escaping, so a test can send broken data, but ordinary ids
  // and data must already be valid JSON text. Data of exactly "null" makes the change a deletion.
  return "{\"druh\":\"" + druh + "\",\"id\":\"" + id + "\",\"zaklad\":" + std::to_string(zaklad) +
         ",\"smazano\":" + (data == "null" ? "true" : "false") + ",\"data\":" + data + "}";
}

// Joins the changes as they are, without parsing them, so malformed ones reach the server
// untouched. An empty list gives an empty array.
inline std::string pushBody(const std::vector<std::string>& changes) {
  std::string out = "{\"zmeny\":[";
  for (size_t i = 0; i < changes.size(); ++i)
    out += (i ? "," : "") + changes[i];
  return out + "]}";
}

// GoogleTest creates a new fixture for each test, so each one has its own folder, database and
// server process, and starts from two accounts with no documents. The parameter selects the store.
class SyncServer : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    // The accounts are made before the server starts, with the password given on standard input as
    // one line. A fatal failure anywhere in SetUp keeps the test's body from running.
    ASSERT_EQ(operatorCommand({"user", "add", "jana"}, "heslo jany\n").exitCode, 0);
    ASSERT_EQ(operatorCommand({"user", "add", "petr"}, "heslo petra\n").exitCode, 0);
    ASSERT_TRUE(startServer());
    // Signing in is an HTTP request, so the server must be running by now.
    jana_ = signIn("jana", "heslo jany");
    petr_ = signIn("petr", "heslo petra");
    ASSERT_FALSE(jana_.empty());
    ASSERT_FALSE(petr_.empty());
  }

  bool startServer() {
    // A rate of 0 switches the limit off. All requests come from one loopback address, and a busy
    // test would otherwise be refused for its speed.
    return server_.start(data(), QStringList{"--rate-limit", "0"} + db_.serverArgs());
  }

  // Must name the same folder as the one given to db_ below; with SQLite, query() would otherwise
  // read a different file from the server's.
  QString data() const { return dir_.path() + "/data"; }

  struct Ran {
    int exitCode = -1;
    std::string out, err;
  };
  // `vitrolan-server ARGS --data DIR [--database URL]` with `input` on stdin.
  Ran operatorCommand(const QStringList& args, const std::string& input = "") const {
    QProcess p;
    // Gets the same data folder and database arguments as the server, so the command acts on the
    // store that the server uses.
    p.start(QStringLiteral(VTLN_SERVER_EXE),
            args + QStringList{"--data", data()} + db_.serverArgs());
    p.waitForStarted();
    p.write(input.data(), static_cast<qint64>(input.size()));
    // Ends the input, so a command that reads to the end of its standard input does not wait
    // forever.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // An exit code has a meaning only after a normal exit; a crash is reported as -1, so it cannot
    // pass for success.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
  }

  httplib::Headers headers(const std::string& token, const std::string& key = "") const {
    httplib::Headers h;
    // An empty token sends no header at all, not an empty one. Sign-in and the missing-token
    // checks rely on this.
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    if (!key.empty()) h.emplace("IDPozadavku", key);
    return h;
  }
  Reply reply(const httplib::Result& r) const {
    // Without an HTTP answer the default Reply, with status 0, is returned, so the caller's own
    // check reports the failure.
    if (!r) return {};
    return {r->status, r->body};
  }
  // Made for each request, so no connection is carried over from one to the next. The port is
  // known only after startServer().
  httplib::Client client() const {
    httplib::Client c("127.0.0.1", server_.port);
    c.set_read_timeout(60, 0);
    return c;
  }
  Reply get(const std::string& path, const std::string& token) const {
    return reply(client().Get(path.c_str(), headers(token)));
  }
  Reply head(const std::string& path, const std::string& token) const {
    return reply(client().Head(path.c_str(), headers(token)));
  }
  Reply post(const std::string& path, const std::string& body, const std::string& token,
             const std::string& key = "") const {
    return reply(client().Post(path.c_str(), headers(token, key), body, "application/json"));
  }
  Reply put(const std::string& path, const std::string& body, const std::string& token) const {
    return reply(client().Put(path.c_str(), headers(token), body, "application/octet-stream"));
  }
  Reply push(const std::string& token, const std::vector<std::string>& changes,
             const std::string& key = "") const {
    return post("/sync/v1/zmeny", pushBody(changes), token, key);
  }
  // Returns what comes after sequence `od`: with 5, the first candidate is 6. A limit of 0 leaves
  // the parameter out and so tests the server's default.
  Reply pull(const std::string& token, int64_t od = 0, int limit = 0) const {
    return get("/sync/v1/zmeny?od=" + std::to_string(od) +
                   (limit > 0 ? "&limit=" + std::to_string(limit) : ""),
               token);
  }

  // The token of a new device of the account; empty when the sign-in failed.
  std::string signIn(const std::string& name, const std::string& password,
                     const std::string& device = "notebook") const {
    // Each call registers a further device, even for the same account and device name. The values
    // are pasted into the JSON unescaped, so they must not contain quotes or backslashes.
    const Reply r = post("/sync/v1/prihlaseni",
                         "{\"ucet\":\"" + name + "\",\"heslo\":\"" + password +
                             "\",\"zarizeni\":\"" + device + "\"}",
                         "");
    return r.status == 200 ? r.json()["token"].toString().toStdString() : "";
  }

  // Reads the store directly, past the server, to check what was really written. A row's columns
  // are joined by "|".
  std::vector<std::string> query(const std::string& sql) const { return db_.query(sql); }

  // The order of these members matters. dir_ comes first because db_ takes its path from it, and
  // destruction runs backwards: the server object goes first, then the database, then the folder.
  QTemporaryDir dir_;
  ScratchDatabase db_{GetParam(), dir_.path() + "/data"};
  ServerProcess server_;
  std::string jana_, petr_;
};
