/*
 * Keeps the loans in one vector, addressed by index and found by number through a linear search.
 * Each entry of the visible list holds a loan's number and index: SestavSeznam rebuilds the
 * entries when Filtr.Neplatny is set, and Setrid orders them without moving the loans. Methods
 * that move or remove single loans do not adjust those indexes, so OznacZmenu(true) and a rebuild
 * must follow before the list is used again. Nacti and Uloz carry the same fields in the same
 * order and must change together.
 */
#include "TNMediaPujcky.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>

#include "core/Binary.h"
#include "core/TNCommon.h"
#include "listview/TridiciKlic.h"
#include "listview/VychoziSloupce.h"
#include "loans/PoTerminu.h"

bool TNMediaPujcky::ZmenPocet(int n) {
  if (n < 0) return false;
  polozky_.resize(static_cast<size_t>(n));
  return true;
}

void TNMediaPujcky::Vymaz() {
  polozky_.clear();
  vychozi_sloupce::Pujcky(Sloupce);
  Filtr.Reset();
}

void TNMediaPujcky::Prohod(int a, int b) {
  if (a < 0 || b < 0 || a >= Pocet() || b >= Pocet()) return;
  std::swap(polozky_[static_cast<size_t>(a)], polozky_[static_cast<size_t>(b)]);
}

int TNMediaPujcky::Pridej() {
  // Records refer to loans by a signed number: loan numbers stay within 1..INT32_MAX.
  int64_t dalsi = std::max(DalsiID, 1);
  // Raises the candidate past the numbers in use. With DalsiID 5 and loans 3, 9 and 7 it goes from
  // 5 to 10, and DalsiID becomes 11. The 64-bit type can hold INT32_MAX + 1, which is then refused
  // below.
  for (const TNMediaPujcka& p : polozky_) {
    if (p.ID <= static_cast<uint32_t>(INT32_MAX) && p.ID >= dalsi) dalsi = int64_t{p.ID} + 1;
  }
  if (dalsi > INT32_MAX) return -1;  // every number is taken
  try {
    TNMediaPujcka p;
    p.ID = static_cast<uint32_t>(dalsi);
    polozky_.push_back(std::move(p));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // The last number stays the next one: the next loan then finds it taken and fails.
  DalsiID = static_cast<int32_t>(std::min<int64_t>(dalsi + 1, INT32_MAX));
  return Pocet() - 1;
}

int TNMediaPujcky::NajdiPujcku(uint32_t id) const {
  for (int i = 0; i < Pocet(); ++i) {
    if ((*this)[i].ID == id) return i;
  }
  return -1;
}

void TNMediaPujcky::OdstranOznacene() {
  // The numbers are gathered first, because the resize below destroys the loans before
  // PriOdstraneni is called.
  std::vector<int32_t> odstranene;
  for (const TNMediaPujcka& p : polozky_) {
    if (p.Vymazat) odstranene.push_back(static_cast<int32_t>(p.ID));
  }
  int konec = Pocet();
  for (int j = 0; j < konec; ++j) {
    if (!(*this)[j].Vymazat) continue;
    // Marked loans at the end are cut off first, so that the swap brings in an unmarked one. With
    // A, B (marked), C, D (marked), at B the end goes from 4 to 3, B and C swap, the end becomes
    // 2, and A, C remain.
    while (konec > j + 1 && (*this)[konec - 1].Vymazat)
      --konec;
    if (konec - 1 > j) Prohod(j, konec - 1);
    --konec;
  }
  polozky_.resize(static_cast<size_t>(std::max(konec, 0)));
  if (PriOdstraneni && !odstranene.empty()) PriOdstraneni(odstranene);
}

void TNMediaPujcky::OznacZmenu(bool zmena) {
  if (!zmena) return;
  Zmeneno = true;
  Filtr.Neplatny = true;
}

bool TNMediaPujcky::Nacti(ByteReader& in, int verzeDatabaze) {
  uint16_t verze = 0;
  int32_t n = 0, dalsi = 0;
  if (!in.u16(verze) || verze < 1 || verze > 3 || !in.u32(n) || !in.u32(dalsi)) return in.fail();
  TNSloupce sloupce;
  vychozi_sloupce::Pujcky(sloupce);
  // Version 1 stores no columns and keeps the defaults. Version 2 columns are read even when the
  // defaults replace them, since the loans follow them in the data.
  if (verze >= 2 && !sloupce.Nacti(in)) return false;
  // Older sections in a current database get the current default columns.
  if (verzeDatabaze == 2 && verze < 3) vychozi_sloupce::Pujcky(sloupce);
  if (!in.fits(n, 55)) return false;  // the shortest loan record (version 2) has 55 bytes
  std::vector<TNMediaPujcka> nove(static_cast<size_t>(n));
  for (TNMediaPujcka& p : nove) {
    if (!p.Nacti(in, verze)) return false;
  }
  // The members change only from here on, after every read has succeeded.
  polozky_ = std::move(nove);
  Sloupce = std::move(sloupce);
  DalsiID = dalsi;
  Verze = verze;
  Filtr.Reset();
  return true;
}

void TNMediaPujcky::Uloz(ByteWriter& out) {
  Verze = kVerze;
  out.u16(kVerze);
  out.u32(static_cast<uint32_t>(polozky_.size()));
  out.i32(DalsiID);
  Sloupce.Uloz(out);
  for (const TNMediaPujcka& p : polozky_)
    p.Uloz(out);
}

void TNMediaPujcky::SestavSeznam(const QDate& dnes) {
  if (!Filtr.Neplatny) return;
  Filtr.Polozky.clear();
  Filtr.Polozky.reserve(polozky_.size());
  for (int i = 0; i < Pocet(); ++i) {
    const TNMediaPujcka& p = (*this)[i];
    // 1 leaves out returned loans, 2 leaves out those still lent, and other values keep both.
    if ((Filtr.FiltrPujcene == 1 && p.Vraceno) || (Filtr.FiltrPujcene == 2 && !p.Vraceno)) continue;
    if (JenPoTerminu && !JePoTerminu(p, dnes)) continue;
    Filtr.Polozky.push_back({p.ID, i});
  }
  Setrid();
  Filtr.Neplatny = false;
}

void TNMediaPujcky::Setrid() {
  // A negative result keeps the order in which the list was built.
  const int s = UrciTridiciSloupec(Sloupce);
  if (s < 0) return;
  const std::string_view jmeno = Sloupce[s].Jmeno.view();
  const bool vzestupne = Sloupce[s].Vzestupne;
  const auto p = [&](const TNJedenFiltr& e) -> const TNMediaPujcka& { return (*this)[e.Index]; };
  const auto text = [&](TNString TNMediaPujcka::*pole) {
    tridit::podleTextu(Filtr, vzestupne,
                       [&](const TNJedenFiltr& e) { return (p(e).*pole).view(); });
  };
  const auto datum = [&](TNDatumCas TNMediaPujcka::*pole) {
    tridit::podleData(Filtr, vzestupne,
                      [&](const TNJedenFiltr& e) -> const TNDatumCas& { return p(e).*pole; });
  };
  const auto cislo = [&](int32_t TNMediaPujcka::*pole) {
    tridit::podleCisla(Filtr, vzestupne, [&](const TNJedenFiltr& e) { return p(e).*pole; });
  };
  // A column not named here leaves the order unchanged.
  if (jmeno == "slTyp")
    cislo(&TNMediaPujcka::Typ);
  else if (jmeno == "slNazev" || jmeno == "slNazev2")
    text(&TNMediaPujcka::Nazev);
  else if (jmeno == "slPujcenoDne")
    datum(&TNMediaPujcka::PujcenoDne);
  else if (jmeno == "slMaVratitDne")
    datum(&TNMediaPujcka::MaVratitDne);
  else if (jmeno == "slVracenoDne")
    datum(&TNMediaPujcka::VracenoDne);
  else if (jmeno == "slCenaPujcky")
    cislo(&TNMediaPujcka::Pujcovne);
  else if (jmeno == "slCeleJmeno")
    text(&TNMediaPujcka::CeleJmeno);
  else if (jmeno == "slCisloPrukazu")
    text(&TNMediaPujcka::CisloPrukazu);
}
