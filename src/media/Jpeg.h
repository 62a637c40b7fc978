// JPEG decoding, scaling and encoding with libjpeg-turbo, for cover thumbnails.
// Decoding refuses what is not a JPEG it can read, pictures too large to be a cover and
// files built to make the decoder work without end (thousands of progressive scans).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jpeg {

// An RGB picture, three bytes a pixel, rows top to bottom.
struct Obrazek {
  int sirka = 0;
  int vyska = 0;
  std::string rgb;
};

struct Rozmer {
  int sirka = 0;
  int vyska = 0;
};

// The size of a picture of w x h whose longer side becomes `velikost` (the shorter one
// is truncated, and never longer than the longer).
Rozmer CilovyRozmer(int w, int h, int velikost);

// The picture's size from its header, without decoding it.
std::optional<Rozmer> RozmerObrazku(std::string_view data);
// Pictures beyond this many pixels are not covers; decoding them would only exhaust memory.
inline constexpr uint64_t kMaxPixelu = 100'000'000;

// Decodes; `minimum` lets the decoder shrink big pictures by a power of two as long as
// both sides stay at least that size (0: full size). Pictures of more than `maxPixelu`
// pixels are refused.
std::optional<Obrazek> Dekoduj(std::string_view data, Rozmer minimum = {},
                               uint64_t maxPixelu = kMaxPixelu);
Obrazek Zmensi(const Obrazek& zdroj, Rozmer cil);
std::string Koduj(const Obrazek& obrazek, int kvalita);

}  // namespace jpeg
