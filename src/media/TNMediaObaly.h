// The covers of a record. A cover names its picture file in the covers folder beside
// the database and carries the JPEG bytes of its thumbnail, which may hold any byte
// (zeros included) and are stored as they are, not complemented.
#pragma once

#include "core/TNString.h"
#include "media/TNSeznam.h"

struct TNMediaObal {
  static constexpr size_t kMinBajtu = 10;
  static constexpr bool kPridejSNazvem = false;
  static constexpr bool kCistHned = true;

  TNString Soubor;  // picture file name; empty when the cover has no picture
  TNString Nahled;  // thumbnail JPEG bytes
  TNString Nazev;
  TNString Poznamka;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
  friend bool operator==(const TNMediaObal&, const TNMediaObal&) = default;
};

using TNMediaObaly = TNSeznam<TNMediaObal>;
