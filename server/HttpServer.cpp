/*
 * Serves HTTP with one watching thread, which accepts, reads and sends in serve(), and a pool of
 * workers that run httplib on requests already gathered. A connection goes from Reading to Working
 * to Writing and back: dispatchIfComplete() queues it in waiting_, a worker fills its out buffer
 * and puts it in answered_, and takeBackAnswered() starts the sending. mutex_ guards both queues;
 * while Working, the connection belongs to the worker. listenOn() must succeed before serve(), and
 * shutDown() makes serve() return once the connections are gone.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Answer.h"
#include "Log.h"
#include "RateLimiter.h"

namespace {

// The client address of the request this thread is serving. serveOne() sets it before
// process_request() and clears it after, so it is empty between requests.
thread_local std::string servedPeer;

constexpr const char* kTooMany = "Příliš mnoho spojení. Zkuste to prosím znovu za chvíli.";
constexpr const char* kTooLong = "Požadavek je příliš dlouhý.";

// A whole answer for the cases the watching thread answers itself; it closes the
// connection.
std::string rawAnswer(int status, const char* reason, const char* message) {
  const std::string body = Answer().text("ErrorCode", message).body();
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/plain; charset=windows-1250\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\nRetry-After: 1\r\n\r\n" + body;
}

std::string lower(std::string s) {
  for (char& c : s)
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return s;
}

// How much of `in` the first request takes: 0 while it is incomplete.
struct Extent {
  size_t bytes = 0;
  bool tooLong = false;     // its head will never end within the limit
  bool closeAfter = false;  // its body is not all here (refused) or chunked
};

// The body the first request in `in` may have: sync requests carry documents and covers.
size_t maxBodyOf(const std::string& in, const HttpLimits& limits) {
  // The target follows the first space, as in "POST /sync/x HTTP/1.1". Until that much has
  // arrived, the ordinary limit applies.
  const size_t target = in.find(' ');
  return target != std::string::npos && in.compare(target + 1, 6, "/sync/") == 0
             ? limits.maxSyncBody
             : limits.maxBody;
}

// With a head of 40 bytes and "Content-Length: 5" the request takes 45 bytes. If 60 have arrived,
// bytes is 45 and the other 15 stay for the next request.
Extent firstRequest(const std::string& in, const HttpLimits& limits) {
  Extent e;
  const size_t end = in.find("\r\n\r\n");
  if (end == std::string::npos) {
    e.tooLong = in.size() > limits.maxHead;
    return e;
  }
  const size_t head = end + 4;
  const size_t maxBody = maxBodyOf(in, limits);
  size_t length = 0;
  bool chunked = false;
  for (size_t at = in.find('\n') + 1; at < end;) {
    const size_t next = in.find('\n', at);
    const std::string line = lower(in.substr(at, next - at));
    const size_t colon = line.find(':');
    const std::string name = line.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
    if (name == "content-length") {
      // An overflowing number comes back as the largest value and "-1" wraps round to it, so the
      // limit catches both. Where length is added to head below, it is at most maxBody.
      length = std::strtoull(value.c_str(), nullptr, 10);
      // Too large, or not a number: httplib answers it, and the rest is not read.
      if (length > maxBody || value.find_first_of("0123456789") == std::string::npos)
        e.closeAfter = true;
    }
    if (name == "transfer-encoding" && value.find("chunked") != std::string::npos) chunked = true;
    at = next + 1;
  }
  if (e.closeAfter) {
    e.bytes = head;
  } else if (chunked) {
    e.closeAfter = true;
    // Starting at head - 1 lets the head's last line feed match, so an empty body, "0\r\n\r\n"
    // right after the head, is found too. The 6 added is the length of the pattern. The chunk
    // sizes are not followed, hence closeAfter. Beyond maxBody, what has arrived is handed over as
    // it is.
    const size_t last = in.find("\n0\r\n\r\n", head - 1);
    if (last != std::string::npos)
      e.bytes = last + 6;
    else if (in.size() - head > maxBody)
      e.bytes = in.size();
  } else if (in.size() >= head + length) {
    e.bytes = head + length;
  }
  return e;
}

// The request from the bytes gathered; the answer goes to `out`.
class GatheredStream final : public httplib::Stream {
 public:
  // Neither the data nor the addresses are copied, so they must outlive the stream; serveOne()
  // passes members that stay unchanged during the call.
  GatheredStream(const char* data, size_t size, std::string& out, const std::string& peer,
                 int peerPort, const std::string& local, int localPort)
      : data_(data),
        size_(size),
        out_(out),
        peer_(peer),
        local_(local),
        peerPort_(peerPort),
        localPort_(localPort) {}
  bool is_readable() const override { return pos_ < size_; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    // Gives 0 once the gathered bytes are used up, which httplib takes as the end of input, so it
    // cannot read into a following request.
    const size_t n = std::min(size, size_ - pos_);
    std::memcpy(ptr, data_ + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = peer_;
    port = peerPort_;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = local_;
    port = localPort_;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  const char* data_;
  size_t size_, pos_ = 0;
  std::string& out_;
  const std::string &peer_, &local_;
  int peerPort_, localPort_;
};

// The status of an answer written by httplib ("HTTP/1.1 400 ...").
int statusOf(const std::string& out) {
  // The status starts after the 9 characters of "HTTP/1.1 ", and atoi() stops at the space behind
  // it. An answer too short to hold one gives 0.
  return out.size() > 12 ? std::atoi(out.c_str() + 9) : 0;
}

std::string addressText(const sockaddr_storage& a, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  } else {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  }
  return text;
}

}  // namespace

// in holds bytes received but not yet served and may run into the next request; requestBytes is
// the part given to the worker, and sent is how much of out has gone. events mirrors the epoll
// registration, 0 meaning none. The object lives on the heap, so the queues can point to it while
// connections_ changes.
struct HttpServer::Connection {
  enum class State { Reading, Working, Writing };
  int fd = -1;
  std::string peer, key;
  int peerPort = 0;
  std::string in, out;
  size_t sent = 0, requestBytes = 0, served = 0;
  State state = State::Reading;
  Clock::time_point since;  // idle or reading since; writing since
  uint32_t events = 0;      // watched for
  bool closeAfter = false, gone = false;
};

HttpServer::HttpServer(HttpLimits limits) : limits_(limits) {}

// Does not join the workers, so serve() must have returned before.
HttpServer::~HttpServer() {
  for (auto& [fd, c] : connections_)
    ::close(fd);
  for (int fd : {listenFd_, epollFd_, wakeFd_, spareFd_}) {
    if (fd >= 0) ::close(fd);
  }
}

const std::string& HttpServer::peerOfThisThread() {
  return servedPeer;
}

// Returns the port, or -1 with the reason in error. With port 0 the system chooses one, and
// getsockname() finds out which. Of the addresses found, the first alone is tried.
int HttpServer::listenOn(const std::string& address, int port, std::string& error) {
  const std::string where = address + ":" + std::to_string(port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 ||
      found == nullptr) {
    error = "cannot listen on " + where + ": unknown address";
    return -1;
  }
  int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // SO_REUSEADDR lets a restarted server take its port while old connections linger;
  // without SO_REUSEPORT a second server on the port fails here instead of sharing it.
  const int yes = 1;
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  const bool ok =
      fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 1024) == 0;
  // Saved at once, since freeaddrinfo() and close() may change errno.
  const int bindError = errno;
  freeaddrinfo(found);
  if (!ok) {
    if (fd >= 0) ::close(fd);
    error = "cannot listen on " + where + ": " +
            (bindError == EADDRINUSE ? "the port is in use (another server?); one server per port"
                                     : std::strerror(bindError));
    return -1;
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  listenAddress_ = addressText(bound, listenPort_);
  listenFd_ = fd;
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // Kept to be closed when the file limit is reached, so that a connection can still
  // be taken and closed instead of waiting in the queue.
  spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  for (int watched : {listenFd_, wakeFd_}) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = watched;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, watched, &ev);
  }
  return listenPort_;
}

void HttpServer::shutDown() {
  // The flag comes first, so that the loop sees it once woken.
  stopping_ = true;
  wake();
}

void HttpServer::wake() {
  const uint64_t one = 1;
  if (wakeFd_ >= 0 && ::write(wakeFd_, &one, sizeof one) < 0) {
    // Already woken: the counter is full.
  }
}

std::vector<std::pair<std::string, std::string>> HttpServer::details() const {
  // The counters are read one by one without mutex_, so the figures may not quite agree with each
  // other.
  return {{"connections", std::to_string(open_.load())},
          {"workers", std::to_string(limits_.workers)},
          {"workers_busy", std::to_string(busy_.load())},
          {"requests_waiting", std::to_string(queued_.load())}};
}

void HttpServer::serve() {
  for (int i = 0; i < limits_.workers; ++i)
    workers_.emplace_back([this] { work(); });
  epoll_event events[256];
  Clock::time_point lastExpiry = Clock::now();
  for (;;) {
    if (stopping_ && listenFd_ >= 0) {
      epoll_ctl(epollFd_, EPOLL_CTL_DEL, listenFd_, nullptr);
      ::close(listenFd_);
      listenFd_ = -1;
      expire(Clock::now());  // idle connections go at once
    }
    // A connection that is Working still counts here, so the workers are not stopped while one of
    // them has a request.
    if (stopping_ && connections_.empty()) break;
    const int n = epoll_wait(epollFd_, events, 256, 100);
    for (int i = 0; i < n; ++i) {
      const int fd = events[i].data.fd;
      if (fd == listenFd_) {
        accept();
      } else if (fd == wakeFd_) {
        uint64_t count = 0;
        // Reading resets the counter to zero; otherwise epoll would report wakeFd_ again at once.
        if (::read(wakeFd_, &count, sizeof count) < 0) count = 0;
      } else if (auto it = connections_.find(fd); it != connections_.end()) {
        Connection& c = *it->second;
        if (c.state == Connection::State::Reading)
          readFrom(c);
        else if (c.state == Connection::State::Writing)
          flush(c);
      }
    }
    takeBackAnswered();
    const Clock::time_point now = Clock::now();
    if (now - lastExpiry >= std::chrono::milliseconds(100)) {
      expire(now);
      lastExpiry = now;
    }
  }
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so that a worker that has just found nothing to do cannot miss the
    // notification before it sleeps.
    workersStop_ = true;
  }
  work_.notify_all();
  for (std::thread& t : workers_)
    t.join();
  workers_.clear();
}

void HttpServer::accept() {
  for (;;) {
    sockaddr_storage a{};
    socklen_t length = sizeof a;
    const int fd =
        accept4(listenFd_, reinterpret_cast<sockaddr*>(&a), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      // Out of descriptors: giving up the spare one makes room to take a connection, refuse it and
      // close it, and then the spare is opened again. If more are waiting, epoll reports listenFd_
      // again.
      if ((errno == EMFILE || errno == ENFILE) && spareFd_ >= 0) {
        ::close(spareFd_);
        const int spare = ::accept(listenFd_, nullptr, nullptr);
        if (spare >= 0) refuse(spare, "no file descriptor left", "-");
        spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      }
      return;
    }
    int port = 0;
    const std::string peer = addressText(a, port);
    const std::string key = RateLimiter::key(peer);
    // Refused connections are not counted: open_ and perAddress_ go up after both checks and come
    // down in close().
    if (open_ >= limits_.maxConnections) {
      refuse(fd, "too many connections", peer);
      continue;
    }
    if (limits_.perAddress > 0 && perAddress_[key] >= limits_.perAddress) {
      refuse(fd, "too many connections from one address", peer);
      continue;
    }
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->peer = peer;
    c->peerPort = port;
    c->key = key;
    c->since = Clock::now();
    ++perAddress_[key];
    ++open_;
    Connection& ref = *c;
    connections_.emplace(fd, std::move(c));
    watch(ref, EPOLLIN);
  }
}

// Answered 503 at once. What the client sent already is read first, so that closing
// does not reset the connection before the client has read the answer.
void HttpServer::refuse(int fd, const char* reason, const std::string& address) {
  char scratch[16384];
  // At most 4 times 16 KiB, so a client that keeps sending cannot hold the loop. MSG_DONTWAIT
  // matters for the connection taken with the spare descriptor, whose socket is a blocking one.
  for (int i = 0; i < 4 && ::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0; ++i) {
  }
  static const std::string answer = rawAnswer(503, "Service Unavailable", kTooMany);
  if (::send(fd, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0) {
    // The client is gone already.
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
  ++refusedSinceLog_;
  const Clock::time_point now = Clock::now();
  // Logs at most once a second, with the number of refusals since the previous line.
  if (now - lastRefusalLog_ >= std::chrono::seconds(1)) {
    serverlog::warn("connection refused", {{"reason", reason},
                                           {"addr", address},
                                           {"refused", std::to_string(refusedSinceLog_)},
                                           {"connections", std::to_string(open_.load())}});
    lastRefusalLog_ = now;
    refusedSinceLog_ = 0;
  }
}

// Reads until the socket has no more or the limit is reached, then looks for a whole request. It
// may close c, so the caller must not use c afterwards.
void HttpServer::readFrom(Connection& c) {
  char buf[16384];
  for (;;) {
    // Asked again as the request arrives: its line tells how large its body may be.
    if (c.in.size() >= limits_.maxHead + maxBodyOf(c.in, limits_) + sizeof buf) break;
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
      // since stays at the first bytes of a request, so a client sending little by little does not
      // extend its requestTimeout.
      if (c.in.empty()) c.since = Clock::now();  // a request begins
      c.in.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Closed by the client (or broken): what it had not sent whole is not served.
    return close(c);
  }
  dispatchIfComplete(c);
}

void HttpServer::dispatchIfComplete(Connection& c) {
  const Extent e = firstRequest(c.in, limits_);
  if (e.tooLong) {
    serverlog::warn("request head too long", {{"addr", c.peer}});
    c.in.clear();
    c.out = rawAnswer(414, "URI Too Long", kTooLong);
    c.closeAfter = true;
    c.state = Connection::State::Writing;
    c.since = Clock::now();
    return flush(c);
  }
  if (e.bytes == 0) return;
  c.requestBytes = e.bytes;
  c.closeAfter = c.closeAfter || e.closeAfter;
  c.state = Connection::State::Working;
  watch(c, 0);  // the worker owns the connection until it is answered
  bool allBusy = false;
  {
    // Once c is in the queue a worker may be using it, so its fields are set before this and left
    // alone after.
    std::lock_guard lock(mutex_);
    waiting_.push_back(&c);
    ++queued_;
    // Counts this request too: with 4 workers and 3 busy, 3 + 1 is not above 4 and one is free;
    // with 4 busy, the sum is 5 and the request must wait.
    allBusy = busy_ + static_cast<int>(queued_) > limits_.workers;
  }
  work_.notify_one();
  const Clock::time_point now = Clock::now();
  if (allBusy && now - lastBusyLog_ >= std::chrono::seconds(1)) {
    serverlog::warn("all workers busy", {{"workers", std::to_string(limits_.workers)},
                                         {"waiting", std::to_string(queued_.load())},
                                         {"connections", std::to_string(open_.load())}});
    lastBusyLog_ = now;
  }
}

void HttpServer::work() {
  for (;;) {
    Connection* c = nullptr;
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [this] { return workersStop_ || !waiting_.empty(); });
      // The queue is empty here only when stopping, so requests still queued are served before a
      // worker ends.
      if (waiting_.empty()) return;
      c = waiting_.front();
      waiting_.pop_front();
      --queued_;
      ++busy_;
    }
    serveOne(*c);
    {
      std::lock_guard lock(mutex_);
      --busy_;
      // Gives the connection back; the worker must not touch c from here on. It comes before
      // wake(), so that the woken loop finds it.
      answered_.push_back(c);
    }
    wake();
  }
}

void HttpServer::serveOne(Connection& c) {
  // A client that closed the connection while its request waited no longer wants it
  // carried out (it may send it again).
  char probe = 0;
  // MSG_PEEK leaves the bytes for readFrom(). A result of 0 means closed by the client; EAGAIN
  // means still open with nothing more sent.
  const ssize_t peek = ::recv(c.fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  if (peek == 0 || (peek < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    serverlog::info("client gone, request dropped", {{"addr", c.peer}});
    c.gone = true;
    return;
  }
  servedPeer = c.peer;
  // With keepAliveMax at 100 the hundredth request is the last. httplib is told as well, so that
  // its answer announces the close.
  const bool last = c.closeAfter || stopping_ || ++c.served >= limits_.keepAliveMax;
  bool closed = false, ok = false;
  GatheredStream stream(c.in.data(), c.requestBytes, c.out, c.peer, c.peerPort, listenAddress_,
                        listenPort_);
  try {
    ok = process_request(stream, last, closed, nullptr);
  } catch (...) {
    ok = false;  // nothing may escape a worker
  }
  servedPeer.clear();
  // Keeps what follows the served request. The stream reads straight from in, so this has to wait
  // until httplib is done.
  c.in.erase(0, c.requestBytes);
  c.requestBytes = 0;
  const int status = statusOf(c.out);
  // After a request that could not be parsed, what follows cannot be trusted.
  if (!ok || closed || last || status == 400 || status == 413 || status == 414 || status == 431)
    c.closeAfter = true;
}

void HttpServer::takeBackAnswered() {
  std::vector<Connection*> done;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that the mutex is free during flush(), which can reach dispatchIfComplete()
    // and lock it again.
    done.swap(answered_);
  }
  for (Connection* c : done) {
    if (c->gone) {
      close(*c);
      continue;
    }
    c->state = Connection::State::Writing;
    c->sent = 0;
    c->since = Clock::now();
    flush(*c);
  }
}

// Sends what the socket takes. When it is full, EPOLLOUT brings the loop back here, and sent marks
// where to go on. Progress does not renew since, so writeTimeout covers the whole answer. It may
// close c.
void HttpServer::flush(Connection& c) {
  while (c.sent < c.out.size()) {
    // MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE, which would by
    // default end the process.
    const ssize_t n =
        ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      c.sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return watch(c, EPOLLOUT);
    return close(c);
  }
  c.out.clear();
  c.sent = 0;
  if (c.closeAfter) return close(c);
  // An idle connection keeps no room of a long request or answer: thousands of them
  // would hold it all.
  constexpr size_t kKeep = 64 * 1024;
  if (c.in.capacity() > kKeep) c.in.shrink_to_fit();
  if (c.out.capacity() > kKeep) std::string().swap(c.out);
  c.state = Connection::State::Reading;
  c.since = Clock::now();
  watch(c, EPOLLIN);
  // epoll does not report bytes that are already in c.in; without this call such a request would
  // wait until the client sent more.
  dispatchIfComplete(c);  // the next request may be here already
}

void HttpServer::watch(Connection& c, uint32_t events) {
  if (events == c.events) return;
  epoll_event ev{};
  ev.events = events;
  ev.data.fd = c.fd;
  // Going to 0 removes the descriptor instead of setting an empty mask: epoll reports EPOLLHUP and
  // EPOLLERR whatever the mask, so a client that hung up would wake the loop again and again while
  // a worker has the connection. EPOLLIN to 0 is thus DEL, and 0 to EPOLLOUT is ADD.
  const int op = c.events == 0 ? EPOLL_CTL_ADD : events == 0 ? EPOLL_CTL_DEL : EPOLL_CTL_MOD;
  epoll_ctl(epollFd_, op, c.fd, &ev);
  c.events = events;
}

// For the watching thread, and not for a connection that is Working, since a worker or a queue
// still points to it.
void HttpServer::close(Connection& c) {
  watch(c, 0);
  ::close(c.fd);
  auto it = perAddress_.find(c.key);
  // Erased at zero, so that the map does not keep addresses with no connection.
  if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
  --open_;
  connections_.erase(c.fd);  // c is gone from here on
}

void HttpServer::expire(Clock::time_point now) {
  // close() erases from connections_, so the late ones are collected first and closed after the
  // loop.
  std::vector<Connection*> late;
  for (auto& [fd, c] : connections_) {
    const auto age = now - c->since;
    switch (c->state) {
      case Connection::State::Reading:
        // An empty in means idle between requests: idleTimeout applies, or the connection goes at
        // once when stopping. A request partly received still has its requestTimeout.
        if (c->in.empty() ? (stopping_ || age > limits_.idleTimeout)
                          : age > limits_.requestTimeout) {
          if (!c->in.empty()) serverlog::info("request not received in time", {{"addr", c->peer}});
          late.push_back(c.get());
        }
        break;
      case Connection::State::Writing:
        if (age > limits_.writeTimeout) late.push_back(c.get());
        break;
      case Connection::State::Working:
        // A worker may hold a pointer to it, so no time limit applies here.
        break;
    }
  }
  for (Connection* c : late)
    close(*c);
}
