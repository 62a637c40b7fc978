// TNFrontaInformaci: the information queue: what the program has to tell the user in
// the information bar (a birthday, a newer version, news), one entry shown at a time.
// It lives in memory only. Any thread may add entries; all operations take one lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "core/TNString.h"

struct TNInformace {
  // Decides what a click does: 0 new version, 1 birthday, 4 news, 6 update downloaded,
  // 7 a staged update discarded (nothing more than closing).
  int32_t Typ = -1;
  int32_t Parametr = -1;  // a birthday: the contact's position
  TNString Nadpis;        // the text in the bar
  TNString Napoveda;      // its hint
  int64_t Cas = 0;        // seconds since 1970 when it was added
};

class TNFrontaInformaci {
 public:
  static constexpr int kNovaVerze = 0;
  static constexpr int kNarozeniny = 1;
  static constexpr int kNovinky = 4;
  static constexpr int kAktualizace = 6;
  static constexpr int kZahozenaAktualizace = 7;

  // Adds an entry and returns its index; a unique kind already queued is not added
  // again (its first entry's index is returned). cas < 0: now.
  int Pridej(const TNString& nadpis, const TNString& napoveda, bool unikatni, int32_t parametr,
             int32_t typ, int64_t cas = -1);
  bool Odeber(int index);
  void Vymaz();
  int Pocet() const;
  std::optional<TNInformace> Polozka(int index) const;
  // The most recently added entry (the first of equal times), -1 for an empty queue.
  int Nejnovejsi() const;

 private:
  mutable std::mutex zamek_;
  std::vector<TNInformace> polozky_;
};
