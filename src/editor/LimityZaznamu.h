// The capacity of the lists inside one record and the one message form the editors
// refuse more with ("Nelze přidat další ..., databáze je plná!").
#pragma once

#include <cstdint>
#include <string_view>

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

// co: what cannot be added ("postavu"); veta: the sentence before the number
// ("Maximální počet postav v jednom záznamu je "). Both UTF-8.
void ZpravaPlno(Dialogy& dialogy, std::string_view co, std::string_view veta, int limit);

}  // namespace limity
