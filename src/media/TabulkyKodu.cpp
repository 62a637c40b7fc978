/*
 * Turns the small integer codes kept in records into Czech display texts and combo box items. An
 * entry's position in its array is its meaning: code n stands at index n - 1, so inserting,
 * removing or reordering entries changes what stored codes show. Both kinds of reading pick their
 * array through nazvy and convert the UTF-8 literals with cz. Only the cast combo bypasses nazvy,
 * because its wording differs from the displayed names.
 */
#include "TabulkyKodu.h"

#include <span>
#include <string_view>

namespace {

using Texty = std::span<const std::string_view>;

// Names of codes 1, 2, ... as UTF-8 literals.
constexpr std::string_view kTypMedia[] = {
    "CD",     "MP3 CD",   "Video CD",       "DVD",          "MP3 DVD",      "Blue-Ray disk",
    "HD-DVD", "Minidisk", "Paměťová karta", "Video kazeta", "Audio kazeta", "Gramofonová deska",
};
constexpr std::string_view kTypStopy[] = {
    "Stopa Video CD", "MP3", "WMA",  "OGG", "WAV", "Video soubor", "CD video",
    "DVD video",      "AVI", "MPEG", "WMV", "MOV", "Jiný typ",
};
// The seventh entry must keep its place even though it names no role: it makes "Režie" code 8 and
// "Jiný typ postavy" code 14. Dropping it would shift every later code down by one.
constexpr std::string_view kTypPostavy[] = {
    "Kladný hrdina",
    "Záporná postava",
    "Neutrální postava",
    "Rádce",
    "Kaskadér/Dublér",
    "Jen se mihne",
    "",
    "Režie",
    "Námět",
    "Scénář",
    "Kamera",
    "Hudba",
    "Zvuk",
    "Jiný typ postavy",
};
// Parallel to kTypPostavy: both need the same number of entries in the same order, 14 now, since
// an item picked here is later displayed through the other array.
constexpr std::string_view kTypPostavyCombo[] = {
    "Kladný hrdina", "Záporná postava", "Neutrální postava",
    "Rádce",         "Kaskadér/Dublér", "Jen se mihne",
    "-----",         "Režie",           "Námět",
    "Scénář",        "Kamera",          "Hudba",
    "Zvuk",          "Jiný typ",
};
constexpr std::string_view kTypKnihy[] = {
    "Povídkova kniha",
    "Román",
    "Novela",
    "Pohádková kniha",
    "Kniha humoru",
    "Báje a pověsti",
    "Kniha fotografií",
    "Odborná kniha",
    "Encyklopedie",
    "Jazykový slovník",
    "Výkladový slovník",
    "Učebnice",
    "Zpěvník",
    "Časopis",
    "Noviny",
    "Ostatní",
};
constexpr std::string_view kVazba[] = {"Vázaná", "Lepená", "Brožovaná", "Sešívaná", "Jiná"};
constexpr std::string_view kDesky[] = {"Tvrdé", "Měkké", "Jiné"};
constexpr std::string_view kPapir[] = {"Obyčejný bílý", "Lesklý",   "Křídový",
                                       "Recyklovaný",   "Novinový", "Jiný"};
// "NE" is code 1, so an explicit no differs from the unset 0, which shows as empty text.
constexpr std::string_view kObrazky[] = {
    "NE",
    "ANO",
    "Po celém obsahu, barevné",
    "Po celém obsahu, černobílé",
    "Uprostřed, barevné",
    "Uprostřed, černobílé",
    "Jinde, barevné",
    "Jinde, černobílé",
};
constexpr std::string_view kStavKnihy[] = {
    "Kniha je nová",     "Výborný stav",    "Dobrý stav",    "Ucházející stav", "Špatný stav",
    "Velmi špatný stav", "Salátové vydání", "Chybí stránky", "Chybí obálka",    "Jiný stav",
};
constexpr std::string_view kNormaObrazu[] = {"PAL", "SECAM", "Jiný"};
constexpr std::string_view kFormatObrazu[] = {"4:3", "16:9", "16:10", "Jiný"};
// The codes run downwards: the percentage is 110 - 10 * code, so code 1 is 100%, code 3 is 80% and
// code 10 is 10%.
constexpr std::string_view kKvalitaObrazu[] = {"100%", "90%", "80%", "70%", "60%",
                                               "50%",  "40%", "30%", "20%", "10%"};
constexpr std::string_view kOriginal[] = {"Originál", "Kopie"};

// The returned span only points at an array of static storage, so it stays valid for the whole run
// and copies nothing. A new enumerator needs its own case here.
Texty nazvy(TabulkaKodu t) {
  switch (t) {
    case TabulkaKodu::TypMedia:
      return kTypMedia;
    case TabulkaKodu::TypStopy:
      return kTypStopy;
    case TabulkaKodu::TypPostavy:
      return kTypPostavy;
    case TabulkaKodu::TypKnihy:
      return kTypKnihy;
    case TabulkaKodu::Vazba:
      return kVazba;
    case TabulkaKodu::Desky:
      return kDesky;
    case TabulkaKodu::Papir:
      return kPapir;
    case TabulkaKodu::ObsahujeObrazky:
      return kObrazky;
    case TabulkaKodu::StavKnihy:
      return kStavKnihy;
    case TabulkaKodu::NormaObrazu:
      return kNormaObrazu;
    case TabulkaKodu::FormatObrazu:
      return kFormatObrazu;
    case TabulkaKodu::KvalitaObrazu:
      return kKvalitaObrazu;
    case TabulkaKodu::Original:
      return kOriginal;
  }
  // Reached only by a value outside the enumerators; the empty span makes NazevKodu return empty
  // text and PocetKodu return 0.
  return {};
}

}  // namespace

TNString NazevKodu(TabulkaKodu tabulka, int kod) {
  const Texty t = nazvy(tabulka);
  // The first test is what stops 0: it would pass the size test and then index with -1. For
  // Original, with two entries, codes 1 and 2 go on while 0 and 3 return empty text.
  if (kod < 1 || static_cast<size_t>(kod) > t.size()) return {};
  return cz(t[static_cast<size_t>(kod - 1)]);
}

std::vector<TNString> PolozkyComba(TabulkaKodu tabulka) {
  const Texty t = tabulka == TabulkaKodu::TypPostavy ? Texty(kTypPostavyCombo) : nazvy(tabulka);
  std::vector<TNString> polozky;
  polozky.reserve(t.size() + 1);
  // The prompt takes index 0 and so cancels the n - 1 offset of the arrays: Original gives
  // "VYBERTE", "Originál", "Kopie", and index 2 is code 2.
  polozky.push_back(TNString("VYBERTE"));
  for (std::string_view s : t)
    polozky.push_back(cz(s));
  return polozky;
}

// Counts the display array even for the cast table, so it matches the combo's items less the
// prompt only while both cast arrays are equally long.
int PocetKodu(TabulkaKodu tabulka) {
  return static_cast<int>(nazvy(tabulka).size());
}

// This and the following wrappers fix the table and inherit the range check of NazevKodu: here 12
// gives "Gramofonová deska" and 13 gives empty text.
TNString NazevTypuMedia(int kod) {
  return NazevKodu(TabulkaKodu::TypMedia, kod);
}
TNString NazevTypuStopy(int kod) {
  return NazevKodu(TabulkaKodu::TypStopy, kod);
}
TNString NazevTypuPostavy(int kod) {
  return NazevKodu(TabulkaKodu::TypPostavy, kod);
}
TNString NazevTypuKnihy(int kod) {
  return NazevKodu(TabulkaKodu::TypKnihy, kod);
}
TNString NazevVazby(int kod) {
  return NazevKodu(TabulkaKodu::Vazba, kod);
}
TNString NazevDesek(int kod) {
  return NazevKodu(TabulkaKodu::Desky, kod);
}
TNString NazevPapiru(int kod) {
  return NazevKodu(TabulkaKodu::Papir, kod);
}
TNString NazevObrazku(int kod) {
  return NazevKodu(TabulkaKodu::ObsahujeObrazky, kod);
}
TNString NazevStavuKnihy(int kod) {
  return NazevKodu(TabulkaKodu::StavKnihy, kod);
}
TNString NazevNormyObrazu(int kod) {
  return NazevKodu(TabulkaKodu::NormaObrazu, kod);
}
TNString NazevFormatuObrazu(int kod) {
  return NazevKodu(TabulkaKodu::FormatObrazu, kod);
}
TNString NazevKvalityObrazu(int kod) {
  return NazevKodu(TabulkaKodu::KvalitaObrazu, kod);
}
TNString NazevOriginalu(int kod) {
  return NazevKodu(TabulkaKodu::Original, kod);
}
