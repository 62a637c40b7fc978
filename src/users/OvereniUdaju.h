// The checks of typed account data: login names, passwords and e-mail addresses. Each
// check shows its message itself and tells the caller which field to focus. Lengths
// count the characters of the text as typed.
#pragma once

#include "core/TNString.h"

class Dialogy;

namespace overeni {

// The field a failed check points at; Zadne when the input is valid.
enum class Pole { Zadne, Hlavni, Znovu };

inline constexpr int kMinDelka = 3;
inline constexpr int kMaxDelkaLoginu = 128;
inline constexpr int kMaxDelkaHesla = 35;

// Only the characters of the set?
bool JenZnaky(const TNString& text, std::string_view povolene);
extern const std::string_view kZnakyLoginu;
extern const std::string_view kZnakyHesla;
extern const std::string_view kZnakyEmailu;

Pole OverLogin(Dialogy& d, const TNString& login);
Pole OverHeslo1(Dialogy& d, const TNString& heslo);
// A new password and its repeat ("Nové heslo" wording).
Pole OverNoveHeslo(Dialogy& d, const TNString& heslo, const TNString& znovu);
Pole OverHesloAZnovu(Dialogy& d, const TNString& heslo, const TNString& znovu);

// 1 for a valid address, -1 to -7 for the first rule it breaks; with zobrazit the
// reason is shown ("CHYBA").
int OverEmail(Dialogy& d, const TNString& adresa, bool zobrazit);

}  // namespace overeni
