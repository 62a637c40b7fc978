// TNDatumCas: a date and time of day in seven 16-bit fields (default 1.1.1980 12:00:00),
// with the repair rules and the Datum4 / time / DatumCas7 field forms of the data files.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

class ByteReader;
class ByteWriter;

class TNDatumCas {
 public:
  uint16_t Den = 1;
  uint16_t Mesic = 1;
  uint16_t Rok = 1980;
  uint16_t Hodina = 12;
  uint16_t Minuta = 0;
  uint16_t Sekunda = 0;
  uint16_t Milisekunda = 0;

  void NastavVychozi();
  void OpravDatum();
  void OpravCas();
  void NastavDatum(const QDate& d);
  void NastavCas(const QTime& t);
  void NastavDatumCas(const QDateTime& dt);
  // Repairs the date (changing this object) and returns it as a calendar date.
  QDate DatumJakoHodnota();

  // Sign tells the order; the magnitude names the first differing field
  // (1 year .. 6 second). Milliseconds are ignored.
  static int Porovnej(const TNDatumCas& a, const TNDatumCas& b);

  bool NactiDatum(ByteReader& in);
  void UlozDatum(ByteWriter& out) const;
  bool NactiCas(ByteReader& in, bool sekundy, bool milisekundy);
  void UlozCas(ByteWriter& out, bool sekundy, bool milisekundy) const;
  // DatumCas7: the date, then hour, minute and second.
  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;

  static int DnuVMesici(int mesic, int rok);

  friend bool operator==(const TNDatumCas&, const TNDatumCas&) = default;
};

// The program's one date form, "d.M.yyyy" (2.1.2027), whatever the system's locale: a
// Czech program shows Czech dates, and every list, picker and message the same way.
QString KratkyFormatData();
// A date written in that format.
QString KratkyTextData(const QDate& datum);

// TNBarva: an RGB colour stored as three U8.
struct TNBarva {
  int32_t R = 0;
  int32_t G = 0;
  int32_t B = 0;

  void Nastav(int32_t r, int32_t g, int32_t b) {
    R = r;
    G = g;
    B = b;
  }
  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;

  friend bool operator==(const TNBarva&, const TNBarva&) = default;
};
