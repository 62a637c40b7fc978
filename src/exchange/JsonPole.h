// The plain fields of the model's structs described once, as tables of keys and
// members, for the program's open JSON form (JsonZaznamu, JsonDatabaze): each table
// writes an object and reads it back with every value checked against the width the
// database file stores it in. Writing saturates numbers and cuts texts as the file
// does, so what is written is what a save keeps. Internal to the exchange library.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <span>
#include <string>

#include "core/TNDatumCas.h"
#include "core/TNString.h"

namespace vymena::json_pole {

// How a field is stored in the database file, which bounds what a reader accepts.
enum class Druh { Text8, Text16, Text32, U8, U16, I32, U32, Priznak, Datum, DatumCas };

// One plain field of the struct S: its key and where it lives.
template <class S>
struct Pole {
  const char* klic;
  Druh druh;
  TNString S::*text = nullptr;
  int32_t S::*cislo = nullptr;
  uint32_t S::*cislo32 = nullptr;  // a U32 shown signed, as the dump shows it
  bool S::*priznak = nullptr;
  TNDatumCas S::*datum = nullptr;

  Pole(const char* k, TNString S::*p, Druh d) : klic(k), druh(d), text(p) {}
  Pole(const char* k, int32_t S::*p, Druh d) : klic(k), druh(d), cislo(p) {}
  Pole(const char* k, uint32_t S::*p) : klic(k), druh(Druh::U32), cislo32(p) {}
  Pole(const char* k, bool S::*p) : klic(k), druh(Druh::Priznak), priznak(p) {}
  Pole(const char* k, TNDatumCas S::*p, Druh d) : klic(k), druh(d), datum(p) {}
};

// The first failure of a read: the place ("VideoInfo.Postavy[2].Herec") and what is
// wrong there.
struct Cteni {
  QString& chyba;
  bool chybi(const QString& kde, const char* co);
};

QString Misto(const QString& kde, const char* klic);
QString Misto(const QString& kde, const char* klic, qsizetype i);

// Writing: a text as UTF-8 cut to its width, a number saturated to it, a date.
QJsonValue Text(const TNString& s, Druh d);
QJsonValue Cislo(int32_t v, Druh d);
QString Datum(const TNDatumCas& d, bool sCasem);

// Reading one value of a kind at its place; false with the failure set.
bool CtiText(Cteni& c, const QJsonValue& v, const QString& kde, Druh d, TNString& out);
bool CtiCislo(Cteni& c, const QJsonValue& v, const QString& kde, Druh d, int32_t& out);
bool CtiDatum(Cteni& c, const QJsonValue& v, const QString& kde, bool sCasem, TNDatumCas& out);

template <class S>
void Zapis(QJsonObject& o, const S& s, std::span<const Pole<S>> pole) {
  for (const Pole<S>& p : pole) {
    const QLatin1String k(p.klic);
    if (p.text)
      o.insert(k, Text(s.*p.text, p.druh));
    else if (p.cislo)
      o.insert(k, Cislo(s.*p.cislo, p.druh));
    else if (p.cislo32)
      o.insert(k, static_cast<int32_t>(s.*p.cislo32));
    else if (p.priznak)
      o.insert(k, s.*p.priznak);
    else
      o.insert(k, Datum(s.*p.datum, p.druh == Druh::DatumCas));
  }
}

template <class S>
QJsonObject Objekt(const S& s, std::span<const Pole<S>> pole) {
  QJsonObject o;
  Zapis(o, s, pole);
  return o;
}

template <class S>
bool Cti(Cteni& c, const QJsonObject& o, S& s, std::span<const Pole<S>> pole, const QString& kde) {
  for (const Pole<S>& p : pole) {
    const QString m = Misto(kde, p.klic);
    const QJsonValue v = o.value(QLatin1String(p.klic));
    if (v.isUndefined()) return c.chybi(m, "chybí");
    bool ok = true;
    if (p.text) {
      ok = CtiText(c, v, m, p.druh, s.*p.text);
    } else if (p.cislo) {
      ok = CtiCislo(c, v, m, p.druh, s.*p.cislo);
    } else if (p.cislo32) {
      int32_t n = 0;
      ok = CtiCislo(c, v, m, Druh::I32, n);
      if (ok) s.*p.cislo32 = static_cast<uint32_t>(n);
    } else if (p.priznak) {
      if (!v.isBool()) return c.chybi(m, "má být true nebo false");
      s.*p.priznak = v.toBool();
    } else {
      ok = CtiDatum(c, v, m, p.druh == Druh::DatumCas, s.*p.datum);
    }
    if (!ok) return false;
  }
  return true;
}

// The value under `klic` as an object or an array; false with the failure set.
bool CtiObjekt(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde,
               QJsonObject& out);
bool CtiPole(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde, QJsonArray& out);

}  // namespace vymena::json_pole
