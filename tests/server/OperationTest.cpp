// Running the server for many users: health check, size and rate limits, the log, and
// a stop that answers what is in progress and loses nothing answered.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "TestDatabases.h"
#include "core/Cp1250.h"
#include "online/TestServers.h"
#include "support/TestFiles.h"

namespace {

const std::string kApp = "/produkty/software/vitrolan/app/";
const std::string kLogin = kApp + "login.php?appid=4&appprefix=vtln1&idinst=-1&verze=111";

// The value of the first item of that name in an answer, as UTF-8.
std::string item(const std::string& body, const std::string& name) {
  const size_t at = body.find("[" + name + ":");
  if (at == std::string::npos) return "<none>";
  const size_t from = at + name.size() + 2;
  return cp1250::toUtf8(body.substr(from, body.find(":]", from) - from));
}

std::vector<std::string> lines(const std::string& text) {
  // Takes complete lines only: "a\nb\nc" gives a and b, and a tail without its newline is left
  // out.
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

// A bare TCP connection to the server, for requests sent in pieces.
class RawConnection {
 public:
  // `from`: another loopback address to connect from (another client to the server).
  explicit RawConnection(int port, const char* from = nullptr) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (from != nullptr) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      inet_pton(AF_INET, from, &local.sin_addr);
      ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  bool connected() const { return connected_; }
  void send(const std::string& s) {
    ASSERT_EQ(::send(fd_, s.data(), s.size(), MSG_NOSIGNAL), ssize_t(s.size()));
  }
  // False once the server has closed the connection.
  bool trySend(const std::string& s) {
    return ::send(fd_, s.data(), s.size(), MSG_NOSIGNAL) == ssize_t(s.size());
  }
  // Waits up to `ms` for the server to close the connection (or answer).
  bool closedWithin(int ms) {
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buf[256];
    ssize_t n = 0;
    while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) {
    }
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  }
  // One answer: the head and as many bytes as Content-Length says.
  std::string readAnswer() {
    std::string out;
    char buf[4096];
    for (;;) {
      const size_t head = out.find("\r\n\r\n");
      if (head != std::string::npos) {
        const size_t at = out.find("Content-Length: ");
        const size_t length = at < head ? std::stoul(out.substr(at + 16)) : 0;
        if (out.size() >= head + 4 + length) return out;
      }
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) return out;
      out.append(buf, static_cast<size_t>(n));
    }
  }
  std::string readAll() {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::recv(fd_, buf, sizeof buf, 0)) > 0;)
      out.append(buf, static_cast<size_t>(n));
    return out;
  }

 private:
  // Owned by this object and closed in the destructor, also when the connect failed.
  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace

class Operation : public ::testing::Test {
 protected:
  bool start(const QStringList& extra = {}) { return server_.start(dir_.path() + "/data", extra); }
  // ServerProcess writes the log beside the data folder, which start() places at dir_/data, so the
  // two paths must change together.
  std::string log() const { return readBytes(dir_.path() + "/server.log"); }
  httplib::Client client() const { return httplib::Client("127.0.0.1", server_.port); }

  // Declared before server_, so it is destroyed after it: the process has stopped before its
  // folder is removed.
  QTemporaryDir dir_;
  ServerProcess server_;
};

TEST_F(Operation, HealthCheckAndSizeLimitsAnswerClearly) {
  ASSERT_TRUE(start());
  httplib::Client c = client();
  auto health = c.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  // The first line for the check, then the details: the store and its log's size.
  EXPECT_EQ(health->body.rfind("ok\nstore=sqlite\ndatabase_bytes=", 0), 0u) << health->body;
  EXPECT_NE(health->body.find("\nwal_bytes="), std::string::npos) << health->body;

  // Uploads are long; a request line past 1 MiB is more than any client of ours sends.
  auto longest = c.Get(kLogin + "&x=" + std::string(1000000, 'a'));
  ASSERT_TRUE(longest);
  EXPECT_EQ(longest->status, 200);
  auto tooLong = c.Get(kLogin + "&x=" + std::string(1u << 20, 'a'));
  ASSERT_TRUE(tooLong);
  EXPECT_EQ(tooLong->status, 414);
  EXPECT_EQ(item(tooLong->body, "ErrorCode"), "Požadavek je příliš dlouhý.");

  auto tooBig = client().Post(kApp + "login.php", std::string(100000, 'a'), "text/plain");
  ASSERT_TRUE(tooBig);
  EXPECT_EQ(tooBig->status, 413);
  EXPECT_EQ(item(tooBig->body, "ErrorCode"), "Požadavek je příliš velký.");
}

TEST_F(Operation, RateLimitPerClientAddressAnswers429) {
  // With the header named, the server takes the client's address from X-Real-IP, so one loopback
  // test can play several clients.
  ASSERT_TRUE(start({"--rate-limit", "5", "--client-address-header", "X-Real-IP"}));
  httplib::Client c = client();
  int ok = 0, limited = 0;
  std::string refusal, retryAfter;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 30; ++i) {
    auto r = c.Get(kLogin, {{"X-Real-IP", "203.0.113.9"}});
    ASSERT_TRUE(r);
    // Other statuses are counted nowhere, so the sum of 30 checked below proves that there were
    // none.
    if (r->status == 200) ++ok;
    if (r->status == 429) {
      ++limited;
      refusal = item(r->body, "ErrorCode");
      retryAfter = r->get_header_value("Retry-After");
    }
  }
  // The allowance refills while the loop runs, so the upper bound depends on the time it took.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(ok, 10);  // a burst of twice the rate, and what came back meanwhile
  // Ten for the burst, one for rounding and five for each second: a loop of 0.5 s allows 11 + 2 =
  // 13.
  EXPECT_LE(ok, 11 + static_cast<int>(5 * seconds));
  EXPECT_EQ(ok + limited, 30);
  EXPECT_EQ(refusal, "Příliš mnoho požadavků. Zkuste to prosím znovu za chvíli.");
  EXPECT_EQ(retryAfter, "1");
  // Another client is not held back, nor is the health check.
  auto other = c.Get(kLogin, {{"X-Real-IP", "203.0.113.10"}});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);
  // Sent from the address that has just been refused, at the same pace.
  for (int i = 0; i < 30; ++i) {
    auto h = c.Get("/health", {{"X-Real-IP", "203.0.113.9"}});
    ASSERT_TRUE(h);
    EXPECT_EQ(h->status, 200);
  }
  // The log names the address from the header, not the loopback address of the connection.
  EXPECT_NE(log().find("addr=203.0.113.9 method=GET path=" + kApp + "login.php status=429"),
            std::string::npos);
}

TEST_F(Operation, LogHasOneStructuredLinePerRequestAndNoQueries) {
  ASSERT_TRUE(start());
  httplib::Client c = client();
  // The query carries two e-mail addresses and a message; the loop below looks for traces of them
  // in each line.
  ASSERT_TRUE(c.Get(kApp +
                    "odeslat-doporuceni.php?idinst=3&email=tajny%40example.cz&email_prijemce="
                    "b%40example.cz&zprava=Ahoj%2C+ctete+tohle+prosim"));
  // Decoded, %0A is a line break followed by what looks like a log entry of its own. It must stay
  // within one line.
  ASSERT_TRUE(c.Get("/nic%0Atime=podvrh%20level=info"));
  // Stopping first gets the closing lines written before the log is read.
  server_.stop();
  const std::vector<std::string> all = lines(log());
  ASSERT_GE(all.size(), 4u);  // started, two requests, stopping, stopped
  for (const std::string& l : all) {
    // rfind with position 0 tests for a prefix: each line has to begin with time=, which a line
    // split by the path would break.
    EXPECT_EQ(l.rfind("time=", 0), 0u) << l;
    EXPECT_NE(l.find(" level="), std::string::npos) << l;
    EXPECT_EQ(l.find("example"), std::string::npos) << l;
    EXPECT_EQ(l.find("zprava"), std::string::npos) << l;
  }
  const std::string text = log();
  EXPECT_NE(text.find("level=info msg=request addr=127.0.0.1 method=GET path=" + kApp +
                      "odeslat-doporuceni.php status=200 bytes="),
            std::string::npos);
  // The line break is written as \x0a and the path is quoted because of its spaces, so its false
  // level= stays part of the value.
  EXPECT_NE(text.find("path=\"/nic\\x0atime=podvrh level=info\" status=404"), std::string::npos)
      << text;
  EXPECT_NE(text.find("msg=stopped"), std::string::npos);
}

TEST_F(Operation, StopAnswersTheRequestInProgressAndTakesNoNewOnes) {
  ASSERT_TRUE(start());
  RawConnection inFlight(server_.port);
  ASSERT_TRUE(inFlight.connected());
  // A first answer shows that a worker serves the connection; the second request is
  // half sent when the stop comes.
  inFlight.send("GET " + kLogin + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(inFlight.readAnswer().rfind("HTTP/1.1 200", 0), 0u);
  // The blank line that ends the headers is held back, so the server is still reading this request
  // when the signal comes.
  inFlight.send("GET " + kLogin + " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server_.signalStop();
  // Time for the server to close its listening socket; the two checks below look at the state in
  // between.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(server_.running());                         // waits for the request it is reading
  EXPECT_FALSE(RawConnection(server_.port).connected());  // no longer listening
  // Completes the request only after the stop has begun.
  inFlight.send("\r\n");
  // Reading to the end works here because the stopping server closes the connection after its
  // answer.
  const std::string answer = inFlight.readAll();
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_NE(answer.find("[Login:1:]"), std::string::npos);
  ASSERT_TRUE(server_.waitForExit(10000));
  // Zero shows an orderly exit, not an end by the signal itself.
  EXPECT_EQ(server_.exitCode(), 0);
}

// Adds the store as a parameter, so the test runs once on SQLite and once on PostgreSQL.
class StopWithStore : public Operation, public ::testing::WithParamInterface<StoreKind> {};

INSTANTIATE_TEST_SUITE_P(Store, StopWithStore,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

TEST_P(StopWithStore, EveryUploadAnsweredBeforeTheStopIsStored) {
  ScratchDatabase db(GetParam(), dir_.path() + "/data");
  ASSERT_TRUE(start(QStringList{"--rate-limit", "0"} + db.serverArgs()));
  // Tells an uploader whether a missing answer is the expected end or a single failure to pass
  // over.
  std::atomic<bool> stopping = false;
  std::mutex mutex;
  std::vector<std::string> accepted;
  std::vector<std::thread> uploaders;
  for (int t = 0; t < 4; ++t) {
    // t is copied because the loop changes it. The rest is shared by reference, which holds since
    // the threads are joined before these locals go.
    uploaders.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", server_.port);
      for (int i = 0; i < 2000; ++i) {
        auto r = c.Get(kApp + "uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=" +
                       std::to_string(t + 1) + "&verze=111&IDZaznamu=%2D1&Typ=1&Nazev=z" +
                       std::to_string(t) + "x" + std::to_string(i));
        if (!r) {
          if (stopping) return;  // the server has gone
          continue;
        }
        const std::string id = item(r->body, "IDZaznamu");
        // Status 200 with a record id is the server's promise that the record is kept. Uploads
        // without an answer are not counted, whether stored or not.
        if (r->status == 200 && id != "<none>") {
          std::lock_guard lock(mutex);
          accepted.push_back(id);
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // Set before the signal; otherwise a thread could meet the closed server while the flag is still
  // false and run through its remaining uploads in vain.
  stopping = true;
  server_.signalStop();
  // After the joins no thread writes to accepted, so it is read below without the mutex.
  for (std::thread& t : uploaders)
    t.join();
  ASSERT_TRUE(server_.waitForExit(10000));
  EXPECT_EQ(server_.exitCode(), 0);
  // Guards against a run in which hardly anything was uploaded and the comparison would prove
  // little.
  ASSERT_GT(accepted.size(), 10u);
  std::string list;
  for (const std::string& id : accepted)
    list += (list.empty() ? "" : ",") + id;
  // IN counts a row once, so the numbers agree only when each answered id is stored and no id was
  // given out twice.
  EXPECT_EQ(db.query("SELECT count(*) FROM zaznamy WHERE id IN (" + list + ")"),
            std::vector<std::string>{std::to_string(accepted.size())});
}

namespace {

// Runs a server that is expected to refuse to start: its exit code and its log.
std::pair<int, std::string> refusedStart(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(VTLN_SERVER_EXE), args);
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return {-1, "still running"};
  }
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()).toStdString()};
}

}  // namespace

TEST_P(StopWithStore, SecondServerOnThePortOrTheSqliteFolderIsRefused) {
  ScratchDatabase db(GetParam(), dir_.path() + "/data");
  ASSERT_TRUE(start(db.serverArgs()));
  const QString port = QString::number(server_.port);

  const auto [portCode, portLog] =
      refusedStart(QStringList{port, "--data", dir_.path() + "/other"} + db.serverArgs());
  EXPECT_EQ(portCode, 1);
  EXPECT_NE(portLog.find("msg=\"cannot listen on 127.0.0.1:" + port.toStdString() +
                         ": the port is in use (another server?); one server per port\""),
            std::string::npos)
      << portLog;

  const QStringList sameFolder =
      QStringList{"0", "--data", dir_.path() + "/data"} + db.serverArgs();
  if (GetParam() == StoreKind::Sqlite) {
    const auto [code, log] = refusedStart(sameFolder);
    EXPECT_EQ(code, 1);
    std::string pid = readBytes(dir_.path() + "/data/vitrolan.sqlite.lock");
    pid = pid.substr(0, pid.find('\n'));
    EXPECT_NE(log.find("msg=\"another server (process " + pid + ") uses the database "),
              std::string::npos)
        << log;
  } else {
    // Servers on one PostgreSQL database share the folder of the signing key.
    ServerProcess second;
    EXPECT_TRUE(second.start(dir_.path() + "/data", db.serverArgs()));
  }
  // The first one serves on, alone.
  auto r = client().Get(kLogin);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
}

namespace {

// Normal requests from one client while others misbehave: each must be answered.
void expectNormalRequestsAnswered(int port, int count) {
  httplib::Client c("127.0.0.1", port);
  c.set_read_timeout(20);  // far beyond any normal answer: a stall, not a slow machine
  c.set_connection_timeout(20);
  for (int i = 0; i < count; ++i) {
    auto r = c.Get(kLogin);
    ASSERT_TRUE(r) << "request " << i << ": " << httplib::to_string(r.error());
    EXPECT_EQ(r->status, 200);
  }
}

}  // namespace

TEST_F(Operation, SlowAndIdleClientsHoldNoWorker) {
  ASSERT_TRUE(start({"--threads", "2", "--rate-limit", "0", "--request-timeout", "2"}));
  // Forty clients, each sending its request a byte at a time, from addresses of their
  // own; and three hundred connections that send nothing.
  std::vector<std::unique_ptr<RawConnection>> slow, idle;
  for (int i = 0; i < 40; ++i) {
    const std::string from = "127.0.1." + std::to_string(i + 1);
    slow.push_back(std::make_unique<RawConnection>(server_.port, from.c_str()));
    ASSERT_TRUE(slow.back()->connected());
  }
  for (int i = 0; i < 300; ++i) {
    const std::string from = "127.0.2." + std::to_string(i % 50 + 1);
    idle.push_back(std::make_unique<RawConnection>(server_.port, from.c_str()));
  }
  std::atomic<bool> done = false;
  std::thread dribble([&] {
    const std::string request = "GET " + kLogin + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (size_t at = 0; at < request.size() && !done; ++at) {
      for (auto& c : slow)
        c->trySend(request.substr(at, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  expectNormalRequestsAnswered(server_.port, 20);
  done = true;
  dribble.join();
  // None of them ever finishes its request: each is closed after the deadline for a
  // whole request, the idle ones after the idle time.
  for (auto& c : slow)
    EXPECT_TRUE(c->closedWithin(30000));
  EXPECT_TRUE(idle.front()->closedWithin(30000));
  EXPECT_NE(log().find("msg=\"request not received in time\" addr=127.0.1."), std::string::npos);
}

TEST_F(Operation, ConnectionsOverTheCapsAreRefusedAtOnce) {
  ASSERT_TRUE(start(
      {"--max-connections", "12", "--connections-per-address", "4", "--request-timeout", "600"}));
  // Connections held by requests that never end.
  std::vector<std::unique_ptr<RawConnection>> held;
  auto hold = [&](const std::string& from) {
    held.push_back(std::make_unique<RawConnection>(server_.port, from.c_str()));
    held.back()->send("GET /health HTTP/1.1\r\n");
  };
  for (int i = 0; i < 4; ++i)
    hold("127.0.3.1");
  auto answerTo = [&](const char* from) {
    RawConnection c(server_.port, from);
    c.send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    return c.readAll();  // refused: answered and closed, without waiting for anything
  };
  const std::string refused = answerTo("127.0.3.1");
  EXPECT_EQ(refused.rfind("HTTP/1.1 503", 0), 0u) << refused;
  EXPECT_NE(refused.find("Retry-After: 1"), std::string::npos);
  EXPECT_EQ(item(refused.substr(refused.find("\r\n\r\n") + 4), "ErrorCode"),
            "Příliš mnoho spojení. Zkuste to prosím znovu za chvíli.");
  // Another address is served, until the server has as many connections as it takes.
  EXPECT_EQ(answerTo("127.0.3.2").rfind("HTTP/1.1 200", 0), 0u);
  for (int i = 0; i < 8; ++i)
    hold("127.0.4." + std::to_string(i + 1));
  // The server has seen them all once the last one is answered.
  held.back()->send("Host: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(held.back()->readAnswer().rfind("HTTP/1.1 200", 0), 0u);
  held.back()->send("GET /health HTTP/1.1\r\n");
  EXPECT_EQ(answerTo("127.0.5.1").rfind("HTTP/1.1 503", 0), 0u);
  held.clear();
  std::string health;
  // Closed ones are counted no more: only the health check's own is left.
  for (int i = 0; i < 100 && health.find("\nconnections=1\n") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    health = answerTo("127.0.5.2");
  }
  EXPECT_EQ(health.rfind("HTTP/1.1 200", 0), 0u) << health;
  EXPECT_NE(health.find("\nconnections=1\n"), std::string::npos) << health;
  EXPECT_NE(log().find("msg=\"connection refused\" reason=\"too many connections from one "
                       "address\" addr=127.0.3.1"),
            std::string::npos);
}

TEST_F(Operation, PipelinedRequestsAreAnsweredInOrderAndAMalformedOneCloses) {
  ASSERT_TRUE(start());
  RawConnection c(server_.port);
  const std::string news =
      "GET " + kApp +
      "novinky.php?appid=4&idinst=1&verze=111&cas=0&id=0 HTTP/1.1\r\nHost: x\r\n\r\n";
  c.send("GET " + kLogin + " HTTP/1.1\r\nHost: x\r\n\r\n" + news + "BLABLA\r\n\r\n" + news);
  const std::string all = c.readAll();  // ends when the server closes the connection
  const std::vector<size_t> starts = [&] {
    std::vector<size_t> out;
    for (size_t at = all.find("HTTP/1.1 "); at != std::string::npos;
         at = all.find("HTTP/1.1 ", at + 1))
      out.push_back(at);
    return out;
  }();
  ASSERT_EQ(starts.size(), 3u) << all;
  EXPECT_EQ(all.substr(starts[0], 12), "HTTP/1.1 200");
  EXPECT_NE(all.find("[Login:1:]"), std::string::npos);
  EXPECT_EQ(all.substr(starts[1], 12), "HTTP/1.1 200");
  EXPECT_EQ(all.substr(starts[2], 12), "HTTP/1.1 400");
  server_.stop();
  EXPECT_NE(log().find("level=info msg=request addr=127.0.0.1 method=BLABLA path=\"\" status=400"),
            std::string::npos)
      << log();
}

// A request that waited for a worker while its client gave up is not carried out.
TEST_F(Operation, RequestOfAClientGoneIsNotCarriedOut) {
  ASSERT_TRUE(start({"--threads", "1", "--rate-limit", "0"}));
  const std::string file = (dir_.path() + "/data/vitrolan.sqlite").toStdString();
  // An operator's tool holds the database: the one worker waits in an upload.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread upload([&] {
    auto r = client().Get(kApp +
                          "uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=1&verze=111&IDZaznamu="
                          "%2D1&Typ=1&Nazev=a");
    EXPECT_TRUE(r);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the upload has the worker
  {
    RawConnection gone(server_.port);
    gone.send("GET " + kApp +
              "odeslat-doporuceni.php?idinst=3&email=a%40example.cz&email_prijemce=b%40example.cz"
              "&zprava=Ahoj%2C+tohle+si+precti+prosim HTTP/1.1\r\nHost: x\r\n\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }  // closed before a worker was free
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  upload.join();
  for (int i = 0; i < 100 && log().find("client gone") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_NE(log().find("msg=\"all workers busy\" workers=1 waiting=1"), std::string::npos) << log();
  EXPECT_NE(log().find("msg=\"client gone, request dropped\" addr=127.0.0.1"), std::string::npos);
  EXPECT_EQ(sqliteQuery(file, "SELECT count(*) FROM doporuceni"), std::vector<std::string>{"0"});
}

TEST_F(Operation, BackupUnderLoadHoldsEveryUploadAcknowledgedBeforeIt) {
  ASSERT_TRUE(start({"--rate-limit", "0"}));
  std::atomic<bool> done = false;
  std::atomic<int> sequence = 0;
  std::mutex mutex;
  std::vector<std::pair<int, std::string>> accepted;  // when, record id
  std::vector<std::thread> uploaders;
  for (int t = 0; t < 4; ++t) {
    uploaders.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", server_.port);
      for (int i = 0; !done && i < 100000; ++i) {
        auto r = c.Get(
            kApp + "uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=" + std::to_string(t + 1) +
            "&verze=111&IDZaznamu=%2D1&Typ=1&Nazev=z" + std::to_string(t) + "x" +
            std::to_string(i) + "&Popis=" + std::string(2000, 'p'));
        if (r && r->status == 200) {
          std::lock_guard lock(mutex);
          accepted.emplace_back(sequence++, item(r->body, "IDZaznamu"));
        }
      }
    });
  }
  while (sequence < 200)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const int before = sequence;
  const QString target = dir_.path() + "/zaloha.sqlite";
  QProcess backup;
  backup.start(QStringLiteral(VTLN_SERVER_EXE),
               {"backup", "--data", dir_.path() + "/data", target});
  ASSERT_TRUE(backup.waitForFinished(120000));
  const int after = sequence;
  done = true;
  for (std::thread& t : uploaders)
    t.join();
  EXPECT_EQ(backup.exitCode(), 0) << backup.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(backup.readAllStandardOutput()).trimmed(),
            "backup written: " + target);
  EXPECT_GT(after, before);  // the uploads went on meanwhile
  EXPECT_FALSE(QFile::exists(target + ".part"));

  const std::string copy = target.toStdString();
  EXPECT_EQ(sqliteQuery(copy, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  std::string list;
  int wanted = 0;
  for (const auto& [when, id] : accepted) {
    if (when >= before) continue;
    list += (list.empty() ? "" : ",") + id;
    ++wanted;
  }
  EXPECT_EQ(sqliteQuery(copy, "SELECT count(*) FROM zaznamy WHERE id IN (" + list + ")"),
            std::vector<std::string>{std::to_string(wanted)});

  // No database, no backup, and nothing left behind.
  const QString none = dir_.path() + "/nic.sqlite";
  const auto [code, log] = refusedStart({"backup", "--data", dir_.path() + "/prazdna", none});
  EXPECT_EQ(code, 1);
  EXPECT_NE(log.find("no database "), std::string::npos) << log;
  EXPECT_FALSE(QFile::exists(none));
}

TEST_F(Operation, RequestLinesSampledOrOffAndLevels) {
  struct Case {
    QStringList options;
    size_t requestLines;
    bool infoLines;
  };
  const Case cases[] = {
      {{"--log-requests", "10"}, 3, true},
      {{"--log-requests", "off"}, 0, true},
      {{"--log-level", "warn"}, 0, false},
  };
  for (const Case& c : cases) {
    QFile::remove(dir_.path() + "/server.log");
    ASSERT_TRUE(start(c.options));
    httplib::Client http = client();
    for (int i = 0; i < 30; ++i)
      ASSERT_TRUE(http.Get(kLogin));
    server_.stop();
    const std::string text = log();
    size_t requests = 0;
    for (size_t at = text.find("msg=request "); at != std::string::npos;
         at = text.find("msg=request ", at + 1))
      ++requests;
    EXPECT_EQ(requests, c.requestLines) << c.options.join(' ').toStdString();
    EXPECT_EQ(text.find("level=info msg=started") != std::string::npos, c.infoLines);
  }
}

TEST_F(Operation, ContentThatCannotBeServedIsLoggedOnce) {
  writeBytes(dir_.path() + "/data/novinky/9.txt", "Klikni\njavascript:alert(1)\ntext\n");
  writeBytes(dir_.path() + "/data/aktualizace/113/a b.exe", "x");
  ASSERT_TRUE(start());
  httplib::Client http = client();
  for (int i = 0; i < 3; ++i) {
    auto news = http.Get(kApp + "novinky.php?appid=4&idinst=1&verze=111&cas=-1&id=-1");
    ASSERT_TRUE(news);
    EXPECT_EQ(news->body, "");  // a link the program must not open is not published
    ASSERT_TRUE(http.Get(kLogin));
  }
  const std::string text = log();
  const std::string newsLine = "level=warn msg=\"news item not served\" file=";
  const std::string updateLine = "level=warn msg=\"update not served\" version=113 file=";
  EXPECT_NE(text.find(newsLine), std::string::npos) << text;
  EXPECT_EQ(text.find(newsLine), text.rfind(newsLine));
  EXPECT_NE(text.find(updateLine), std::string::npos) << text;
  EXPECT_EQ(text.find(updateLine), text.rfind(updateLine));
  EXPECT_NE(text.find("reason=\"the link is not http or https\""), std::string::npos);
}
