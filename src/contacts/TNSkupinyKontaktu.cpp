/*
 * Stores the contact groups as an ordered list and reads and writes them as part of the contacts
 * file. Order is a matter of position, while contacts refer to the ID, so moving or erasing a
 * group leaves the identifiers of the others unchanged. Both readers fill a temporary first and
 * replace the target once everything has been read.
 */
#include "TNSkupinyKontaktu.h"

#include <utility>

#include "core/Binary.h"

bool TNSkupinaKontaktu::Nacti(ByteReader& in) {
  TNSkupinaKontaktu s;
  if (!in.u32(s.ID) || !in.u32(s.Barva) || !s.Nazev.Nacti(in, true, 8, true) ||
      !s.Popis.Nacti(in, true, 16, true)) {
    return false;
  }
  *this = std::move(s);
  return true;
}

void TNSkupinaKontaktu::Uloz(ByteWriter& out) const {
  out.i32(ID);
  out.i32(Barva);
  Nazev.Uloz(out, true, 8, true, true);
  Popis.Uloz(out, true, 16, true, true);
}

bool TNSkupinyKontaktu::ZmenPocet(int n) {
  if (n < 0) return false;
  polozky_.resize(static_cast<size_t>(n));
  return true;
}

int TNSkupinyKontaktu::Pridej(const TNString& nazev, const TNString& popis, int32_t barva,
                              int32_t id) {
  if (id < 0) {
    id = 0;
    // With identifiers 0, 1 and 3 in use, the search stops at 2.
    while (Najdi(id) >= 0)
      ++id;
  }
  polozky_.push_back({id, barva, nazev, popis});
  return Pocet() - 1;
}

int TNSkupinyKontaktu::Najdi(int32_t id) const {
  for (int i = 0; i < Pocet(); ++i) {
    if ((*this)[i].ID == id) return i;
  }
  return -1;
}

void TNSkupinyKontaktu::Prohod(int a, int b) {
  if (a < 0 || b < 0 || a >= Pocet() || b >= Pocet()) return;
  std::swap(polozky_[static_cast<size_t>(a)], polozky_[static_cast<size_t>(b)]);
}

void TNSkupinyKontaktu::Smaz(int pozice) {
  if (pozice < 0 || pozice >= Pocet()) return;
  polozky_.erase(polozky_.begin() + pozice);
}

void TNSkupinyKontaktu::VytvorVychozi() {
  polozky_.clear();
  for (const char* nazev : {"Rodina", "Přátelé", "Kolegové", "Zákaznící", "Konkurenti"}) {
    Pridej(cz(nazev), {}, 16777215);
  }
}

bool TNSkupinyKontaktu::Nacti(ByteReader& in) {
  int32_t n = 0;
  // The 11 bytes are 4 + 4 for the two numbers, 1 for the 8-bit length of the name and 2 for the
  // 16-bit length of the description.
  if (!in.u32(n) || !in.fits(n, 11)) return in.fail();  // id, colour and two lengths
  std::vector<TNSkupinaKontaktu> nove(static_cast<size_t>(n));
  for (TNSkupinaKontaktu& s : nove) {
    if (!s.Nacti(in)) return false;
  }
  polozky_ = std::move(nove);
  return true;
}

void TNSkupinyKontaktu::Uloz(ByteWriter& out) const {
  out.u32(static_cast<uint32_t>(polozky_.size()));
  for (const TNSkupinaKontaktu& s : polozky_)
    s.Uloz(out);
}
