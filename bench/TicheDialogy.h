// A Dialogy for benchmarks: says nothing, answers "Ne", opens no dialog.
#pragma once

#include "core/Dialogy.h"

class TicheDialogy : public Dialogy {
 public:
  // The last message, for a benchmark to tell why an operation failed.
  TNString posledni;
  void Zprava(const TNString& text, const TNString&, Ikona) override { posledni = text; }
  Odpoved Otazka(const TNString&, const TNString&, Tlacitka, Ikona) override { return Odpoved::Ne; }
  void PresypaciHodiny(bool) override {}
  std::optional<QString> OtevritSoubor(const TNString&, const QString&, const TNString&) override {
    return {};
  }
  std::optional<QString> UlozitSoubor(const TNString&, const QString&, const TNString&,
                                      const QString&) override {
    return {};
  }
  std::optional<QString> VybratSlozku(const TNString&, const QString&) override { return {}; }
  bool OtevriAdresu(const QString&) override { return false; }
};
