// The fixed value tables of the coded record fields (medium and track types, cast
// roles, book details, picture standard, format and quality, original or copy). Code 0
// means unset; it and any code outside a table show as empty text. Combo boxes list
// "VYBERTE" at index 0 and the codes' items at their own index, so a selected index is
// the stored code.
#pragma once

#include <vector>

#include "core/TNString.h"

enum class TabulkaKodu {
  TypMedia,
  TypStopy,
  TypPostavy,
  TypKnihy,
  Vazba,
  Desky,
  Papir,
  ObsahujeObrazky,
  StavKnihy,
  NormaObrazu,
  FormatObrazu,
  KvalitaObrazu,
  Original,
};

// The name shown for a code; empty for 0 and for codes outside the table.
TNString NazevKodu(TabulkaKodu tabulka, int kod);
// The items of the table's combo box: "VYBERTE", then one per code. The cast combo
// differs from the shown names: "-----" for 7 and "Jiný typ" for 14.
std::vector<TNString> PolozkyComba(TabulkaKodu tabulka);
// Number of codes in the table (the highest code).
int PocetKodu(TabulkaKodu tabulka);

TNString NazevTypuMedia(int kod);
TNString NazevTypuStopy(int kod);
TNString NazevTypuPostavy(int kod);
TNString NazevTypuKnihy(int kod);
TNString NazevVazby(int kod);
TNString NazevDesek(int kod);
TNString NazevPapiru(int kod);
TNString NazevObrazku(int kod);
TNString NazevStavuKnihy(int kod);
TNString NazevNormyObrazu(int kod);
TNString NazevFormatuObrazu(int kod);
TNString NazevKvalityObrazu(int kod);
TNString NazevOriginalu(int kod);
