// Sending requests: outcomes without a connection, timeouts, unexpected errors, the
// return-code messages, the proxy and requests from several threads at once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <chrono>

#include "TestServers.h"
#include "core/Cp1250.h"
#include "online/WebKlient.h"
#include "support/FakeDialogy.h"

namespace {

// A socket bound to a free loopback port; listening or not.
struct LoopbackSocket {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  // Port 0 in the zeroed address lets the system pick a free port, and getsockname reads back
  // which one it was. Holding the port bound without listening makes connections fail for as long
  // as the object lives. With listen(), the system completes connections from the backlog although
  // nobody calls accept, so a client connects and then waits in vain for an answer.
  explicit LoopbackSocket(bool listen) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), len);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    if (listen) ::listen(fd, 4);
  }
  // The destructor frees the port, so the object must outlive every request made to its address.
  ~LoopbackSocket() { ::close(fd); }
  TNString address() const { return TNString("http://127.0.0.1:" + std::to_string(port) + "/x"); }
};

const char* kNoConnection =
    "Spojení se serverem se nepodařilo navázat (%d)!\nZkontrolujte, zda jste připojeni k "
    "internetu a opakujte akci.";

// Builds the expected message in UTF-8 with the code filled in: -2 when no connection was made, -1
// when an answer came without a return code.
std::string noConnection(int code) {
  char buf[256];
  std::snprintf(buf, sizeof buf, kNoConnection, code);
  return buf;
}

}  // namespace

TEST(HttpSend, ClosedPortGivesEmptyAnswerAndMinusTwo) {
  const LoopbackSocket closed(false);  // bound, not listening: connections are refused
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  TNWebData data;
  // The old item makes the later count of 0 meaningful: a failed request must empty the data, not
  // leave the values of an earlier answer in it.
  data.Pridej("old", "1", 1);
  EXPECT_EQ(web.HttpSend(closed.address(), false, true, &data), std::string_view(""));
  EXPECT_EQ(data.Pocet(), 0);
  EXPECT_EQ(web.HttpReturn(closed.address(), true, true), -2);
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(), noConnection(-2));
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Chyba"));
  EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Chyba);
  EXPECT_EQ(dialogy.hodiny, 0);
}

TEST(HttpSend, DeadServerTimesOut) {
  const LoopbackSocket dead(true);  // accepts connections, never answers
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  // The limits add up to 1.3 seconds; the bound of 5 seconds below leaves room for a slow machine.
  web.NastavCasoveLimity({std::chrono::milliseconds(500), std::chrono::milliseconds(800)});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(web.HttpSend(dead.address(), false, false), std::string_view(""));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Three different failures must end in the same text and not in an exception: a body one byte over
// the permitted length, an address with an unclosed IPv6 bracket, and a scheme other than HTTP.
TEST(HttpSend, UnexpectedErrorsAnswerNastalaVyjimka) {
  CannedServer server({std::string(TNWeb::kNejdelsiOdpoved + 1, 'x')});
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  TNWebData data;
  EXPECT_EQ(web.HttpSend(server.address(0), false, true, &data),
            std::string_view("Nastala vyjimka..."));
  EXPECT_EQ(data.Pocet(), 0);
  EXPECT_EQ(web.HttpSend("http://[::1", false, false), std::string_view("Nastala vyjimka..."));
  EXPECT_EQ(web.HttpSend("file:///etc/passwd", false, false),
            std::string_view("Nastala vyjimka..."));
}

TEST(HttpReturn, CodesAndTheirMessages) {
  const std::string hotovo = cp1250::fromUtf8("Zpráva odeslána");
  // The bodies cover both orders of code and text, a code without text, a page with no code at all
  // and an empty body. The first text is in Windows-1250, but the second is left as the UTF-8
  // bytes of this source.
  CannedServer server({"[ReturnCode:1:][ReturnText:" + hotovo + ":]",
                       "[ReturnText:Neplatná adresa:][ReturnCode:2:]", "[ReturnCode:3:]",
                       "<html>500</html>", ""});
  struct Case {
    size_t body;
    int32_t code;
    std::string text;
    const char* caption;
    Ikona icon;
  };
  // The client reads answers as Windows-1250, so the UTF-8 text of row 1 is expected garbled: "á"
  // arrives as the bytes C3 A1 and is shown as the two characters "Ă" and "ˇ". toUtf8 computes
  // that form. Only code 1 gets the "Dokončeno" caption and the information icon.
  const Case cases[] = {
      {0, 1, "Zpráva odeslána", "Dokončeno", Ikona::Informace},
      {1, 2, cp1250::toUtf8("Neplatná adresa"), "Chyba", Ikona::Chyba},
      {2, 3, "", "Chyba", Ikona::Chyba},
      {3, -1, noConnection(-1), "Chyba", Ikona::Chyba},
      {4, -1, noConnection(-1), "Chyba", Ikona::Chyba},  // an empty body is "OK"
  };
  for (const Case& c : cases) {
    FakeDialogy dialogy;
    WebKlient web(dialogy);
    // Each body is fetched twice. With both flags false the code is returned and nothing is shown;
    // the second call returns the same code and shows exactly one message.
    EXPECT_EQ(web.HttpReturn(server.address(c.body), false, false), c.code);
    EXPECT_TRUE(dialogy.zpravy.empty());
    EXPECT_EQ(web.HttpReturn(server.address(c.body), true, true), c.code);
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(), c.text);
    EXPECT_EQ(dialogy.zpravy[0].titulek, cz(c.caption));
    EXPECT_EQ(dialogy.zpravy[0].ikona, c.icon);
  }
}

// Requests can reach the origin server directly or through the proxy, with the same answer either
// way. What tells the paths apart is the proxy's record of the requests it has seen.
class ProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    origin_.server.Get(R"(/system/funkce/test-proxy\.php)",
                       [](const httplib::Request&, httplib::Response& res) {
                         res.set_content("[ProxyTest:1:]", "text/plain");
                       });
    origin_.server.Get("/app/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("[q:" + req.get_param_value("q") + ":]", "text/plain");
    });
    origin_.start();
    web_.NastavZakladniAdresu(TNString(origin_.host() + "/app/"));
  }
  // The user name has a non-ASCII letter, so the test depends on the encoding of the credentials.
  // The password contains a colon, which Basic authentication allows because the user name ends at
  // the first one.
  ProxyNastaveni proxy(bool overovat) const {
    ProxyNastaveni p;
    p.Pouzivat = true;
    p.Host = "127.0.0.1";
    p.Port = TNString(std::to_string(proxy_.port));
    p.Overovat = overovat;
    p.User = cz("uživatel");
    p.Pass = "tajne:heslo";
    return p;
  }

  ThreadedServer origin_;
  TinyProxy proxy_;
  FakeDialogy dialogy_;
  // Must stay declared after dialogy_, because members are built in order and the client is
  // constructed with that object.
  WebKlient web_{dialogy_};
};

TEST_F(ProxyTest, RequestsGoThroughTheProxyWithCredentialsOnlyWhenAsked) {
  const TNString address(origin_.host() + "/app/echo?q=1");
  web_.NastavProxy(proxy(false));
  EXPECT_EQ(web_.HttpSend(address, false, false), std::string_view("[q:1:]"));
  web_.NastavProxy(proxy(true));
  EXPECT_EQ(web_.HttpSend(address, false, false), std::string_view("[q:1:]"));
  // Host, port and credentials stay filled in, so Pouzivat alone must be enough to bypass the
  // proxy.
  ProxyNastaveni off = proxy(true);
  off.Pouzivat = false;
  web_.NastavProxy(off);
  EXPECT_EQ(web_.HttpSend(address, false, false), std::string_view("[q:1:]"));

  const std::vector<TinyProxy::Seen> seen = proxy_.seen();
  ASSERT_EQ(seen.size(), 2u);  // the third request went straight to the server
  // A proxy gets the full address in the request line, not just the path, since it has to know
  // which server to contact.
  EXPECT_EQ(seen[0].target, address.bytes());
  EXPECT_EQ(seen[0].userAgent, TNWeb::kUserAgent);
  EXPECT_FALSE(seen[0].hasAuthorization);
  // The expected value is Base64 of the Windows-1250 bytes of "user:password", not of the UTF-8
  // literal.
  const QByteArray credentials = QByteArray::fromStdString(cz("uživatel:tajne:heslo").bytes());
  EXPECT_EQ(seen[1].authorization, "Basic " + credentials.toBase64().toStdString());
}

TEST_F(ProxyTest, ProxyTestNeedsTheExactAnswer) {
  // The settings are passed as an argument, and this test never calls NastavProxy, so settings can
  // be tried out before they are put to use.
  EXPECT_TRUE(web_.TestProxy(proxy(false)));
  ASSERT_EQ(proxy_.seen().size(), 1u);
  // The test page lies at the root of the host; the /app/ part of the base address is not carried
  // over.
  EXPECT_EQ(proxy_.seen()[0].target, origin_.host() + "/system/funkce/test-proxy.php");
  EXPECT_EQ(proxy_.seen()[0].userAgent, "");  // the test keeps the client's own default

  ProxyNastaveni none;
  EXPECT_TRUE(web_.TestProxy(none));
  const LoopbackSocket closed(false);
  ProxyNastaveni dead = proxy(false);
  dead.Port = TNString(std::to_string(closed.port));
  EXPECT_FALSE(web_.TestProxy(dead));

  // A line break after the expected text fails the test.
  ThreadedServer other;
  other.server.Get(R"(/system/funkce/test-proxy\.php)",
                   [](const httplib::Request&, httplib::Response& res) {
                     res.set_content("[ProxyTest:1:]\r\n", "text/plain");
                   });
  other.start();
  // A deeper base path still leads to /system/funkce/ at the root of the host, so this server does
  // get the request, and the test fails only because of the extra line break.
  web_.NastavZakladniAdresu(TNString(other.host() + "/produkty/software/vitrolan/app/"));
  EXPECT_FALSE(web_.TestProxy(none));
}

// Eight threads share one client and make ten requests each, 80 in all. Every thread asks for its
// own page and expects its own number back, so an answer mixed up between threads is counted as
// wrong.
TEST(HttpSend, RequestsFromManyThreadsKeepTheirOwnAnswers) {
  std::vector<std::string> bodies;
  for (int i = 0; i < 8; ++i)
    bodies.push_back("[n:" + std::to_string(i) + ":]");
  CannedServer server(bodies);
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  std::vector<int> wrong(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // The loop variable t is captured by value because it changes while the threads run. Each
    // thread writes only its own element of wrong, and the vector is never resized, so no lock is
    // needed.
    threads.emplace_back([&, t] {
      for (int r = 0; r < 10; ++r) {
        TNWebData d;
        web.HttpSend(server.address(static_cast<size_t>(t)), false, true, &d);
        // A failed request leaves the data empty, so the null check counts it as wrong too.
        const TNWebDataItem* n = d.NajdiPolozku("n");
        if (n == nullptr || n->Cislo != t) ++wrong[static_cast<size_t>(t)];
      }
    });
  }
  // All threads must finish before wrong is read and before the objects they use by reference go
  // away.
  for (std::thread& th : threads)
    th.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
}
