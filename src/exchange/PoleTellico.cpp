/*
 * Describes how records of the three kinds become Tellico XML: each kind has a list of fields,
 * whose functions write a record's values, and a list of tests for data that those fields cannot
 * carry. The functions write through Zapis, which escapes the text, converts it from Windows-1250
 * to UTF-8 and opens an element only when there is a value for it. Each field needs Zacni first,
 * then its function, then Skonci, which closes a group of values. PoleSbirky and Ztraty hand out
 * the two lists for a kind, so a change to one list has to be weighed against the other.
 */
#include "exchange/PoleTellico.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/Cp1250.h"
#include "exchange/PoleZaznamu.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace vymena::tellico {

namespace {

// Bytes written as they are: printable ASCII but the markup characters.
constexpr auto kBezpecne = [] {
  // Built at compile time. A byte left false here is not necessarily escaped; it just leaves the
  // fast path and is decided on in the switch of PridejText.
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x7F; ++c)
    t[static_cast<size_t>(c)] = c != '&' && c != '<' && c != '>' && c != '"';
  return t;
}();

}  // namespace

// Sets ridici when it drops a character and does not clear it otherwise, so one flag can gather
// the result of many calls; it has to start as false.
void PridejText(std::string& out, std::string_view cp1250, bool atribut, bool& ridici) {
  size_t i = 0;
  while (i < cp1250.size()) {
    // Runs of plain characters go in one append: most of a record's text is one.
    size_t j = i;
    // The cast keeps a byte such as 0xE1 from becoming a negative index where char is signed.
    while (j < cp1250.size() && kBezpecne[static_cast<unsigned char>(cp1250[j])])
      ++j;
    out.append(cp1250.data() + i, j - i);
    if (j == cp1250.size()) break;
    const char znak = cp1250[j];
    const auto c = static_cast<unsigned char>(znak);
    i = j + 1;
    switch (c) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '"':
        // A raw quote is legal in element text; only in an attribute value would it end the value.
        out += atribut ? "&quot;" : "\"";
        continue;
      case '\r':
        // An XML parser turns a raw carriage return into a line feed, so only a character
        // reference brings it back unchanged.
        out += "&#13;";
        continue;
      case '\n':
      case '\t':
        // In an attribute value a parser reads a raw line feed or tab as a space, so both go out
        // as references there. Element text keeps them as they are.
        if (atribut)
          out += c == '\n' ? "&#10;" : "&#9;";
        else
          out += znak;
        continue;
      default:
        break;
    }
    // XML 1.0 has no way to hold the other control characters below 0x20, not even as references,
    // so they are dropped and reported. 0x7F is allowed and is one byte in UTF-8 too; from 0x80 up
    // the byte goes through the Windows-1250 conversion.
    if (c < 0x20)
      ridici = true;
    else if (c == 0x7F)
      out += znak;
    else
      cp1250::appendUtf8(out, c);
  }
}

// For text that is UTF-8 already: bytes above 0x7F pass through untouched, where PridejText would
// convert them a second time. It neither drops control characters nor escapes ">".
void PridejUtf8(std::string& out, std::string_view utf8, bool atribut) {
  for (const char c : utf8) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '"' && atribut)
      out += "&quot;";
    else
      out += c;
  }
}

// Keeps the pointer, not a copy, so the name must live until Skonci. Nothing is written yet: a
// field without a value leaves no trace in the output.
void Zapis::Zacni(const char* nazev, bool vice) {
  nazev_ = nazev;
  vice_ = vice;
  otevreno_ = false;
}

// Called before each value. With vice_ set, the first call also opens the group, whose name is the
// element's name plus "s": two values of "genre" give one <genres> holding two <genre> elements.
// Without it each value is an element directly under the entry.
void Zapis::otevri() {
  if (vice_ && !otevreno_) {
    out_ += "\n   <";
    out_ += nazev_;
    out_ += "s>";
  }
  otevreno_ = true;
  out_ += vice_ ? "\n    <" : "\n   <";
  out_ += nazev_;
  out_ += '>';
}

// Closes the group only if a value opened it. Without this call the group's element would stay
// open and the XML would not be well formed.
void Zapis::Skonci() {
  if (vice_ && otevreno_) {
    out_ += "\n   </";
    out_ += nazev_;
    out_ += "s>";
  }
  otevreno_ = false;
}

namespace {

// True for an empty text as well, since all_of holds over no characters.
bool prazdny(std::string_view t) {
  return std::all_of(t.begin(), t.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

void zavri(std::string& out, const char* nazev) {
  out += "</";
  out += nazev;
  out += '>';
}

}  // namespace

// A blank text writes no element, so callers can pass a field without testing it. Spaces around a
// text that is not blank are kept.
void Zapis::Hodnota(std::string_view cp1250) {
  if (prazdny(cp1250)) return;
  otevri();
  PridejText(out_, cp1250, false, ridici);
  zavri(out_, nazev_);
}

// An empty text means no value; the field functions below rely on this when they pass "" for a
// code they have no name for.
void Zapis::Utf8(std::string_view utf8) {
  if (utf8.empty()) return;
  otevri();
  PridejUtf8(out_, utf8, false);
  zavri(out_, nazev_);
}

// Tellico shows a paragraph as HTML. A text that could be read as markup (a "<" or ">")
// or that has line breaks is written as HTML, its own characters as entities, inside
// <p> when no <br/> marks it as HTML already; any other text stays as it is.
void Zapis::Odstavec(std::string_view cp1250) {
  if (prazdny(cp1250)) return;
  // A text without these characters is not turned into HTML, so "R&B" gets only the XML escaping
  // of PridejText.
  const bool html = cp1250.find_first_of("<>\r\n") != std::string_view::npos;
  std::string t;
  if (html) {
    // Only a line feed counts, as only it becomes <br/>. A text whose sole trigger is "<", ">" or
    // a lone carriage return is put inside <p>.
    const bool radky = cp1250.find('\n') != std::string_view::npos;
    if (!radky) t += "<p>";
    for (size_t i = 0; i < cp1250.size(); ++i) {
      const char c = cp1250[i];
      if (c == '&')
        t += "&amp;";
      else if (c == '<')
        t += "&lt;";
      else if (c == '>')
        t += "&gt;";
      else if (c == '\n')
        t += "<br/>";
      else if (c != '\r')
        t += c;
    }
    if (!radky) t += "</p>";
    // The HTML is escaped once more as XML below: "a<b" becomes <p>a&lt;b</p> here and goes out
    // with "&lt;" as "&amp;lt;". The added markup is ASCII, so the text is still valid
    // Windows-1250. The view points into t, which lives to the end of the method.
    cp1250 = t;
  }
  otevri();
  PridejText(out_, cp1250, false, ridici);
  zavri(out_, nazev_);
}

// Writes one table row. Unlike Hodnota it does not skip blank text: an empty column must stay, or
// the later ones would move to the left. A caller that wants no row for empty data has to test for
// that itself.
void Zapis::Radek(std::initializer_list<std::string_view> sloupce, std::string_view posledni) {
  otevri();
  for (std::string_view s : sloupce) {
    out_ += "<column>";
    PridejText(out_, s, false, ridici);
    out_ += "</column>";
  }
  // A null view means there is no last column, while an empty text that has a pointer still gives
  // an empty one. The value is appended without escaping, which suits the digits and colon of
  // delka.
  if (posledni.data()) {
    out_ += "<column>";
    out_ += posledni;
    out_ += "</column>";
  }
  zavri(out_, nazev_);
}

// Goes around otevri, because this element carries an attribute and child elements; the setting
// for several values has no effect here. An unset or impossible date writes nothing.
void Zapis::Datum(const TNDatumCas& d) {
  if (d.Rok == 0 || !QDate::isValid(d.Rok, d.Mesic, d.Den)) return;
  // Fills the digits from the right and pads with zeros: 7 in two places gives "07". The buffer
  // limits mist to 4.
  const auto cislice = [this](unsigned n, int mist) {
    char b[4];
    for (int k = mist - 1; k >= 0; --k, n /= 10)
      b[k] = static_cast<char>('0' + n % 10);
    out_.append(b, static_cast<size_t>(mist));
  };
  out_ += "\n   <";
  out_ += nazev_;
  out_ += " calendar=\"gregorian\"><year>";
  cislice(d.Rok, 4);
  out_ += "</year><month>";
  cislice(d.Mesic, 2);
  out_ += "</month><day>";
  cislice(d.Den, 2);
  out_ += "</day></";
  out_ += nazev_;
  out_ += '>';
}

namespace {

using Z = Zapis;
using P = Polozka;

// The parts of a text of several values ("A; B"), as our import joins them again.
void casti(Z& w, std::string_view t, std::string_view oddelovac) {
  // Each part goes through Hodnota, so blank parts vanish: "A; ; B" gives A and B. The separator
  // must match in full, so with "; " the text "A;B" stays one value.
  while (!t.empty()) {
    const size_t k = t.find(oddelovac);
    w.Hodnota(t.substr(0, k));
    if (k == std::string_view::npos) break;
    t.remove_prefix(k + oddelovac.size());
  }
}

void nazvy(Z& w, const TNCiselnik& seznam, const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    // The record stores ids and the output needs names; an id for which the list gives no index is
    // skipped.
    const int i = seznam.IndexID(id);
    if (i >= 0) w.Hodnota(seznam[i].Nazev.view());
  }
}

void cislo(Z& w, long long n) {
  w.Utf8(std::to_string(n));
}

// Keeps out year 0, which stands for no date, and years of more than four digits; the latter have
// their own entry among the losses.
bool rokPlatny(const TNDatumCas& d) {
  return d.Rok >= 1 && d.Rok <= 9999;
}

// Tellico's names of our medium codes, as our import reads them back.
const char* nazevMedia(int kod) {
  // The position is the code minus one, so the order must not change. Codes outside 1 to 12 give
  // null, which medium takes as no known type.
  static const char* const kNazvy[] = {"Compact Disc", "MP3 CD",  "Video CD", "DVD",
                                       "MP3 DVD",      "Blu-ray", "HD DVD",   "MiniDisc",
                                       "Memory Card",  "VHS",     "Cassette", "Vinyl"};
  return kod >= 1 && kod <= 12 ? kNazvy[kod - 1] : nullptr;
}
// The choices the field offers. Each name nazevMedia can return has to be among them, spelled the
// same.
constexpr const char* kMedia =
    "Compact Disc;MP3 CD;Video CD;DVD;MP3 DVD;Blu-ray;HD DVD;MiniDisc;Memory Card;VHS;"
    "Cassette;Vinyl";

template <class Media>
void medium(Z& w, const Media& media) {
  // The field takes one value, so the first medium with a known type decides: types 0, 4, 1 give
  // "DVD". If none is known, nothing is written.
  for (const auto& m : media) {
    if (const char* n = nazevMedia(m.Typ)) return w.Utf8(n);
  }
}

// An unknown length gives an empty text, not "0:00". Examples: 3 minutes 5 seconds is "3:05", 42
// seconds alone is "0:42".
std::string delka(int minuty, int sekundy) {
  if (minuty <= 0 && sekundy <= 0) return {};
  char b[32];
  std::snprintf(b, sizeof b, "%d:%02d", std::max(0, minuty), std::clamp(sekundy, 0, 59));
  return b;
}

// Writes the year alone; a month or day beyond 1 January is reported among the losses.
void rok(Z& w, const P& p) {
  if (rokPlatny(p.z.DatumVydani)) cislo(w, p.z.DatumVydani.Rok);
}

const Pole kNazev{
    "title", "Název", "Obecné", 1,
    8,       nullptr, {},       [](Z& w, const P& p) { w.Hodnota(p.z.Nazev.view()); }};
// The DTD has no field for an original title; Tellico's alternative titles take it.
const Pole kPuvodniNazev{"alttitle",
                         "Původní název",
                         "Obecné",
                         8,
                         0,
                         nullptr,
                         {{"columns", "1"}, {"column1", "Název"}},
                         [](Z& w, const P& p) {
                           // Radek writes a row even for blank text, so the test has to be made
                           // here.
                           if (!prazdny(p.z.PuvodniNazev.view()))
                             w.Radek({p.z.PuvodniNazev.view()}, {});
                         }};
// All three kinds keep their main people in Interpret, joined by "; "; only the element and its
// title differ.
Pole lide(const char* nazev, const char* titulek) {
  return {nazev, titulek, "Obecné", 1,
          7,     nullptr, {},       [](Z& w, const P& p) { casti(w, p.z.Interpret.view(), "; "); }};
}
Pole rokVydani(const char* nazev) {
  return {nazev, "Rok vydání", "Obecné", 6, 2, nullptr, {}, rok};
}

// The fields shared by all kinds. The flag changes two of them: films split the country of origin
// at ", " into several "nationality" values and call the description "plot", while music and books
// write the country as one text.
std::vector<Pole> spolecna(bool video) {
  return {
      {"genre",
       "Kategorie",
       "Zařazení",
       1,
       7,
       nullptr,
       {},
       [](Z& w, const P& p) { nazvy(w, p.db.SeznamKategorii, p.z.Kategorie); }},
      {"keyword",
       "Klíčová slova",
       "Zařazení",
       1,
       7,
       nullptr,
       {},
       [](Z& w, const P& p) { nazvy(w, p.db.SeznamKlicovychSlov, p.z.Keywords); }},
      {"language",
       "Jazyk",
       "Obecné",
       1,
       7,
       nullptr,
       {},
       [](Z& w, const P& p) { casti(w, p.z.Jazyk.view(), ", "); }},
      video ? Pole{"nationality",
                   "Země původu",
                   "Obecné",
                   1,
                   7,
                   nullptr,
                   {},
                   [](Z& w, const P& p) { casti(w, p.z.ZemePuvodu.view(), ", "); }}
            : Pole{"country",
                   "Země původu",
                   "Obecné",
                   1,
                   6,
                   nullptr,
                   {},
                   [](Z& w, const P& p) { w.Hodnota(p.z.ZemePuvodu.view()); }},
      {video ? "plot" : "description",
       "Popis",
       "Popis",
       2,
       0,
       nullptr,
       {},
       [](Z& w, const P& p) { w.Odstavec(p.z.Popis.view()); }},
      {"pur_date",
       "Datum pořízení",
       "Osobní",
       1,
       0,
       nullptr,
       {},
       [](Z& w, const P& p) {
         const TNDatumCas& d = p.z.DatumPorizeni;
         // Goes out as one text, unlike cdate and mdate, which Datum writes as separate year,
         // month and day elements.
         if (d.Rok != 0 && QDate::isValid(d.Rok, d.Mesic, d.Den))
           w.Utf8(DatumText(d.Rok, d.Mesic, d.Den));
       }},
      {"pur_price",
       "Pořizovací cena",
       "Osobní",
       1,
       0,
       nullptr,
       {},
       [](Z& w, const P& p) {
         const int32_t h = p.z.PorizovaciCena;
         // Zero counts as no price. Leaving negative amounts out also keeps a minus sign from
         // appearing in the part after the comma; the losses report them.
         if (h <= 0) return;
         char b[32];
         // The price is stored in hundredths: 12345 gives "123,45 Kč", and the two places turn
         // 1205 into "12,05 Kč".
         std::snprintf(b, sizeof b, "%d,%02d Kč", h / 100, h % 100);
         w.Utf8(b);
       }},
      {"rating",
       "Hodnocení",
       "Osobní",
       14,
       2,
       nullptr,
       {{"maximum", "10"}, {"minimum", "1"}},
       [](Z& w, const P& p) {
         // Rounds percent to a scale of 1 to 10: 74 gives 7 and 75 gives 8. The lower bound lifts
         // a rating such as 3 to 1, and 0 means not rated. A value that is not a whole ten is
         // reported among the losses.
         if (p.z.Hodnoceni > 0) cislo(w, std::clamp((p.z.Hodnoceni + 5) / 10, 1, 10));
       }},
      {"location",
       "Umístění",
       "Osobní",
       1,
       6,
       nullptr,
       {},
       [](Z& w, const P& p) { w.Hodnota(p.z.Umisteni.view()); }},
      {"url",
       "Www stránky",
       "Obecné",
       7,
       0,
       nullptr,
       {},
       [](Z& w, const P& p) { w.Hodnota(p.z.Homepage.view()); }},
      {"loaned",
       "Půjčeno",
       "Osobní",
       4,
       0,
       nullptr,
       {},
       [](Z& w, const P& p) {
         // A record that is not lent gets no element at all, rather than "false".
         if (p.pujceno) w.Utf8("true");
       }},
      {"cover", "Obal", "Obal", 10, 0, nullptr, {}, [](Z& w, const P& p) { w.Utf8(p.obal); }},
      {"comments",
       "Poznámka",
       "Poznámka",
       2,
       0,
       nullptr,
       {},
       [](Z& w, const P& p) { w.Odstavec(p.z.Poznamka.view()); }},
      {"id",
       "ID",
       "Osobní",
       6,
       32,
       nullptr,
       {{"template", "%{@id}"}},
       [](Z& w, const P& p) { cislo(w, p.id); }},
      {"cdate",
       "Vytvořeno",
       "Osobní",
       12,
       16,
       nullptr,
       {},
       [](Z& w, const P& p) { w.Datum(p.z.Vytvoreno); }},
      {"mdate",
       "Změněno",
       "Osobní",
       12,
       16,
       nullptr,
       {},
       [](Z& w, const P& p) { w.Datum(p.z.Zmeneno); }},
  };
}

std::vector<Pole> sbirka(std::vector<Pole> vlastni, bool video) {
  std::vector<Pole> out = std::move(vlastni);
  // The kind's own fields come first and the shared ones after them. The temporary vector lives
  // until the loop ends, so its elements can be moved out.
  for (Pole& p : spolecna(video))
    out.push_back(std::move(p));
  return out;
}

// The lists are built when the program starts, in the order they stand here, so kNazev and the
// other parts they copy must stay above them. The functions below read AudioInfo without testing
// it, so this list fits only records that have that part.
const std::vector<Pole> kHudba = sbirka(
    {
        kNazev,
        kPuvodniNazev,
        lide("artist", "Interpret"),
        rokVydani("year"),
        {"medium",
         "Médium",
         "Obecné",
         3,
         2,
         kMedia,
         {},
         [](Z& w, const P& p) { medium(w, p.z.AudioInfo->Media); }},
        {"label",
         "Vydavatel",
         "Obecné",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) { w.Hodnota(p.z.AudioInfo->Vydavatel.view()); }},
        {"track",
         "Stopy",
         "Stopy",
         8,
         0,
         nullptr,
         {{"columns", "3"}, {"column1", "Název"}, {"column2", "Interpret"}, {"column3", "Délka"}},
         [](Z& w, const P& p) {
           // The tracks of all media run into one table in the order of the media. Where one
           // medium ends and the next begins is lost, which the losses list as "Rozdělení na více
           // médií".
           for (const TNMediaAudioMedium& m : p.z.AudioInfo->Media) {
             // A track without a length still gets its third column: the empty string from delka
             // has a pointer, so Radek does not take it as missing.
             for (const TNMediaAudioStopa& s : m.Stopy)
               w.Radek({s.Nazev.view(), s.Interpret.view()}, delka(s.DelkaMinuty, s.DelkaSekundy));
           }
         }},
    },
    false);

// The functions read VideoInfo without testing it, so the record must have that part.
const std::vector<Pole> kFilmy = sbirka(
    {
        kNazev,
        kPuvodniNazev,
        lide("director", "Režie"),
        rokVydani("year"),
        {"medium",
         "Médium",
         "Obecné",
         3,
         2,
         kMedia,
         {},
         [](Z& w, const P& p) { medium(w, p.z.VideoInfo->Media); }},
        {"cast",
         "Obsazení",
         "Obsazení",
         8,
         0,
         nullptr,
         {{"columns", "2"}, {"column1", "Herec"}, {"column2", "Postava"}},
         [](Z& w, const P& p) {
           // A null last column keeps the row at two columns. An actor without a role still gets
           // an empty second one.
           for (const TNMediaVideoPostava& o : p.z.VideoInfo->Postavy)
             w.Radek({o.Herec.view(), o.Postava.view()}, {});
         }},
        {"running-time",
         "Délka (minuty)",
         "Obecné",
         6,
         0,
         nullptr,
         {},
         [](Z& w, const P& p) {
           if (p.z.VideoInfo->Delka > 0) cislo(w, p.z.VideoInfo->Delka);
         }},
        {"producer",
         "Producent",
         "Tvůrci",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) { casti(w, p.z.VideoInfo->Producent.view(), "; "); }},
        {"writer",
         "Scénář",
         "Tvůrci",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) { casti(w, p.z.VideoInfo->Scenar.view(), "; "); }},
        {"composer",
         "Hudba",
         "Tvůrci",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) { casti(w, p.z.VideoInfo->Hudba.view(), "; "); }},
        {"studio",
         "Distributor",
         "Tvůrci",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) { w.Hodnota(p.z.VideoInfo->Distributor.view()); }},
        // The DTD knows no plural of "region": each region is an element of its own.
        {"region",
         "Regiony",
         "Obraz a zvuk",
         1,
         6,
         nullptr,
         {},
         [](Z& w, const P& p) { nazvy(w, p.db.SeznamRegionu, p.z.VideoInfo->Regiony); }},
        {"audio-track",
         "Zvukové stopy",
         "Obraz a zvuk",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) { nazvy(w, p.db.SeznamZvuku, p.z.VideoInfo->Zvuky); }},
        {"subtitle",
         "Titulky",
         "Obraz a zvuk",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) { nazvy(w, p.db.SeznamTitulku, p.z.VideoInfo->Titulky); }},
        {"format",
         "Norma obrazu",
         "Obraz a zvuk",
         3,
         2,
         "PAL;SECAM;Jiný",
         {},
         [](Z& w, const P& p) {
           const int n = p.z.VideoInfo->NormaObrazu;
           // Any other code gives an empty text, and so no element. The names have to match the
           // choices listed for this field.
           w.Utf8(n == 1 ? "PAL" : n == 2 ? "SECAM" : n == 3 ? "Jiný" : "");
         }},
        {"color",
         "Barevnost",
         "Obraz a zvuk",
         3,
         2,
         "Color;Black & White",
         {},
         [](Z& w, const P& p) { w.Utf8(p.z.VideoInfo->Barevny ? "Color" : "Black & White"); }},
        {"aspect-ratio",
         "Formát obrazu",
         "Obraz a zvuk",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) {
           const int f = p.z.VideoInfo->FormatObrazu;
           // Codes above 3 have no ratio to write and are reported as "Jiný formát obrazu".
           w.Utf8(f == 1 ? "4:3" : f == 2 ? "16:9" : f == 3 ? "16:10" : "");
         }},
        {"imdb",
         "IMDb",
         "Obecné",
         7,
         0,
         nullptr,
         {},
         [](Z& w, const P& p) { w.Hodnota(p.z.VideoInfo->WwwStrankyIMDB.view()); }},
    },
    true);

// The functions read KnihaInfo without testing it, so the record must have that part.
const std::vector<Pole> kKnihy = sbirka(
    {
        kNazev,
        kPuvodniNazev,
        lide("author", "Autor"),
        rokVydani("pub_year"),
        {"isbn",
         "ISBN",
         "Vydání",
         1,
         0,
         nullptr,
         {},
         [](Z& w, const P& p) { w.Hodnota(p.z.KnihaInfo->ISBN.view()); }},
        {"publisher",
         "Nakladatelství",
         "Vydání",
         1,
         6,
         nullptr,
         {},
         [](Z& w, const P& p) { w.Hodnota(p.z.KnihaInfo->Nakladatelstvi.view()); }},
        {"edition",
         "Číslo vydání",
         "Vydání",
         1,
         4,
         nullptr,
         {},
         [](Z& w, const P& p) {
           if (p.z.KnihaInfo->CisloVydani > 0) cislo(w, p.z.KnihaInfo->CisloVydani);
         }},
        {"pages",
         "Počet stran",
         "Vydání",
         6,
         0,
         nullptr,
         {},
         [](Z& w, const P& p) {
           if (p.z.KnihaInfo->PocetStran > 0) cislo(w, p.z.KnihaInfo->PocetStran);
         }},
        {"translator",
         "Překladatel",
         "Vydání",
         1,
         7,
         nullptr,
         {},
         [](Z& w, const P& p) { casti(w, p.z.KnihaInfo->JmenoPrekladatele.view(), "; "); }},
        {"binding",
         "Desky",
         "Vydání",
         3,
         2,
         "Hardback;Paperback",
         {},
         [](Z& w, const P& p) {
           const int d = p.z.KnihaInfo->Desky;
           // Codes above 2 write nothing here and are reported as "Jiné desky".
           w.Utf8(d == 1 ? "Hardback" : d == 2 ? "Paperback" : "");
         }},
        {"read",
         "Přečteno",
         "Osobní",
         4,
         0,
         nullptr,
         {},
         [](Z& w, const P& p) {
           // Only books have a field for this flag; for music and films it is listed as a loss
           // instead.
           if (p.z.MamShlednuto) w.Utf8("true");
         }},
    },
    false);

}  // namespace

// Any type other than 1 and 2 gets the book list. The vectors are constant and live as long as the
// program, so the span stays valid.
std::span<const Pole> PoleSbirky(int typ) {
  return typ == 1 ? kHudba : typ == 2 ? kFilmy : kKnihy;
}

// The collection numbers differ from our own: 1, 2 and the rest become 4, 3 and 2. The fallback
// has to stay the same as in PoleSbirky, or the collection would be declared as one kind and carry
// the fields of another.
int TypSbirky(int typ) {
  return typ == 1 ? 4 : typ == 2 ? 3 : 2;
}

namespace {

using DB = const TNMediaList&;
using R = const TNMediaItem&;

// Null when the record has no loan. The pointer leads into the database's own list, so it is to be
// used at once and not kept over a change of the loans.
const TNMediaPujcka* pujcka(DB db, R z) {
  const int i = db.NajdiPujckuZaznamu(z);
  return i < 0 ? nullptr : &db.Pujcky()[i];
}

template <class Media>
bool vicMedii(const Media& media) {
  return media.Pocet() > 1;
}

// The fields take only a type, and for music the tracks, from a medium, so any of these three
// texts on any medium is left behind.
template <class Media>
bool popisMedii(const Media& media) {
  return std::any_of(media.begin(), media.end(), [](const auto& m) {
    return !m.Oznaceni.empty() || !m.Nazev.empty() || !m.Obsah.empty();
  });
}

// Each entry pairs a title for the user with a test that is true when the record holds such data.
// A value counts only if it differs from the unset one, so that a plain record reports nothing.
// When a field above starts to carry one of these, its entry here has to go.
const std::vector<Ztrata> kSpolecne = {
    {"Označení", [](DB, R z) { return !z.Kod.empty(); }},
    {"Barva záznamu",
     [](DB, R z) {
       // White counts as no colour chosen.
       return !(z.Barva == TNBarva{255, 255, 255});
     }},
    {"EAN", [](DB, R z) { return !z.EAN.empty(); }},
    {"Originál nebo kopie", [](DB, R z) { return z.Original != 0; }},
    {"Na seznamu přání", [](DB, R z) { return z.NaSeznamuPrani; }},
    {"Smazáno", [](DB, R z) { return z.Smazano; }},
    {"Den a měsíc vydání",
     [](DB, R z) {
       // 1 January counts as a date known only to the year: 1.1.1999 loses nothing, 15.3.1999
       // does. A year out of range is left to the next entry.
       return rokPlatny(z.DatumVydani) && (z.DatumVydani.Mesic > 1 || z.DatumVydani.Den > 1);
     }},
    {"Rok vydání mimo 1–9999", [](DB, R z) { return z.DatumVydani.Rok > 9999; }},
    {"Hodnocení jemnější než po desítkách procent",
     [](DB, R z) { return z.Hodnoceni % 10 != 0 || z.Hodnoceni > 100; }},
    {"Záporná pořizovací cena", [](DB, R z) { return z.PorizovaciCena < 0; }},
    {"Půjčovné", [](DB, R z) { return z.Pujcovne != 0; }},
    {"Www fanklubu", [](DB, R z) { return !z.FanClubHomepage.empty(); }},
    {"Další obaly (Tellico má jen jeden)", [](DB, R z) { return z.Obaly.Pocet() > 1; }},
    {"Názvy a poznámky obalů",
     [](DB, R z) {
       return std::any_of(z.Obaly.begin(), z.Obaly.end(), [](const TNMediaObal& o) {
         return !o.Nazev.empty() || !o.Poznamka.empty();
       });
     }},
    {"Vrácené výpůjčky",
     [](DB db, R z) {
       const TNMediaPujcka* p = pujcka(db, z);
       // A returned loan is reported only here; the next two entries leave it out, so that one old
       // loan does not show under three titles.
       return p && p->Vraceno;
     }},
    {"Adresa a údaje vypůjčitele",
     [](DB db, R z) {
       const TNMediaPujcka* p = pujcka(db, z);
       if (!p || p->Vraceno) return false;
       // The list holds pointers, so no text is copied. One filled field is enough.
       for (const TNString* t : {&p->Ulice, &p->PSC, &p->Obec, &p->Okres, &p->Kraj, &p->Stat,
                                 &p->PevnaLinka, &p->CisloPrukazu, &p->Telefon, &p->Email})
         if (!t->empty()) return true;
       return false;
     }},
    {"Půjčovné a splátky výpůjček",
     [](DB db, R z) {
       const TNMediaPujcka* p = pujcka(db, z);
       return p && !p->Vraceno && (p->Pujcovne != 0 || p->Splaceno != 0);
     }},
};

const std::vector<Ztrata> kHudbaZtraty = {
    {"Mám shlédnuto", [](DB, R z) { return z.MamShlednuto; }},
    {"Www stránky vydavatele", [](DB, R z) { return !z.AudioInfo->WwwStrankyVydavatele.empty(); }},
    {"OSA", [](DB, R z) { return !z.AudioInfo->OSA.empty(); }},
    {"Ochrana proti kopírování", [](DB, R z) { return z.AudioInfo->OchranaProtiKopirovani; }},
    {"Rozdělení na více médií", [](DB, R z) { return vicMedii(z.AudioInfo->Media); }},
    {"Označení, názvy a obsah médií", [](DB, R z) { return popisMedii(z.AudioInfo->Media); }},
    {"Údaje stop kromě názvu, interpreta a délky",
     [](DB, R z) {
       for (const TNMediaAudioMedium& m : z.AudioInfo->Media) {
         for (const TNMediaAudioStopa& s : m.Stopy) {
           // Everything the "track" table has no column for. A new column there means taking its
           // member out of this test.
           if (!s.Text.empty() || !s.Hudba.empty() || !s.Popis.empty() || !s.Komprese.empty() ||
               s.TypStopy != 0 || s.DatovyTok != 0 || s.VelikostSouboru != 0)
             return true;
         }
       }
       return false;
     }},
};

// Most tests look for a value that is set. The one for the menu is reversed: a disc with a menu is
// taken as the usual case, and only its absence is reported.
const std::vector<Ztrata> kFilmyZtraty = {
    {"Mám shlédnuto", [](DB, R z) { return z.MamShlednuto; }},
    {"Www stránky distributora",
     [](DB, R z) { return !z.VideoInfo->WwwStrankyDistributora.empty(); }},
    {"Námět", [](DB, R z) { return !z.VideoInfo->Namet.empty(); }},
    {"Kamera", [](DB, R z) { return !z.VideoInfo->Kamera.empty(); }},
    {"Zvuk", [](DB, R z) { return !z.VideoInfo->Zvuk.empty(); }},
    {"OSA", [](DB, R z) { return !z.VideoInfo->OSA.empty(); }},
    {"Ochrana proti kopírování", [](DB, R z) { return z.VideoInfo->OchranaProtiKopirovani; }},
    {"Disk bez menu", [](DB, R z) { return !z.VideoInfo->ObsahujeMenu; }},
    {"Kvalita obrazu", [](DB, R z) { return z.VideoInfo->KvalitaObrazu != 0; }},
    {"Jiný formát obrazu", [](DB, R z) { return z.VideoInfo->FormatObrazu > 3; }},
    {"Hlavní role a druhy postav",
     [](DB, R z) {
       // The "cast" table has columns for the actor and the role only, so a main role or a kind of
       // role on any row is lost.
       return std::any_of(
           z.VideoInfo->Postavy.begin(), z.VideoInfo->Postavy.end(),
           [](const TNMediaVideoPostava& p) { return p.HlavniRole || p.TypPostavy; });
     }},
    {"Rozdělení na více médií", [](DB, R z) { return vicMedii(z.VideoInfo->Media); }},
    {"Označení, názvy a obsah médií", [](DB, R z) { return popisMedii(z.VideoInfo->Media); }},
    {"Stopy médií",
     [](DB, R z) {
       // No film field writes tracks, so one track on any medium is enough.
       return std::any_of(z.VideoInfo->Media.begin(), z.VideoInfo->Media.end(),
                          [](const TNMediaVideoMedium& m) { return m.Stopy.Pocet() > 0; });
     }},
};

// Dates a new book part holds (1.1.1980) are no one's data.
const TNMediaKniha kNovaKniha{};

const std::vector<Ztrata> kKnihyZtraty = {
    {"Druh knihy", [](DB, R z) { return z.KnihaInfo->TypKnihy != 0; }},
    {"Údaje o autorovi (národnost, narození, www stránky, popis)",
     [](DB, R z) {
       const TNMediaKniha& k = *z.KnihaInfo;
       return !k.NarodnostAutora.empty() ||
              k.DatumNarozeniAutora != kNovaKniha.DatumNarozeniAutora ||
              !k.MistoNarozeniAutora.empty() || !k.UdajeOAutorovi.empty() ||
              !k.WwwStrankyAutora.empty();
     }},
    {"Ilustrátor", [](DB, R z) { return !z.KnihaInfo->JmenoIlustratora.empty(); }},
    {"Www stránky nakladatelství",
     [](DB, R z) { return !z.KnihaInfo->WwwStrankyNakladatelstvi.empty(); }},
    {"Datum vydání originálu",
     [](DB, R z) { return z.KnihaInfo->DatumVydaniOriginalu != kNovaKniha.DatumVydaniOriginalu; }},
    {"Formát knihy", [](DB, R z) { return !z.KnihaInfo->FormatKnihy.empty(); }},
    {"Jiné desky", [](DB, R z) { return z.KnihaInfo->Desky > 2; }},
    {"Vazba, papír, obálka a záložka",
     [](DB, R z) {
       const TNMediaKniha& k = *z.KnihaInfo;
       // One title covers four members, so any one of them that is set reports it.
       return k.Vazba != 0 || k.Papir != 0 || k.PapirovaObalka || k.Zalozka;
     }},
    {"Počet svazků",
     [](DB, R z) { return z.KnihaInfo->ViceSvazkovaKniha || z.KnihaInfo->PocetSvazku > 1; }},
    {"Obrázky a barevnost knihy",
     [](DB, R z) { return z.KnihaInfo->ObsahujeObrazky != 0 || z.KnihaInfo->KnihaJeBarevna; }},
    {"Stav knihy", [](DB, R z) { return z.KnihaInfo->StavKnihy != 0; }},
    {"Kapitoly", [](DB, R z) { return z.KnihaInfo->Kapitoly.Pocet() > 0; }},
};

std::vector<Ztrata> spoj(const std::vector<Ztrata>& druhu) {
  // Starts from a copy of the shared tests, so they come first for every kind.
  std::vector<Ztrata> out = kSpolecne;
  out.insert(out.end(), druhu.begin(), druhu.end());
  return out;
}

// The order follows the types 1, 2 and 3. It has to stand below kSpolecne and the three lists,
// which must be built before they are copied.
const std::vector<Ztrata> kZtraty[] = {spoj(kHudbaZtraty), spoj(kFilmyZtraty), spoj(kKnihyZtraty)};

}  // namespace

std::span<const Ztrata> Ztraty(int typ) {
  // The clamp keeps the index within the three lists: type 3 gives index 2, and so does any higher
  // number.
  return kZtraty[std::clamp(typ, 1, 3) - 1];
}

}  // namespace vymena::tellico
