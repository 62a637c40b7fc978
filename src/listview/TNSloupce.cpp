/*
 * Keeps an ordered set of list columns, reads and writes it in binary form, and turns it into
 * header sections and back. Section numbers count visible columns only, so a width or click coming
 * from the header is first mapped to a set index by ViditelnySloupec. Loading builds the new
 * columns aside and moves them in once all have been read. Sorting is just recorded here, as marks
 * and directions on the columns; ordering the list's entries is separate work.
 */
#include "TNSloupce.h"

#include <algorithm>
#include <limits>

#include "core/Binary.h"

// Reads into a local column and assigns it at the end, so a failed read leaves this one as it was,
// though the reader may have moved on. Version 1 ends after the three flags; the missing fields
// keep their defaults: sortable, not the sort column, ascending.
bool TNSloupec::Nacti(ByteReader& in, int verze) {
  TNSloupec c;
  uint32_t id = 0;
  uint16_t sirka = 0;
  if (!in.u32(id) || !c.Jmeno.Nacti(in, true, 8, true) || !c.Titulek.Nacti(in, true, 8, true) ||
      !c.Popis.Nacti(in, true, 8, true) || !in.u16(sirka) || !in.bool8(c.Viditelny) ||
      !in.bool8(c.MenitelnaSirka) || !in.bool8(c.ZarovnatVlevo)) {
    return false;
  }
  c.ID = id;
  c.Sirka = sirka;
  if (verze >= 2) {
    uint16_t minVyska = 0;
    uint8_t radky = 0;
    if (!in.u16(minVyska) || !in.u8(radky) || !in.bool8(c.Tridici) || !in.bool8(c.TriditPodle) ||
        !in.bool8(c.Vzestupne)) {
      return false;
    }
    c.MinVyskaRadku = minVyska;
    c.PocetRadku = radky;
  }
  *this = std::move(c);
  return true;
}

// Writes the version 2 layout, so the order here has to match Nacti field for field.
void TNSloupec::Uloz(ByteWriter& out) const {
  out.u32(ID);
  Jmeno.Uloz(out, true, 8, true, true);
  Titulek.Uloz(out, true, 8, true, true);
  Popis.Uloz(out, true, 8, true, true);
  // A width stretched below zero would wrap in the 16-bit field: store it as 0.
  out.u16(static_cast<uint32_t>(std::clamp<int32_t>(Sirka, 0, 0xFFFF)));
  out.bool8(Viditelny);
  out.bool8(MenitelnaSirka);
  out.bool8(ZarovnatVlevo);
  out.u16(static_cast<uint32_t>(std::clamp<int32_t>(MinVyskaRadku, 0, 0xFFFF)));
  out.u8(static_cast<uint32_t>(PocetRadku));
  out.bool8(Tridici);
  out.bool8(TriditPodle);
  out.bool8(Vzestupne);
}

bool TNSloupce::ZmenPocet(int n) {
  if (n < 0) return false;
  const size_t stary = polozky_.size();
  polozky_.resize(static_cast<size_t>(n));
  // resize fills the new places with null pointers, which operator[] would dereference.
  for (size_t i = stary; i < polozky_.size(); ++i)
    polozky_[i] = std::make_unique<TNSloupec>();
  return true;
}

int TNSloupce::PridejSloupec(const TNString& jmeno, const TNString& titulek, const TNString& popis,
                             int32_t sirka, bool viditelny, bool menitelnaSirka, bool zarovnatVlevo,
                             int32_t minVyskaRadku, int32_t pocetRadku, bool tridici) {
  auto c = std::make_unique<TNSloupec>();
  // Vymaz does not reset the counter, so a column added after it still gets a new ID.
  c->ID = static_cast<uint32_t>(dalsiID_++);
  c->Jmeno = jmeno;
  c->Titulek = titulek;
  c->Popis = popis;
  c->Sirka = sirka;
  c->Viditelny = viditelny;
  c->MenitelnaSirka = menitelnaSirka;
  c->ZarovnatVlevo = zarovnatVlevo;
  c->MinVyskaRadku = minVyskaRadku;
  c->PocetRadku = pocetRadku;
  c->Tridici = tridici;
  polozky_.push_back(std::move(c));
  return Pocet() - 1;
}

bool TNSloupce::Kopiruj(const TNSloupce& zdroj) {
  if (&zdroj == this) return true;
  if (!ZmenPocet(zdroj.Pocet())) return false;
  for (int i = 0; i < zdroj.Pocet(); ++i)
    (*this)[i] = zdroj[i];
  return true;
}

void TNSloupce::Prohod(int a, int b) {
  if (a < 0 || b < 0 || a >= Pocet() || b >= Pocet()) return;
  std::swap(polozky_[static_cast<size_t>(a)], polozky_[static_cast<size_t>(b)]);
}

bool TNSloupce::Nacti(ByteReader& in) {
  uint16_t verze = 0;
  int32_t n = 0;
  int32_t dalsi = 0;
  // A column record holds at least 3 lengths, a width and 3 flags.
  if (!in.u16(verze) || (verze != 1 && verze != 2) || !in.u32(n) || !in.u32(dalsi) ||
      !in.fits(n, 12)) {
    return in.fail();
  }
  std::vector<std::unique_ptr<TNSloupec>> nove;
  nove.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    auto c = std::make_unique<TNSloupec>();
    if (!c->Nacti(in, verze)) return false;
    nove.push_back(std::move(c));
  }
  polozky_ = std::move(nove);
  dalsiID_ = dalsi;
  return true;
}

void TNSloupce::Uloz(ByteWriter& out) const {
  out.u16(kVerze);
  out.u32(static_cast<uint32_t>(polozky_.size()));
  out.i32(dalsiID_);
  for (const auto& c : polozky_)
    c->Uloz(out);
}

int TNSloupce::NajdiJmeno(std::string_view jmeno) const {
  for (int i = 0; i < Pocet(); ++i) {
    if ((*this)[i].Jmeno == jmeno) return i;
  }
  return -1;
}

int TNSloupce::TridiciSloupec() const {
  for (int i = 0; i < Pocet(); ++i) {
    if ((*this)[i].TriditPodle) return i;
  }
  return -1;
}

int TNSloupce::ViditelnySloupec(int sekce) const {
  if (sekce < 0) return -1;
  for (int i = 0; i < Pocet(); ++i) {
    // sekce counts down on visible columns only, because && skips the decrement for hidden ones.
    // With hidden, visible, hidden, visible and sekce 1, index 1 lowers it to 0 and index 3 is
    // returned.
    if ((*this)[i].Viditelny && sekce-- == 0) return i;
  }
  return -1;
}

std::vector<SekceHlavicky> TNSloupce::NastavHlavicku() const {
  std::vector<SekceHlavicky> sekce;
  for (const auto& c : polozky_) {
    if (!c->Viditelny) continue;
    SekceHlavicky s;
    s.text = c->Titulek;
    if (c->Tridici && c->TriditPodle) s.text += c->Vzestupne ? "+" : "-";
    s.sirka = c->Sirka;
    s.klikaci = c->Tridici;
    s.pevnaSirka = !c->MenitelnaSirka;
    sekce.push_back(std::move(s));
  }
  return sekce;
}

// Of equal widths the leftmost column is taken. With visible widths 100, 160 and 40, all
// resizable, and a header of 500, the 160 column becomes 500 - 17 - 140 = 343; a header of 120
// would give -37, so it gets 10.
void TNSloupce::RoztahniSloupec(int sirkaHlavicky) {
  int nejsirsi = -1;
  for (int i = 0; i < Pocet(); ++i) {
    const TNSloupec& c = (*this)[i];
    if (c.Viditelny && c.MenitelnaSirka && (nejsirsi < 0 || c.Sirka > (*this)[nejsirsi].Sirka)) {
      nejsirsi = i;
    }
  }
  if (nejsirsi < 0) return;
  // Wide: a damaged set may hold thousands of columns of 65535 pixels.
  int64_t ostatni = 0;
  for (int i = 0; i < Pocet(); ++i) {
    if (i != nejsirsi && (*this)[i].Viditelny) ostatni += (*this)[i].Sirka;
  }
  // A header narrower than the other columns would leave a negative width.
  (*this)[nejsirsi].Sirka = static_cast<int32_t>(
      std::max<int64_t>(static_cast<int64_t>(sirkaHlavicky) - 17 - ostatni, kMinSirka));
}

// Hidden columns keep their width, and sections beyond the last visible column are ignored.
void TNSloupce::PrevezmiSirky(const std::vector<int>& sirkySekci) {
  for (size_t k = 0; k < sirkySekci.size(); ++k) {
    const int i = ViditelnySloupec(static_cast<int>(k));
    if (i >= 0) (*this)[i].Sirka = sirkySekci[k];
  }
}

bool TNSloupce::KlikNaHlavicku(int sekce) {
  const int i = ViditelnySloupec(sekce);
  if (i < 0 || !(*this)[i].Tridici) return false;
  TNSloupec& c = (*this)[i];
  if (c.TriditPodle) {
    c.Vzestupne = !c.Vzestupne;
  } else {
    // All marks are cleared first, so one is left even when a loaded set carried several.
    for (auto& other : polozky_)
      other->TriditPodle = false;
    c.TriditPodle = true;
  }
  return true;
}

// A name that is not in the set leaves no column marked, and UrciTridiciSloupec then picks a
// fallback. Directions are not touched.
void TNSloupce::NastavTrideni(std::string_view jmeno) {
  for (auto& c : polozky_)
    c->TriditPodle = c->Jmeno == jmeno;
}
