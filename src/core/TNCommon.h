// TNCommon: the process-wide helpers shared by every subsystem: the program folder,
// the collation table of znaky.dat, chunk headers, digit parsing, money amounts in
// hundredths and a few file operations. The collation table is loaded once at start
// and only read afterwards, so any thread may compare.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class ByteReader;
class ByteWriter;
class TNString;

class TNCommon {
 public:
  static constexpr int kVelikostTabulky = 327;
  static constexpr int kPlatnychZnaku = 268;

  static TNCommon& instance();

  // The program folder, with a trailing separator: the folder of the program file, or
  // share/vitrolan below the prefix of an installed program (see Instalace.h).
  QString SlozkaProgramu() const;
  void NastavSlozkuProgramu(const QString& folder);

  // Loads znaky.dat from the program folder; a missing file leaves the table zero.
  void NactiZnaky();
  void NastavZnaky(std::string_view table);
  // Collation compare of two texts: negative when a sorts first.
  int PorovnejAbecedne(std::string_view a, std::string_view b) const;
  int PorovnejAbecedne(const TNString& a, const TNString& b) const;
  // Appends the collation key of a text to `klic`: comparing two keys bytewise over
  // their common length orders the texts exactly as PorovnejAbecedne does. Sorting
  // many texts builds the keys once instead of weighing every character per compare.
  void PridejKlicRazeni(std::string& klic, std::string_view text) const;
  // Sets the collation weights up now if nothing has yet: before threads read them.
  void PripravRazeni() const;
  static int PorovnejKlice(std::string_view a, std::string_view b);

  // Reads a named chunk header from the start; returns its version, or 0 when the name
  // differs or the bytes run out. `extra` receives the extended header's value.
  static int NactiHlavicku(ByteReader& in, std::string_view name, int* extra = nullptr);
  static void UlozHlavicku(ByteWriter& out, std::string_view name, int version);
  static void UlozHlavicku(ByteWriter& out, std::string_view name, int version, int extra);

  static int32_t CisloZTextu(std::string_view text);
  static void RozdelCastku(int32_t castka, int32_t& cela, int32_t& setiny);
  static int32_t SlozCastku(int32_t cela, int32_t setiny);
  // "%d,%02u Kč" as Windows-1250 text.
  static TNString CastkaText(int32_t castka);

  bool SouborExistuje(const QString& path);
  int64_t PosledniVelikost() const { return posledniVelikost_; }
  static int64_t VelikostSouboru(const QString& path);
  static bool KopirujSoubor(const QString& zdroj, const QString& cil);
  // Creates each missing folder of a relative path below `base`.
  static bool VytvorSlozky(const QString& base, const QString& relativni);

 private:
  QString slozkaProgramu_;
  int64_t posledniVelikost_ = 0;
  std::array<unsigned char, kVelikostTabulky> znaky_{};
  std::array<int, 256> vahy_{};
  bool vahyPripraveny_ = false;
};
