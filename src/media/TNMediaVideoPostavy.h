// The cast and crew of a film.
#pragma once

#include <cstdint>

#include "core/TNString.h"
#include "media/TNSeznam.h"

class Dialogy;

struct TNMediaVideoPostava {
  static constexpr size_t kMinBajtu = 4;
  static constexpr bool kPridejSNazvem = false;

  bool HlavniRole = false;
  TNString Herec;          // actor or crew member
  TNString Postava;        // character
  int32_t TypPostavy = 0;  // role code, see TabulkyKodu.h

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
  friend bool operator==(const TNMediaVideoPostava&, const TNMediaVideoPostava&) = default;
};

class TNMediaVideoPostavy : public TNSeznam<TNMediaVideoPostava> {
 public:
  static constexpr int kPodleHerce = 1;
  static constexpr int kPodlePostavy = 2;

  // Alphabetical order by Herec (kind 1) or Postava (kind 2) in the collation of
  // znaky.dat; members that compare equal keep their order. Other kinds do nothing.
  // The hourglass shows meanwhile when dialogy is given.
  void SeradPodle(int druh, Dialogy* dialogy = nullptr);
};
