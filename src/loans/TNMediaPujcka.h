// TNMediaPujcka: one loan. It copies the lent item's identifying texts and the
// borrower's address at the time of lending; the record points to its loan, not back.
#pragma once

#include <cstdint>

#include "core/TNDatumCas.h"
#include "core/TNString.h"

class ByteReader;
class ByteWriter;

struct TNMediaPujcka {
  uint32_t ID = 0xFFFFFFFFu;
  bool Vymazat = false;
  int32_t Typ = 0;
  TNString Kod, Nazev, PuvodniNazev, Interpret;
  TNDatumCas DatumVydani;
  TNDatumCas PujcenoDne;
  TNDatumCas MaVratitDne;
  bool Vraceno = false;
  TNDatumCas VracenoDne;
  int32_t Pujcovne = 0;  // hellers
  int32_t Splaceno = 0;  // hellers
  TNString CeleJmeno;
  TNString Ulice, PSC, Obec, Okres, Kraj, Stat, PevnaLinka, CisloPrukazu, Telefon, Email, Poznamka;

  // The largest fee the file can hold (unsigned 16-bit hellers): 655,35 Kč.
  static constexpr int32_t kMaxCastka = 0xFFFF;

  // Defaults with the three dates set to today.
  void Pripravit();
  void Kopiruj(const TNMediaPujcka& zdroj, bool sCislem);
  bool VracenoPozde() const;

  bool Nacti(ByteReader& in, int verze);
  void Uloz(ByteWriter& out) const;  // always the newest form
};
