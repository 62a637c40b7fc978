/*
 * Computes each statistic in one pass over the records or loans and keeps nothing between calls.
 * The series by decade, year and month collect totals in an ordered map, whose ascending keys give
 * the display order when rada turns them into labelled pairs. Categories are sorted by count
 * instead.
 */
#include "exchange/Statistika.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/Cp1250.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

bool veSbirce(const TNMediaItem& z) {
  return !z.Smazano && !z.NaSeznamuPrani;
}

template <class Klic, class Popis>
Rada rada(const std::map<Klic, long long>& m, Popis popis) {
  Rada out;
  for (const auto& [k, v] : m)
    out.emplace_back(popis(k), v);
  return out;
}

}  // namespace

std::array<int, 3> ZaznamyPodleTypu(const TNMediaList& db) {
  std::array<int, 3> out{};
  for (int i = 0; i < db.Pocet(); ++i) {
    const TNMediaItem& z = db[i];
    // Types 1 to 3 map to slots 0 to 2; other values are not counted.
    if (veSbirce(z) && z.Typ >= 1 && z.Typ <= 3) ++out[static_cast<size_t>(z.Typ - 1)];
  }
  return out;
}

Rada ZaznamyPodleDekady(const TNMediaList& db) {
  std::map<int, long long> m;
  for (int i = 0; i < db.Pocet(); ++i) {
    // Integer division drops the last digit: 1967 becomes 1960. Decades without records do not
    // appear.
    if (veSbirce(db[i]) && db[i].DatumVydani.Rok != 0) ++m[db[i].DatumVydani.Rok / 10 * 10];
  }
  return rada(m, [](int d) { return std::to_string(d) + "–" + std::to_string(d + 9); });
}

Rada ZaznamyPodleKategorie(const TNMediaList& db, int nejvice) {
  std::map<int32_t, long long> m;
  for (int i = 0; i < db.Pocet(); ++i) {
    if (!veSbirce(db[i])) continue;
    // A record counts once for each category listed, so the sum may exceed the number of records.
    for (int32_t id : db[i].Kategorie)
      ++m[id];
  }
  Rada out;
  for (const auto& [id, n] : m) {
    // Ids no longer found in the category list are left out.
    const int k = db.SeznamKategorii.IndexID(id);
    if (k >= 0) out.emplace_back(cp1250::toUtf8(db.SeznamKategorii[k].Nazev.view()), n);
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  // A negative limit counts as 0 and gives an empty result.
  if (out.size() > static_cast<size_t>(std::max(nejvice, 0)))
    out.resize(static_cast<size_t>(std::max(nejvice, 0)));
  return out;
}

Rada CenyPodleRoku(const TNMediaList& db) {
  std::map<int, long long> m;
  for (int i = 0; i < db.Pocet(); ++i) {
    const TNMediaItem& z = db[i];
    if (veSbirce(z) && z.DatumPorizeni.Rok != 0) m[z.DatumPorizeni.Rok] += z.PorizovaciCena;
  }
  return rada(m, [](int r) { return std::to_string(r); });
}

Rada VypujckyPodleMesice(const TNMediaPujcky& pujcky) {
  std::map<int, long long> m;
  for (int i = 0; i < pujcky.Pocet(); ++i) {
    const TNDatumCas& d = pujcky[i].PujcenoDne;
    // Year and month form one sortable key: March 2024 is 202403, split again below into
    // "2024-03".
    if (d.Rok != 0) ++m[d.Rok * 100 + d.Mesic];
  }
  return rada(m, [](int k) {
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d", k / 100, k % 100);
    return std::string(b);
  });
}

VraceniVypujcek Vraceni(const TNMediaPujcky& pujcky) {
  VraceniVypujcek out;
  for (int i = 0; i < pujcky.Pocet(); ++i) {
    if (!pujcky[i].Vraceno) continue;
    ++out.vraceno;
    if (pujcky[i].VracenoPozde()) ++out.pozde;
  }
  return out;
}

}  // namespace vymena
