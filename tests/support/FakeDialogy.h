// A Dialogy for tests: records every message and question and answers questions and
// file dialogs from scripts. An unscripted question answers Zrusit (or its last
// button) and is recorded as unexpected, so a test sees it.
#pragma once

#include <deque>
#include <vector>

#include "core/Dialogy.h"

struct ZaznamZpravy {
  TNString text;
  TNString titulek;
  Ikona ikona = Ikona::Zadna;
  bool otazka = false;
  std::vector<TNString> tlacitka;  // the answers of a question with its own buttons
};

class FakeDialogy : public Dialogy {
 public:
  std::vector<ZaznamZpravy> zpravy;
  std::deque<Odpoved> odpovedi;
  // Answers (button indexes) of the questions with their own buttons.
  std::deque<size_t> volby;
  // Answers of the file dialogs in order; an empty text is a cancelled dialog.
  std::deque<QString> soubory;
  std::vector<QString> adresy;
  int neocekavane = 0;
  int hodiny = 0;

  void Zprava(const TNString& text, const TNString& titulek, Ikona ikona) override {
    zpravy.push_back({text, titulek, ikona, false, {}});
  }
  Odpoved Otazka(const TNString& text, const TNString& titulek, Tlacitka, Ikona ikona) override {
    zpravy.push_back({text, titulek, ikona, true, {}});
    if (odpovedi.empty()) {
      ++neocekavane;
      return Odpoved::Zrusit;
    }
    const Odpoved o = odpovedi.front();
    odpovedi.pop_front();
    return o;
  }
  size_t Volba(const TNString& text, const TNString& titulek, const std::vector<TNString>& tlacitka,
               Ikona ikona) override {
    zpravy.push_back({text, titulek, ikona, true, tlacitka});
    if (volby.empty()) {
      ++neocekavane;
      return tlacitka.empty() ? 0 : tlacitka.size() - 1;
    }
    const size_t v = volby.front();
    volby.pop_front();
    return v;
  }
  void PresypaciHodiny(bool zapnout) override { hodiny += zapnout ? 1 : -1; }
  std::optional<QString> OtevritSoubor(const TNString&, const QString&, const TNString&) override {
    return dalsiSoubor();
  }
  std::optional<QString> UlozitSoubor(const TNString&, const QString&, const TNString&,
                                      const QString&) override {
    return dalsiSoubor();
  }
  std::optional<QString> VybratSlozku(const TNString&, const QString&) override {
    return dalsiSoubor();
  }
  bool OtevriAdresu(const QString& adresa) override {
    adresy.push_back(adresa);
    return true;
  }

  // The last message's text as UTF-8, for readable assertions.
  std::string posledni() const {
    return zpravy.empty() ? std::string() : zpravy.back().text.utf8();
  }

 private:
  std::optional<QString> dalsiSoubor() {
    if (soubory.empty()) return std::nullopt;
    const QString f = soubory.front();
    soubory.pop_front();
    if (f.isEmpty()) return std::nullopt;
    return f;
  }
};
