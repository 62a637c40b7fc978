// HttpServer: the server's connections. One thread watches every connection (epoll)
// and gathers each request whole, headers and body, before a worker sees it; workers
// run only complete requests, and their answers are sent by the watching thread. So
// clients that send slowly or nothing at all hold a little memory, never a worker:
// - a request has to arrive whole within `requestTimeout` of its first byte, a
//   connection may wait `idleTimeout` for its (next) request; else it is closed;
// - connections beyond `maxConnections`, or beyond `perAddress` from one client
//   address (IPv6: one /64), are answered 503 at once and closed;
// - a request whose client has closed the connection while it waited for a worker is
//   dropped, not carried out;
// - when every worker is busy a log line says so (at most one a second);
// - requests sent one after another on a connection without waiting (pipelined) are
//   answered in order; after a malformed one the connection is closed.
// Routing, handlers and the answers themselves are those of httplib::Server.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

struct HttpLimits {
  int workers = 16;
  size_t maxConnections = 4096;
  size_t perAddress = 64;  // 0: no cap (behind a reverse proxy every peer is the proxy)
  std::chrono::milliseconds requestTimeout{10000};
  std::chrono::milliseconds idleTimeout{5000};
  std::chrono::milliseconds writeTimeout{10000};
  size_t keepAliveMax = 1000;               // requests on one connection
  size_t maxHead = (1u << 20) + 64 * 1024;  // request line and headers
  size_t maxBody = 64 * 1024;               // a larger one is refused unread
  size_t maxSyncBody = 16u << 20;           // the same for a path below /sync/
};

class HttpServer : public httplib::Server {
 public:
  explicit HttpServer(HttpLimits limits);
  ~HttpServer() override;

  // Listens on address:port (0: a free port). The port, or -1 with `error` set.
  int listenOn(const std::string& address, int port, std::string& error);
  // Serves until shutDown(); returns once every request begun has been answered.
  void serve();
  // Stops listening at once; callable from any thread, more than once.
  void shutDown();

  // Open connections, busy workers and requests waiting for one, for the health check.
  std::vector<std::pair<std::string, std::string>> details() const;

  // The client address of the connection this worker serves (also known for a
  // request too malformed to be parsed).
  static const std::string& peerOfThisThread();

 private:
  struct Connection;
  using Clock = std::chrono::steady_clock;

  void accept();
  void refuse(int fd, const char* reason, const std::string& address);
  void readFrom(Connection& c);
  void dispatchIfComplete(Connection& c);
  void work();
  void serveOne(Connection& c);
  void flush(Connection& c);
  void watch(Connection& c, uint32_t events);
  void close(Connection& c);
  void takeBackAnswered();
  void expire(Clock::time_point now);
  void wake();

  HttpLimits limits_;
  int listenFd_ = -1, epollFd_ = -1, wakeFd_ = -1, spareFd_ = -1;
  std::string listenAddress_;
  int listenPort_ = 0;
  std::atomic<bool> stopping_ = false;

  // Owned by the watching thread, except while a worker has the connection.
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  std::unordered_map<std::string, size_t> perAddress_;
  std::atomic<size_t> open_ = 0;

  std::mutex mutex_;
  std::condition_variable work_;
  std::deque<Connection*> waiting_;    // complete requests for the workers
  std::vector<Connection*> answered_;  // back to the watching thread
  bool workersStop_ = false;
  std::atomic<int> busy_ = 0;
  std::atomic<size_t> queued_ = 0;
  std::vector<std::thread> workers_;
  Clock::time_point lastBusyLog_{}, lastRefusalLog_{};
  size_t refusedSinceLog_ = 0;
};
