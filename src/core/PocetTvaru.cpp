/*
 * Joins a number and the word form it selects; 0, negatives and 22 take `pet`.
 */
#include "core/PocetTvaru.h"

std::string PocetTvaru(long long n, std::string_view jeden, std::string_view dva,
                       std::string_view pet) {
  const std::string_view tvar = n == 1 ? jeden : n >= 2 && n <= 4 ? dva : pet;
  return std::to_string(n) + ' ' + std::string(tvar);
}
