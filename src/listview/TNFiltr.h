// TNFiltr: the visible list of one tab: the entries (record number and position) that
// pass the tab's filters, in display order, with the tab's filter settings and the row
// it showed last. The media list keeps four, the loan list one.
#pragma once

#include <cstdint>
#include <vector>

struct TNJedenFiltr {
  uint32_t ID = 0;
  int32_t Index = -1;
};

class TNFiltr {
 public:
  std::vector<TNJedenFiltr> Polozky;
  bool Neplatny = true;
  int32_t VybranyRadek = 0;
  int32_t PrvniRadek = 0;
  bool BezVyberu = false;
  bool Audio = true;
  bool Video = true;
  bool Knihy = true;
  int32_t FiltrPujcene = 0;  // 0 all, 1 only not lent, 2 only lent

  int Pocet() const { return static_cast<int>(Polozky.size()); }
  bool ZmenPocet(int n);
  void Vymaz() { Polozky.clear(); }
  void Prohod(int a, int b);
  // Back to the state of a new list: all types, all loan states, to be rebuilt.
  void Reset() { *this = TNFiltr(); }

  // Does a record of this type and loan state pass the type and loan filters?
  bool Propusti(int32_t typ, bool pujceno) const;
};
