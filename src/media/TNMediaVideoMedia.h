// The media of a video item (DVDs, cassettes, files), each with its tracks.
#pragma once

#include <cstdint>

#include "core/TNString.h"
#include "media/TNSeznam.h"

struct TNMediaVideoStopa {
  static constexpr size_t kMinBajtu = 21;
  static constexpr bool kPridejSNazvem = true;

  int32_t TypStopy = 0;  // track type code, see TabulkyKodu.h
  int32_t Delka = 0;     // minutes
  TNString Nazev;
  TNString Popis;
  TNString Komprese;
  int32_t DatovyTok = 0;  // kbps
  TNString KompreseZvuku;
  int32_t DatovyTokZvuku = 0;   // kbps
  int32_t VelikostSouboru = 0;  // MB
  int32_t FormatObrazu = 0;     // picture format code, see TabulkyKodu.h
  TNString Rozliseni;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
  friend bool operator==(const TNMediaVideoStopa&, const TNMediaVideoStopa&) = default;
};

using TNMediaVideoStopy = TNSeznam<TNMediaVideoStopa>;

struct TNMediaVideoMedium {
  static constexpr size_t kMinBajtu = 13;
  static constexpr bool kPridejSNazvem = true;

  int32_t Typ = 0;  // medium type code, see TabulkyKodu.h
  int32_t Rezerva1 = 0;
  int32_t Rezerva2 = 0;
  int32_t Rezerva3 = 0;
  TNString Oznaceni;
  TNString Nazev;
  TNString Obsah;
  TNMediaVideoStopy Stopy;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
  friend bool operator==(const TNMediaVideoMedium&, const TNMediaVideoMedium&) = default;
};

using TNMediaVideoMedia = TNSeznam<TNMediaVideoMedium>;
