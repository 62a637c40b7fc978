// Dialogy: the one way model code speaks to the user. The GUI implements it with
// message boxes and file dialogs; tests install a fake that records every message and
// answers questions from a script. Model code never includes a widget header.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "TNString.h"

enum class Ikona { Zadna, Informace, Varovani, Chyba, Otazka };
enum class Tlacitka { Ok, AnoNe, AnoNeZrusit, OkZrusit };
enum class Odpoved { Ok, Ano, Ne, Zrusit };

class Dialogy {
 public:
  virtual ~Dialogy() = default;

  virtual void Zprava(const TNString& text, const TNString& titulek, Ikona ikona) = 0;
  virtual Odpoved Otazka(const TNString& text, const TNString& titulek, Tlacitka tlacitka,
                         Ikona ikona = Ikona::Otazka) = 0;
  // A question answered by one of its own buttons (the first is the default): the index
  // of the answer. Closing the box gives the last answer, which must be the one that
  // changes nothing; so does every implementation that cannot ask.
  virtual size_t Volba(const TNString& text, const TNString& titulek,
                       const std::vector<TNString>& odpovedi, Ikona ikona = Ikona::Otazka) {
    (void)text;
    (void)titulek;
    (void)ikona;
    return odpovedi.empty() ? 0 : odpovedi.size() - 1;
  }
  // The hourglass cursor while a long operation runs; calls nest.
  virtual void PresypaciHodiny(bool zapnout) = 0;

  // File dialogs: the chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> OtevritSoubor(const TNString& titulek, const QString& slozka,
                                               const TNString& filtr) = 0;
  virtual std::optional<QString> UlozitSoubor(const TNString& titulek, const QString& slozka,
                                              const TNString& filtr, const QString& nazev) = 0;
  virtual std::optional<QString> VybratSlozku(const TNString& titulek, const QString& slozka) = 0;
  // Opens a web or mailto address with the program the system associates with it.
  virtual bool OtevriAdresu(const QString& adresa) = 0;

  // The common "Chyba" box with the error icon.
  void Chyba(const TNString& text) { Zprava(text, cz("Chyba"), Ikona::Chyba); }
};

// Shows the hourglass for the life of the guard.
class PresypaciHodiny {
 public:
  explicit PresypaciHodiny(Dialogy& d) : d_(d) { d_.PresypaciHodiny(true); }
  ~PresypaciHodiny() { d_.PresypaciHodiny(false); }
  PresypaciHodiny(const PresypaciHodiny&) = delete;
  PresypaciHodiny& operator=(const PresypaciHodiny&) = delete;

 private:
  Dialogy& d_;
};
