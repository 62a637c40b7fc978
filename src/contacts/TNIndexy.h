// The address book's group filter (which groups are selected) and the contact index
// built from it and from the search text: the positions of the contacts the address
// book shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/TNString.h"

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

  // Rebuilds the index for a selection and a search text; false when the index was
  // still valid. Each word of the text must occur in the full name, the first name, the
  // surname, the town or one of the e-mails; case and accents do not count.
  bool Sestav(const TNKontakty& kontakty, const TNIndexySkupin& vyber, const TNString& hledat = {});
  // Type-ahead: the first row whose full name starts with the letters (case and accents
  // do not count), or -1.
  int RadekPodlePocatku(const TNKontakty& kontakty, const TNString& pocatek) const;

 private:
  TNIndexySkupin vyber_;
  std::string hledat_;  // folded
  bool sestaveno_ = false;
};
