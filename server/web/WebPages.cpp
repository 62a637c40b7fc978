/*
 * Turns collection data into whole HTML pages: sign-in, list, record, loans, shared links and
 * messages. Small helpers read JSON members leniently, giving empty text for what is missing or of
 * another type, and row() and section() drop what is empty, so a page shows only what a record
 * holds. Markup grows from the inside out: rows, then tables or lists, then sections, then page(),
 * which puts the common frame around them. Each level escapes plain text once and hands finished
 * markup upwards through raw placeholders. Viewer decides the base of the links and whether
 * private details appear.
 */
#include "WebPages.h"

#include <QString>
#include <algorithm>
#include <cstdio>

#include "Html.h"
#include "WebIndex.h"
#include "media/PocetZaznamu.h"

namespace webpages {
namespace {

using html::escape;
using html::fill;

// Only nav and body are inserted raw, so they must arrive as finished markup; title, home and who
// are escaped here. Record text may contain braces, so it has to reach fill() as a value: as part
// of a template, a "{title}" inside it would be replaced.
constexpr std::string_view kLayout = R"(<!DOCTYPE html>
<html lang="cs">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="referrer" content="same-origin">
<title>{title} – Vitrolan</title>
<link rel="stylesheet" href="/web/vitrolan.css">
<script src="/web/hledani.js" defer></script>
</head>
<body>
<header class="lista">
<a class="znacka" href="{home}">Vitrolan</a>
<span class="kdo">{who}</span>
{!nav}
</header>
<main id="obsah">
{!body}
</main>
</body>
</html>
)";

// v is null when nobody is signed in: the page then has no name and no menu, and its home link
// leads to "/sbirka/". A viewer who is not the owner gets a name and a base of their own, but no
// menu either. Signing out is a POST form that carries the viewer's csrf value.
std::string page(const Viewer* v, const std::string& title, const std::string& body) {
  std::string nav;
  if (v != nullptr && v->owner) {
    nav = fill(R"(<nav aria-label="Hlavní nabídka"><ul>
<li><a href="/sbirka/">Sbírka</a></li>
<li><a href="/sbirka/vypujcky">Výpůjčky</a></li>
<li><a href="/sbirka/odkazy">Sdílení</a></li>
<li><form method="post" action="/sbirka/odhlaseni"><input type="hidden" name="csrf" value="{csrf}"><button type="submit" class="odkaz">Odhlásit</button></form></li>
</ul></nav>)",
               {{"csrf", v->csrf}});
  }
  // The values are string_views, and some look at temporary strings, such as the one the choice
  // for "home" makes. Those live until the end of this whole expression; a list of values stored
  // in a variable first would point at destroyed strings.
  return fill(kLayout, {{"title", title},
                        {"home", v != nullptr ? v->base : "/sbirka/"},
                        {"who", v != nullptr ? v->who : ""},
                        {"nav", nav},
                        {"body", body}});
}

// The type codes used throughout these pages: 1 audio, 2 video, 3 book. Any other number is still
// shown, as "?".
const char* typeLetter(int typ) {
  return typ == 1 ? "A" : typ == 2 ? "V" : typ == 3 ? "K" : "?";
}
const char* typeName(int typ) {
  return typ == 1 ? "audio" : typ == 2 ? "video" : typ == 3 ? "kniha" : "jiný typ";
}

// {l} and {L} are two placeholders, because fill() compares names with case: the first completes
// the CSS class, the second is the visible letter. A screen reader skips the letter and reads the
// name in the second span instead.
std::string typeBadge(int typ) {
  return fill(
      R"(<span class="typ typ-{l}" title="{n}"><span aria-hidden="true">{L}</span><span class="skryte">{n}</span></span>)",
      {{"l", typ == 1   ? "a"
             : typ == 2 ? "v"
             : typ == 3 ? "k"
                        : "x"},
       {"L", typeLetter(typ)},
       {"n", typeName(typ)}});
}

// The comparison is exact. When chosen equals none of the values, no option is marked and the
// browser shows the first one, so the neutral choice belongs at the head of a list.
std::string option(const std::string& value, const std::string& label, const std::string& chosen) {
  return fill(R"(<option value="{v}"{!s}>{l}</option>)",
              {{"v", value}, {"l", label}, {"s", value == chosen ? " selected" : ""}});
}

// A record's text member; empty when missing or not text.
std::string text(const JsonValue& o, const char* name) {
  const JsonValue* v = o.member(name);
  return v != nullptr && v->isString() ? v->text() : std::string();
}

// The number stays text, which lets callers tell a missing value (empty) from a stored "0". Most
// of them hide both, but they have to test for both.
std::string number(const JsonValue& o, const char* name) {
  const JsonValue* v = o.member(name);
  return v != nullptr && v->type() == JsonValue::Type::Number ? v->text() : std::string();
}

// Missing, null and non-boolean members all count as false, so a caller cannot tell "no" from "not
// recorded".
bool flag(const JsonValue& o, const char* name) {
  const JsonValue* v = o.member(name);
  return v != nullptr && v->isBool() && v->boolean();
}

// "RRRR-MM-DD..." as "D. M. RRRR"; empty for no date.
std::string czechDate(const std::string& d) {
  // The parts are cut at fixed positions, so anything shorter than ten characters gives no date; a
  // time after the day is ignored. "2004-03-09" becomes "9. 3. 2004", since atoi drops the leading
  // zeros.
  if (d.size() < 10 || d.compare(0, 4, "0000") == 0) return {};
  const int y = std::atoi(d.substr(0, 4).c_str()), m = std::atoi(d.substr(5, 2).c_str()),
            day = std::atoi(d.substr(8, 2).c_str());
  // A date may be known only in part: "1999-00-00" gives "1999".
  if (m == 0 || day == 0) return std::to_string(y);
  return std::to_string(day) + ". " + std::to_string(m) + ". " + std::to_string(y);
}

// Hellers as crowns: "249,90 Kč".
std::string crowns(const std::string& hellers) {
  // Whole-number division keeps the amount exact: 24990 gives 249 and 90, and 5 gives "0,05 Kč"
  // because the remainder is padded to two digits.
  const long n = std::atol(hellers.c_str());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld,%02ld Kč", n / 100, n % 100);
  return buf;
}

// Names of a lookup list in the record; numbers stand for entries without a name.
std::string names(const JsonValue& o, const char* name) {
  const JsonValue* v = o.member(name);
  std::string out;
  if (v == nullptr || !v->isArray()) return out;
  for (const JsonValue& item : v->items()) {
    if (!item.isString()) continue;
    out += (out.empty() ? "" : ", ") + item.text();
  }
  return out;
}

bool webAddress(const std::string& s) {
  return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

// One row of a record's field list; nothing for an empty value.
void row(std::string& out, const char* label, const std::string& value, bool link = false) {
  if (value.empty()) return;
  const std::string shown =
      link && webAddress(value)
          ? fill(R"(<a href="{v}" rel="noopener noreferrer">{v}</a>)", {{"v", value}})
          : escape(value);
  // shown is already escaped on both paths, hence the raw placeholder; escaping it again would
  // show "&" as "&amp;" on the page.
  out += fill("<dt>{l}</dt><dd>{!v}</dd>\n", {{"l", label}, {"v", shown}});
}

// Describes one line of a field list: the JSON member to read, the label to show and, by kind,
// which helper reads and formats the value. Both pointers are only borrowed, so they must outlive
// the call; the lists here use string literals.
struct Field {
  const char* key;
  const char* label;
  enum Kind { Text, Link, Date, Number, Names } kind;
};

// Rows appear in the order of the list. A member that is missing or of the wrong type yields empty
// text, which row() drops, so the lists can name every possible field without checking the record
// first.
void fields(std::string& out, const JsonValue& o, std::initializer_list<Field> list) {
  for (const Field& f : list) {
    switch (f.kind) {
      case Field::Text:
      case Field::Link:
        row(out, f.label, text(o, f.key), f.kind == Field::Link);
        break;
      case Field::Date:
        row(out, f.label, czechDate(text(o, f.key)));
        break;
      case Field::Number: {
        const std::string n = number(o, f.key);
        // Zero stands for "not given" in these fields: a book with PocetStran 0 gets no row rather
        // than "0".
        row(out, f.label, n == "0" ? std::string() : n);
        break;
      }
      case Field::Names:
        row(out, f.label, names(o, f.key));
        break;
    }
  }
}

// inner must be finished markup. Returning nothing for empty content lets callers join sections
// without testing, and no heading is left standing alone.
std::string section(const char* title, const std::string& inner) {
  if (inner.empty()) return {};
  return fill("<section><h2>{t}</h2>\n{!i}</section>\n", {{"t", title}, {"i", inner}});
}

// Returns nothing for no rows, because an empty dl element would count as content for section()
// and bring its heading back.
std::string definitionList(const std::string& rows) {
  return rows.empty() ? std::string() : "<dl class=\"pole\">\n" + rows + "</dl>\n";
}

// Works on one track. No length at all, or 0 in both members, gives empty text; 3 minutes and 7
// seconds give "3:07".
std::string minutesSeconds(const JsonValue& t) {
  const std::string m = number(t, "DelkaMinuty"), s = number(t, "DelkaSekundy");
  if ((m.empty() || m == "0") && (s.empty() || s == "0")) return {};
  const int sec = std::atoi(s.c_str());
  return m + ":" + (sec < 10 ? "0" : "") + std::to_string(sec);
}

// The media of a record with their tracks, as tables.
std::string mediaTables(const JsonValue& part, bool audio) {
  // Audio and video records share this layout but not the members: audio tracks have their own
  // number, an artist and a length in minutes and seconds, while video tracks are numbered by
  // position and have a description and a length in minutes.
  const JsonValue* media = part.member("Media");
  if (media == nullptr || !media->isArray()) return {};
  std::string out;
  for (const JsonValue& m : media->items()) {
    if (!m.isObject()) continue;
    std::string caption = text(m, "Oznaceni");
    const std::string title = text(m, "Nazev");
    // The dash is put in only when both parts exist: "CD 1" and "Live" give "CD 1 – Live", either
    // one alone stands as it is, and with neither the caption falls back to "Médium" below.
    if (!title.empty()) caption += (caption.empty() ? "" : " – ") + title;
    std::string rows;
    const JsonValue* tracks = m.member("Stopy");
    if (tracks != nullptr && tracks->isArray()) {
      int i = 0;
      for (const JsonValue& t : tracks->items()) {
        if (!t.isObject()) continue;
        // Counts from 1 within each medium and skips entries that are not objects. It also
        // replaces an audio track number stored as 0: the third track is then shown as 3.
        ++i;
        const std::string cislo = audio ? number(t, "Cislo") : std::to_string(i);
        const std::string delka =
            audio ? minutesSeconds(t)
                  : (number(t, "Delka") == "0" ? "" : number(t, "Delka") + " min");
        rows += fill("<tr><td>{c}</td><td>{n}</td><td>{i}</td><td>{d}</td></tr>\n",
                     {{"c", cislo == "0" ? std::to_string(i) : cislo},
                      {"n", text(t, "Nazev")},
                      {"i", audio ? text(t, "Interpret") : text(t, "Popis")},
                      {"d", delka}});
      }
    }
    // A medium without tracks still gets its table, so its caption is not lost.
    out += fill(R"(<div class="tabulka"><table>
<caption>{c}</caption>
<thead><tr><th scope="col">Č.</th><th scope="col">Název</th><th scope="col">{h}</th><th scope="col">Délka</th></tr></thead>
<tbody>
{!r}</tbody></table></div>
)",
                {{"c", caption.empty() ? std::string("Médium") : caption},
                 {"h", audio ? "Interpret" : "Popis"},
                 {"r", rows}});
  }
  return out;
}

std::string castTable(const JsonValue& video) {
  const JsonValue* cast = video.member("Postavy");
  // An empty list must yield nothing at all, not a table with only a head, or section() would
  // print the heading for it.
  if (cast == nullptr || !cast->isArray() || cast->items().empty()) return {};
  std::string rows;
  for (const JsonValue& p : cast->items()) {
    if (!p.isObject()) continue;
    rows += fill("<tr><td>{h}</td><td>{p}</td><td>{r}</td></tr>\n",
                 {{"h", text(p, "Herec")},
                  {"p", text(p, "Postava")},
                  {"r", flag(p, "HlavniRole") ? "hlavní role" : ""}});
  }
  return fill(R"(<div class="tabulka"><table>
<thead><tr><th scope="col">Herec</th><th scope="col">Postava</th><th scope="col"><span class="skryte">Role</span></th></tr></thead>
<tbody>
{!r}</tbody></table></div>
)",
              {{"r", rows}});
}

std::string chapterTable(const JsonValue& book) {
  const JsonValue* list = book.member("Kapitoly");
  // As with the cast, a book without chapters gets neither table nor heading.
  if (list == nullptr || !list->isArray() || list->items().empty()) return {};
  std::string rows;
  for (const JsonValue& k : list->items()) {
    if (!k.isObject()) continue;
    rows += fill("<tr><td>{c}</td><td>{n}</td><td>{o}</td><td>{p}</td></tr>\n",
                 {{"c", number(k, "Cislo")},
                  {"n", text(k, "Nazev")},
                  {"o", number(k, "OdStranky")},
                  {"p", number(k, "PocetStran")}});
  }
  return fill(R"(<div class="tabulka"><table>
<thead><tr><th scope="col">Č.</th><th scope="col">Název</th><th scope="col">Od strany</th><th scope="col">Stran</th></tr></thead>
<tbody>
{!r}</tbody></table></div>
)",
              {{"r", rows}});
}

std::string covers(const Viewer& v, const JsonValue& record) {
  const JsonValue* list = record.member("Obaly");
  if (list == nullptr || !list->isArray()) return {};
  std::string out;
  for (const JsonValue& o : list->items()) {
    if (!o.isObject()) continue;
    std::string picture = text(o, "Obrazek");
    // The full picture is preferred and the thumbnail is the fallback. Whatever is not a SHA-256
    // name is rejected, so only such names get into the picture's address; an entry with neither
    // is left out.
    if (!webindex::isSha256(picture)) picture = text(o, "Nahled");
    if (!webindex::isSha256(picture)) continue;
    // The page fits the picture to its column; the link opens it at its own size.
    out += fill(
        R"(<figure><a href="{b}obal/{s}"><img src="{b}obal/{s}" alt="{n}"></a><figcaption>{n}</figcaption></figure>
)",
        {{"b", v.base}, {"s", picture}, {"n", text(o, "Nazev")}});
  }
  return out.empty() ? out : "<div class=\"obaly\">\n" + out + "</div>\n";
}

// Takes no viewer, like videoPart() and bookPart(): what these three print is shown to guests of a
// shared link as well, so a private member must not be added to them.
std::string audioPart(const JsonValue& a) {
  std::string rows;
  fields(rows, a,
         {{"Vydavatel", "Vydavatel", Field::Text},
          {"WwwStrankyVydavatele", "Stránky vydavatele", Field::Link},
          {"OSA", "Ochranný svaz", Field::Text}});
  if (flag(a, "OchranaProtiKopirovani")) row(rows, "Ochrana proti kopírování", "ano");
  return section("Hudba", definitionList(rows)) + section("Stopy", mediaTables(a, true));
}

std::string videoPart(const JsonValue& a) {
  std::string rows;
  fields(rows, a,
         {{"Distributor", "Distributor", Field::Text},
          {"WwwStrankyDistributora", "Stránky distributora", Field::Link},
          {"Producent", "Producent", Field::Text},
          {"Namet", "Námět", Field::Text},
          {"Scenar", "Scénář", Field::Text},
          {"Kamera", "Kamera", Field::Text},
          {"Hudba", "Hudba", Field::Text},
          {"Zvuk", "Zvuk", Field::Text},
          {"OSA", "Ochranný svaz", Field::Text},
          {"WwwStrankyIMDB", "IMDb", Field::Link}});
  const std::string delka = number(a, "Delka");
  if (!delka.empty() && delka != "0") row(rows, "Délka", delka + " min");
  // Printed in every case, so a missing value reads "ne"; copy protection and the menu, in
  // contrast, appear only when set.
  row(rows, "Barevný", flag(a, "Barevny") ? "ano" : "ne");
  if (flag(a, "ObsahujeMenu")) row(rows, "Menu", "ano");
  // A second call of fields() on the same string, so that length, colour and menu stand between
  // the credits and the name lists.
  fields(rows, a,
         {{"Regiony", "Regiony", Field::Names},
          {"Zvuky", "Zvuk", Field::Names},
          {"Titulky", "Titulky", Field::Names}});
  return section("Film", definitionList(rows)) + section("Obsazení", castTable(a)) +
         section("Média", mediaTables(a, false));
}

// Dates go through czechDate(), so an author of whom only the year of birth is known is shown with
// just that year, and the numbers given as 0 are left out.
std::string bookPart(const JsonValue& a) {
  std::string rows;
  fields(rows, a,
         {{"WwwStrankyAutora", "Stránky autora", Field::Link},
          {"NarodnostAutora", "Národnost autora", Field::Text},
          {"DatumNarozeniAutora", "Narozen", Field::Date},
          {"MistoNarozeniAutora", "Místo narození", Field::Text},
          {"UdajeOAutorovi", "O autorovi", Field::Text},
          {"JmenoPrekladatele", "Překladatel", Field::Text},
          {"JmenoIlustratora", "Ilustrátor", Field::Text},
          {"Nakladatelstvi", "Nakladatelství", Field::Text},
          {"WwwStrankyNakladatelstvi", "Stránky nakladatelství", Field::Link},
          {"ISBN", "ISBN", Field::Text},
          {"CisloVydani", "Vydání", Field::Number},
          {"DatumVydaniOriginalu", "Vydání originálu", Field::Date},
          {"FormatKnihy", "Formát", Field::Text},
          {"PocetStran", "Stran", Field::Number},
          {"PocetSvazku", "Svazků", Field::Number}});
  return section("Kniha", definitionList(rows)) + section("Kapitoly", chapterTable(a));
}

}  // namespace

// Translates the raw address parameters into a search. Unknown values are not errors: they fall
// back to "no restriction" or to the default order, so an old or mistyped link still opens a list.
WebQuery ListRequest::query() const {
  WebQuery w;
  // A word of one letter ("a", "v") is in nearly every title: it narrows nothing.
  for (std::string& word : webindex::words(q)) {
    // QString counts UTF-16 units, not bytes: "č" has size 1 here but would have 2 in the UTF-8
    // string and slip through the test.
    if (QString::fromStdString(word).size() > 1) w.words.push_back(std::move(word));
  }
  w.typ = typ == "a" ? 1 : typ == "v" ? 2 : typ == "k" ? 3 : 0;
  w.kategorie = kategorie;
  // Three states: 1 lent, 0 not lent, -1 for no choice. Zero is a real choice here, unlike in typ
  // above, where it means every type.
  w.pujceno = pujceno == "ano" ? 1 : pujceno == "ne" ? 0 : -1;
  // For the two name orders, for none and for an unknown one, sort keeps the default of WebQuery.
  if (razeni == "rok" || razeni == "rok-sestupne") w.sort = WebSort::Year;
  if (razeni == "pridano" || razeni == "pridano-nejstarsi") w.sort = WebSort::Added;
  // The plain names do not share a direction: "rok" starts with the oldest, but "pridano" with the
  // newest, and its reverse has the name "pridano-nejstarsi".
  w.descending = razeni == "nazev-sestupne" || razeni == "rok-sestupne" || razeni == "pridano";
  w.limit = kPerPage;
  // Page 1 starts at offset 0 and page 3 at twice kPerPage; zero and negative page numbers count
  // as page 1, which keeps the offset from going below zero.
  w.offset = (std::max<int64_t>(strana, 1) - 1) * kPerPage;
  return w;
}

// Builds a link relative to the current list that keeps all filters and changes only the page. A
// search for "a b" among books, page 2, gives "?q=a%20b&typ=k&strana=2". The result is not HTML
// yet: the "&" signs are escaped when fill() puts it into an attribute.
std::string ListRequest::link(int64_t page) const {
  std::string out;
  auto add = [&](const char* key, const std::string& value) {
    if (value.empty()) return;
    out += (out.empty() ? "?" : "&") + std::string(key) + "=" + html::urlEncode(value);
  };
  add("q", q);
  add("typ", typ);
  add("kategorie", kategorie);
  add("pujceno", pujceno);
  add("razeni", razeni);
  if (page > 1) add("strana", std::to_string(page));
  // A lone "?" clears the query, whereas an empty link would lead back to the current address with
  // its old page number.
  return out.empty() ? "?" : out;
}

// error and name are both plain text and get escaped. After a failed attempt the account name is
// filled in again, the password never is.
std::string loginPage(const std::string& error, const std::string& name) {
  const std::string alert = error.empty()
                                ? std::string()
                                : fill(R"(<p class="chyba" role="alert">{e}</p>)", {{"e", error}});
  return page(nullptr, "Přihlášení",
              fill(R"(<h1>Přihlášení ke sbírce</h1>
{!alert}
<form class="prihlaseni" method="post" action="/sbirka/prihlaseni">
<p><label for="ucet">Účet</label>
<input id="ucet" name="ucet" type="text" value="{name}" autocomplete="username" required maxlength="100"></p>
<p><label for="heslo">Heslo</label>
<input id="heslo" name="heslo" type="password" autocomplete="current-password" required maxlength="1000"></p>
<p><button type="submit">Přihlásit</button></p>
</form>
<p class="poznamka">Účet a heslo jsou ty, kterými se program synchronizuje se serverem.</p>)",
                   {{"alert", alert}, {"name", name}}));
}

// Renders one page of results that the caller has already fetched: data.rows are the rows to show,
// data.total is the number of all matches and is used for the count and the paging. r serves to
// show the filters as they were chosen and to build the links.
std::string listPage(const Viewer& v, const ListRequest& r, const WebPage& data,
                     const std::vector<std::string>& categories) {
  std::string cats = option("", "Všechny", r.kategorie);
  for (const std::string& c : categories)
    cats += option(c, c, r.kategorie);
  // Whether something is lent is the owner's business: guests get neither this filter nor the mark
  // in the rows below.
  const std::string lent =
      !v.owner ? std::string()
               : fill(R"(<p><label for="pujceno">Půjčeno</label>
<select id="pujceno" name="pujceno">{!o}</select></p>)",
                      {{"o", option("", "Vše", r.pujceno) + option("ano", "Půjčené", r.pujceno) +
                                 option("ne", "Nepůjčené", r.pujceno)}});
  std::string items;
  for (const WebRow& w : data.rows) {
    // The empty alt text is deliberate, as the title follows in the same link. Without a usable
    // picture a placeholder element takes its place in the row.
    const std::string thumb =
        webindex::isSha256(w.nahled)
            ? fill(
                  R"(<img class="nahled" src="{b}obal/{s}" alt="" width="48" height="48" loading="lazy">)",
                  {{"b", v.base}, {"s", w.nahled}})
            : std::string(R"(<span class="nahled bez-obalu" aria-hidden="true"></span>)");
    // The original title is shown only when it differs from the title. A wish takes precedence
    // over a loan, so a row has one mark at most.
    items += fill(
        R"(<li><a class="zaznam" href="{b}zaznam/{id}">{!thumb}{!typ}<span class="nazvy"><span class="nazev">{n}</span><span class="puvodni">{p}</span><span class="autor">{i}</span></span><span class="rok">{y}</span>{!lent}</a></li>
)",
        {{"b", v.base},
         {"id", w.id},
         {"thumb", thumb},
         {"typ", typeBadge(w.typ)},
         {"n", w.nazev.empty() ? std::string("(bez názvu)") : w.nazev},
         {"p", w.puvodni == w.nazev ? std::string() : w.puvodni},
         {"i", w.interpret},
         {"y", w.rok > 0 ? std::to_string(w.rok) : std::string()},
         {"lent", w.prani                ? R"(<span class="prani">Přání</span>)"
                  : v.owner && w.pujceno ? R"(<span class="pujceno">Půjčeno</span>)"
                                         : ""}});
  }
  // Rounds up: with 50 rows a page, 101 matches would give (101 + 49) / 50 = 3 pages. No matches
  // still count as one page, which keeps the range for clamp() below valid.
  const int64_t pages =
      std::max<int64_t>(1, (data.total + ListRequest::kPerPage - 1) / ListRequest::kPerPage);
  // An address may ask for a page past the end. Clamping makes "Předchozí" lead to a page that
  // exists and keeps the text from reading "Strana 9 z 3".
  const int64_t current = std::clamp<int64_t>(r.strana, 1, pages);
  std::string paging;
  if (pages > 1) {
    const std::string prev = current > 1 ? fill(R"(<a href="{l}" rel="prev">Předchozí</a>)",
                                                {{"l", r.link(current - 1)}})
                                         : std::string();
    const std::string next = current < pages ? fill(R"(<a href="{l}" rel="next">Další</a>)",
                                                    {{"l", r.link(current + 1)}})
                                             : std::string();
    paging = fill(
        R"(<nav class="strankovani" aria-label="Stránky">{!p}<span>Strana {c} z {n}</span>{!x}</nav>)",
        {{"p", prev}, {"x", next}, {"c", std::to_string(current)}, {"n", std::to_string(pages)}});
  }
  const std::string found = data.total == 0
                                ? std::string("Nic nenalezeno.")
                                : "Nalezeno: " + PocetZaznamu(static_cast<int>(data.total));
  const std::string list =
      items.empty() ? std::string() : "<ul class=\"zaznamy\">\n" + items + "</ul>\n";
  // An empty order means by name from A to Z, so it is turned into "nazev" for this option to be
  // marked; the others match only when chosen by name.
  const std::string sorts = option("nazev", "názvu A–Z", r.razeni.empty() ? "nazev" : r.razeni) +
                            option("nazev-sestupne", "názvu Z–A", r.razeni) +
                            option("rok", "roku, nejstarší", r.razeni) +
                            option("rok-sestupne", "roku, nejnovější", r.razeni) +
                            option("pridano", "přidání, nejnovější", r.razeni) +
                            option("pridano-nejstarsi", "přidání, nejstarší", r.razeni);
  const std::string types = option("", "Všechny", r.typ) + option("a", "Audio", r.typ) +
                            option("v", "Video", r.typ) + option("k", "Knihy", r.typ);
  // The form has no field for the page number, so every new search starts at page 1, while the
  // paging links carry the filters along.
  return page(&v, v.owner ? "Sbírka" : "Sdílená sbírka",
              fill(R"(<h1>{h}</h1>
<form id="filtr" class="filtr" method="get" action="{b}" role="search">
<p class="hledat"><label for="q">Hledat</label>
<input id="q" name="q" type="search" value="{q}" autocomplete="off" maxlength="200" placeholder="název, interpret, autor…"></p>
<p><label for="typ">Typ</label>
<select id="typ" name="typ">{!types}</select></p>
<p><label for="kategorie">Kategorie</label>
<select id="kategorie" name="kategorie">{!cats}</select></p>
{!lent}
<p><label for="razeni">Řadit podle</label>
<select id="razeni" name="razeni">{!sorts}</select></p>
<p class="tlacitko"><button type="submit">Hledat</button></p>
</form>
<div id="vysledky">
<p class="pocet" role="status">{found}</p>
{!list}{!paging}
</div>)",
                   {{"h", v.owner ? "Moje sbírka" : "Sbírka: " + v.who},
                    {"b", v.base},
                    {"q", r.q},
                    {"types", types},
                    {"cats", cats},
                    {"lent", lent},
                    {"sorts", sorts},
                    {"found", found},
                    {"list", list},
                    {"paging", paging}}));
}

// Shows one record: common fields first, then the owner's own, then the part that belongs to its
// type. A type that is missing or rejected by integer() becomes 0, which gets the "?" badge and no
// such part.
std::string recordPage(const Viewer& v, const JsonValue& z) {
  const int typ =
      static_cast<int>(z.member("Typ") ? z.member("Typ")->integer(0, 65535).value_or(0) : 0);
  std::string rows;
  fields(rows, z,
         {{"PuvodniNazev", "Původní název", Field::Text},
          {"Interpret",
           typ == 2   ? "Režie"
           : typ == 3 ? "Autor"
                      : "Interpret",
           Field::Text},
          {"DatumVydani", "Vydáno", Field::Date},
          {"Jazyk", "Jazyk", Field::Text},
          {"ZemePuvodu", "Země původu", Field::Text},
          {"Kategorie", "Kategorie", Field::Names},
          {"Keywords", "Klíčová slova", Field::Names},
          {"EAN", "EAN", Field::Text},
          {"Kod", "Kód", Field::Text}});
  const std::string original = number(z, "Original");
  // Any other value gives empty text, so row() leaves the line out.
  row(rows, "Originál", original == "1" ? "originál" : original == "2" ? "kopie" : "");
  const std::string rating = number(z, "Hodnoceni");
  if (!rating.empty() && rating != "0") row(rows, "Hodnocení", rating + " %");
  // The wording follows the type: heard for audio, read for books, seen for everything else.
  if (flag(z, "MamShlednuto"))
    row(rows, typ == 1 ? "Slyšel jsem" : typ == 3 ? "Četl jsem" : "Viděl jsem", "ano");
  if (flag(z, "NaSeznamuPrani")) row(rows, "Na seznamu přání", "ano");
  fields(rows, z,
         {{"Homepage", "Stránky", Field::Link}, {"FanClubHomepage", "Fanklub", Field::Link}});
  // What a shared link promises to hide belongs inside this test: price, place, loan and dates of
  // entry. The note is guarded separately further down, and a new private field needs one of the
  // two guards.
  if (v.owner) {
    fields(rows, z,
           {{"DatumPorizeni", "Pořízeno", Field::Date}, {"Umisteni", "Umístění", Field::Text}});
    const std::string price = number(z, "PorizovaciCena");
    // Amounts are stored in hellers, and 0 means that none was entered.
    if (!price.empty() && price != "0") row(rows, "Cena", crowns(price));
    const std::string fee = number(z, "Pujcovne");
    if (!fee.empty() && fee != "0") row(rows, "Půjčovné", crowns(fee));
    row(rows, "Půjčeno", flag(z, "Pujceno") ? "ano" : "ne");
    fields(rows, z, {{"Vytvoreno", "Přidáno", Field::Date}, {"Zmeneno", "Změněno", Field::Date}});
  }
  std::string body = fill(
      R"(<p class="zpet"><a href="{b}">Zpět na seznam</a></p>
<article class="zaznam-stranka">
<h1>{!typ} {n}</h1>
{!covers}{!fields}{!popis}{!poznamka}{!part}
</article>)",
      {{"b", v.base},
       {"typ", typeBadge(typ)},
       {"n", text(z, "Nazev").empty() ? "(bez názvu)" : text(z, "Nazev")},
       {"covers", covers(v, z)},
       {"fields", definitionList(rows)},
       {"popis", text(z, "Popis").empty() ? std::string()
                                          : section("Popis", fill("<p class=\"text\">{t}</p>\n",
                                                                  {{"t", text(z, "Popis")}}))},
       {"poznamka", !v.owner || text(z, "Poznamka").empty()
                        ? std::string()
                        : section("Poznámka", fill("<p class=\"text\">{t}</p>\n",
                                                   {{"t", text(z, "Poznamka")}}))},
       {"part", [&] {
          // The type decides, not the presence of a part: an audio record that also holds a
          // KnihaInfo shows only its AudioInfo, and one whose own part is missing shows none.
          const JsonValue* a = z.member("AudioInfo");
          const JsonValue* vi = z.member("VideoInfo");
          const JsonValue* k = z.member("KnihaInfo");
          if (typ == 1 && a && a->isObject()) return audioPart(*a);
          if (typ == 2 && vi && vi->isObject()) return videoPart(*vi);
          if (typ == 3 && k && k->isObject()) return bookPart(*k);
          return std::string();
        }()}});
  return page(&v, text(z, "Nazev").empty() ? "Záznam" : text(z, "Nazev"), body);
}

// Picks the loans not yet returned and puts the most urgent first. today must have the form
// "YYYY-MM-DD", because dates are compared as text, which matches their order in time only in that
// form.
std::vector<LoanRow> openLoans(const std::vector<JsonValue>& loans, const std::string& today) {
  std::vector<LoanRow> out;
  for (const JsonValue& l : loans) {
    if (!l.isObject() || flag(l, "Vraceno")) continue;
    LoanRow r;
    r.typ = static_cast<int>(l.member("Typ") ? l.member("Typ")->integer(0, 65535).value_or(0) : 0);
    r.nazev = text(l, "Nazev");
    r.kdo = text(l, "CeleJmeno");
    r.pujceno = text(l, "PujcenoDne").substr(0, 10);
    r.vratit = text(l, "MaVratitDne").substr(0, 10);
    // A zero date means that no return date was agreed. Left in place it would sort before every
    // real date, and the loan would count as overdue.
    if (r.vratit.rfind("0000", 0) == 0) r.vratit.clear();
    // An item due today is not late yet: with today "2024-05-10", only "2024-05-09" and earlier
    // count.
    r.poTerminu = !r.vratit.empty() && r.vratit < today;
    out.push_back(std::move(r));
  }
  // Overdue loans come first, then those with a return date, earliest first, and those without one
  // last. The sort is stable, so loans with equal dates keep the order in which they came.
  std::stable_sort(out.begin(), out.end(), [](const LoanRow& a, const LoanRow& b) {
    if (a.poTerminu != b.poTerminu) return a.poTerminu;
    // Reached when both are overdue or neither is. Without this step an empty date would compare
    // as smaller than any other and put the undated loans first.
    if (a.vratit.empty() != b.vratit.empty()) return b.vratit.empty();
    return a.vratit < b.vratit;
  });
  return out;
}

// Expects the loans already filtered and sorted by openLoans(). The raw placeholders take only
// constant markup and the badge; titles and names of borrowers are escaped.
std::string loansPage(const Viewer& v, const std::vector<LoanRow>& loans) {
  std::string rows;
  for (const LoanRow& l : loans) {
    rows += fill(R"(<tr{!cls}><td>{!typ} {n}</td><td>{k}</td><td>{p}</td><td>{r}{!late}</td></tr>
)",
                 {{"cls", l.poTerminu ? " class=\"po-terminu\"" : ""},
                  {"typ", typeBadge(l.typ)},
                  {"n", l.nazev},
                  {"k", l.kdo},
                  {"p", czechDate(l.pujceno)},
                  {"r", czechDate(l.vratit)},
                  {"late", l.poTerminu ? " <strong>po termínu</strong>" : ""}});
  }
  const std::string table = loans.empty() ? std::string("<p>Nic není půjčeno.</p>")
                                          : fill(R"(<div class="tabulka"><table>
<thead><tr><th scope="col">Co</th><th scope="col">Komu</th><th scope="col">Půjčeno</th><th scope="col">Vrátit do</th></tr></thead>
<tbody>
{!r}</tbody></table></div>)",
                                                 {{"r", rows}});
  return page(&v, "Výpůjčky", "<h1>Výpůjčky</h1>\n" + table);
}

// created is the full address of a link made just now, or empty. It is shown this once; the list
// below offers only names and a button to cancel, not the addresses.
std::string linksPage(const Viewer& v, const std::vector<WebKey>& links,
                      const std::string& created) {
  std::string rows;
  for (const WebKey& k : links) {
    if (k.revoked) continue;
    // Each link has a small form of its own, with the id in the address and the csrf value as a
    // hidden field, so cancelling is a POST and cannot be set off by merely following a link.
    rows += fill(
        R"(<li><span>{n}</span> <form method="post" action="/sbirka/odkazy/{id}/zrusit"><input type="hidden" name="csrf" value="{c}"><button type="submit">Zrušit</button></form></li>
)",
        {{"n", k.name}, {"id", std::to_string(k.id)}, {"c", v.csrf}});
  }
  const std::string fresh =
      created.empty()
          ? std::string()
          : fill(
                R"(<p class="novy" role="status">Nový odkaz: <a href="{l}">{l}</a><br>Zkopírujte si ho teď, znovu ho neuvidíte.</p>
)",
                {{"l", created}});
  return page(&v, "Sdílení",
              fill(R"(<h1>Sdílení sbírky</h1>
<p>Kdo má odkaz, vidí seznam a záznamy bez cen, výpůjček a poznámek.</p>
{!fresh}<form class="novy-odkaz" method="post" action="/sbirka/odkazy">
<input type="hidden" name="csrf" value="{c}">
<p><label for="nazev">Pro koho</label>
<input id="nazev" name="nazev" type="text" required maxlength="100"></p>
<p><button type="submit">Vytvořit odkaz</button></p>
</form>
<h2>Platné odkazy</h2>
{!list})",
                   {{"fresh", fresh},
                    {"c", v.csrf},
                    {"list", rows.empty() ? std::string("<p>Žádné.</p>")
                                          : "<ul class=\"odkazy\">\n" + rows + "</ul>"}}));
}

// Both texts are escaped, so callers pass plain text without markup. v may be null, for a message
// to someone who is not signed in.
std::string messagePage(const Viewer* v, const std::string& title, const std::string& text) {
  return page(v, title, fill("<h1>{t}</h1>\n<p>{x}</p>", {{"t", title}, {"x", text}}));
}

}  // namespace webpages
