/*
 * Holds one process-wide object for the program folder, the collation weights and small helpers
 * for chunk headers, amounts and files. Collation runs in two stages: NastavZnaky turns a byte
 * table into one weight per byte value, then the compares and the sort keys only look weights up.
 * Several methods are const yet may build the weights on first use, so PripravRazeni has to run
 * before threads share the object.
 */
#include "TNCommon.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

#include "Binary.h"
#include "FileIO.h"
#include "Instalace.h"
#include "TNString.h"

TNCommon& TNCommon::instance() {
  static TNCommon common;
  return common;
}

QString TNCommon::SlozkaProgramu() const {
  if (!slozkaProgramu_.isEmpty()) return slozkaProgramu_;
  // Beside the program file, or the installed data folder below the prefix.
  return instalace::Vychozi().slozkaProgramu;
}

// An empty folder brings back the default one. The added slash matters because file names are
// appended directly, as in NactiZnaky.
void TNCommon::NastavSlozkuProgramu(const QString& folder) {
  slozkaProgramu_ =
      folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void TNCommon::NactiZnaky() {
  std::string data;
  // A failed read still goes on to NastavZnaky with no data, so the weights count as prepared and
  // later compares do not set them up again.
  if (!fileio::readWholeFile(SlozkaProgramu() + QStringLiteral("znaky.dat"), data)) data.clear();
  NastavZnaky(data);
}

void TNCommon::NastavZnaky(std::string_view table) {
  znaky_.fill(0);
  for (size_t i = 0; i < table.size() && i < znaky_.size(); ++i) {
    znaky_[i] = static_cast<unsigned char>(table[i]);
  }
  // Weight of a byte: the position of its first occurrence among the first 268 bytes.
  vahy_.fill(-1);
  // Running downwards lets the lowest position win for a repeated byte: one found at 5 and 40 ends
  // with weight 5. Bytes not found keep -1 and compare equal to each other.
  for (int i = kPlatnychZnaku - 1; i >= 0; --i)
    vahy_[znaky_[static_cast<size_t>(i)]] = i;
  vahyPripraveny_ = true;
}

int TNCommon::PorovnejAbecedne(std::string_view a, std::string_view b) const {
  // With no table loaded, byte 0 gets weight 0 and the other bytes -1.
  if (!vahyPripraveny_) const_cast<TNCommon*>(this)->NastavZnaky({});
  // The terminating zero of the shorter text takes part in the compare.
  const size_t n = a.size() == b.size() ? a.size() : std::min(a.size(), b.size()) + 1;
  int wa = 0;
  int wb = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const auto cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    wa = vahy_[ca];
    wb = vahy_[cb];
    // The first differing weight decides. For "ab" and "abc" n is 3, so the third step weighs the
    // terminating zero against 'c'.
    if (wa != wb) break;
  }
  return wa - wb;
}

int TNCommon::PorovnejAbecedne(const TNString& a, const TNString& b) const {
  return PorovnejAbecedne(a.view(), b.view());
}

void TNCommon::PripravRazeni() const {
  if (!vahyPripraveny_) const_cast<TNCommon*>(this)->NastavZnaky({});
}

void TNCommon::PridejKlicRazeni(std::string& klic, std::string_view text) const {
  PripravRazeni();
  // Weight + 1 (0..268) as two big-endian bytes, then the terminating zero's weight.
  const auto pridej = [&](unsigned char c) {
    // The shift by one makes the weight -1 storable as 0. The top value 268 does not fit one byte
    // and becomes 1, 12; high byte first lets memcmp order the pairs as numbers.
    const int w = vahy_[c] + 1;
    klic += static_cast<char>(w >> 8);
    klic += static_cast<char>(w & 0xFF);
  };
  for (char c : text)
    pridej(static_cast<unsigned char>(c));
  pridej(0);
}

int TNCommon::PorovnejKlice(std::string_view a, std::string_view b) {
  const int r = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// A stored version 0 cannot be told from a failure. `extra` is written only when the whole header
// was read.
int TNCommon::NactiHlavicku(ByteReader& in, std::string_view name, int* extra) {
  uint16_t len = 0;
  std::string stored;
  if (!in.seek(0) || !in.u16(len) || !in.bytes(len, stored) || stored != name) return 0;
  uint16_t version = 0;
  if (!in.u16(version)) return 0;
  if (extra != nullptr) {
    uint16_t e = 0;
    if (!in.u16(e)) return 0;
    *extra = e;
  }
  return version;
}

void TNCommon::UlozHlavicku(ByteWriter& out, std::string_view name, int version) {
  out.u16(static_cast<uint32_t>(name.size()));
  out.bytes(name);
  out.u16(static_cast<uint32_t>(version));
}

void TNCommon::UlozHlavicku(ByteWriter& out, std::string_view name, int version, int extra) {
  UlozHlavicku(out, name, version);
  out.u16(static_cast<uint32_t>(extra));
}

// Characters other than digits are skipped, signs and separators included: "-1 250" gives 1250,
// and a text without digits gives 0.
int32_t TNCommon::CisloZTextu(std::string_view text) {
  uint32_t n = 0;  // unsigned: a very long digit run wraps instead of overflowing
  for (char c : text) {
    if (c >= '0' && c <= '9') n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int32_t>(n);
}

// Division truncates towards zero, so both parts carry the sign: -150 gives -1 and -50, which
// SlozCastku joins back to -150.
void TNCommon::RozdelCastku(int32_t castka, int32_t& cela, int32_t& setiny) {
  cela = castka / 100;
  setiny = castka % 100;
}

int32_t TNCommon::SlozCastku(int32_t cela, int32_t setiny) {
  return cela * 100 + setiny;
}

TNString TNCommon::CastkaText(int32_t castka) {
  // A negative amount keeps its sign once, in front (not in the hundredths).
  const int64_t abs = castka < 0 ? -static_cast<int64_t>(castka) : castka;
  char buf[32];
  // The amount -5 prints as "-0,05": the sign is written apart because the whole part 0 could not
  // show it.
  std::snprintf(buf, sizeof buf, "%s%lld,%02u", castka < 0 ? "-" : "",
                static_cast<long long>(abs / 100), static_cast<unsigned>(abs % 100));
  return TNString(buf) + cz(" Kč");
}

// Existing here means that it can be opened for reading. The remembered size changes only on
// success, so after a failure it still belongs to an earlier file.
bool TNCommon::SouborExistuje(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  posledniVelikost_ = f.size();
  return true;
}

int64_t TNCommon::VelikostSouboru(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.size() : 0;
}

bool TNCommon::KopirujSoubor(const QString& zdroj, const QString& cil) {
  std::string data;
  if (!fileio::readWholeFile(zdroj, data)) return false;
  return fileio::writeFileAtomic(cil, data);
}

bool TNCommon::VytvorSlozky(const QString& base, const QString& relativni) {
  // A path starting with '?' counts as done and creates nothing.
  if (relativni.startsWith(QLatin1Char('?'))) return true;
  QString rel = relativni;
  rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // An empty relative path becomes ".", so the base folder itself is created.
  return QDir(base).mkpath(rel.isEmpty() ? QStringLiteral(".") : rel);
}
