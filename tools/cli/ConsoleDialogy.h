// The command-line tool's Dialogy: messages go to stderr as UTF-8 text, questions are
// shown the same way and answered "Ne", file dialogs are cancelled. Nothing waits for a
// user, so the model's operations run unattended.
#pragma once

#include "core/Dialogy.h"

namespace cli {

// Writes a Windows-1250 message to stderr as UTF-8, one line break at the end.
void PrintMessage(const TNString& text);

class ConsoleDialogy : public Dialogy {
 public:
  void Zprava(const TNString& text, const TNString& titulek, Ikona ikona) override;
  Odpoved Otazka(const TNString& text, const TNString& titulek, Tlacitka tlacitka,
                 Ikona ikona) override;
  void PresypaciHodiny(bool) override {}
  std::optional<QString> OtevritSoubor(const TNString&, const QString&, const TNString&) override {
    return std::nullopt;
  }
  std::optional<QString> UlozitSoubor(const TNString&, const QString&, const TNString&,
                                      const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> VybratSlozku(const TNString&, const QString&) override {
    return std::nullopt;
  }
  bool OtevriAdresu(const QString&) override { return false; }
};

}  // namespace cli
