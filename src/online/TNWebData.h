// TNWebData: the parsed answer of the vendor's server, an ordered list of bracketed
// name-value items ("[" name ":" value ":]"). Not thread-safe; each request parses
// into its own list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/TNString.h"

struct TNWebDataItem {
  TNString Nazev;
  TNString Hodnota;   // unescaped
  int32_t Cislo = 0;  // the value as a decimal number when it is digits only, else 0
};

class TNWebData {
 public:
  int32_t Pocet() const { return static_cast<int32_t>(items_.size()); }
  const TNWebDataItem& Polozka(int32_t i) const { return items_[static_cast<size_t>(i)]; }

  void Vymaz() { items_.clear(); }
  int32_t Pridej(const TNString& nazev, const TNString& hodnota, int32_t cislo);
  void Kopiruj(const TNWebData& other) { items_ = other.items_; }
  // Index of the first item at or after `from` whose name equals `nazev` byte for byte;
  // -1 when there is none or `from` is not below the count.
  int32_t Najdi(std::string_view nazev, int32_t from = 0) const;
  // The first item of that name, or null.
  const TNWebDataItem* NajdiPolozku(std::string_view nazev) const;
  // Replaces the items by those of an answer text; returns their count.
  int32_t Rozeber(const TNString& odpoved);

  // The number of a raw (still escaped) value: digits only, fitting 32 bits; else 0.
  static int32_t CisloHodnoty(std::string_view raw);
  // Removes every backslash and keeps the character after it as it stands.
  static TNString Odescapuj(std::string_view raw);

 private:
  std::vector<TNWebDataItem> items_;
};
