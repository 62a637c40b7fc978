// The web view's pieces without a server: escaping and the template helper, the
// folded search text and a record document's index row, the pages' rendering of
// hostile texts, the shared view's missing private fields, and the loans' order.
#include <gtest/gtest.h>

#include "Html.h"
#include "Json.h"
#include "WebIndex.h"
#include "WebPages.h"

namespace {

// A text that does not parse fails the test with the text itself as the message, but the failure
// is not fatal: the caller goes on with a default JsonValue, so further failures in the same test
// may follow from the first one.
JsonValue json(const std::string& text) {
  std::optional<JsonValue> v = JsonValue::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : JsonValue();
}

// The tests render one document for both viewers and compare. The owner has the "/sbirka/" base,
// the flag set to true and a token; the visitor has the base of a shared link, false and an empty
// token.
const webpages::Viewer kOwner{"/sbirka/", true, "tok", "jana", 1};
const webpages::Viewer kVisitor{"/s/abc/", false, "", "Pro Pavla", 1};

}  // namespace

TEST(Html, EscapesEveryCharacterThatEndsTextOrAnAttribute) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {R"(" onmouseover="x)", "&quot; onmouseover=&quot;x"},
      {"it's", "it&#39;s"},
      {"a & b", "a &amp; b"},
      {"Žluťoučký kůň", "Žluťoučký kůň"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(html::escape(c.in), c.out) << c.in;
}

TEST(Html, FillEscapesValuesUnlessMarkedAndNeverReadsValuesAsTemplate) {
  // The value of t holds "{x}" and a value for x is given too, so a second pass over the filled
  // text would turn it into "!". The expected text keeps "{x}". Only the name marked with "!" in
  // the template goes in unescaped.
  EXPECT_EQ(html::fill("<p title=\"{t}\">{t}</p>{!raw}",
                       {{"t", "<b>{x}"}, {"raw", "<i>ok</i>"}, {"x", "!"}}),
            "<p title=\"&lt;b&gt;{x}\">&lt;b&gt;{x}</p><i>ok</i>");
  // A name without a value and a brace that is never closed stay in the text as they are.
  EXPECT_EQ(html::fill("{unknown} {", {}), "{unknown} {");
  // The encoding works on UTF-8 bytes, so ů becomes the two bytes C5 AF. A space becomes %20, not
  // a plus sign.
  EXPECT_EQ(html::urlEncode("kůň a&b"), "k%C5%AF%C5%88%20a%26b");
}

TEST(WebIndex, FoldsAccentsAndCaseAndSplitsWords) {
  EXPECT_EQ(webindex::fold("Žluťoučký KŮŇ"), "zlutoucky kun");
  // Letters with a diacritic lose it, but æ and ø are letters of their own: they are only put in
  // lower case.
  EXPECT_EQ(webindex::fold("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ Ærø"), "acdeeinorstuuyz ærø");
  // Brackets, commas, the dash and quotes separate words just as spaces do, and a run of them
  // makes no empty word.
  EXPECT_EQ(webindex::words("  Pelíšky, (1999) – \"Hřebejk\"  "),
            (std::vector<std::string>{"pelisky", "1999", "hrebejk"}));
  // The second argument caps the number of words: of ten, the first three come back.
  EXPECT_EQ(webindex::words("a b c d e f g h i j", 3), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(webindex::words(" \"*' ").empty());
}

TEST(WebIndex, ARecordDocumentGivesItsListColumnsAndSearchText) {
  // 64 characters from the hex alphabet have the form of a SHA-256 name, which the text "bad" of
  // the first cover lacks.
  const std::string sha(64, 'a');
  const auto row = webindex::rowOf(
      "id1",
      R"({"Typ":2,"Nazev":"Pelíšky","PuvodniNazev":"Cosy Dens",)"
      R"("Interpret":"Jan Hřebejk","DatumVydani":"1999-03-04",)"
      R"("Vytvoreno":"2024-01-02 03:04:05","Pujceno":true,"Smazano":false,"NaSeznamuPrani":true,)"
      R"("Kategorie":["Komedie",7],"Obaly":[{"Nahled":"bad"},{"Nahled":")" +
          sha + R"("}]})");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->typ, 2);
  // The year is cut from DatumVydani, "1999-03-04".
  EXPECT_EQ(row->rok, 1999);
  EXPECT_EQ(row->pridano, "2024-01-02 03:04:05");
  EXPECT_TRUE(row->pujceno);
  EXPECT_FALSE(row->skryto);
  EXPECT_TRUE(row->prani);
  // The first cover's "bad" is passed over and the next cover is used, so one broken entry does
  // not cost the row its thumbnail.
  EXPECT_EQ(row->nahled, sha);
  // The number 7 among the categories is dropped without refusing the document.
  EXPECT_EQ(row->kategorie, std::vector<std::string>{"Komedie"});
  EXPECT_EQ(row->razeni, "pelisky");
  // The search text joins title, original title and Interpret, folded as a query is. The sort key
  // above is the folded title alone.
  EXPECT_EQ(row->hledat, "pelisky cosy dens jan hrebejk");
  // JSON that is not an object gives no row, and neither does text that does not parse.
  EXPECT_FALSE(webindex::rowOf("id2", "[1]"));
  EXPECT_FALSE(webindex::rowOf("id3", "{"));
}

TEST(WebPages, HostileTextsShowAsTextInTheListAndTheRecord) {
  WebPage page;
  page.total = 1;
  WebRow r;
  r.id = "0123456789abcdef0123456789abcdef";
  r.typ = 1;
  r.nazev = "<script>alert(1)</script>";
  r.interpret = "\"><img src=x onerror=alert(2)>";
  page.rows.push_back(r);
  webpages::ListRequest req;
  req.q = "\"><script>";
  const std::string list = webpages::listPage(kOwner, req, page, {"<b>kat</b>"});
  EXPECT_NE(list.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  // The query is written back into the search field, where an unescaped quote would end the
  // attribute.
  EXPECT_NE(list.find("value=\"&quot;&gt;&lt;script&gt;\""), std::string::npos);
  EXPECT_NE(list.find("&lt;b&gt;kat&lt;/b&gt;"), std::string::npos);
  // Each needle carries some of the hostile text, so a script tag belonging to the page itself
  // would not match.
  for (const char* bad : {"<script>alert", "<img src=x", "<b>kat"})
    EXPECT_EQ(list.find(bad), std::string::npos) << bad;

  // The first piece needs the ~ delimiter because its text contains a bracket followed by a quote,
  // which would end a plain raw string.
  const JsonValue z = json(
      R"~({"Typ":3,"Nazev":"<script>x</script>","Homepage":"javascript:alert(1)",)~"
      R"("FanClubHomepage":"https://example.org/?a=1&b=<2>","Popis":"<i>",)"
      R"("KnihaInfo":{"Kapitoly":[{"Cislo":1,"Nazev":"</td><script>","OdStranky":1,"PocetStran":2}]}})");
  const std::string rec = webpages::recordPage(kOwner, z);
  EXPECT_NE(rec.find("<title>&lt;script&gt;x&lt;/script&gt; – Vitrolan</title>"),
            std::string::npos);
  EXPECT_EQ(rec.find("<script>x"), std::string::npos);
  // Escaping alone would not help here, as this address has no character to escape; the scheme has
  // to be checked.
  EXPECT_EQ(rec.find("href=\"javascript:"), std::string::npos) << "only web addresses become links";
  EXPECT_NE(
      rec.find(R"(<a href="https://example.org/?a=1&amp;b=&lt;2&gt;" rel="noopener noreferrer">)"),
      std::string::npos);
  // The chapter's name lies two levels down in KnihaInfo and must be escaped as well, or it would
  // close its table cell.
  EXPECT_NE(rec.find("&lt;/td&gt;&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(rec.find("<i>"), std::string::npos);
}

TEST(WebPages, TheRecordPageShowsTracksCastAndCovers) {
  // The two hashes differ so that the checks can tell the picture (b) from its thumbnail (c).
  const std::string sha(64, 'b'), thumb(64, 'c');
  const JsonValue audio = json(
      R"({"Typ":1,"Nazev":"Deska","Obaly":[{"Nazev":"přední","Obrazek":")" + sha +
      R"(","Nahled":")" + thumb +
      R"("}],"AudioInfo":{"Vydavatel":"Supraphon","Media":[{"Oznaceni":"CD 1","Nazev":"","Stopy":[)"
      R"({"Cislo":1,"Nazev":"Úvod","Interpret":"Kapela","DelkaMinuty":3,"DelkaSekundy":7}]}]}})");
  const std::string a = webpages::recordPage(kOwner, audio);
  EXPECT_NE(a.find("<img src=\"/sbirka/obal/" + sha + "\" alt=\"přední\">"), std::string::npos)
      << "the picture at full size, not the thumbnail";
  EXPECT_NE(a.find("<a href=\"/sbirka/obal/" + sha + "\"><img"), std::string::npos)
      << "a link to the picture alone";
  EXPECT_NE(a.find("<caption>CD 1</caption>"), std::string::npos);
  // Seconds are padded to two digits: 3 minutes and 7 seconds read 3:07.
  EXPECT_NE(a.find("<td>1</td><td>Úvod</td><td>Kapela</td><td>3:07</td>"), std::string::npos);
  EXPECT_NE(a.find("<dt>Vydavatel</dt><dd>Supraphon</dd>"), std::string::npos);

  const JsonValue video =
      json(R"({"Typ":2,"Nazev":"Film","Interpret":"Režisér","VideoInfo":{"Delka":112,)"
           R"("Postavy":[{"Herec":"Herec A","Postava":"Role B","HlavniRole":true}]}})");
  const std::string v = webpages::recordPage(kVisitor, video);
  // For this type the Interpret field is labelled as the director.
  EXPECT_NE(v.find("<dt>Režie</dt><dd>Režisér</dd>"), std::string::npos);
  EXPECT_NE(v.find("<td>Herec A</td><td>Role B</td><td>hlavní role</td>"), std::string::npos);
  EXPECT_NE(v.find("<dt>Délka</dt><dd>112 min</dd>"), std::string::npos);
}

TEST(WebPages, TheSharedViewLeavesOutPricesLoansNotesAndPlaces) {
  // Prices are whole hundredths of a crown: 12345 shows as 123,45 Kč and 500 as 5,00 Kč.
  const JsonValue z = json(
      R"({"Typ":2,"Nazev":"Film","PorizovaciCena":12345,"Pujcovne":500,"Pujceno":true,)"
      R"("Poznamka":"soukromé","Umisteni":"police 3","DatumPorizeni":"2020-02-02","Kod":"F-1"})");
  // The owner's page comes first to prove that these texts do appear when allowed; otherwise a
  // misspelt needle would pass the check for absence below.
  const std::string own = webpages::recordPage(kOwner, z);
  for (const char* s : {"123,45 Kč", "5,00 Kč", "soukromé", "police 3",
                        "<dt>Půjčeno</dt><dd>ano</dd>", "2. 2. 2020"})
    EXPECT_NE(own.find(s), std::string::npos) << s;
  const std::string shared = webpages::recordPage(kVisitor, z);
  // "Kč" alone catches a price of whatever amount, and "/sbirka/" a link back into the owner's
  // pages.
  for (const char* s :
       {"Kč", "soukromé", "police 3", "Půjčeno", "2. 2. 2020", "Odhlásit", "/sbirka/"})
    EXPECT_EQ(shared.find(s), std::string::npos) << s;
  // The code is not private, so the visitor still gets it.
  EXPECT_NE(shared.find("F-1"), std::string::npos);

  WebPage page;
  WebRow r;
  r.id = std::string(32, 'a');
  r.nazev = "Film";
  r.pujceno = true;
  page.rows.push_back(r);
  page.total = 1;
  const std::string list = webpages::listPage(kVisitor, {}, page, {});
  EXPECT_EQ(list.find("Půjčeno"), std::string::npos);
  EXPECT_EQ(list.find("name=\"pujceno\""), std::string::npos);
  // The same row shows the loan to the owner, so its absence above comes from the viewer and not
  // from the data.
  EXPECT_NE(webpages::listPage(kOwner, {}, page, {}).find("Půjčeno"), std::string::npos);
}

TEST(WebPages, CountsAndPagesAreInCzechWithTheRightForms) {
  // Czech has one form for 1, another for 3 and a third for 5 and 120. The rows stay empty, so the
  // number can only come from total.
  const struct {
    int64_t total;
    const char* text;
  } cases[] = {{0, "Nic nenalezeno."},
               {1, "Nalezeno: 1 záznam"},
               {3, "Nalezeno: 3 záznamy"},
               {5, "Nalezeno: 5 záznamů"},
               {120, "Nalezeno: 120 záznamů"}};
  for (const auto& c : cases) {
    WebPage page;
    page.total = c.total;
    EXPECT_NE(webpages::listPage(kOwner, {}, page, {}).find(c.text), std::string::npos) << c.total;
  }
  WebPage big;
  // At fifty records a page, 120 records make three pages, the last one with 20.
  big.total = 120;
  webpages::ListRequest req;
  req.q = "kůň";
  req.strana = 2;
  const std::string html = webpages::listPage(kOwner, req, big, {});
  EXPECT_NE(html.find("Strana 2 z 3"), std::string::npos);
  // The first page is the default, so the link back to it leaves strana out. The link to page 3
  // has it, with the ampersand escaped for the attribute.
  EXPECT_NE(html.find(R"(<a href="?q=k%C5%AF%C5%88" rel="prev">Předchozí</a>)"), std::string::npos);
  EXPECT_NE(html.find(R"(<a href="?q=k%C5%AF%C5%88&amp;strana=3" rel="next">Další</a>)"),
            std::string::npos);
}

TEST(WebPages, OpenLoansComeOverdueFirstThenByDueDate) {
  std::vector<JsonValue> loans;
  // The loans are given out of order, so the expected order cannot come from the input. An
  // all-zero date stands for a loan without a due date.
  for (const char* l :
       {R"({"Nazev":"bez termínu","MaVratitDne":"0000-00-00 00:00:00","Vraceno":false})",
        R"({"Nazev":"později","MaVratitDne":"2025-03-01 00:00:00","Vraceno":false})",
        R"({"Nazev":"vráceno","MaVratitDne":"2020-01-01 00:00:00","Vraceno":true})",
        R"({"Nazev":"dávno","MaVratitDne":"2020-01-01 00:00:00","Vraceno":false})",
        R"({"Nazev":"brzy","MaVratitDne":"2025-01-10 00:00:00","Vraceno":false})",
        R"({"Nazev":"včera","MaVratitDne":"2024-12-31 00:00:00","Vraceno":false})"})
    loans.push_back(json(l));
  // Today's date is passed in, which keeps the result independent of the clock.
  const std::vector<webpages::LoanRow> open = webpages::openLoans(loans, "2025-01-01");
  std::vector<std::string> order;
  for (const auto& r : open)
    order.push_back(r.nazev + (r.poTerminu ? "!" : ""));
  // The returned loan is left out although its date has passed. 2020-01-01 and 2024-12-31 lie
  // before 2025-01-01 and are overdue, the two later dates follow in order, and the all-zero date
  // goes last although as text it would sort first.
  EXPECT_EQ(order,
            (std::vector<std::string>{"dávno!", "včera!", "brzy", "později", "bez termínu"}));
}
