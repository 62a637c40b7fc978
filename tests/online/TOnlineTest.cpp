// The online thread: login and news against the real stand-in server, the answers a
// server may give (refused login, no "Login", a newer version), no server at all, a
// server that hangs while the program closes, and the restart after an error.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>

#include "TestServers.h"
#include "core/Cp1250.h"
#include "core/TNSetup.h"
#include "online/TNFrontaInformaci.h"
#include "online/TOnline.h"
#include "online/WebKlient.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

// What the thread handed to the user-interface thread, run when the test drains it.
struct Okoli {
  // Guards fronta, which the online thread may fill while the test empties it.
  std::mutex mutex;
  std::deque<std::function<void()>> fronta;
  std::vector<QString> akce;
  std::vector<bool> stavy;
  int opakovani = 0;
  std::vector<int> zobrazeno;
  std::map<std::string, std::string> texty;  // UTF-8
  std::map<std::string, int32_t> cisla;

  // Nothing runs here; functions are only queued, so their effects cannot be seen until vyprazdni
  // is called.
  TOnline::NaUI naUI() {
    return [this](std::function<void()> f) {
      std::lock_guard lock(mutex);
      fronta.push_back(std::move(f));
    };
  }
  // Runs queued functions in the order they came until none is left, including those added
  // meanwhile.
  void vyprazdni() {
    for (;;) {
      std::function<void()> f;
      {
        // The lock covers only the removal. Were it still held while f runs, a function that
        // queues another one would lock the same mutex twice and hang.
        std::lock_guard lock(mutex);
        if (fronta.empty()) return;
        f = std::move(fronta.front());
        fronta.pop_front();
      }
      f();
    }
  }
  // Each event only records its arguments. The lambdas capture this, so the Okoli must outlive the
  // TOnline that holds them.
  TOnline::Udalosti udalosti() {
    TOnline::Udalosti u;
    u.akce = [this](const QString& t) { akce.push_back(t); };
    u.stav = [this](bool p) { stavy.push_back(p); };
    u.opakovatPrihlaseni = [this] { ++opakovani; };
    u.zobrazInformaci = [this](int i) { zobrazeno.push_back(i); };
    u.nastavText = [this](std::string_view k, const TNString& t, int) {
      texty[std::string(k)] = t.utf8();
    };
    u.nastavCislo = [this](std::string_view k, int32_t c, int) { cisla[std::string(k)] = c; };
    return u;
  }
};

// A server whose login.php and novinky.php answer what the test sets.
class ScriptedServer : public ThreadedServer {
 public:
  // Both handlers are registered before start(), so the first request already finds them. They
  // keep the full target with its query, which is what the tests compare.
  ScriptedServer() {
    server.Get(".*/login\\.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      logins.push_back(req.target);
      res.set_content(login, "text/plain");
    });
    server.Get(".*/novinky\\.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      news.push_back(req.target);
      res.set_content(newsAnswer, "text/plain");
    });
    start();
  }
  TNString base() const { return TNString(host() + "/app/"); }

  std::mutex mutex_;
  std::string login, newsAnswer;
  std::vector<std::string> logins, news;
};

// Everything one TOnline is connected to. It outlives that object, so a test can end one and build
// another on the same state, as the restart test does. The online object has to be declared after
// it, since it works with references to these members.
struct Pripojeni {
  FakeDialogy dialogy;
  WebKlient web{dialogy};
  SpojeniSeServerem spojeni;
  TNFrontaInformaci fronta;
  // -1 stands for an installation without an id yet and is sent like that in idinst.
  std::atomic<int32_t> id{-1};
  Okoli okoli;

  explicit Pripojeni(const TNString& base) { web.NastavZakladniAdresu(base); }
  std::unique_ptr<TOnline> online(TOnline::Nastaveni n = {}, TOnline::Kroky k = {}) {
    return std::make_unique<TOnline>(web, spojeni, fronta, id, n, okoli.naUI(), okoli.udalosti(),
                                     std::move(k));
  }
};

const char* kNovaVerze =
    "Na internetu je pro Vás zdarma k dispozici aktualizace aplikace. Stahujte ZDE.";

}  // namespace

TEST(TOnline, LoginToTheRealServerGivesAnIdConnectedAndTheNews) {
  QTemporaryDir dir;
  const QString data = dir.path() + "/data";
  // The file name 7 becomes the id of the news, the first line its title, the second its link and
  // the rest its text, without the final newline.
  ASSERT_TRUE(writeBytes(data + "/novinky/7.txt",
                         "Nová verze je tu\nhttp://127.0.0.1/novinka\n"
                         "Řádek 1\n"));
  ServerProcess server;
  ASSERT_TRUE(server.start(data));
  Pripojeni p(server.base());
  auto online = p.online();
  // Called directly, the login runs in the test's own thread and is finished on return; only its
  // events still wait in the queue.
  online->PrihlasNaServer();
  p.okoli.vyprazdni();

  EXPECT_GT(p.id.load(), 0);
  EXPECT_TRUE(p.spojeni.Pripojeno);
  EXPECT_FALSE(p.spojeni.PozadavekPrihlaseni);
  // A successful login raises the requests for the upload and the birthdays, which later steps of
  // the thread take up.
  EXPECT_TRUE(p.spojeni.PozadavekOdeslani);
  EXPECT_TRUE(p.spojeni.PozadavekNarozenin);
  EXPECT_EQ(p.okoli.stavy, std::vector<bool>{true});
  // The second, empty text clears the progress message.
  EXPECT_EQ(p.okoli.akce, (std::vector<QString>{QStringLiteral("Přihlašuji se k serveru..."), {}}));
  EXPECT_EQ(p.okoli.opakovani, 0);
  // The news: stored as the five settings, queued once and shown.
  EXPECT_EQ(p.okoli.cisla["Novinky_ID"], 7);
  EXPECT_GT(p.okoli.cisla["Novinky_Cas"], 0);
  EXPECT_EQ(p.okoli.texty["Novinky_Nadpis"], "Nová verze je tu");
  EXPECT_EQ(p.okoli.texty["Novinky_Odkaz"], "http://127.0.0.1/novinka");
  EXPECT_EQ(p.okoli.texty["Novinky_Text"], "Řádek 1");
  ASSERT_EQ(p.fronta.Pocet(), 1);
  EXPECT_EQ(p.fronta.Polozka(0)->Typ, TNFrontaInformaci::kNovinky);
  EXPECT_EQ(p.fronta.Polozka(0)->Nadpis, cz("Nová verze je tu"));
  EXPECT_EQ(p.fronta.Polozka(0)->Napoveda, cz("Řádek 1"));
  EXPECT_EQ(p.okoli.zobrazeno, std::vector<int>{0});
  // The same installation logs in again with its id and gets no news twice.
  const int32_t id = p.id;
  // The queue is emptied so that news delivered again would be noticed.
  p.fronta.Vymaz();
  online->PrihlasNaServer();
  p.okoli.vyprazdni();
  EXPECT_EQ(p.id.load(), id);
  EXPECT_FALSE(online->NactiNovinky());
  EXPECT_EQ(p.fronta.Pocet(), 0);
  EXPECT_TRUE(p.dialogy.zpravy.empty());
}

TEST(TOnline, TheThreadLogsInOnItsOwnAndStopsWhenTheProgramCloses) {
  QTemporaryDir dir;
  ServerProcess server;
  ASSERT_TRUE(server.start(dir.path() + "/data"));
  Pripojeni p(server.base());
  auto online = p.online();
  online->Spust();
  // Waits at most 200 * 50 ms = 10 s and leaves the loop as soon as the thread has logged in.
  for (int i = 0; i < 200 && !p.spojeni.Pripojeno; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(p.spojeni.Pripojeno);
  online->Zastav();
  EXPECT_FALSE(online->Bezi());
  // An ordinary stop must not look like an error, or the program would start the thread again
  // while closing.
  EXPECT_FALSE(p.spojeni.RestartOnline);
}

TEST(TOnline, WithoutAServerItIsNotConnectedRetriesLaterAndSaysNothing) {
  QTemporaryDir dir;
  ServerProcess server;
  // Starting the server and stopping it again yields an address on which nothing listens.
  ASSERT_TRUE(server.start(dir.path() + "/data"));
  const TNString base = server.base();
  server.stop();  // the port is closed now
  Pripojeni p(base);
  auto online = p.online();
  // A single pass in the test's thread, instead of Spust, makes the number of attempts exact.
  online->Pruchod();
  p.okoli.vyprazdni();
  EXPECT_FALSE(p.spojeni.Pripojeno);
  EXPECT_EQ(p.okoli.stavy, std::vector<bool>{false});
  EXPECT_EQ(p.okoli.opakovani, 1);
  // Until the login timer asks again, the passes send nothing.
  EXPECT_FALSE(p.spojeni.PozadavekPrihlaseni);
  EXPECT_EQ(p.id.load(), -1);
  EXPECT_EQ(p.fronta.Pocet(), 0);
  EXPECT_TRUE(p.dialogy.zpravy.empty());
}

TEST(TOnline, RefusedOrIncompleteLoginsAreRetriedWithTheSameRequest) {
  ScriptedServer server;
  Pripojeni p(server.base());
  auto online = p.online();
  server.login = "[Login:0:]";
  online->PrihlasNaServer();
  server.login = "<html>Chyba serveru</html>";  // no "Login": the panel stays as it is
  // Raises the request again, as the login timer would do.
  p.spojeni.PozadavekPrihlaseni = true;
  online->PrihlasNaServer();
  p.okoli.vyprazdni();
  // Two attempts but one state: "[Login:0:]" reports not connected, while an answer without the
  // item reports nothing. Both ask for another try, hence opakovani is 2.
  EXPECT_EQ(p.okoli.stavy, std::vector<bool>{false});
  EXPECT_EQ(p.okoli.opakovani, 2);
  ASSERT_EQ(server.logins.size(), 2u);
  EXPECT_EQ(server.logins[0], "/app/login.php?appid=4&appprefix=vtln1&idinst=-1&verze=111");
  // A failed login leaves the id at -1, so the repeated request is identical.
  EXPECT_EQ(server.logins[1], server.logins[0]);
  EXPECT_FALSE(p.spojeni.PozadavekOdeslani);
}

TEST(TOnline, AcceptedLoginAsksForTheNewsWithTheNewIdAndTheLastNews) {
  ScriptedServer server;
  server.login = "[Login:1:][IDInstalace:1234:][Verze:111:]";
  server.newsAnswer = "[Novinky_ID:8:][Novinky_Cas:1700000000:]";  // too few to show
  Pripojeni p(server.base());
  // The last news known from the settings; the server is told its id and time so that it can
  // answer with newer news only.
  TOnline::Nastaveni n;
  n.NovinkyID = 5;
  n.NovinkyCas = 1600000000;
  auto online = p.online(n);
  online->PrihlasNaServer();
  p.okoli.vyprazdni();
  EXPECT_EQ(p.okoli.stavy, std::vector<bool>{true});
  EXPECT_EQ(p.id.load(), 1234);
  ASSERT_EQ(server.news.size(), 1u);
  // idinst is already 1234, the id from the login just accepted: the id is stored before the news
  // is requested.
  EXPECT_EQ(server.news[0], "/app/novinky.php?appid=4&idinst=1234&verze=111&cas=1600000000&id=5");
  // The id and time are taken over even though the title and text are missing, so the same
  // incomplete news is not requested again.
  EXPECT_EQ(p.okoli.cisla["Novinky_ID"], 8);
  EXPECT_EQ(p.okoli.cisla["Novinky_Cas"], 1700000000);
  EXPECT_EQ(p.fronta.Pocet(), 0);  // no version notice, no news shown
  // The next request sends what was received.
  EXPECT_FALSE(online->NactiNovinky());
  // The request now carries cas=1700000000 and id=8, from the previous answer instead of the
  // Nastaveni given at the start.
  EXPECT_EQ(server.news[1], "/app/novinky.php?appid=4&idinst=1234&verze=111&cas=1700000000&id=8");
}

TEST(TOnline, ANewerVersionIsAnnouncedOnceOrStartsTheUpdate) {
  ScriptedServer server;
  server.login = "[Login:0:][Verze:112:][Homepage:https\\://example.org/v:]";
  {
    Pripojeni p(server.base());
    TOnline::Nastaveni n;
    n.AutomatickaAktualizace = false;
    auto online = p.online(n);
    online->PrihlasNaServer();
    p.okoli.vyprazdni();
    ASSERT_EQ(p.fronta.Pocet(), 1);
    EXPECT_EQ(p.fronta.Polozka(0)->Nadpis, cz(kNovaVerze));
    EXPECT_EQ(p.fronta.Polozka(0)->Napoveda,
              cz("Kliknutím otevřete domovskou www stránku programu"));
    EXPECT_EQ(p.fronta.Polozka(0)->Typ, TNFrontaInformaci::kNovaVerze);
    EXPECT_EQ(p.okoli.texty["Homepage"], "https://example.org/v");
    // Closed by the user, it does not come back with the next retry.
    p.fronta.Odeber(0);
    // The same TOnline remembers that it has announced the version, so removing the notice does
    // not bring it back.
    online->PrihlasNaServer();
    EXPECT_EQ(p.fronta.Pocet(), 0);
  }
  {
    Pripojeni p(server.base());
    std::vector<int32_t> spusteno;
    TOnline::Kroky k;
    // Returning true means the update was started; the notice with the home page is then left out.
    k.spustAktualizaci = [&](int32_t v) {
      spusteno.push_back(v);
      return true;
    };
    auto online = p.online({}, k);
    // Two logins report version 112 twice, but the update step is called for the first one only.
    online->PrihlasNaServer();
    online->PrihlasNaServer();
    EXPECT_EQ(spusteno, std::vector<int32_t>{112});  // once per run
    EXPECT_EQ(p.fronta.Pocet(), 0);
  }
}

TEST(TOnline, AnErrorInAStepEndsTheThreadAndAsksForARestart) {
  ScriptedServer server;
  server.login = "[Login:1:]";
  Pripojeni p(server.base());
  TOnline::Kroky k;
  int odeslani = 0;
  // Only the first call throws. The counter is captured by reference, so it goes on counting in
  // the second thread, although k is copied.
  k.odeslani = [&] {
    if (++odeslani == 1) throw std::runtime_error("upload failed");
  };
  auto online = p.online({}, k);
  online->Spust();
  for (int i = 0; i < 200 && !p.spojeni.RestartOnline; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The exception does not leave the thread, which would end the process; it becomes a flag for
  // the owner to act on.
  ASSERT_TRUE(p.spojeni.RestartOnline);
  online.reset();  // joins the ended thread without closing the program
  EXPECT_FALSE(p.spojeni.Zavirani);
  // The new thread takes up the pending upload request.
  p.spojeni.RestartOnline = false;
  online = p.online({}, k);
  online->Spust();
  for (int i = 0; i < 200 && odeslani < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GE(odeslani, 2);
  online->Zastav();
  EXPECT_FALSE(p.spojeni.RestartOnline);
}

TEST(TOnline, ClosingStopsALoginThatTheServerDoesNotAnswer) {
  ThreadedServer server;
  std::mutex m;
  std::condition_variable cv;
  bool prijato = false, uvolnit = false, odpovezeno = false;
  // The handler announces the request and then holds back its answer until the test releases it.
  // The wait frees the mutex, so the test can lock it meanwhile, and the limit of 30 s keeps a
  // failed test from hanging.
  server.server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(m);
    prijato = true;
    cv.notify_all();
    cv.wait_for(lock, std::chrono::seconds(30), [&] { return uvolnit; });
    odpovezeno = true;
    res.set_content("[Login:1:]", "text/plain");
  });
  server.start();
  Pripojeni p(TNString(server.host() + "/app/"));
  CasoveLimity limity;
  // Ties the web client to the closing flag, so a request already under way notices that the
  // program is ending.
  limity.konec = &p.spojeni.Zavirani;
  p.web.NastavCasoveLimity(limity);
  auto online = p.online();
  online->Spust();
  {
    std::unique_lock lock(m);
    // Without this wait Zastav could come before the login was sent, and the test would pass
    // without an open request.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return prijato; }));
  }
  online->Zastav();
  {
    std::lock_guard lock(m);
    EXPECT_FALSE(odpovezeno);  // the request was given up, not waited for
    // Lets the handler finish; it is set under the lock because the handler reads it under the
    // same one.
    uvolnit = true;
  }
  cv.notify_all();
  EXPECT_FALSE(p.spojeni.Pripojeno);
  // Stopped explicitly because m, cv and the flags are declared after server and are destroyed
  // before it, while the handler uses them by reference.
  server.stop();
}
