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

class TNSloupce;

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
  uint16_t S::*cislo16 = nullptr;
  uint8_t S::*cislo8 = nullptr;
  bool S::*priznak = nullptr;
  TNDatumCas S::*datum = nullptr;

  Pole(const char* k, TNString S::*p, Druh d) : klic(k), druh(d), text(p) {}
  Pole(const char* k, int32_t S::*p, Druh d) : klic(k), druh(d), cislo(p) {}
  Pole(const char* k, uint32_t S::*p) : klic(k), druh(Druh::U32), cislo32(p) {}
  Pole(const char* k, uint16_t S::*p) : klic(k), druh(Druh::U16), cislo16(p) {}
  Pole(const char* k, uint8_t S::*p) : klic(k), druh(Druh::U8), cislo8(p) {}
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

// Writing as JSON text: a key ("klic":), a text as UTF-8 cut to its width, a number
// saturated to it, a date; each value is followed by a comma, which Zavri takes back.
void Klic(std::string& out, const char* klic);
void Text(std::string& out, const TNString& s, Druh d);
void Cislo(std::string& out, int32_t v, Druh d);
void Datum(std::string& out, const TNDatumCas& d, bool sCasem);
// Ends the object or array begun with `znak` ('}' or ']'), dropping a trailing comma.
void Zavri(std::string& out, char znak);

// Converting one value of a kind: nothing, or what is wrong with it.
const char* PrevedText(const QJsonValue& v, Druh d, TNString& out);
const char* PrevedCislo(const QJsonValue& v, Druh d, int32_t& out);
const char* PrevedDatum(const QJsonValue& v, bool sCasem, TNDatumCas& out);

// Reading one value of a kind at its place; false with the failure set.
bool CtiText(Cteni& c, const QJsonValue& v, const QString& kde, Druh d, TNString& out);
bool CtiCislo(Cteni& c, const QJsonValue& v, const QString& kde, Druh d, int32_t& out);
bool CtiDatum(Cteni& c, const QJsonValue& v, const QString& kde, bool sCasem, TNDatumCas& out);

// The fields of the table as `"klic":hodnota,` pairs.
template <class S>
void Zapis(std::string& out, const S& s, std::span<const Pole<S>> pole) {
  for (const Pole<S>& p : pole) {
    Klic(out, p.klic);
    if (p.text)
      Text(out, s.*p.text, p.druh);
    else if (p.cislo)
      Cislo(out, s.*p.cislo, p.druh);
    else if (p.cislo32)
      Cislo(out, static_cast<int32_t>(s.*p.cislo32), Druh::I32);
    else if (p.cislo16)
      Cislo(out, s.*p.cislo16, Druh::U16);
    else if (p.cislo8)
      Cislo(out, s.*p.cislo8, Druh::U8);
    else if (p.priznak)
      out += s.*p.priznak ? "true," : "false,";
    else
      Datum(out, s.*p.datum, p.druh == Druh::DatumCas);
  }
}

// An object of just the table's fields.
template <class S>
void Objekt(std::string& out, const S& s, std::span<const Pole<S>> pole) {
  out += '{';
  Zapis(out, s, pole);
  Zavri(out, '}');
}

template <class S>
bool Cti(Cteni& c, const QJsonObject& o, S& s, std::span<const Pole<S>> pole, const QString& kde) {
  for (const Pole<S>& p : pole) {
    const QJsonValue v = o.value(QLatin1String(p.klic));
    const char* chyba = nullptr;
    if (v.isUndefined()) {
      chyba = "chybí";
    } else if (p.text) {
      chyba = PrevedText(v, p.druh, s.*p.text);
    } else if (p.cislo) {
      chyba = PrevedCislo(v, p.druh, s.*p.cislo);
    } else if (p.cislo32) {
      int32_t n = 0;
      chyba = PrevedCislo(v, Druh::I32, n);
      s.*p.cislo32 = static_cast<uint32_t>(n);
    } else if (p.cislo16 || p.cislo8) {
      int32_t n = 0;
      chyba = PrevedCislo(v, p.druh, n);
      if (p.cislo16)
        s.*p.cislo16 = static_cast<uint16_t>(n);
      else
        s.*p.cislo8 = static_cast<uint8_t>(n);
    } else if (p.priznak) {
      if (!v.isBool()) chyba = "má být true nebo false";
      s.*p.priznak = v.toBool();
    } else {
      chyba = PrevedDatum(v, p.druh == Druh::DatumCas, s.*p.datum);
    }
    // The place is named only when it is needed.
    if (chyba) return c.chybi(Misto(kde, p.klic), chyba);
  }
  return true;
}

// A column set: {"DalsiID", "Polozky": [column]}, written and read.
void SadaSloupcu(std::string& out, const TNSloupce& sada);
bool CtiSaduSloupcu(Cteni& c, const QJsonObject& o, const QString& kde, TNSloupce& sada);

// The value under `klic` as an object or an array; false with the failure set.
bool CtiObjekt(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde,
               QJsonObject& out);
bool CtiPole(Cteni& c, const QJsonObject& o, const char* klic, const QString& kde, QJsonArray& out);

}  // namespace vymena::json_pole
