/*
 * Turns a server answer into an ordered list of items and finds them by name. Rozeber locates each
 * item's marks, takes the text from Odescapuj and the number from CisloHodnoty, and stores both
 * through Pridej. Searches run from the front, so of two items with the same name NajdiPolozku
 * returns the earlier one.
 */
#include "TNWebData.h"

#include <limits>

int32_t TNWebData::Pridej(const TNString& nazev, const TNString& hodnota, int32_t cislo) {
  items_.push_back({nazev, hodnota, cislo});
  return Pocet() - 1;
}

int32_t TNWebData::Najdi(std::string_view nazev, int32_t from) const {
  for (int32_t i = from < 0 ? 0 : from; i < Pocet(); ++i) {
    if (Polozka(i).Nazev == nazev) return i;
  }
  return -1;
}

// The pointer leads into items_, so it must not be used after the list is changed or destroyed.
const TNWebDataItem* TNWebData::NajdiPolozku(std::string_view nazev) const {
  const int32_t i = Najdi(nazev);
  return i < 0 ? nullptr : &Polozka(i);
}

int32_t TNWebData::CisloHodnoty(std::string_view raw) {
  int64_t n = 0;
  for (char c : raw) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    // A number too large for 32 bits is no number the server meant.
    if (n > std::numeric_limits<int32_t>::max()) return 0;
  }
  return static_cast<int32_t>(n);
}

TNString TNWebData::Odescapuj(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\') {
      if (++i == raw.size()) break;  // a lone backslash at the end stands for nothing
    }
    out += raw[i];
  }
  return TNString(out);
}

// In "[Login:1:]" the colon is at 6 and the end mark at 8, so the raw value is "1" and the search
// goes on at 10. A "[" without a colon or end mark after it is skipped.
int32_t TNWebData::Rozeber(const TNString& odpoved) {
  items_.clear();
  const std::string_view s = odpoved.view();
  if (s.size() <= 4) return 0;
  size_t pos = 0;
  while ((pos = s.find('[', pos)) != std::string_view::npos) {
    const size_t colon = s.find(':', pos + 1);
    if (colon == std::string_view::npos) {
      ++pos;
      continue;
    }
    // The end mark is found before unescaping: only "\]" keeps a ":]" inside a value.
    const size_t end = s.find(":]", colon + 1);
    if (end == std::string_view::npos) {
      ++pos;
      continue;
    }
    const std::string_view raw = s.substr(colon + 1, end - colon - 1);
    Pridej(TNString(s.substr(pos + 1, colon - pos - 1)), Odescapuj(raw), CisloHodnoty(raw));
    pos = end + 2;
  }
  return Pocet();
}
