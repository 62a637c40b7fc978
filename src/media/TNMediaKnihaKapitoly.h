// The chapters of a book.
#pragma once

#include <cstdint>

#include "core/TNString.h"
#include "media/TNSeznam.h"

struct TNMediaKnihaKapitola {
  static constexpr size_t kMinBajtu = 11;
  static constexpr bool kPridejSNazvem = true;

  int32_t Cislo = 0;
  int32_t OdStranky = 0;
  int32_t PocetStran = 0;
  TNString Nazev;
  TNString Popis;  // long text behind a 32-bit length

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
  friend bool operator==(const TNMediaKnihaKapitola&, const TNMediaKnihaKapitola&) = default;
};

using TNMediaKnihaKapitoly = TNSeznam<TNMediaKnihaKapitola>;
