// TNMediaItem: one record of the collection (an audio recording, a film or a book).
// The fields common to all kinds live here; the kind-specific fields live in the one
// part that Typ names. Not thread-safe: the database's lock guards its records, and
// Obsahuje only reads, so the search may call it under that lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/TNDatumCas.h"
#include "core/TNString.h"
#include "media/TNMediaCasti.h"
#include "media/TNMediaObaly.h"

class ByteReader;
class ByteWriter;

// The stored fields of a record apart from its part, with the defaults of a record
// created in the list. Kept in a base so that copying them is one assignment.
struct TNMediaItemPole {
  int32_t ID = 0;  // 0 or less: not yet assigned
  bool Smazano = false;
  bool NaSeznamuPrani = false;
  TNDatumCas Vytvoreno;
  TNDatumCas Zmeneno;
  int32_t Typ = 0;  // 1 audio, 2 video, 3 book; 0 only in a blank record
  bool MamShlednuto = false;
  TNString Kod;
  TNBarva Barva{255, 255, 255};
  TNString Nazev;
  TNString PuvodniNazev;
  TNString Interpret;
  TNDatumCas DatumPorizeni;
  int32_t PorizovaciCena = 0;  // hundredths of a crown
  TNDatumCas DatumVydani;      // Rok 0: no release date
  TNString Jazyk;
  TNString ZemePuvodu;
  TNString Poznamka;
  TNString Popis;
  TNString EAN;
  int32_t Original = 0;  // 0 unset, 1 original, 2 copy
  bool Rezerva1 = false;
  bool PovolitOdeslani = true;
  int32_t Hodnoceni = 0;  // percent
  int32_t Rezerva2 = 0;
  int32_t IDZaznamu = -1;  // -1 never sent, -2 never to be sent, else the server's id
  int32_t Odeslano = 1;    // 1 or less: waiting; else seconds since 1.1.1970 of the last send
  int32_t Rezerva3 = 0;
  std::vector<int32_t> Kategorie;
  std::vector<int32_t> Keywords;
  bool Pujceno = false;
  int32_t IDPujcky = -1;
  int32_t Pujcovne = 0;  // hundredths of a crown
  TNMediaObaly Obaly;
  TNString Homepage;
  TNString FanClubHomepage;
  TNString Umisteni;

  friend bool operator==(const TNMediaItemPole&, const TNMediaItemPole&) = default;
};

class TNMediaItem : public TNMediaItemPole {
 public:
  // Fields Obsahuje can search; kVsechnaPole tries them all in this order.
  enum Pole {
    kVsechnaPole = 0,
    kNazev = 1,
    kPuvodniNazev = 2,
    kInterpret = 3,
    kPopis = 4,
    kPoznamka = 5,
    kJazyk = 6,
    kZemePuvodu = 7,
  };

  // Exactly the part that Typ names exists; none for other types.
  std::unique_ptr<TNMediaAudio> AudioInfo;
  std::unique_ptr<TNMediaVideo> VideoInfo;
  std::unique_ptr<TNMediaKniha> KnihaInfo;

  // Not stored: marked for removal, and matching the last search.
  bool Oznaceno = false;
  bool VyhovujeHledani = false;

  TNMediaItem() = default;
  // A deep copy of everything, identity and transient flags included.
  TNMediaItem(const TNMediaItem& other);
  TNMediaItem& operator=(const TNMediaItem& other);
  TNMediaItem(TNMediaItem&&) noexcept = default;
  TNMediaItem& operator=(TNMediaItem&&) noexcept = default;
  ~TNMediaItem() = default;

  // The defaults of a record created in the list, without a part.
  void Inicializuj();
  // The blank record a new record starts from: the defaults, created now, acquired
  // today, no release date.
  void Vymaz();
  // Replaces the part with a fresh one for typ (none unless 1, 2 or 3); Typ := typ.
  void VytvorCast(int typ);
  // Copies every stored field, list and the part of other. Without identity this
  // record keeps its ID and IDPujcky (Pujceno is copied either way). False, and this
  // record unchanged, when memory runs out.
  bool Kopiruj(const TNMediaItem& other, bool sIdentitou);
  // Every stored field, the part with its lists and the covers alike; not the search marks.
  bool StejnaData(const TNMediaItem& other) const;

  // Resize the id arrays; false for n < 0 or no memory. New ids are 0 until set.
  bool NastavPocetKategorii(int n);
  bool NastavPocetKlicovychSlov(int n);

  // Whether one field (or, for kVsechnaPole, any of the seven) contains text, with
  // only A-Z folded to a-z. An empty text is never found.
  bool Obsahuje(std::string_view text, int pole) const;

  // The record's stored form in a database of file version 1 or 2. Any other version
  // reads or writes nothing and returns false. A failed read (a record cut short, a
  // count the bytes cannot hold, a list of an unknown version) leaves the record as it
  // was; fields a version-1 record lacks take the list defaults.
  bool Nacti(ByteReader& in, int verze);
  bool Uloz(ByteWriter& out, int verze) const;
};
