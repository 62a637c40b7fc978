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
//
// Opening a database checks such a list whole but keeps only its stored bytes (in the
// database's text arena); the items are decoded when the list is first used, and a save
// before that writes the bytes back as they were. Only the user-interface thread uses
// the lists, so that first use needs no lock. Items that set kCistHned are decoded at
// once (covers: saving and tidying the pictures look at every record's covers).
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "core/Binary.h"
#include "core/TNString.h"
#include "core/TextArena.h"

template <class T>
class TNSeznam {
 public:
  int Verze = 1;

  TNSeznam() = default;
  TNSeznam(const TNSeznam& o) : Verze(o.Verze), polozky_(o.polozky()) {}
  TNSeznam(TNSeznam&& o) noexcept
      : Verze(o.Verze), polozky_(std::move(o.polozky_)), ulozene_(std::exchange(o.ulozene_, {})) {}
  TNSeznam& operator=(const TNSeznam& o) {
    if (this != &o) {
      std::vector<T> kopie = o.polozky();
      polozky_ = std::move(kopie);
      ulozene_ = {};
      Verze = o.Verze;
    }
    return *this;
  }
  TNSeznam& operator=(TNSeznam&& o) noexcept {
    if (this != &o) {
      polozky_ = std::move(o.polozky_);
      ulozene_ = std::exchange(o.ulozene_, {});
      Verze = o.Verze;
    }
    return *this;
  }
  ~TNSeznam() = default;

  int Pocet() const {
    return ulozene_.bajty != nullptr ? static_cast<int>(ulozene_.pocet)
                                     : static_cast<int>(polozky_.size());
  }
  T& operator[](int i) { return polozky()[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return polozky()[static_cast<size_t>(i)]; }
  auto begin() { return polozky().begin(); }
  auto end() { return polozky().end(); }
  auto begin() const { return polozky().cbegin(); }
  auto end() const { return polozky().cend(); }

  void Inicializuj() {
    Verze = 1;
    polozky_.clear();
    ulozene_ = {};
  }
  void Vymaz() {
    polozky_ = {};
    Inicializuj();
  }

  bool ZmenPocet(int n) {
    if (n < 0) return false;
    try {
      polozky().resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  // Appends an empty item; its index, or -1 when memory runs out.
  int Pridej() {
    try {
      polozky().emplace_back();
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
    if (platny(i) && platny(j)) std::swap(polozky()[i], polozky()[j]);
  }
  void Smaz(int i) {
    if (!platny(i)) return;
    std::vector<T>& v = polozky();
    v.erase(v.begin() + i);
  }

  bool Kopiruj(const TNSeznam& other) {
    if (&other == this) return true;
    try {
      *this = other;
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  bool Nacti(ByteReader& in) {
    uint16_t verze = 0;
    if (!in.u16(verze)) return false;
    if (verze != 1) return in.fail();
    uint32_t n = 0;
    if (!in.u32(n) || !in.fits(n, T::kMinBajtu)) return false;
    if (in.checkOnly()) return zkontroluj(in, n);
    if (in.texts() != nullptr && !kCistHned && n > 0) return odloz(in, n);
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
    ulozene_ = {};
    Verze = 1;
    return true;
  }

  void Uloz(ByteWriter& out) const {
    out.u16(1);
    out.u32(static_cast<uint32_t>(Pocet()));
    if (ulozene_.bajty != nullptr) {
      out.bytes({ulozene_.bajty, ulozene_.delka});
      return;
    }
    for (const T& p : polozky_)
      p.Uloz(out);
  }

  friend bool operator==(const TNSeznam& a, const TNSeznam& b) {
    return a.Verze == b.Verze && a.polozky() == b.polozky();
  }

 protected:
  bool platny(int i) const { return i >= 0 && i < Pocet(); }
  // The items, decoded now if the list still holds only its stored bytes.
  std::vector<T>& polozky() const {
    if (ulozene_.bajty != nullptr) rozbal();
    return polozky_;
  }

 private:
  static constexpr bool kCistHned = requires { T::kCistHned; };

  // The stored items of a list not yet decoded: bytes that the database's text arena
  // owns, and their count.
  struct Ulozene {
    const char* bajty = nullptr;
    size_t delka = 0;
    uint32_t pocet = 0;
  };

  // Reads the items into one scratch item and keeps nothing: the bounds and versions
  // every later decode depends on are checked here.
  static bool zkontroluj(ByteReader& in, uint32_t n) {
    T scratch;
    for (uint32_t k = 0; k < n; ++k) {
      if (!scratch.Nacti(in)) return in.fail();
    }
    return true;
  }

  bool odloz(ByteReader& in, uint32_t n) {
    const size_t od = in.pos();
    in.setCheckOnly(true);
    const bool ok = zkontroluj(in, n);
    in.setCheckOnly(false);
    if (!ok) return false;
    const std::string_view bajty = in.since(od);
    polozky_.clear();
    ulozene_ = {in.texts()->store(bajty.data(), bajty.size(), false), bajty.size(), n};
    Verze = 1;
    return true;
  }

  void rozbal() const {
    ByteReader in({ulozene_.bajty, ulozene_.delka});
    std::vector<T> read;
    read.reserve(ulozene_.pocet);
    for (uint32_t k = 0; k < ulozene_.pocet; ++k) {
      // The bytes were checked when the file was read, so this cannot fail.
      if (!read.emplace_back().Nacti(in)) {
        read.pop_back();
        break;
      }
    }
    polozky_ = std::move(read);
    ulozene_ = {};
  }

  mutable std::vector<T> polozky_;
  mutable Ulozene ulozene_;
};
