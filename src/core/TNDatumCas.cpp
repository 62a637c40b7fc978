/*
 * Repairs, compares and converts dates and times, and moves them and colours to and from binary
 * data. Loading stores the values as read, without repair, so a caller that needs a real calendar
 * date goes through OpravDatum or DatumJakoHodnota. The loaders read into locals first, so input
 * that ends early leaves the object unchanged.
 */
#include "TNDatumCas.h"

#include "Binary.h"

int TNDatumCas::DnuVMesici(int mesic, int rok) {
  static constexpr int kDny[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Keeps the index inside kDny; an unknown month counts as 31 days.
  if (mesic < 1 || mesic > 12) return 31;
  const bool prestupny = (rok % 4 == 0 && rok % 100 != 0) || rok % 400 == 0;
  return kDny[mesic - 1] + (mesic == 2 && prestupny ? 1 : 0);
}

void TNDatumCas::NastavVychozi() {
  *this = TNDatumCas{};
  OpravDatum();
  OpravCas();
}

void TNDatumCas::OpravDatum() {
  if (Rok == 0 || Rok > 9999) Rok = 1980;
  if (Mesic == 0 || Mesic > 12) Mesic = 1;
  // Comes last because the day's limit depends on the repaired month and year. A day too large
  // becomes the first, not the last: 31.2.2027 turns into 1.2.2027.
  if (Den == 0 || Den > DnuVMesici(Mesic, Rok)) Den = 1;
}

void TNDatumCas::OpravCas() {
  if (Hodina > 23) Hodina = 12;
  if (Minuta >= 60) Minuta = 0;
  if (Sekunda >= 60) Sekunda = 0;
}

// An invalid QDate gives zeros here, which OpravDatum later turns into 1.1.1980.
void TNDatumCas::NastavDatum(const QDate& d) {
  Den = static_cast<uint16_t>(d.day());
  Mesic = static_cast<uint16_t>(d.month());
  Rok = static_cast<uint16_t>(d.year());
}

void TNDatumCas::NastavCas(const QTime& t) {
  Hodina = static_cast<uint16_t>(t.hour());
  Minuta = static_cast<uint16_t>(t.minute());
  Sekunda = static_cast<uint16_t>(t.second());
  Milisekunda = static_cast<uint16_t>(t.msec());
}

void TNDatumCas::NastavDatumCas(const QDateTime& dt) {
  NastavDatum(dt.date());
  NastavCas(dt.time());
}

QDate TNDatumCas::DatumJakoHodnota() {
  OpravDatum();
  return QDate(Rok, Mesic, Den);
}

int TNDatumCas::Porovnej(const TNDatumCas& a, const TNDatumCas& b) {
  const uint16_t av[6] = {a.Rok, a.Mesic, a.Den, a.Hodina, a.Minuta, a.Sekunda};
  const uint16_t bv[6] = {b.Rok, b.Mesic, b.Den, b.Hodina, b.Minuta, b.Sekunda};
  for (int i = 0; i < 6; ++i) {
    // The first difference decides: times that differ only in the minute give 5 or -5.
    if (av[i] != bv[i]) return av[i] > bv[i] ? i + 1 : -(i + 1);
  }
  return 0;
}

bool TNDatumCas::NactiDatum(ByteReader& in) {
  uint8_t d = 0, m = 0;
  uint16_t r = 0;
  if (!in.u8(d) || !in.u8(m) || !in.u16(r)) return false;
  Den = d;
  Mesic = m;
  Rok = r;
  return true;
}

void TNDatumCas::UlozDatum(ByteWriter& out) const {
  out.u8(Den);
  out.u8(Mesic);
  out.u16(Rok);
}

bool TNDatumCas::NactiCas(ByteReader& in, bool sekundy, bool milisekundy) {
  uint8_t h = 0, m = 0, s = 0;
  uint16_t ms = 0;
  if (!in.u8(h) || !in.u8(m)) return false;
  if (sekundy && !in.u8(s)) return false;
  if (milisekundy && !in.u16(ms)) return false;
  Hodina = h;
  Minuta = m;
  // A part that was not asked for keeps its earlier value.
  if (sekundy) Sekunda = s;
  if (milisekundy) Milisekunda = ms;
  return true;
}

void TNDatumCas::UlozCas(ByteWriter& out, bool sekundy, bool milisekundy) const {
  out.u8(Hodina);
  out.u8(Minuta);
  if (sekundy) out.u8(Sekunda);
  if (milisekundy) out.u16(Milisekunda);
}

bool TNDatumCas::Nacti(ByteReader& in) {
  // Works on a copy, so a date followed by a cut-off time changes nothing; the milliseconds stay
  // as they were.
  TNDatumCas t = *this;
  if (!t.NactiDatum(in) || !t.NactiCas(in, true, false)) return false;
  *this = t;
  return true;
}

void TNDatumCas::Uloz(ByteWriter& out) const {
  UlozDatum(out);
  UlozCas(out, true, false);
}

bool TNBarva::Nacti(ByteReader& in) {
  uint8_t r = 0, g = 0, b = 0;
  if (!in.u8(r) || !in.u8(g) || !in.u8(b)) return false;
  Nastav(r, g, b);
  return true;
}

void TNBarva::Uloz(ByteWriter& out) const {
  out.u8(static_cast<uint32_t>(R));
  out.u8(static_cast<uint32_t>(G));
  out.u8(static_cast<uint32_t>(B));
}

QString KratkyFormatData() {
  return QStringLiteral("d.M.yyyy");
}

QString KratkyTextData(const QDate& datum) {
  // An invalid date gives an empty text.
  return datum.toString(KratkyFormatData());
}
