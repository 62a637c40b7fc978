// Counts for the statistics window, over the records of the collection (not deleted,
// not on the wish list) and over every loan.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

class TNMediaList;
class TNMediaPujcky;

namespace vymena {

// Label and value of one bar or slice, in display order.
using Rada = std::vector<std::pair<std::string, long long>>;

// Audio, video, books.
std::array<int, 3> ZaznamyPodleTypu(const TNMediaList& db);
// "1960–1969" and so on, oldest first; records without a release year left out.
Rada ZaznamyPodleDekady(const TNMediaList& db);
// The `nejvice` categories with the most records, most first, equal counts by name.
Rada ZaznamyPodleKategorie(const TNMediaList& db, int nejvice = 15);
// Sum of purchase prices in hellers by year of purchase, oldest first.
Rada CenyPodleRoku(const TNMediaList& db);
// Loans by month of lending ("2024-03"), oldest first.
Rada VypujckyPodleMesice(const TNMediaPujcky& pujcky);

struct VraceniVypujcek {
  int vraceno = 0;
  int pozde = 0;  // of those returned, after the due date
};
VraceniVypujcek Vraceni(const TNMediaPujcky& pujcky);

}  // namespace vymena
