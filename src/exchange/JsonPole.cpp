#include "exchange/JsonPole.h"

#include <QJsonArray>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Cp1250.h"
#include "core/JsonText.h"
#include "listview/TNSloupce.h"

namespace vymena::json_pole {
namespace {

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
    if (b == '?') return std::nullopt;
    out += b;
  }
  return out;
}

bool cislo(const QJsonValue& v, double min, double max, int32_t& out) {
  if (!v.isDouble()) return false;
  const double d = v.toDouble();
  if (d != std::floor(d) || d < min || d > max) return false;
  out = static_cast<int32_t>(d);
  return true;
}

// One number of a date: at least `nejmene` digits, at most five, up to `max`.
bool castData(const QString& t, int nejmene, uint max, uint16_t& out) {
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

void Klic(std::string& out, const char* klic) {
  out += '"';
  out += klic;
  out += "\":";
}

void Text(std::string& out, const TNString& s, Druh d) {
  json::appendCp1250String(out, s.view().substr(0, nejdelsi(d)));
  out += ',';
}

void Cislo(std::string& out, int32_t v, Druh d) {
  if (d == Druh::U8) v = std::clamp(v, 0, 255);
  if (d == Druh::U16) v = std::clamp(v, 0, 65535);
  out += std::to_string(v);
  out += ',';
}

void Datum(std::string& out, const TNDatumCas& d, bool sCasem) {
  char b[48];
  const int n = sCasem ? std::snprintf(b, sizeof b, "\"%04u-%02u-%02u %02u:%02u:%02u\",", d.Rok,
                                       d.Mesic & 0xFFu, d.Den & 0xFFu, d.Hodina & 0xFFu,
                                       d.Minuta & 0xFFu, d.Sekunda & 0xFFu)
                       : std::snprintf(b, sizeof b, "\"%04u-%02u-%02u\",", d.Rok, d.Mesic & 0xFFu,
                                       d.Den & 0xFFu);
  out.append(b, static_cast<size_t>(n));
}

void Zavri(std::string& out, char znak) {
  if (!out.empty() && out.back() == ',') out.pop_back();
  out += znak;
  out += ',';
}

const char* PrevedText(const QJsonValue& v, Druh d, TNString& out) {
  if (!v.isString()) return "má být text";
  const std::optional<std::string> b = bajtyTextu(v.toString());
  if (!b) return "obsahuje znak, který kódování Windows-1250 nemá";
  if (b->size() > nejdelsi(d))
    return d == Druh::Text8 ? "text je delší než 255 bajtů" : "text je delší než 65 535 bajtů";
  out = TNString(*b);
  return nullptr;
}

const char* PrevedCislo(const QJsonValue& v, Druh d, int32_t& out) {
  switch (d) {
    case Druh::U8:
      return cislo(v, 0, 255, out) ? nullptr : "má být celé číslo od 0 do 255";
    case Druh::U16:
      return cislo(v, 0, 65535, out) ? nullptr : "má být celé číslo od 0 do 65535";
    default:
      return cislo(v, -2147483648.0, 2147483647.0, out)
                 ? nullptr
                 : "má být celé číslo od -2147483648 do 2147483647";
  }
}

const char* PrevedDatum(const QJsonValue& v, bool sCasem, TNDatumCas& out) {
  if (v.isString() && ctiDatum(v.toString(), sCasem, out)) return nullptr;
  return sCasem ? "má být datum a čas RRRR-MM-DD HH:MM:SS" : "má být datum RRRR-MM-DD";
}

bool CtiText(Cteni& c, const QJsonValue& v, const QString& kde, Druh d, TNString& out) {
  const char* e = PrevedText(v, d, out);
  return !e || c.chybi(kde, e);
}

bool CtiCislo(Cteni& c, const QJsonValue& v, const QString& kde, Druh d, int32_t& out) {
  const char* e = PrevedCislo(v, d, out);
  return !e || c.chybi(kde, e);
}

bool CtiDatum(Cteni& c, const QJsonValue& v, const QString& kde, bool sCasem, TNDatumCas& out) {
  const char* e = PrevedDatum(v, sCasem, out);
  return !e || c.chybi(kde, e);
}

bool CtiObjekt(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde,
               QJsonObject& out) {
  const QJsonValue v = o.value(QLatin1String(klic));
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

namespace {

using D = Druh;
using S = TNSloupec;
const Pole<S> kSloupec[] = {
    {"ID", &S::ID},
    {"Jmeno", &S::Jmeno, D::Text8},
    {"Titulek", &S::Titulek, D::Text8},
    {"Popis", &S::Popis, D::Text8},
    {"Sirka", &S::Sirka, D::U16},
    {"Viditelny", &S::Viditelny},
    {"MenitelnaSirka", &S::MenitelnaSirka},
    {"ZarovnatVlevo", &S::ZarovnatVlevo},
    {"MinVyskaRadku", &S::MinVyskaRadku, D::U16},
    {"PocetRadku", &S::PocetRadku, D::U8},
    {"Tridici", &S::Tridici},
    {"TriditPodle", &S::TriditPodle},
    {"Vzestupne", &S::Vzestupne},
};

}  // namespace

void SadaSloupcu(std::string& out, const TNSloupce& sada) {
  out += '{';
  Klic(out, "DalsiID");
  Cislo(out, sada.DalsiID(), D::I32);
  Klic(out, "Polozky");
  out += '[';
  for (int i = 0; i < sada.Pocet(); ++i)
    Objekt<S>(out, sada[i], kSloupec);
  Zavri(out, ']');
  Zavri(out, '}');
}

bool CtiSaduSloupcu(Cteni& c, const QJsonObject& o, const QString& kde, TNSloupce& sada) {
  QJsonArray polozky;
  int32_t dalsi = 0;
  if (!CtiCislo(c, o.value(QLatin1String("DalsiID")), kde + QLatin1String(".DalsiID"), D::I32,
                dalsi) ||
      !CtiPole(c, o, "Polozky", kde + QLatin1Char('.'), polozky))
    return false;
  TNSloupce t;
  for (qsizetype i = 0; i < polozky.size(); ++i) {
    const QString m = Misto(kde + QLatin1Char('.'), "Polozky", i);
    if (!polozky[i].isObject()) return c.chybi(m, "má být objekt");
    t.ZmenPocet(static_cast<int>(i + 1));
    if (!Cti<S>(c, polozky[i].toObject(), t[static_cast<int>(i)], kSloupec, m + QLatin1Char('.')))
      return false;
  }
  t.NastavDalsiID(dalsi);
  sada.Kopiruj(t);
  sada.NastavDalsiID(dalsi);
  return true;
}

}  // namespace vymena::json_pole
