// A Dialogy for benchmarks: says nothing, answers "Ne", opens no dialog.
#pragma once

#include "core/Dialogy.h"

class TicheDialogy : public Dialogy {
 public:
  void Zprava(const TNString&, const TNString&, Ikona) override {}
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
