// The limits of one record: the capacity of its lists with the one message form the
// editors refuse more with ("Nelze přidat další ..., databáze je plná!"), and the
// numbers the database file keeps in fewer bytes than their fields can be typed with,
// with the texts that name those limits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/TNString.h"

class Dialogy;

namespace limity {

inline constexpr int kPostav = 500;
inline constexpr int kMedii = 100;
inline constexpr int kStop = 500;
inline constexpr int kKapitol = 500;
inline constexpr int kObalu = 8;

// The largest numbers the database file stores in one and in two bytes.
inline constexpr int32_t kNejvic8 = 0xFF;
inline constexpr int32_t kNejvic16 = 0xFFFF;
// A price or a fee: two bytes of hellers, 655,35 Kč.
inline constexpr int32_t kNejvyssiCastka = kNejvic16;

// co: what cannot be added ("postavu"); veta: the sentence before the number
// ("Maximální počet postav v jednom záznamu je "). Both UTF-8.
void ZpravaPlno(Dialogy& dialogy, std::string_view co, std::string_view veta, int limit);

// "655,35 Kč" for an amount in hellers, "65535" for a count.
TNString TextMeze(int32_t nejvic, bool castka);
// "Hodnota položky Počet stran může být nejvýše 65535.\nVětší hodnotu soubor databáze
// neumí uložit." nazevPolozky is UTF-8.
TNString ZpravaMeze(std::string_view nazevPolozky, int32_t nejvic, bool castka);

// The limit of one field that the file sets: a typed value is allowed when the value it
// stores (for the crowns or hellers of an amount: the whole amount, with the other box)
// is at most `nejvic`.
struct MezPole {
  // ulozeno: the stored value of a typed value; unset, the value itself.
  MezPole(std::string_view nazevPolozky, int32_t nejvicUlozeno, bool jeCastka = false,
          std::function<int64_t(int32_t)> naUlozene = {})
      : nazev(nazevPolozky),
        nejvic(nejvicUlozeno),
        castka(jeCastka),
        ulozeno(std::move(naUlozene)) {}

  std::string nazev;  // the field's name in the message, UTF-8 ("Počet stran")
  int32_t nejvic;
  bool castka;
  std::function<int64_t(int32_t)> ulozeno;

  bool Povoleno(int32_t hodnota) const;
  TNString Zprava() const { return ZpravaMeze(nazev, nejvic, castka); }
  // The field's hint: "Nejvýše 655,35 Kč".
  TNString Napoveda() const;
};

}  // namespace limity
