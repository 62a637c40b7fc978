// TNSeznam: the shape every list inside a record shares (media, tracks, cast, chapters,
// covers). It owns its items in display order and stores them as a U16 version (1),
// a U32 count and the items one after another.
//
// An item type T provides Nacti(ByteReader&) -> bool, Uloz(ByteWriter&) const, and
// kMinBajtu, the fewest bytes its stored form can take, so that a count is checked
// against the bytes that remain before anything is allocated. Items whose lists add
// new items by name (media, tracks, chapters) set kPridejSNazvem.
//
// A read that fails for any reason (a version other than 1, a count the bytes cannot
// hold, an item cut short) marks the reader failed and leaves the list as it was.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "core/Binary.h"
#include "core/TNString.h"

template <class T>
class TNSeznam {
 public:
  int Verze = 1;

  int Pocet() const { return static_cast<int>(polozky_.size()); }
  T& operator[](int i) { return polozky_[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return polozky_[static_cast<size_t>(i)]; }
  auto begin() { return polozky_.begin(); }
  auto end() { return polozky_.end(); }
  auto begin() const { return polozky_.begin(); }
  auto end() const { return polozky_.end(); }

  void Inicializuj() {
    Verze = 1;
    polozky_.clear();
  }
  void Vymaz() {
    polozky_ = {};
    Inicializuj();
  }

  bool ZmenPocet(int n) {
    if (n < 0) return false;
    try {
      polozky_.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  // Appends an empty item; its index, or -1 when memory runs out.
  int Pridej() {
    try {
      polozky_.emplace_back();
    } catch (const std::bad_alloc&) {
      return -1;
    }
    return Pocet() - 1;
  }
  int Pridej(const TNString& nazev) requires T::kPridejSNazvem {
    const int i = Pridej();
    if (i >= 0) polozky_.back().Nazev = nazev;
    return i;
  }

  void Prohod(int i, int j) {
    if (platny(i) && platny(j)) std::swap(polozky_[i], polozky_[j]);
  }
  void Smaz(int i) {
    if (platny(i)) polozky_.erase(polozky_.begin() + i);
  }

  bool Kopiruj(const TNSeznam& other) {
    if (&other == this) return true;
    try {
      polozky_ = other.polozky_;
    } catch (const std::bad_alloc&) {
      return false;
    }
    Verze = other.Verze;
    return true;
  }

  bool Nacti(ByteReader& in) {
    uint16_t verze = 0;
    if (!in.u16(verze)) return false;
    if (verze != 1) return in.fail();
    uint32_t n = 0;
    if (!in.u32(n) || !in.fits(n, T::kMinBajtu)) return false;
    std::vector<T> read;
    try {
      read.reserve(n);
    } catch (const std::bad_alloc&) {
      return in.fail();
    }
    for (uint32_t k = 0; k < n; ++k) {
      if (!read.emplace_back().Nacti(in)) return in.fail();
    }
    polozky_ = std::move(read);
    Verze = 1;
    return true;
  }

  void Uloz(ByteWriter& out) const {
    out.u16(1);
    out.u32(static_cast<uint32_t>(polozky_.size()));
    for (const T& p : polozky_)
      p.Uloz(out);
  }

  friend bool operator==(const TNSeznam&, const TNSeznam&) = default;

 protected:
  bool platny(int i) const { return i >= 0 && i < Pocet(); }

  std::vector<T> polozky_;
};
