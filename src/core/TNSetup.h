// TNSetup: the typed key-value settings store of the current account. Items keep
// their creation order, which is also the order in the settings file. Every item
// carries its type; the type of the last setter is the type written. Keys the program
// does not define survive a load and a save. UI thread only.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TNDatumCas.h"
#include "TNString.h"

class ByteReader;
class ByteWriter;
class OchranaDat;

namespace typ {
inline constexpr int U8 = 1, U16 = 2, U32 = 3, Bool = 4;
inline constexpr int Str8 = 50, Str16 = 51, Str32 = 52;
inline constexpr int Datum = 90, Cas = 91, DatumCas = 92;
inline constexpr int PoleU32 = 100, PoleU8 = 101, PoleU16 = 102;
inline constexpr int PoleStr32 = 110, PoleStr8 = 111, PoleStr16 = 112;
bool JePoleCisel(int t);
bool JePoleTextu(int t);
}  // namespace typ

struct TNSetupItem {
  int Typ = 0;
  TNString Klic;
  int32_t Cislo = 0;
  TNString Text;
  TNDatumCas DatumCas;
  std::vector<int32_t> Cisla;
  std::vector<TNString> Texty;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
};

class TNSetup {
 public:
  static constexpr std::string_view kHlavicka = "QalxMediaList_SetupFile";
  static constexpr int kPocetVychozich = 50;

  TNSetup() { Inicializuj(); }

  // Protects the remembered passwords in the file; without it they are not written.
  void NastavOchranu(OchranaDat* ochrana) { ochrana_ = ochrana; }

  void Inicializuj();
  void NastavVychozi() { Inicializuj(); }
  // Loads a settings file over the current values; a missing, foreign, damaged or
  // cut-short file changes nothing. Returns whether the file was taken.
  bool Nacti(const QString& soubor);
  bool Uloz(const QString& soubor) const;

  int NajdiKlic(std::string_view klic) const;
  int NajdiNeboPridej(std::string_view klic, int typ);
  int NastavCislo(std::string_view klic, int32_t hodnota, int typ);
  int NastavText(std::string_view klic, const TNString& text, int typ);

  int32_t Cislo(std::string_view klic) const;
  bool JeZapnuto(std::string_view klic) const { return Cislo(klic) != 0; }
  TNString Text(std::string_view klic) const;
  int DelkaTextu(std::string_view klic) const;

  int Pocet() const { return static_cast<int>(items_.size()); }
  const TNSetupItem& Polozka(int i) const { return items_[static_cast<size_t>(i)]; }
  TNSetupItem& Polozka(int i) { return items_[static_cast<size_t>(i)]; }

  // The default text of the recommendation e-mail.
  static TNString VychoziTextDoporuceni();

 private:
  static bool JeChraneny(const TNString& klic);

  std::vector<TNSetupItem> items_;
  OchranaDat* ochrana_ = nullptr;
};
