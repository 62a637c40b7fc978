// Contact groups: an ordered list of named groups that contacts refer to by identifier.
#pragma once

#include <cstdint>
#include <vector>

#include "core/TNString.h"

class ByteReader;
class ByteWriter;

struct TNSkupinaKontaktu {
  int32_t ID = 0;
  int32_t Barva = 16777215;  // white; carried, not shown
  TNString Nazev;
  TNString Popis;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
};

class TNSkupinyKontaktu {
 public:
  int Pocet() const { return static_cast<int>(polozky_.size()); }
  TNSkupinaKontaktu& operator[](int i) { return polozky_[static_cast<size_t>(i)]; }
  const TNSkupinaKontaktu& operator[](int i) const { return polozky_[static_cast<size_t>(i)]; }

  bool ZmenPocet(int n);
  void Vymaz() { polozky_.clear(); }
  void Kopiruj(const TNSkupinyKontaktu& zdroj) { polozky_ = zdroj.polozky_; }
  // id below 0: the smallest identifier not used in the list, counting up from 0.
  // Returns the new group's position.
  int Pridej(const TNString& nazev, const TNString& popis, int32_t barva, int32_t id = -1);
  int Najdi(int32_t id) const;
  void Prohod(int a, int b);
  void Smaz(int pozice);
  // The five groups of a new address book, identifiers 0 to 4.
  void VytvorVychozi();

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;

 private:
  std::vector<TNSkupinaKontaktu> polozky_;
};
