/*
 * Converts single texts, numbers and dates between the model's types and JSON values, for the
 * templates Zapis and Cti to call field by field. An oversized value is cut or clamped on the way
 * out but refused on the way in. The internal helpers fail without a message, and the public
 * readers add the wording and the place. A target is assigned only after its checks pass, so a
 * refused value leaves it as it was.
 */
#include "exchange/JsonPole.h"

#include <QJsonArray>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/Cp1250.h"

namespace vymena::json_pole {
namespace {

// The limit counts Windows-1250 bytes, so CtiText compares it after conversion.
size_t nejdelsi(Druh d) {
  return d == Druh::Text8 ? 255 : d == Druh::Text16 ? 65535 : 0x7FFFFFFF;
}

// Windows-1250 bytes of a text, or nothing when a character has no byte there.
std::optional<std::string> bajtyTextu(const QString& s) {
  std::string out;
  out.reserve(static_cast<size_t>(s.size()));
  for (const QChar q : s) {
    const char16_t ch = q.unicode();
    if (ch < 0x80) {
      out += static_cast<char>(ch);
      continue;
    }
    const char b = cp1250::fromUnicode(ch);
    // A '?' here can only mean no mapping, because a real question mark is below 0x80 and was
    // copied above.
    if (b == '?') return std::nullopt;
    out += b;
  }
  return out;
}

bool cislo(const QJsonValue& v, double min, double max, int32_t& out) {
  if (!v.isDouble()) return false;
  const double d = v.toDouble();
  // The range test comes before the cast, since converting an out-of-range double to int32_t is
  // undefined. 3.0 passes, 3.5 fails the floor test.
  if (d != std::floor(d) || d < min || d > max) return false;
  out = static_cast<int32_t>(d);
  return true;
}

// One number of a date: at least `nejmene` digits, at most five, up to `max`.
bool castData(const QString& t, int nejmene, uint max, uint16_t& out) {
  // Five digits cap the number at 99999, so toUInt cannot overflow; a year of 70000 then fails
  // against 65535.
  if (t.size() < nejmene || t.size() > 5) return false;
  for (const QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  const uint n = t.toUInt();
  if (n > max) return false;
  out = static_cast<uint16_t>(n);
  return true;
}

// "RRRR-MM-DD" (and " HH:MM:SS") of numbers within their stored widths.
bool ctiDatum(const QString& s, bool sCasem, TNDatumCas& d) {
  const QStringList casti = s.split(QLatin1Char(' '));
  if (casti.size() != (sCasem ? 2 : 1)) return false;
  const QStringList den = casti[0].split(QLatin1Char('-'));
  const QStringList cas = sCasem ? casti[1].split(QLatin1Char(':')) : QStringList{};
  if (den.size() != 3 || (sCasem && cas.size() != 3)) return false;
  // Parsing into a copy keeps `d` untouched when a later part fails, and keeps its time fields
  // when only a date is read. Month 13 passes, as the limit is the stored width and not the
  // calendar.
  TNDatumCas t = d;
  const bool ok =
      castData(den[0], 4, 65535, t.Rok) && castData(den[1], 2, 255, t.Mesic) &&
      castData(den[2], 2, 255, t.Den) &&
      (!sCasem || (castData(cas[0], 2, 255, t.Hodina) && castData(cas[1], 2, 255, t.Minuta) &&
                   castData(cas[2], 2, 255, t.Sekunda)));
  if (ok) d = t;
  return ok;
}

}  // namespace

bool Cteni::chybi(const QString& kde, const char* co) {
  chyba = kde + QLatin1String(": ") + QString::fromUtf8(co);
  return false;
}

QString Misto(const QString& kde, const char* klic) {
  return kde + QLatin1String(klic);
}

QString Misto(const QString& kde, const char* klic, qsizetype i) {
  return kde + QLatin1String(klic) + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
}

QJsonValue Text(const TNString& s, Druh d) {
  return cp1250::toQString(s.view().substr(0, nejdelsi(d)));
}

QJsonValue Cislo(int32_t v, Druh d) {
  // 300 becomes 255 and -5 becomes 0.
  if (d == Druh::U8) return std::clamp(v, 0, 255);
  if (d == Druh::U16) return std::clamp(v, 0, 65535);
  return v;
}

QString Datum(const TNDatumCas& d, bool sCasem) {
  // The mask keeps the low byte, so a month of 300 prints as 44 and stays within the 255 that
  // ctiDatum accepts.
  QString s = QString::asprintf("%04u-%02u-%02u", d.Rok, d.Mesic & 0xFFu, d.Den & 0xFFu);
  if (sCasem)
    s +=
        QString::asprintf(" %02u:%02u:%02u", d.Hodina & 0xFFu, d.Minuta & 0xFFu, d.Sekunda & 0xFFu);
  return s;
}

bool CtiText(Cteni& c, const QJsonValue& v, const QString& kde, Druh d, TNString& out) {
  if (!v.isString()) return c.chybi(kde, "má být text");
  const std::optional<std::string> b = bajtyTextu(v.toString());
  if (!b) return c.chybi(kde, "obsahuje znak, který kódování Windows-1250 nemá");
  if (b->size() > nejdelsi(d)) {
    return c.chybi(
        kde, d == Druh::Text8 ? "text je delší než 255 bajtů" : "text je delší než 65 535 bajtů");
  }
  out = TNString(*b);
  return true;
}

bool CtiCislo(Cteni& c, const QJsonValue& v, const QString& kde, Druh d, int32_t& out) {
  switch (d) {
    case Druh::U8:
      return cislo(v, 0, 255, out) || c.chybi(kde, "má být celé číslo od 0 do 255");
    case Druh::U16:
      return cislo(v, 0, 65535, out) || c.chybi(kde, "má být celé číslo od 0 do 65535");
    default:
      // Cti reads its unsigned 32-bit fields through this range too and casts the result back, so
      // 4294967295 travels as -1.
      return cislo(v, -2147483648.0, 2147483647.0, out) ||
             c.chybi(kde, "má být celé číslo od -2147483648 do 2147483647");
  }
}

bool CtiDatum(Cteni& c, const QJsonValue& v, const QString& kde, bool sCasem, TNDatumCas& out) {
  if (v.isString() && ctiDatum(v.toString(), sCasem, out)) return true;
  return c.chybi(kde,
                 sCasem ? "má být datum a čas RRRR-MM-DD HH:MM:SS" : "má být datum RRRR-MM-DD");
}

bool CtiObjekt(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde,
               QJsonObject& out) {
  const QJsonValue v = o.value(QLatin1String(klic));
  // QJsonObject::value gives Undefined for an absent key, which tells a missing field from one of
  // the wrong type; a JSON null counts as the wrong type.
  if (!v.isObject()) return c.chybi(Misto(kde, klic), v.isUndefined() ? "chybí" : "má být objekt");
  out = v.toObject();
  return true;
}

bool CtiPole(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde,
             QJsonArray& out) {
  const QJsonValue v = o.value(QLatin1String(klic));
  if (!v.isArray()) return c.chybi(Misto(kde, klic), v.isUndefined() ? "chybí" : "má být pole");
  out = v.toArray();
  return true;
}

}  // namespace vymena::json_pole
