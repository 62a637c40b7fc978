// The kind-specific parts of a record: audio, video and book. A record owns exactly the
// part its Typ names.
//
// Stored form: a presence byte, then the fields. Version-1 files hold only that byte
// (written as 0, read whatever its value), so such a part keeps its defaults; in
// version 2 a 0 means the same and any other value is followed by the fields.
#pragma once

#include <cstdint>
#include <vector>

#include "core/TNDatumCas.h"
#include "core/TNString.h"
#include "media/TNMediaAudioMedia.h"
#include "media/TNMediaKnihaKapitoly.h"
#include "media/TNMediaVideoMedia.h"
#include "media/TNMediaVideoPostavy.h"

struct TNMediaAudio {
  TNString Vydavatel;
  TNString WwwStrankyVydavatele;
  TNString OSA;
  bool OchranaProtiKopirovani = false;
  TNString Rezerva1;
  TNString Rezerva2;
  TNMediaAudioMedia Media;

  void Inicializuj() { *this = {}; }
  bool Kopiruj(const TNMediaAudio& other);
  // A failed read leaves the part as it was.
  bool Nacti(ByteReader& in, int verze);
  void Uloz(ByteWriter& out, int verze) const;
  friend bool operator==(const TNMediaAudio&, const TNMediaAudio&) = default;
};

struct TNMediaVideo {
  TNString Distributor;
  TNString WwwStrankyDistributora;
  TNString Producent;
  TNString Namet;
  TNString Scenar;
  TNString Kamera;
  TNString Hudba;
  TNString Zvuk;
  TNString OSA;
  TNString WwwStrankyIMDB;
  bool OchranaProtiKopirovani = false;
  int32_t Delka = 0;  // minutes
  bool Barevny = true;
  bool ObsahujeMenu = true;
  int32_t NormaObrazu = 0;  // codes: see TabulkyKodu.h
  int32_t FormatObrazu = 0;
  int32_t KvalitaObrazu = 0;
  std::vector<int32_t> Regiony;  // ids into the lookup lists
  std::vector<int32_t> Zvuky;
  std::vector<int32_t> Titulky;
  TNMediaVideoPostavy Postavy;
  TNMediaVideoMedia Media;

  void Inicializuj() { *this = {}; }
  bool Kopiruj(const TNMediaVideo& other);
  bool Nacti(ByteReader& in, int verze);
  void Uloz(ByteWriter& out, int verze) const;
  friend bool operator==(const TNMediaVideo&, const TNMediaVideo&) = default;
};

struct TNMediaKniha {
  int32_t TypKnihy = 0;  // codes: see TabulkyKodu.h
  TNString WwwStrankyAutora;
  TNString NarodnostAutora;
  TNDatumCas DatumNarozeniAutora;
  TNString MistoNarozeniAutora;
  TNString UdajeOAutorovi;
  TNString JmenoPrekladatele;
  TNString JmenoIlustratora;
  TNString Nakladatelstvi;
  TNString WwwStrankyNakladatelstvi;
  TNString ISBN;
  int32_t CisloVydani = 1;
  TNDatumCas DatumVydaniOriginalu;
  TNString FormatKnihy;
  int32_t PocetStran = 0;
  int32_t Desky = 0;
  int32_t Vazba = 0;
  int32_t Papir = 0;
  bool PapirovaObalka = false;
  bool Zalozka = false;
  bool ViceSvazkovaKniha = false;
  int32_t PocetSvazku = 1;
  int32_t ObsahujeObrazky = 0;
  bool KnihaJeBarevna = false;
  int32_t StavKnihy = 0;
  TNMediaKnihaKapitoly Kapitoly;

  void Inicializuj() { *this = {}; }
  bool Kopiruj(const TNMediaKniha& other);
  bool Nacti(ByteReader& in, int verze);
  void Uloz(ByteWriter& out, int verze) const;
  friend bool operator==(const TNMediaKniha&, const TNMediaKniha&) = default;
};
