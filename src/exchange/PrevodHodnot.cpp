/*
 * Each function here turns a foreign text into one kind of record value and keeps no state beyond
 * regular expressions compiled on first use. The readers with an output parameter write it only
 * after the whole text has passed their checks, so a caller can hand them a record's field
 * directly and keep its old value when they return false. TextZHtml works in several passes, and
 * their order matters.
 */
#include "exchange/PrevodHodnot.h"

#include <QDate>
#include <QRegularExpression>
#include <array>
#include <limits>
#include <vector>

namespace vymena {
namespace {

const std::array<std::pair<const char16_t*, char16_t>, 8> kEntity{{
    {u"amp", u'&'},
    {u"lt", u'<'},
    {u"gt", u'>'},
    {u"quot", u'"'},
    {u"apos", u'\''},
    {u"nbsp", u' '},
    {u"ndash", u'–'},
    {u"hellip", u'…'},
}};

// The character of an entity's name ("amp", "#233", "#xE9"), or 0.
char32_t entita(QStringView nazev) {
  // toUInt reports an empty or malformed number through ok; such a number, zero, or one past
  // U+10FFFF gives 0, which the caller takes as "no character".
  if (nazev.startsWith(u'#')) {
    bool ok = false;
    const uint c = nazev.size() > 1 && (nazev[1] == u'x' || nazev[1] == u'X')
                       ? nazev.mid(2).toUInt(&ok, 16)
                       : nazev.mid(1).toUInt(&ok, 10);
    return ok && c > 0 && c <= 0x10FFFF ? c : 0;
  }
  for (const auto& [n, c] : kEntity) {
    if (nazev == QStringView(n)) return c;
  }
  return 0;
}

// The tag may be opening or closing. The word boundary keeps "pre" and "link" from passing as "p"
// and "li", yet lets "br/" and "p class=..." through.
bool jeBlok(QStringView tag) {
  static const QRegularExpression kBlok(QStringLiteral("^/?(br|p|div|li|tr|h[1-6])\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  return kBlok.match(tag.toString()).hasMatch();
}

}  // namespace

QString TextZHtml(const QString& html) {
  QString out;
  out.reserve(html.size());
  // Without both brackets the text is not treated as HTML, and entities stay as typed: "AT&amp;T"
  // is not decoded.
  const bool maZnacky = html.contains(u'<') && html.contains(u'>');
  for (qsizetype i = 0; i < html.size(); ++i) {
    const QChar c = html[i];
    if (maZnacky && c == u'<') {
      const qsizetype konec = html.indexOf(u'>', i);
      if (konec < 0) break;
      if (jeBlok(QStringView(html).mid(i + 1, konec - i - 1))) out += u'\n';
      i = konec;
    } else if (maZnacky && c == u'&') {
      const qsizetype konec = html.indexOf(u';', i);
      // The semicolon must stand at most nine characters after the ampersand, so a lone "&" is not
      // paired with a distant one. If no character results, only the "&" is written and the loop
      // goes on behind it.
      const char32_t z =
          konec > i && konec - i < 10 ? entita(QStringView(html).mid(i + 1, konec - i - 1)) : 0;
      if (z == 0) {
        out += c;
        continue;
      }
      out += QString::fromUcs4(&z, 1);
      i = konec;
    } else if (c != u'\r' && !(maZnacky && c == u'\n')) {
      out += c;
    } else if (c == u'\n') {
      out += u' ';  // a line break of the HTML source is a space
    }
  }
  // Blanks around line breaks go first, so that lines of blanks become empty and the next pattern
  // can count them. "<p>a</p> <p>b</p>" gives "\na\n \nb\n", then "\na\n\nb\n", and trimming
  // leaves one empty line between a and b.
  static const QRegularExpression kMezery(QStringLiteral("[ \\t]*\\n[ \\t]*"));
  static const QRegularExpression kPrazdne(QStringLiteral("\\n{3,}"));
  out.replace(kMezery, QStringLiteral("\n"));
  out.replace(kPrazdne, QStringLiteral("\n\n"));
  out = out.trimmed();
  // This has to come last: the patterns above look for runs of bare "\n".
  out.replace(u'\n', QStringLiteral("\r\n"));
  return out;
}

bool CenaVKorunach(QStringView text, int32_t& halere) {
  static const QRegularExpression kKoruny(QStringLiteral("(Kč|Kc|CZK|korun)"),
                                          QRegularExpression::CaseInsensitiveOption);
  // The first number in the text is the amount. In "1 250,- Kč" no digit follows the comma, so the
  // decimals stay empty and the result is 125000.
  static const QRegularExpression kCastka(QStringLiteral("(\\d[\\d \\x{a0}.]*)(?:,(\\d{1,2}))?"));
  if (!kKoruny.match(text.toString()).hasMatch()) return false;
  const QRegularExpressionMatch m = kCastka.match(text.toString());
  if (!m.hasMatch()) return false;
  QString cele = m.captured(1);
  QString desetiny = m.captured(2);
  cele.remove(u' ').remove(QChar(0xa0));
  // "99.50 Kč": a point before two final digits is the decimal point.
  if (desetiny.isEmpty() && cele.size() > 3 && cele[cele.size() - 3] == u'.') {
    // "99.50" splits into "99" and "50". In "1.250" the third character from the end is a digit,
    // so the point is only a separator, removed below, and the price is 1250 crowns.
    desetiny = cele.right(2);
    cele.chop(3);
  }
  cele.remove(u'.');
  bool ok = false;
  const qlonglong k = cele.toLongLong(&ok);
  if (!ok || k > std::numeric_limits<int32_t>::max() / 100) return false;
  // A single decimal means tenths: "12,5" is padded to "50" and gives 1250 hellers.
  const int h = desetiny.isEmpty() ? 0 : desetiny.leftJustified(2, u'0').toInt();
  halere = static_cast<int32_t>(k * 100 + h);
  return true;
}

bool CtiDatum(QStringView text, TNDatumCas& datum) {
  // A time after the date ("2007-12-19T08:00:00Z") is allowed and left out.
  static const QRegularExpression kIso(
      QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})"
                     "(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?(?:\\.\\d+)?(?:Z|[+-]\\d{2}:?\\d{2})?)?$"));
  static const QRegularExpression kCeske(
      QStringLiteral("^(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{4})$"));
  static const QRegularExpression kRok(QStringLiteral("^(\\d{4})$"));
  const QString t = text.trimmed().toString();
  int r = 0, m = 1, d = 1;
  if (const auto x = kIso.match(t); x.hasMatch()) {
    r = x.captured(1).toInt(), m = x.captured(2).toInt(), d = x.captured(3).toInt();
  } else if (const auto y = kCeske.match(t); y.hasMatch()) {
    d = y.captured(1).toInt(), m = y.captured(2).toInt(), r = y.captured(3).toInt();
  } else if (const auto z = kRok.match(t); z.hasMatch()) {
    r = z.captured(1).toInt();
  } else {
    return false;
  }
  // The patterns check only the number of digits; QDate refuses days the calendar lacks, such as
  // 30. 2. 2025.
  if (r < 1 || !QDate(r, m, d).isValid()) return false;
  datum.Rok = static_cast<uint16_t>(r);
  datum.Mesic = static_cast<uint16_t>(m);
  datum.Den = static_cast<uint16_t>(d);
  return true;
}

bool CtiDelku(QStringView text, int32_t& minuty, int32_t& sekundy) {
  static const QRegularExpression kDelka(QStringLiteral("^(?:(\\d{1,3}):)?(\\d{1,4}):(\\d{1,2})$"));
  static const QRegularExpression kSekundy(QStringLiteral("^\\d{1,6}$"));
  const QString t = text.trimmed().toString();
  long long celkem = 0;
  if (const auto m = kDelka.match(t); m.hasMatch()) {
    // Summing in seconds before the split does the carrying: "3:75" is 255 seconds, so 4 and 15,
    // and "1:02:03" is 3723, so 62 and 3. A missing hours part counts as 0.
    celkem = (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 +
             m.captured(3).toLongLong();
  } else if (kSekundy.match(t).hasMatch()) {
    celkem = t.toLongLong();
  } else {
    return false;
  }
  minuty = static_cast<int32_t>(celkem / 60);
  sekundy = static_cast<int32_t>(celkem % 60);
  return true;
}

bool PrvniCislo(QStringView text, int32_t& cislo) {
  // Nine digits always fit an int32_t; of a longer run the first nine are taken.
  static const QRegularExpression kCislo(QStringLiteral("\\d{1,9}"));
  const QRegularExpressionMatch m = kCislo.match(text.toString());
  if (!m.hasMatch()) return false;
  cislo = m.captured(0).toInt();
  return true;
}

int KodMedia(QStringView nazev) {
  // Codes: 1 CD, 2 MP3 CD, 3 Video CD, 4 DVD, 5 MP3 DVD, 6 Blu-ray, 7 HD-DVD, 8 MiniDisc,
  // 9 memory card, 10 video cassette, 11 audio cassette, 12 vinyl.
  static const std::array<std::pair<const char*, int>, 12> kNazvy{{
      {"^(compact ?disc|cd|audio ?cd|cd-?r)$", 1},
      {"^mp3[ -]?cd$", 2},
      {"^(vcd|video ?cd|svcd)$", 3},
      {"^dvd([ -]?(video|r|\\+r))?$", 4},
      {"^mp3[ -]?dvd$", 5},
      {"^(blu-?ray|bd|blu-?ray disc)$", 6},
      {"^hd[ -]?dvd$", 7},
      {"^mini ?dis[ck]$", 8},
      {"^(memory card|paměťová karta)$", 9},
      {"^(vhs|s-?vhs|video ?cassette|videokazeta|video kazeta)$", 10},
      {"^(cassette|audio ?cassette|mc|kazeta|audio kazeta)$", 11},
      {"^(vinyl|lp|ep|record|gramofonová deska|lp record)$", 12},
  }};
  static const std::vector<std::pair<QRegularExpression, int>> kVzory = [] {
    std::vector<std::pair<QRegularExpression, int>> v;
    for (const auto& [vzor, kod] : kNazvy)
      v.emplace_back(
          QRegularExpression(QString::fromUtf8(vzor), QRegularExpression::CaseInsensitiveOption),
          kod);
    return v;
  }();
  const QString n = nazev.trimmed().toString();
  // The patterns are anchored at both ends, so a name must fit whole: "DVD-R" gives 4, "DVD box"
  // gives 0.
  for (const auto& [re, kod] : kVzory) {
    if (re.match(n).hasMatch()) return kod;
  }
  return 0;
}

}  // namespace vymena
