/*
 * Writes the values that several dumps have in common through the caller's JsonWriter. Numbers are
 * shown as stored, without checking that they make sense, and ids that did not come from the file
 * become null, so the keys are the same in either case.
 */
#include "DumpCommon.h"

#include <QByteArray>
#include <cstdio>

#include "core/Binary.h"
#include "core/TNDatumCas.h"
#include "listview/TNSloupce.h"
#include "media/TNCiselnik.h"

namespace cli::dump {

void Datum(JsonWriter& w, const TNDatumCas& d) {
  // The widths are minimums: month 13 or a five-digit year is printed in full, and a date of zeros
  // gives "0000-00-00".
  char b[32];
  std::snprintf(b, sizeof b, "%04u-%02u-%02u", d.Rok, d.Mesic, d.Den);
  w.utf8(b);
}

void DatumCas(JsonWriter& w, const TNDatumCas& d) {
  char b[48];
  std::snprintf(b, sizeof b, "%04u-%02u-%02u %02u:%02u:%02u", d.Rok, d.Mesic, d.Den, d.Hodina,
                d.Minuta, d.Sekunda);
  w.utf8(b);
}

void Cas(JsonWriter& w, const TNDatumCas& d) {
  char b[32];
  std::snprintf(b, sizeof b, "%02u:%02u:%02u", d.Hodina, d.Minuta, d.Sekunda);
  w.utf8(b);
}

void Base64(JsonWriter& w, const TNString& bytes) {
  // Only wraps the bytes of the string without copying them; toBase64 then makes an array of its
  // own.
  const QByteArray raw = QByteArray::fromRawData(bytes.Data(), bytes.Delka());
  const QByteArray b64 = raw.toBase64();
  w.utf8(std::string_view(b64.constData(), static_cast<size_t>(b64.size())));
}

void Sloupce(JsonWriter& w, const TNSloupce& sada, std::optional<int> verze) {
  // Writes the number or null, so each key written before it gets a value. Without a version,
  // Verze, DalsiID and the ID of each column all come out as null.
  const auto cislo = [&](std::optional<int64_t> v) { v ? w.number(*v) : w.null(); };
  w.beginObject();
  w.key("Verze");
  cislo(verze);
  w.key("DalsiID");
  cislo(verze ? std::optional<int64_t>(sada.DalsiID()) : std::nullopt);
  w.key("Polozky").beginArray();
  for (int i = 0; i < sada.Pocet(); ++i) {
    const TNSloupec& c = sada[i];
    w.beginObject();
    w.key("ID");
    cislo(verze ? std::optional<int64_t>(static_cast<int32_t>(c.ID)) : std::nullopt);
    w.key("Jmeno").text(c.Jmeno);
    w.key("Titulek").text(c.Titulek);
    w.key("Popis").text(c.Popis);
    w.key("Sirka").number(c.Sirka);
    w.key("Viditelny").boolean(c.Viditelny);
    w.key("MenitelnaSirka").boolean(c.MenitelnaSirka);
    w.key("ZarovnatVlevo").boolean(c.ZarovnatVlevo);
    w.key("MinVyskaRadku").number(c.MinVyskaRadku);
    w.key("PocetRadku").number(c.PocetRadku);
    w.key("Tridici").boolean(c.Tridici);
    w.key("TriditPodle").boolean(c.TriditPodle);
    w.key("Vzestupne").boolean(c.Vzestupne);
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

void Ciselnik(JsonWriter& w, const TNCiselnik& seznam, bool vestavene) {
  w.beginObject();
  w.key("DalsiID");
  vestavene ? w.null() : w.number(seznam.DalsiID());
  w.key("Polozky").beginArray();
  for (int i = 0; i < seznam.Pocet(); ++i) {
    w.beginObject();
    w.key("ID");
    vestavene ? w.null() : w.number(seznam[i].ID);
    w.key("Nazev").text(seznam[i].Nazev);
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

std::optional<int> VerzeNaPozici(const ByteReader& in, size_t skip) {
  // The skip and the read move only this copy. The caller's reader stays at the start of the
  // section, which can then be read from its version on.
  ByteReader ahead = in;
  uint16_t v = 0;
  if (!ahead.skip(skip) || !ahead.u16(v)) return std::nullopt;
  return v;
}

}  // namespace cli::dump
