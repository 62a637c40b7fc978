// Servers for the online tests, all on 127.0.0.1: the real vitrolan-server in its
// own process, a server of canned answers, and a tiny HTTP proxy that records what
// it was asked and passes the request on.
#pragma once

#include <httplib.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/TNString.h"

class ServerProcess {
 public:
  ~ServerProcess() { stop(); }

  // Starts the server on a free port with its data below `data`; false when it did not
  // report its port within ten seconds.
  bool start(const QString& data, const QStringList& extra = {}) {
    process_.setProgram(QStringLiteral(VTLN_SERVER_EXE));
    process_.setArguments(QStringList{"0", "--data", data} + extra);
    process_.setStandardErrorFile(QDir::cleanPath(data + "/../server.log"), QIODevice::Append);
    process_.start();
    if (!process_.waitForStarted(10000)) return false;
    for (int i = 0; i < 100 && port == 0; ++i) {
      if (!process_.canReadLine()) process_.waitForReadyRead(100);
      while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith("public key: ")) publicKey = line.mid(12).toStdString();
        if (line.startsWith("listening on 127.0.0.1:")) port = line.mid(23).toInt();
      }
      if (process_.state() == QProcess::NotRunning) return false;
    }
    return port != 0;
  }
  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
    port = 0;
  }
  // SIGKILL, as a crash or a power cut ends it: nothing is finished.
  void kill() {
    process_.kill();
    process_.waitForFinished(5000);
    port = 0;
  }
  int exitCode() const { return process_.exitCode(); }
  qint64 pid() const { return process_.processId(); }
  // SIGTERM without waiting; then running() and waitForExit() tell how the stop goes.
  void signalStop() { process_.terminate(); }
  bool running() const { return process_.state() != QProcess::NotRunning; }
  bool waitForExit(int ms) { return process_.waitForFinished(ms); }

  std::string host() const { return "http://127.0.0.1:" + std::to_string(port); }
  TNString base() const { return TNString(host() + "/produkty/software/vitrolan/app/"); }

  int port = 0;
  std::string publicKey;

 private:
  QProcess process_;
};

// Runs an httplib server on a free loopback port in a thread of its own.
class ThreadedServer {
 public:
  virtual ~ThreadedServer() { stop(); }
  void start() {
    port = server.bind_to_any_port("127.0.0.1");
    // The socket listens from the bind on, so requests may come before the thread runs.
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // A stop() before the loop runs would be lost and join() would wait for ever.
    while (!server.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    if (!thread_.joinable()) return;
    server.stop();
    thread_.join();
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port); }

  httplib::Server server;
  int port = 0;

 private:
  std::thread thread_;
};

// GET /canned?i=N answers with the N-th body as it stands.
class CannedServer : public ThreadedServer {
 public:
  explicit CannedServer(std::vector<std::string> bodies) : bodies_(std::move(bodies)) {
    server.Get("/canned", [this](const httplib::Request& req, httplib::Response& res) {
      const size_t i = std::stoul(req.get_param_value("i"));
      res.set_content(bodies_.at(i), "text/plain");
    });
    start();
  }
  TNString address(size_t i) const { return TNString(host() + "/canned?i=" + std::to_string(i)); }

 private:
  std::vector<std::string> bodies_;
};

// A forward proxy: records the request target and headers, then asks the origin.
class TinyProxy : public ThreadedServer {
 public:
  struct Seen {
    std::string target, userAgent, authorization;
    bool hasAuthorization = false;
  };

  TinyProxy() {
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.target, req.get_header_value("User-Agent"),
                         req.get_header_value("Proxy-Authorization"),
                         req.has_header("Proxy-Authorization")});
      }
      // An absolute target: http://host:port/path?query
      const size_t path = req.target.find('/', req.target.find("//") + 2);
      httplib::Client origin(req.target.substr(0, path));
      if (auto r = origin.Get(req.target.substr(path))) {
        res.status = r->status;
        res.set_content(r->body, "text/plain");
      } else {
        res.status = 502;
      }
    });
    start();
  }
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::vector<Seen> seen_;
};
