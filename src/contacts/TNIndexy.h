// The address book's group filter (which groups are selected) and the contact index
// built from it: the positions of the contacts the address book shows.
#pragma once

#include <cstdint>
#include <vector>

class TNKontakty;

struct TNIndexSkupin {
  int32_t Pozice = 0;
  int32_t ID = 0;
  bool Vybrano = false;

  friend bool operator==(const TNIndexSkupin&, const TNIndexSkupin&) = default;
};

class TNIndexySkupin {
 public:
  std::vector<TNIndexSkupin> Polozky;
  bool Nezarazene = false;  // also show contacts that belong to no group
  bool Obnovit = true;      // rebuild from the groups before the next use

  // When asked to: one entry per group, all selected, unassigned shown.
  void Obnov(const TNKontakty& kontakty);
  void VyberVse(bool vybrat);
  int PocetVybranych() const;
  // Same count, same selected flags in order, same Nezarazene.
  bool Porovnej(const TNIndexySkupin& jine) const;
};

class TNIndexyKontaktu {
 public:
  std::vector<int32_t> Polozky;
  int32_t Aktualni = -1;

  // Rebuilds the index for a selection; false when the index was still valid.
  bool Sestav(const TNKontakty& kontakty, const TNIndexySkupin& vyber);

 private:
  TNIndexySkupin vyber_;
  bool sestaveno_ = false;
};
