// Sorting a visible list by one key of its entries: the keys are taken once (collation
// keys for texts), then a stable sort orders the entries, so equal keys keep the order
// the list was built in, in both directions.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Halves.h"
#include "core/TNCommon.h"
#include "core/TNDatumCas.h"
#include "listview/TNFiltr.h"
#include "listview/TNSloupce.h"

// The sort column of a set: the last column marked for sorting; when none is, "slNazev"
// (or the first column) becomes it, ascending. -1 for an empty set.
int UrciTridiciSloupec(TNSloupce& sloupce);

namespace tridit {

template <class Klic, class Mensi>
void podleKlicu(TNFiltr& filtr, bool vzestupne, const std::vector<Klic>& klice, Mensi mensi) {
  std::vector<uint32_t> poradi(klice.size());
  for (uint32_t i = 0; i < poradi.size(); ++i)
    poradi[i] = i;
  const auto pred = [&](uint32_t a, uint32_t b) {
    return vzestupne ? mensi(klice[a], klice[b]) : mensi(klice[b], klice[a]);
  };
  // Each half sorted stably and merged stably: the same order as one stable sort.
  halves::forEach(poradi.size(), [&](size_t od, size_t po) {
    std::stable_sort(poradi.begin() + static_cast<std::ptrdiff_t>(od),
                     poradi.begin() + static_cast<std::ptrdiff_t>(po), pred);
  });
  const auto pulka =
      poradi.begin() + static_cast<std::ptrdiff_t>(halves::splitPoint(poradi.size()));
  std::inplace_merge(poradi.begin(), pulka, poradi.end(), pred);
  std::vector<TNJedenFiltr> serazene;
  serazene.reserve(poradi.size());
  for (uint32_t i : poradi)
    serazene.push_back(filtr.Polozky[i]);
  filtr.Polozky = std::move(serazene);
}

// text(entry) -> the text to sort by, in the collation of znaky.dat.
template <class Text>
void podleTextu(TNFiltr& filtr, bool vzestupne, Text text) {
  const TNCommon& c = TNCommon::instance();
  const size_t n = filtr.Polozky.size();
  std::string arena[2];
  std::vector<size_t> konce(n);
  c.PripravRazeni();  // before two threads read the weights
  halves::forEach(n, [&](size_t od, size_t po) {
    std::string& a = arena[od == 0 ? 0 : 1];  // each half its own
    for (size_t i = od; i < po; ++i) {
      c.PridejKlicRazeni(a, text(filtr.Polozky[i]));
      konce[i] = a.size();
    }
  });
  const size_t pulka = halves::splitPoint(n);
  std::vector<std::string_view> klice(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string& a = arena[i < pulka ? 0 : 1];
    const size_t zacatek = i == 0 || i == pulka ? 0 : konce[i - 1];
    klice[i] = std::string_view(a).substr(zacatek, konce[i] - zacatek);
  }
  podleKlicu(filtr, vzestupne, klice, [](std::string_view a, std::string_view b) {
    return TNCommon::PorovnejKlice(a, b) < 0;
  });
}

// cislo(entry) -> a signed number.
template <class Cislo>
void podleCisla(TNFiltr& filtr, bool vzestupne, Cislo cislo) {
  std::vector<int64_t> klice;
  klice.reserve(filtr.Polozky.size());
  for (const TNJedenFiltr& e : filtr.Polozky)
    klice.push_back(static_cast<int64_t>(cislo(e)));
  podleKlicu(filtr, vzestupne, klice, std::less<int64_t>());
}

// datum(entry) -> a TNDatumCas, ordered by year, month, day, hour, minute, second.
template <class Datum>
void podleData(TNFiltr& filtr, bool vzestupne, Datum datum) {
  std::vector<std::array<uint16_t, 6>> klice;
  klice.reserve(filtr.Polozky.size());
  for (const TNJedenFiltr& e : filtr.Polozky) {
    const TNDatumCas& d = datum(e);
    klice.push_back({d.Rok, d.Mesic, d.Den, d.Hodina, d.Minuta, d.Sekunda});
  }
  podleKlicu(filtr, vzestupne, klice, std::less<std::array<uint16_t, 6>>());
}

}  // namespace tridit
