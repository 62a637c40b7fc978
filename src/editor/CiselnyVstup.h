// CiselnyVstup: the rules of a digits-only field (the crowns and hellers of a money
// amount, the rating, the release year): every change is accepted only when the text
// is all digits (an empty text too), and its value becomes the last valid value;
// leaving the field checks the range 0..maximum, reports a value outside it with the
// field's message and makes it 0; the text is then rewritten in the field's format.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/TNString.h"

class Dialogy;

enum class FormatCisla {
  Desitkove,    // "5"
  DveCislice,   // "05": hellers
  PrazdnaNula,  // "5", and empty for 0: the release year
};

class CiselnyVstup {
 public:
  // nazevPolozky: the field's name in its message, UTF-8 ("Pořizovací cena").
  CiselnyVstup(int32_t maximum, std::string_view nazevPolozky, FormatCisla format);

  int32_t PosledniPlatnaHodnota = 0;

  // A change of the text. True when it is all digits: its value is the last valid value.
  bool Zmena(std::string_view text);
  // Leaving the field: the value of its digits, or 0 after the message when it lies
  // outside 0..maximum (then vRozsahu is false and the focus belongs back in the field).
  int32_t Opusteni(std::string_view text, Dialogy& dialogy, bool* vRozsahu = nullptr);
  // The text the field shows for a value.
  TNString Text(int32_t hodnota) const;
  // "Hodnota položky ... musí být mezi 0 a ...!\nHodnota bude automaticky nastavena na 0."
  TNString Zprava() const;
  int32_t Maximum() const { return maximum_; }

  static bool JenCislice(std::string_view text);
  // The value of the digits of a text; other characters are skipped ("12 a" is 12).
  static int32_t Hodnota(std::string_view text);

 private:
  int32_t maximum_;
  TNString nazev_;
  FormatCisla format_;
};
