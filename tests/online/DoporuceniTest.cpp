// Recommending the program: the checks before anything is stored or sent, every message
// by its exact text, the request's form, and the server's answers.
#include <gtest/gtest.h>

#include "TestServers.h"
#include "core/Cp1250.h"
#include "core/TNSetup.h"
#include "online/Doporuceni.h"
#include "online/WebKlient.h"
#include "support/FakeDialogy.h"

namespace {

// odeslat-doporuceni.php answers what the test sets and keeps each request's target.
class RecommendServer : public ThreadedServer {
 public:
  // The pattern matches every path, so a request for a wrong page is recorded as well and shows up
  // when the targets are compared. The handler runs on a server thread, which is why it takes the
  // lock. It is registered before start() so that the first request already finds it.
  RecommendServer() {
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      targets.push_back(req.target);
      res.set_content(answer, "text/plain");
    });
    start();
  }
  std::mutex mutex_;
  std::string answer;
  std::vector<std::string> targets;
};

struct Doporuceni : ::testing::Test {
  RecommendServer server;
  FakeDialogy dialogy;
  WebKlient web{dialogy};
  TNSetup setup;
  // The base address ends with a slash and the page name is appended to it, which gives
  // /app/odeslat-doporuceni.php in the recorded target.
  void SetUp() override { web.NastavZakladniAdresu(TNString(server.host() + "/app/")); }
  // The number 1234 is the installation number that must come back as idinst in the request. Tests
  // that don't look at the focused field leave fokus null.
  bool odesli(const doporuceni::Zadani& z, doporuceni::Pole* fokus = nullptr) {
    return doporuceni::Odesli(dialogy, setup, web, 1234, z, fokus);
  }
};

// This hint follows both e-mail errors but not the error about the text length.
const char* kVzor = "\nVzor e-mailové adresy: jan.novak@example.cz";

}  // namespace

TEST_F(Doporuceni, InvalidInputIsReportedAndNeitherStoredNorSent) {
  struct Pripad {
    // The fields are the sender's address, the recipient's address and the message, in that order.
    doporuceni::Zadani z;
    doporuceni::Pole pole;
    std::string zprava;
    const char* titulek;
  };
  const TNString text = cz("Ahoj, čtěte tohle prosím");
  // Each row breaks one field and leaves the others valid, so the reported field is unambiguous.
  // The last text has 19 characters, one below the minimum of 20.
  const Pripad pripady[] = {
      {{"", "b@c.cz", text},
       doporuceni::Pole::VasEmail,
       std::string("E-mailová adresa není zadána!") + kVzor,
       "CHYBA"},
      {{"a@b.cz", "bez-zavinace.cz", text},
       doporuceni::Pole::EmailZnameho,
       std::string("E-mailová adresa neobsahuje žádný zavináč (znak \"@\").\nKaždá e-mailová "
                   "adresa musí obsahovat právě jeden zavináč.") +
           kVzor,
       "CHYBA"},
      {{"a@b.cz", "b@c.cz", cz("Devatenáct znaků!!!")},
       doporuceni::Pole::Text,
       "Text zprávy musí být nejméně 20 znaků dlouhý.",
       "Chyba"},
  };
  for (const Pripad& p : pripady) {
    // The dialog object is shared by the rows; without clearing it, the size check and zpravy[0]
    // would see the message of an earlier row.
    dialogy.zpravy.clear();
    // Starting from Zadne shows that the call itself set the field.
    doporuceni::Pole fokus = doporuceni::Pole::Zadne;
    EXPECT_FALSE(odesli(p.z, &fokus));
    EXPECT_EQ(fokus, p.pole);
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(), p.zprava);
    EXPECT_EQ(dialogy.zpravy[0].titulek, cz(p.titulek));
    EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Chyba);
  }
  // Checked after all rows: even the last one, whose addresses are both valid, must leave the
  // settings untouched, so storing comes after the whole validation.
  EXPECT_TRUE(server.targets.empty());
  EXPECT_TRUE(setup.Text("EmailDoporucujiciho").empty());
}

TEST_F(Doporuceni, AcceptedSendingShowsTheServersTextAsDone) {
  server.answer = cz("[ReturnCode:1:][ReturnText:Doporučení bylo odesláno.:]").bytes();
  // Exactly 20 characters is enough.
  EXPECT_TRUE(odesli({"jan.novak@example.cz", "eva@example.cz", cz("Ahoj, čtěte tohle pr")}));
  ASSERT_EQ(server.targets.size(), 1u);
  const std::string& t = server.targets[0];
  const std::string dotaz =
      "/app/odeslat-doporuceni.php?idinst=1234&email=jan%2Enovak%40example%2Ecz"
      "&email_prijemce=eva%40example%2Ecz&zprava=Ahoj%2C+ctete+tohle+pr&IDPozadavku=";
  ASSERT_EQ(t.substr(0, dotaz.size()), dotaz);
  EXPECT_EQ(t.size(), dotaz.size() + 32);
  EXPECT_EQ(t.find_first_not_of("0123456789abcdef", dotaz.size()), std::string::npos);
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(), "Doporučení bylo odesláno.");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Dokončeno"));
}

TEST_F(Doporuceni, ARefusedOrFailedSendingKeepsWhatWasTyped) {
  server.answer = cz("[ReturnCode:2:][ReturnText:Adresa je na černé listině.:]").bytes();
  const doporuceni::Zadani z{"a@b.cz", "c@d.cz", cz("Ahoj, čtěte tohle prosím")};
  EXPECT_FALSE(odesli(z));
  EXPECT_EQ(dialogy.posledni(), "Adresa je na černé listině.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Chyba"));
  EXPECT_EQ(setup.Text("EmailDoporucujiciho"), std::string_view("a@b.cz"));
  EXPECT_EQ(setup.Text("EmailZnameho"), std::string_view("c@d.cz"));
  EXPECT_EQ(setup.Text("TextDoporuceni"), cz("Ahoj, čtěte tohle prosím"));
  EXPECT_NE(server.targets[0].find("&zprava=Ahoj%2C+ctete+tohle+prosim"), std::string::npos);
  // Sent again, the same recommendation has the same key; another text another one.
  EXPECT_FALSE(odesli(z));
  ASSERT_EQ(server.targets.size(), 2u);
  EXPECT_EQ(server.targets[1], server.targets[0]);
  EXPECT_FALSE(odesli({"a@b.cz", "c@d.cz", cz("Ahoj, čtěte tohle prosím!")}));
  ASSERT_EQ(server.targets.size(), 3u);
  const auto klicV = [](const std::string& t) { return t.substr(t.find("&IDPozadavku=")); };
  EXPECT_NE(klicV(server.targets[2]), klicV(server.targets[0]));
  server.stop();
  EXPECT_FALSE(odesli(z));
  EXPECT_EQ(dialogy.posledni(),
            "Spojení se serverem se nepodařilo navázat (-2)!\nZkontrolujte, zda jste připojeni k "
            "internetu a opakujte akci.");
}
