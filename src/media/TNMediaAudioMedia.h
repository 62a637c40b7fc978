// The media of an audio item (discs, cassettes, memory cards), each with its tracks.
#pragma once

#include <cstdint>

#include "core/TNString.h"
#include "media/TNSeznam.h"

struct TNMediaAudioStopa {
  static constexpr size_t kMinBajtu = 21;
  static constexpr bool kPridejSNazvem = true;

  int32_t TypStopy = 0;  // track type code, see TabulkyKodu.h
  int32_t Cislo = 0;
  int32_t Rezerva1 = 0;
  int32_t DelkaMinuty = 0;
  int32_t DelkaSekundy = 0;
  TNString Nazev;
  TNString Interpret;
  TNString Text;   // lyrics author
  TNString Hudba;  // music author
  TNString Popis;
  int32_t DatovyTok = 0;        // kbps
  int32_t VelikostSouboru = 0;  // MB
  TNString Komprese;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
  friend bool operator==(const TNMediaAudioStopa&, const TNMediaAudioStopa&) = default;
};

using TNMediaAudioStopy = TNSeznam<TNMediaAudioStopa>;

struct TNMediaAudioMedium {
  static constexpr size_t kMinBajtu = 15;
  static constexpr bool kPridejSNazvem = true;

  int32_t Typ = 0;  // medium type code, see TabulkyKodu.h
  int32_t Rezerva1 = 0;
  int32_t Rezerva2 = 0;
  int32_t Rezerva3 = 0;
  TNString Oznaceni;  // label such as "CD 1"
  TNString Nazev;
  TNString Obsah;
  TNString RezervaText;
  TNMediaAudioStopy Stopy;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
  friend bool operator==(const TNMediaAudioMedium&, const TNMediaAudioMedium&) = default;
};

using TNMediaAudioMedia = TNSeznam<TNMediaAudioMedium>;
