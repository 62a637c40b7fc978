// The web view against the real server on both stores: the owner's session and its
// cookie, the search without accents and case, the filters and paging, the index
// following pushes, shared links made in the pages and by the operator, the private
// fields a shared link leaves out, and every route refusing another account's records,
// covers and links.
#include <sodium.h>

#include <regex>

#include "SyncServer.h"

namespace {

// Gives the lower-case hex name under which covers are uploaded, named in records and served. The
// buffer needs two characters a byte plus one for the closing zero that sodium_bin2hex writes.
std::string sha256(const std::string& bytes) {
  unsigned char d[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char hex[2 * sizeof d + 1];
  sodium_bin2hex(hex, sizeof hex, d, sizeof d);
  return hex;
}

// A small record document as the program syncs it; `extra` members (",..." ) come
// first, so that they stand for the defaults after them.
std::string record(int typ, const std::string& nazev, const std::string& interpret,
                   const std::string& extra = "") {
  // The title, the interpret and extra go into the JSON as they are, so a quote or a backslash in
  // them would break the document.
  return R"({"Typ":)" + std::to_string(typ) + extra + R"(,"Nazev":")" + nazev +
         R"(","PuvodniNazev":"","Interpret":")" + interpret +
         R"(","DatumVydani":"1999-05-01","Vytvoreno":"2024-01-01 10:00:00","Smazano":false,"Pujceno":false,"Kategorie":[],"Obaly":[]})";
}

// The opening bytes of a JPEG, then plain text that makes the hash unique to this cover. The text
// is a separate literal because the "a" after \xE0 would otherwise be read as one more hex digit
// of the escape.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "a cover of petr";

// The titles a list page shows, in order.
std::vector<std::string> titles(const std::string& html) {
  std::vector<std::string> out;
  // The titles come back as they stand in the HTML, with entities not decoded, so the tests use
  // titles without characters that need escaping.
  const std::regex title(R"(<span class="nazev">([^<]*)</span>)");
  for (std::sregex_iterator i(html.begin(), html.end(), title), end; i != end; ++i)
    out.push_back((*i)[1]);
  return out;
}

// The id of the link of that name in the output of `share list`.
std::string linkId(const std::string& listed, const std::string& name) {
  // The id must follow a line break, so a link on the very first line of the output would not be
  // found. The name becomes part of the pattern and must hold no characters special to regular
  // expressions. Without a match the result is an empty string.
  std::smatch m;
  std::regex_search(listed, m, std::regex("\n([0-9]+)\t" + name + "\t"));
  return m.size() > 1 ? m[1].str() : std::string();
}

}  // namespace

// Each test starts with three records of jana and one of petr, who also has a cover, and with both
// signed in to the pages. Changes are pushed through the sync interface and then read back through
// the pages, so a test covers the way from a push to the index and the HTML.
class WebView : public SyncServer {
 protected:
  // The base class has to set up first, since the pushes below need its running server and
  // accounts. The checks are fatal because a test without this data would fail for misleading
  // reasons.
  void SetUp() override {
    SyncServer::SetUp();
    // The first record carries the price, note, place and loan mark that a shared link must hide.
    // The second argument of change is 0 for a record pushed for the first time; tests that change
    // or delete one of these records later pass 1.
    ASSERT_EQ(
        push(
            jana_,
            {change(
                 globalId(1), 0,
                 record(
                     2, "Pelíšky", "Jan Hřebejk",
                     R"(,"Kategorie":["Komedie"],"PorizovaciCena":24990,"Poznamka":"tajná poznámka","Umisteni":"skříň v ložnici","Pujceno":true)")),
             change(globalId(2), 0, record(1, "Kůň bílý", "Olympic")),
             change(globalId(3), 0, record(3, "Babička", "Božena Němcová"))})
            .status,
        200);
    ASSERT_EQ(put("/sync/v1/obaly/" + sha256(kJpeg), kJpeg, petr_).status, 201);
    // Petr's record names the uploaded cover by its hash, and that is what lets the pages serve
    // the cover to him.
    ASSERT_EQ(
        push(petr_, {change(globalId(9), 0,
                            record(2, "Petrův film", "Někdo",
                                   R"(,"Obaly":[{"Soubor":"a.jpg","Nahled":")" + sha256(kJpeg) +
                                       R"(","Nazev":"přední","Poznamka":""}])"))})
            .status,
        200);
    janaWeb_ = webSignIn("jana", "heslo jany");
    petrWeb_ = webSignIn("petr", "heslo petra");
    ASSERT_FALSE(janaWeb_.empty());
    ASSERT_FALSE(petrWeb_.empty());
  }

  // The session cookie ("vitrolan_relace=...") of a sign-in in the pages.
  std::string webSignIn(const std::string& name, const std::string& password) {
    // The name and password are not encoded, so they must not contain characters such as & or %
    // that have a meaning in a form body.
    const auto r = client().Post("/sbirka/prihlaseni", "ucet=" + name + "&heslo=" + password,
                                 "application/x-www-form-urlencoded");
    // Success is a redirect. Anything else, including no answer at all, gives an empty string,
    // which SetUp checks for.
    if (!r || r->status != 303) return {};
    const std::string c = r->get_header_value("Set-Cookie");
    // Only name=value is kept, up to the first semicolon; the attributes after it are not part of
    // what a client sends back.
    return c.substr(0, c.find(';'));
  }
  Reply page(const std::string& path, const std::string& cookie) const {
    httplib::Headers h;
    // With an empty cookie no Cookie header is sent at all, which is how the tests visit a page as
    // someone not signed in.
    if (!cookie.empty()) h.emplace("Cookie", cookie);
    return reply(client().Get(path.c_str(), h));
  }
  Reply form(const std::string& path, const std::string& body, const std::string& cookie) const {
    httplib::Headers h{{"Cookie", cookie}};
    return reply(client().Post(path.c_str(), h, body, "application/x-www-form-urlencoded"));
  }
  // Reads the form token from the links page as the session of that cookie sees it. Without a live
  // session the page has no such field and the result is empty, so the token must be fetched
  // before a logout.
  std::string csrf(const std::string& cookie) const {
    const std::string html = page("/sbirka/odkazy", cookie).body;
    std::smatch m;
    std::regex_search(html, m, std::regex(R"~(name="csrf" value="([^"]+)")~"));
    return m.size() > 1 ? m[1].str() : std::string();
  }
  // A shared link's path made by the operator.
  std::string operatorLink(const std::string& account) {
    // The command prints the path and a line break, which is cut off so that the tests can append
    // to the path. The path begins and ends with a slash, as in "/s/.../", so "zaznam/" or "?q="
    // can follow directly.
    const Ran r = operatorCommand({"share", "add", QString::fromStdString(account)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string path = r.out;
    while (!path.empty() && path.back() == '\n')
      path.pop_back();
    return path;
  }

  std::string janaWeb_, petrWeb_;
};

// Every test of the class runs once on SQLite and once on PostgreSQL, so both must give the same
// results, including search and order.
INSTANTIATE_TEST_SUITE_P(Store, WebView, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         storeName);

TEST_P(WebView, SignInGivesAStrictHttpOnlyCookieAndRefusesWrongPasswords) {
  // In a form body a plus sign stands for a space, so the password sent is "heslo jany".
  const auto r = client().Post("/sbirka/prihlaseni", "ucet=jana&heslo=heslo+jany",
                               "application/x-www-form-urlencoded");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 303);
  EXPECT_EQ(r->get_header_value("Location"), "/sbirka/");
  // The attributes keep page scripts from reading the cookie, keep it off requests coming from
  // other sites and limit it to the owner's pages. The length of 43 checked below is what 32 bytes
  // take in base64 without padding: 256 bits at six bits a character, rounded up.
  const std::string c = r->get_header_value("Set-Cookie");
  EXPECT_NE(c.find("; HttpOnly"), std::string::npos) << c;
  EXPECT_NE(c.find("; SameSite=Strict"), std::string::npos) << c;
  EXPECT_NE(c.find("; Path=/sbirka/"), std::string::npos) << c;
  EXPECT_EQ(c.find("Secure"), std::string::npos) << "plain HTTP without a proxy: " << c;
  // The session's secret: 32 random bytes.
  EXPECT_EQ(c.find(';') - c.find('=') - 1, 43u) << c;

  // A wrong password and an unknown account get the same status and the same text, so the answer
  // does not tell which accounts exist.
  for (const char* body : {"ucet=jana&heslo=spatne", "ucet=nikdo&heslo=heslo+jany"}) {
    const Reply wrong = form("/sbirka/prihlaseni", body, "");
    EXPECT_EQ(wrong.status, 401) << body;
    EXPECT_NE(wrong.body.find("Nesprávný účet nebo heslo."), std::string::npos) << body;
  }
  // A page opened without a session redirects instead of reporting an error, and a session value
  // the server does not know is treated the same way.
  const Reply none = page("/sbirka/", "");
  EXPECT_EQ(none.status, 303);
  EXPECT_EQ(page("/sbirka/", "vitrolan_relace=neplatna").status, 303);
}

TEST_P(WebView, TheSecureFlagFollowsAProxyThatSaysHttps) {
  // The option naming the proxy's address header is read at start, so the server is started again
  // with it. The accounts are kept in the data and survive the restart.
  server_.stop();
  ASSERT_TRUE(server_.start(
      data(),
      QStringList{"--rate-limit", "0", "--client-address-header", "X-Real-IP"} + db_.serverArgs()));
  for (const std::string proto : {"https", "http"}) {
    httplib::Headers h{{"X-Forwarded-Proto", proto}, {"X-Real-IP", "203.0.113.5"}};
    const auto r = client().Post("/sbirka/prihlaseni", h, "ucet=jana&heslo=heslo+jany",
                                 "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    // Compares two truth values: the flag must be there for https and must be missing for http, so
    // setting it in both cases would fail too.
    EXPECT_EQ(r->get_header_value("Set-Cookie").find("; Secure") != std::string::npos,
              proto == "https")
        << proto;
  }
}

TEST_P(WebView, SearchIgnoresAccentsAndCaseAndFiltersByTypeCategoryAndLoan) {
  // The titles are compared in order, so each case also checks the sorting: by folded title unless
  // razeni says otherwise. Every word of a query must match but their order does not matter: "ck
  // bab" finds "babicka", which has "bab" before "ck". The letters a and k select types 1 and 3.
  const struct {
    const char* query;
    std::vector<std::string> titles;
  } cases[] = {
      {"", {"Babička", "Kůň bílý", "Pelíšky"}},
      {"?q=pelisky", {"Pelíšky"}},
      {"?q=PEL%C3%8D%C5%A0KY", {"Pelíšky"}},
      {"?q=kun", {"Kůň bílý"}},
      {"?q=hreb", {"Pelíšky"}},
      {"?q=bozena+nem", {"Babička"}},
      {"?q=nic+takoveho", {}},
      {"?q=ebej", {"Pelíšky"}},  // inside a word, on both stores
      {"?q=ck+bab", {"Babička"}},
      {"?typ=a", {"Kůň bílý"}},
      {"?typ=k", {"Babička"}},
      {"?kategorie=Komedie", {"Pelíšky"}},
      {"?pujceno=ano", {"Pelíšky"}},
      {"?pujceno=ne", {"Babička", "Kůň bílý"}},
      {"?razeni=nazev-sestupne", {"Pelíšky", "Kůň bílý", "Babička"}},
  };
  for (const auto& c : cases) {
    const Reply r = page(std::string("/sbirka/") + c.query, janaWeb_);
    EXPECT_EQ(r.status, 200) << c.query;
    EXPECT_EQ(titles(r.body), c.titles) << c.query;
  }
}

TEST_P(WebView, TheIndexFollowsChangesAndDeletions) {
  // Record 2 gets a new title and record 3 is deleted, which is a push of "null" in place of a
  // document. Both are based on version 1, the one SetUp left.
  ASSERT_EQ(push(jana_, {change(globalId(2), 1, record(1, "Modrá", "Olympic")),
                         change(globalId(3), 1, "null")})
                .status,
            200);
  // The artist is unchanged, so the record is still found by it, now under the new title. The old
  // title must find nothing, or the old search text would have stayed in the index.
  EXPECT_EQ(titles(page("/sbirka/?q=olympic", janaWeb_).body), std::vector<std::string>{"Modrá"});
  EXPECT_TRUE(titles(page("/sbirka/?q=kun", janaWeb_).body).empty());
  EXPECT_TRUE(titles(page("/sbirka/?q=babicka", janaWeb_).body).empty());
  EXPECT_EQ(page("/sbirka/zaznam/" + globalId(3), janaWeb_).status, 404);
}

TEST_P(WebView, PagesHoldFiftyRecordsAndLinkToTheNext) {
  std::vector<std::string> many;
  // The numbers are padded to three digits so that sorting by title is also sorting by number. The
  // ids start at 100 to keep clear of the records from SetUp.
  for (int i = 0; i < 120; ++i) {
    char title[32];
    std::snprintf(title, sizeof title, "Deska %03d", i);
    many.push_back(change(globalId(100 + i), 0, record(1, title, "Soubor")));
  }
  ASSERT_EQ(push(jana_, many).status, 200);
  // None of the records from SetUp contains "deska", so the search finds exactly the 120 pushed
  // here.
  const Reply first = page("/sbirka/?q=deska", janaWeb_);
  EXPECT_EQ(titles(first.body).size(), 50u);
  EXPECT_NE(first.body.find("Nalezeno: 120 záznamů"), std::string::npos);
  EXPECT_NE(first.body.find(R"(href="?q=deska&amp;strana=2" rel="next")"), std::string::npos);
  // The third page skips two pages of fifty and so starts at number 100, leaving 20 records.
  const std::vector<std::string> last = titles(page("/sbirka/?q=deska&strana=3", janaWeb_).body);
  ASSERT_EQ(last.size(), 20u);
  EXPECT_EQ(last.front(), "Deska 100");
  EXPECT_EQ(last.back(), "Deska 119");
}

TEST_P(WebView, ASharedLinkShowsRecordsWithoutPrivateFields) {
  const std::string link = operatorLink("jana");
  // The token in the path is 43 characters of the URL variant of base64, so it needs no encoding
  // in an address. The check is fatal because the pages below are built from this path.
  ASSERT_TRUE(std::regex_match(link, std::regex("/s/[A-Za-z0-9_-]{43}/"))) << link;
  const Reply list = page(link, "");
  ASSERT_EQ(list.status, 200);
  EXPECT_EQ(titles(list.body), (std::vector<std::string>{"Babička", "Kůň bílý", "Pelíšky"}));
  EXPECT_EQ(list.body.find("Půjčeno"), std::string::npos) << "no loan filter or mark";
  EXPECT_EQ(titles(page(link + "?q=KUN", "").body), std::vector<std::string>{"Kůň bílý"});

  const Reply shared = page(link + "zaznam/" + globalId(1), "");
  ASSERT_EQ(shared.status, 200);
  EXPECT_NE(shared.body.find("Jan Hřebejk"), std::string::npos);
  // The price is looked for both as 249,90, from the stored 24990, and by its label, since a label
  // without a value would still tell that the field exists.
  for (const char* hidden :
       {"249,90", "Cena", "tajná poznámka", "skříň v ložnici", "Půjčeno", "Odhlásit"})
    EXPECT_EQ(shared.body.find(hidden), std::string::npos) << hidden;
  // The same record on the owner's page does show the fields, which proves that the needles above
  // are spelt as the pages write them.
  const Reply own = page("/sbirka/zaznam/" + globalId(1), janaWeb_);
  for (const char* shown : {"249,90 Kč", "tajná poznámka", "skříň v ložnici", "Půjčeno"})
    EXPECT_NE(own.body.find(shown), std::string::npos) << shown;
}

TEST_P(WebView, LinksAreMadeListedAndRevokedInThePagesAndByTheOperator) {
  const std::string token = csrf(janaWeb_);
  ASSERT_FALSE(token.empty());
  // A valid session is not enough to make a link: a missing form token is refused, and so is one
  // with a character added, which a comparison of the beginning alone would let through.
  EXPECT_EQ(form("/sbirka/odkazy", "nazev=Pavel", janaWeb_).status, 403);
  EXPECT_EQ(form("/sbirka/odkazy", "nazev=Pavel&csrf=" + token + "x", janaWeb_).status, 403);
  const Reply made = form("/sbirka/odkazy", "nazev=Pavel&csrf=" + token, janaWeb_);
  ASSERT_EQ(made.status, 200);
  std::smatch m;
  // The new link's address is taken from the page that answers the form, and a visitor without a
  // cookie can open it at once.
  ASSERT_TRUE(std::regex_search(made.body, m, std::regex(R"~(href="(/s/[A-Za-z0-9_-]{43}/)")~")));
  const std::string link = m[1];
  EXPECT_EQ(page(link, "").status, 200);

  // The operator's command sees the link made in the pages, so both work on the same stored links.
  const Ran listed = operatorCommand({"share", "list", "jana"});
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_NE(listed.out.find("\tPavel\t"), std::string::npos) << listed.out;
  const std::string id = linkId(listed.out, "Pavel");
  // Petr cannot revoke Jana's link, neither in the pages nor through the operator's account.
  EXPECT_EQ(form("/sbirka/odkazy/" + id + "/zrusit", "csrf=" + csrf(petrWeb_), petrWeb_).status,
            404);
  // The id belongs to a link of jana, so revoking it under petr's account fails, and the link
  // still opens afterwards.
  EXPECT_EQ(operatorCommand({"share", "revoke", "petr", QString::fromStdString(id)}).exitCode, 1);
  EXPECT_EQ(page(link, "").status, 200);
  EXPECT_EQ(form("/sbirka/odkazy/" + id + "/zrusit", "csrf=" + token, janaWeb_).status, 303);
  // A revoked link answers 404 from the very next request.
  EXPECT_EQ(page(link, "").status, 404);

  const std::string byOperator = operatorLink("jana");
  EXPECT_EQ(page(byOperator, "").status, 200);
  // The operator gave no name, so the link is found in the list under the default one.
  const std::string second =
      linkId(operatorCommand({"share", "list", "jana"}).out, "Odkaz správce");
  const Ran revoked = operatorCommand({"share", "revoke", "jana", QString::fromStdString(second)});
  EXPECT_EQ(revoked.exitCode, 0) << revoked.err;
  EXPECT_EQ(revoked.out, "link revoked: " + second + " of jana\n");
  EXPECT_EQ(page(byOperator, "").status, 404);
  // For an account that does not exist no link is made, and the command reports it by its exit
  // code.
  EXPECT_EQ(operatorCommand({"share", "add", "nikdo"}).exitCode, 1);
}

TEST_P(WebView, LogoutNeedsTheFormTokenAndEndsTheSession) {
  // Without the form token the logout is refused and has no effect: the session still opens the
  // list.
  EXPECT_EQ(form("/sbirka/odhlaseni", "", janaWeb_).status, 403);
  EXPECT_EQ(page("/sbirka/", janaWeb_).status, 200);
  EXPECT_EQ(form("/sbirka/odhlaseni", "csrf=" + csrf(janaWeb_), janaWeb_).status, 303);
  // The old cookie is sent again on purpose. It is the server that has ended the session, so a
  // kept copy of the cookie no longer works.
  EXPECT_EQ(page("/sbirka/", janaWeb_).status, 303);
}

TEST_P(WebView, NoRouteShowsAnotherAccountsRecordsCoversOrLinks) {
  const std::string janaLink = operatorLink("jana");
  const std::string petrLink = operatorLink("petr");
  const std::string petrsRecord = "zaznam/" + globalId(9);
  const std::string petrsCover = "obal/" + sha256(kJpeg);
  // Petr sees his own record and cover...
  EXPECT_EQ(page("/sbirka/" + petrsRecord, petrWeb_).status, 200);
  EXPECT_EQ(page("/sbirka/" + petrsCover, petrWeb_).status, 200);
  EXPECT_EQ(page(petrLink + petrsCover, "").status, 200);
  // ...which no route of Jana's session or link shows.
  for (const std::string& base : {std::string("/sbirka/"), janaLink}) {
    // The link is visited without a cookie, so that nothing but its token decides what is shown.
    const std::string cookie = base == janaLink ? "" : janaWeb_;
    for (const std::string& path : {petrsRecord, petrsCover}) {
      // The record and the cover exist, as petr's own requests above show, so this 404 comes from
      // the account. It is the same answer as for an id that does not exist and gives nothing
      // away.
      const Reply r = page(base + path, cookie);
      EXPECT_EQ(r.status, 404) << base + path;
      EXPECT_EQ(r.body.find("Petrův"), std::string::npos) << base + path;
    }
    // These queries would all match petr's film: no filter, its title, its type and its director.
    // The index must therefore narrow each of them to one account.
    for (const char* query : {"", "?q=petruv", "?typ=v", "?q=nekdo"})
      EXPECT_EQ(page(base + query, cookie).body.find("Petrův"), std::string::npos) << base << query;
  }
  for (const std::string path : {"/sbirka/vypujcky", "/sbirka/odkazy"})
    EXPECT_EQ(page(path, janaWeb_).body.find("Petr"), std::string::npos) << path;
  // A link never opens the owner's pages.
  EXPECT_EQ(page("/sbirka/", "vitrolan_relace=" + petrLink.substr(3, 43)).status, 303);
}

TEST_P(WebView, TheLoansPageListsWhoHasWhatOverdueFirst) {
  // Builds a loan document. Unlike the records it has its own kind, "vypujcka", which is passed to
  // change as the last argument.
  auto loan = [](const std::string& nazev, const std::string& kdo, const std::string& due,
                 bool vraceno) {
    return R"({"Typ":2,"Nazev":")" + nazev + R"(","CeleJmeno":")" + kdo +
           R"(","PujcenoDne":"2024-01-01 00:00:00","MaVratitDne":")" + due + R"(","Vraceno":)" +
           (vraceno ? "true" : "false") + "}";
  };
  // The page uses the real date, so the due dates lie far from it on both sides: 2020 is overdue
  // and 2999 is not. The overdue loan is pushed second, so the order of arrival would not pass.
  ASSERT_EQ(push(jana_, {change(globalId(50), 0,
                                loan("Později", "Eva", "2999-01-01 00:00:00", false), "vypujcka"),
                         change(globalId(51), 0,
                                loan("Dávno", "Karel", "2020-01-01 00:00:00", false), "vypujcka"),
                         change(globalId(52), 0,
                                loan("Vráceno", "Ota", "2020-01-01 00:00:00", true), "vypujcka")})
                .status,
            200);
  const std::string html = page("/sbirka/vypujcky", janaWeb_).body;
  const size_t late = html.find("Dávno"), later = html.find("Později");
  // Both positions must be checked before they are compared: a missing text gives npos, the
  // largest value, and the comparison could then pass without the later loan being on the page.
  ASSERT_NE(late, std::string::npos);
  ASSERT_NE(later, std::string::npos);
  EXPECT_LT(late, later);
  EXPECT_NE(html.find("po termínu"), std::string::npos);
  // The returned loan was also due in 2020, so it would be listed as overdue if the page looked at
  // dates alone.
  EXPECT_EQ(html.find("Vráceno"), std::string::npos);
  EXPECT_EQ(page("/sbirka/vypujcky", petrWeb_).body.find("Karel"), std::string::npos);
}

TEST_P(WebView, PagesCarryAPolicyWithoutInlineScriptOrStyle) {
  const Reply r = reply(client().Get("/sbirka/prihlaseni"));
  const auto full = client().Get("/sbirka/prihlaseni");
  ASSERT_TRUE(full);
  const std::string policy = full->get_header_value("Content-Security-Policy");
  EXPECT_NE(policy.find("script-src 'self'"), std::string::npos);
  EXPECT_NE(policy.find("style-src 'self'"), std::string::npos);
  // This word would allow inline script and style again in spite of 'self'.
  EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
  // Under this policy a browser ignores inline styles and scripts, so the page must not depend on
  // them.
  EXPECT_EQ(r.body.find("<style"), std::string::npos);
  EXPECT_EQ(r.body.find("style="), std::string::npos);
  // Matches a script tag that has no src= before its closing bracket, which is an inline script.
  EXPECT_EQ(std::regex_search(r.body, std::regex("<script(?![^>]*src=)")), false);
  // The style sheet and the script come from the server itself, which is what 'self' permits. The
  // style sheet also needs the right type to be applied.
  const auto css = client().Get("/web/vitrolan.css");
  ASSERT_TRUE(css);
  EXPECT_EQ(css->status, 200);
  EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
  const auto js = client().Get("/web/hledani.js");
  ASSERT_TRUE(js);
  EXPECT_EQ(js->status, 200);
}

TEST_P(WebView, RecordsStoredBeforeTheIndexAreIndexedAtStart) {
  // The index tables are emptied while the server is down and the records themselves are kept. The
  // start that follows must then build the index from the stored documents.
  server_.stop();
  query("DELETE FROM web_kategorie");
  query("DELETE FROM web_zaznamy");
  ASSERT_TRUE(startServer());
  EXPECT_EQ(titles(page("/sbirka/", janaWeb_).body),
            (std::vector<std::string>{"Babička", "Kůň bílý", "Pelíšky"}));
  // A plain list could be right with only the titles restored; this search needs the folded text
  // and the next one the categories, which are kept in a table of their own.
  EXPECT_EQ(titles(page("/sbirka/?q=kun", janaWeb_).body), std::vector<std::string>{"Kůň bílý"});
  EXPECT_EQ(titles(page("/sbirka/?kategorie=Komedie", janaWeb_).body),
            std::vector<std::string>{"Pelíšky"});
}

TEST_P(WebView, TheLogNeverHoldsASharedLinksToken) {
  const std::string link = operatorLink("jana");
  ASSERT_EQ(page(link + "zaznam/" + globalId(1), "").status, 200);
  // The token is looked for without the slashes around it, so it would be found in whatever form
  // the log wrote it.
  const std::string token = link.substr(3, 43);
  // The server is stopped before the log is read, so no line is added while the test looks at it.
  server_.stop();
  QFile file(dir_.path() + "/server.log");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string log = file.readAll().toStdString();
  // The request must be logged, with a dash in place of the token; without this check an empty log
  // would pass the next one.
  EXPECT_NE(log.find("path=/s/-/zaznam/" + globalId(1) + " status=200"), std::string::npos);
  EXPECT_EQ(log.find(token), std::string::npos);
}

TEST_P(WebView, FormsSentFromAnotherSiteAreRefused) {
  const std::string token = csrf(janaWeb_);
  // The form token sent is valid in every case, so a 403 can only come from the header. A request
  // from another host of the same site is refused like one from a foreign site.
  const struct {
    const char* header;
    const char* value;
    int status;
  } cases[] = {
      {"Origin", "http://zly.example", 403},
      {"Sec-Fetch-Site", "cross-site", 403},
      {"Sec-Fetch-Site", "same-site", 403},
      {"Sec-Fetch-Site", "same-origin", 200},
  };
  for (const auto& c : cases) {
    httplib::Headers h{{"Cookie", janaWeb_}, {c.header, c.value}};
    const auto made = client().Post("/sbirka/odkazy", h, "nazev=X&csrf=" + token,
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->status, c.status) << c.header << ": " << c.value;
    // The sign-in form is sent without a session or a form token, so here the header is what the
    // refusal rests on. A sign-in that is let through answers with a redirect, hence 303 where the
    // links form gives 200.
    httplib::Headers plain{{c.header, c.value}};
    const auto login = client().Post("/sbirka/prihlaseni", plain, "ucet=jana&heslo=heslo+jany",
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, c.status == 200 ? 303 : 403) << c.header << ": " << c.value;
  }
}

TEST_P(WebView, RecordsOnTheWishListAreMarkedAsWishes) {
  ASSERT_EQ(push(jana_, {change(globalId(60), 0,
                                record(2, "Chtěný film", "Někdo", R"(,"NaSeznamuPrani":true)"))})
                .status,
            200);
  const std::string link = operatorLink("jana");
  for (const std::string& path : {std::string("/sbirka/?q=chteny"), link + "?q=chteny"}) {
    // Tells the two paths apart by their third character: "/sbirka/" has a b there, a shared link
    // "/s/" a slash. Only the owner's path gets the cookie.
    const std::string html = page(path, path[1] == 's' && path[2] == 'b' ? janaWeb_ : "").body;
    EXPECT_EQ(titles(html), std::vector<std::string>{"Chtěný film"}) << path;
    EXPECT_NE(html.find(R"(<span class="prani">Přání</span>)"), std::string::npos) << path;
  }
  // A record without the flag has no mark, and the word must not appear elsewhere on the page
  // either.
  EXPECT_EQ(page("/sbirka/?q=pelisky", janaWeb_).body.find("Přání"), std::string::npos);
}

TEST_P(WebView, TheRecordPageShowsCoversAtFullSizeOnlyWhileARecordNamesThem) {
  // A full-size picture with zero bytes in it, its thumbnail, and a picture uploaded
  // that no record names.
  const std::string picture = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200000, '\0') + "x";
  const std::string thumbnail = std::string("\xFF\xD8\xFF\xE0", 4) + "thumbnail";
  const std::string unnamed = std::string("\xFF\xD8\xFF\xE0", 4) + "uploaded for nothing";
  // All three pictures are uploaded by jana, so the refusals below do not come from who uploaded
  // them.
  for (const std::string* b : {&picture, &thumbnail, &unnamed})
    ASSERT_EQ(put("/sync/v1/obaly/" + sha256(*b), *b, jana_).status, 201);
  ASSERT_EQ(
      push(jana_,
           {change(globalId(70), 0,
                   record(2, "Obecná škola", "Jan Svěrák",
                          R"(,"Obaly":[{"Nahled":")" + sha256(thumbnail) + R"(","Obrazek":")" +
                              sha256(picture) + R"(","Nazev":"přední","Poznamka":""}])"))})
          .status,
      200);
  const std::string link = operatorLink("jana");
  const std::string petrLink = operatorLink("petr");

  for (const std::string& base : {std::string("/sbirka/"), link}) {
    SCOPED_TRACE(base);
    const std::string cookie = base == link ? "" : janaWeb_;
    // The record page shows the picture, the list only the thumbnail.
    const Reply record = page(base + "zaznam/" + globalId(70), cookie);
    ASSERT_EQ(record.status, 200);
    EXPECT_NE(record.body.find("<img src=\"" + base + "obal/" + sha256(picture) + "\""),
              std::string::npos);
    const Reply list = page(base + "?q=skola", cookie);
    EXPECT_NE(list.body.find(sha256(thumbnail)), std::string::npos);
    EXPECT_EQ(list.body.find(sha256(picture)), std::string::npos);

    // The bytes and the headers are both checked here, so the request goes straight through the
    // client.
    const auto r =
        client().Get((base + "obal/" + sha256(picture)).c_str(),
                     cookie.empty() ? httplib::Headers{} : httplib::Headers{{"Cookie", cookie}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, picture);
    EXPECT_EQ(r->get_header_value("Content-Type"), "image/jpeg");
    // The address contains the hash of the content, so what it serves cannot change and a browser
    // may keep it for a day without asking. It is private because access depends on the session or
    // the link, so a shared cache must not keep it.
    EXPECT_EQ(r->get_header_value("Cache-Control"), "private, max-age=86400, immutable");
  }
  struct Pripad {
    std::string path, cookie;
    int status;
  };
  // A cover is served if a record of that account names it, as thumbnail or as picture. The
  // unnamed upload is therefore refused even to its owner, and jana's picture to petr's session
  // and link. Without a session the owner's path redirects as the other pages do.
  const std::vector<Pripad> pripady = {
      {"/sbirka/obal/" + sha256(thumbnail), janaWeb_, 200},
      {link + "obal/" + sha256(thumbnail), "", 200},
      {"/sbirka/obal/" + sha256(unnamed), janaWeb_, 404},
      {link + "obal/" + sha256(unnamed), "", 404},
      {"/sbirka/obal/" + sha256(picture), petrWeb_, 404},
      {petrLink + "obal/" + sha256(picture), "", 404},
      {"/sbirka/obal/" + sha256(picture), "", 303},  // to the sign-in
  };
  for (const Pripad& p : pripady)
    EXPECT_EQ(page(p.path, p.cookie).status, p.status) << p.path << " " << p.cookie;

  // Once no record names it, the picture is not served any more.
  ASSERT_EQ(push(jana_, {change(globalId(70), 1, "null")}).status, 200);
  EXPECT_EQ(page("/sbirka/obal/" + sha256(picture), janaWeb_).status, 404);
  EXPECT_EQ(page(link + "obal/" + sha256(picture), "").status, 404);
}
