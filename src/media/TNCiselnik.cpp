/*
 * Keeps an ordered list of id and name pairs, fills it from built-in tables and moves it to and
 * from the database's binary form. The derived lists differ only in their table, their sort flag
 * and whether they expose NajdiNazev. New ids are drawn from dalsiID_ in Pridej, which
 * NastavVychozi and NajdiNazev both go through. Sorting, swapping and deleting change positions
 * but not ids, so an index holds only until the next such call, while an id can be kept and looked
 * up with IndexID.
 */
#include "TNCiselnik.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

#include "core/Binary.h"
#include "core/Dialogy.h"
#include "core/TNCommon.h"
#include "media/StoredFields.h"

namespace {

// Position decides the id: after Inicializuj, Blues gets 1 and Country 2, and sorting comes later.
// A name inserted in the middle would shift the ids of those behind it in new lists. Sport stands
// here three times and becomes three entries with separate ids.
constexpr std::string_view kKategorie[] = {
    "Blues",       "Country",       "Dance",       "Folk",        "Hard metal", "Hard punk",
    "Hard rock",   "Hip Hop",       "Hudební DVD", "Idol",        "Jazz",       "Klasika",
    "Metal",       "Mluvené slovo", "New Age",     "Opera",       "Pop",        "Punk",
    "R&B",         "Rap",           "Relaxace",    "Rock",        "Rock&Roll",  "Soul",
    "Sound Track", "SuperStar",     "Vocal",       "World Music", "Blu-ray",    "Akční",
    "Animovaný",   "Český",         "Světový",     "Dobrodružný", "Dokument",   "Drama",
    "Erotika",     "Historický",    "Horor",       "Hudební",     "Komedie",    "Krimi",
    "Rodinný",     "Romantika",     "Sci-Fi",      "Fantasy",     "Sport",      "Story",
    "Seriál",      "Thiller",       "Válečný",     "Western",     "Zábavný",    "Životopisný",
    "Citáty",      "Detektivka",    "Lékařský",    "Komiks",      "Román",      "Pro ženy",
    "Pro muže",    "Pro děti",      "Nepřístupné", "Fan film",    "Naučný",     "Beletrie",
    "Poezie",      "Kuchařka",      "Sport",       "Psychologie", "Sociologie", "Zahrada",
    "Umění",       "Sport",         "Bydlení",     "Cestopis",    "Počítače",
};

// The id is not the number in the text: on a fresh list "0. Všechny" gets id 1 and "Bez regionů"
// id 8.
constexpr std::string_view kRegiony[] = {
    "0. Všechny",
    "1. USA, Kanada",
    "2. Západní Evropa, Japonsko, jižní Afrika",
    "3. Jihovýchodní Asie",
    "4. Austrálie, Jižní Amerika",
    "5. Východní Evropa, Rusko, Afrika",
    "6. Čína",
    "Bez regionů",
};

constexpr std::string_view kZvuky[] = {
    "DTS česky",       "5.1 česky",       "2ch česky",     "DTS anglicky",  "5.1 anglicky",
    "2ch anglicky",    "DTS slovensky",   "5.1 slovensky", "2ch slovensky", "DTS francouzsky",
    "5.1 francouzsky", "2ch francouzsky", "DTS německy",   "5.1 německy",   "2ch německy",
    "DTS polsky",      "5.1 polsky",      "2ch polsky",
};

constexpr std::string_view kTitulky[] = {
    "české", "anglické", "slovenské", "bulharské", "francouzské", "německé", "polské", "italské",
};

// Lets Nacti check a stored count before allocating for it: 1000 entries need at least 5000 bytes
// of input.
constexpr size_t kMinBajtuPolozky = 5;  // U32 id and an empty Str8

unsigned char foldAscii(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
}

}  // namespace

// Only a view of the names is kept, so the table must outlive the list, as the constexpr arrays
// above do.
TNCiselnik::TNCiselnik(std::span<const std::string_view> vychozi, bool seradit)
    : vychozi_(vychozi), seradit_(seradit) {}

TNMediaKategorie::TNMediaKategorie() : TNCiselnik(kKategorie, true) {}
// With no built-in names, NastavVychozi just empties this list.
TNMediaKeyWords::TNMediaKeyWords() : TNCiselnik({}, false) {}
TNMediaVideoRegiony::TNMediaVideoRegiony() : TNCiselnik(kRegiony, false) {}
TNMediaVideoZvuky::TNMediaVideoZvuky() : TNCiselnik(kZvuky, false) {}
TNMediaVideoTitulky::TNMediaVideoTitulky() : TNCiselnik(kTitulky, true) {}

void TNCiselnik::Inicializuj() {
  polozky_ = {};
  dalsiID_ = 1;
}

void TNCiselnik::NastavVychozi(Dialogy* dialogy) {
  // The counter survives this: the eight regions get ids 1 to 8 on a fresh list and 9 to 16 on a
  // second call.
  polozky_.clear();
  for (std::string_view nazev : vychozi_)
    Pridej(cz(nazev));
  // Runs after the ids are given out, so they follow the table and not the alphabet.
  if (seradit_) Serad(dialogy);
}

int TNCiselnik::Pridej(const TNString& nazev) {
  // A damaged file may store a counter at or below an id in use; the new entry then
  // takes the id after the highest one rather than a second copy of an existing id.
  int32_t id = dalsiID_;
  for (const TNPolozkaCiselniku& p : polozky_) {
    // With a counter of 3 and stored ids 5, 2, 7, id goes 3, 6, 6, 8. INT32_MAX is passed over
    // because adding 1 to it would overflow.
    if (p.ID >= id && p.ID < INT32_MAX) id = p.ID + 1;
  }
  try {
    polozky_.push_back({id, nazev});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // Moved only once the entry is stored, so a failed add uses up no id.
  dalsiID_ = id + 1;
  return Pocet() - 1;
}

void TNCiselnik::Prohod(int i, int j) {
  if (i >= 0 && i < Pocet() && j >= 0 && j < Pocet()) std::swap(polozky_[i], polozky_[j]);
}

void TNCiselnik::Smaz(int i) {
  // The counter stays put, so an id below it is not handed out again under another name.
  if (i >= 0 && i < Pocet()) polozky_.erase(polozky_.begin() + i);
}

bool TNCiselnik::ZmenPocet(int n) {
  if (n < 0) return false;
  try {
    // Added entries bypass Pridej: the counter does not move and several may share id 0.
    polozky_.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TNCiselnik::Kopiruj(const TNCiselnik& other) {
  if (&other == this) return true;
  try {
    polozky_ = other.polozky_;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The counter belongs to the copied ids and goes with them; vychozi_ and seradit_ stay this
  // list's own.
  dalsiID_ = other.dalsiID_;
  return true;
}

int TNCiselnik::IndexID(int32_t id) const {
  const auto it = std::find_if(polozky_.begin(), polozky_.end(),
                               [id](const TNPolozkaCiselniku& p) { return p.ID == id; });
  return it == polozky_.end() ? -1 : static_cast<int>(it - polozky_.begin());
}

int32_t TNCiselnik::IDNaIndexu(int i) const {
  return (i >= 0 && i < Pocet()) ? polozky_[static_cast<size_t>(i)].ID : -1;
}

void TNCiselnik::Serad(Dialogy* dialogy) {
  // The optional keeps the hourglass alive until the function returns; an object declared inside
  // the if would be gone before the sort.
  std::optional<PresypaciHodiny> hodiny;
  if (dialogy) hodiny.emplace(*dialogy);
  const TNCommon& common = TNCommon::instance();
  std::stable_sort(polozky_.begin(), polozky_.end(),
                   [&](const TNPolozkaCiselniku& a, const TNPolozkaCiselniku& b) {
                     return common.PorovnejAbecedne(a.Nazev, b.Nazev) < 0;
                   });
}

int TNCiselnik::NajdiNazev(const TNString& nazev, bool vytvorit) {
  const auto same = [&](const TNPolozkaCiselniku& p) {
    // Lengths are compared first because std::equal gets no end for the second range. So "rock"
    // finds "Rock" but not "Rock&Roll", and accented letters must match exactly.
    return p.Nazev.Delka() == nazev.Delka() &&
           std::equal(p.Nazev.view().begin(), p.Nazev.view().end(), nazev.view().begin(),
                      [](char a, char b) { return foldAscii(a) == foldAscii(b); });
  };
  const auto it = std::find_if(polozky_.begin(), polozky_.end(), same);
  if (it != polozky_.end()) return static_cast<int>(it - polozky_.begin());
  return vytvorit ? Pridej(nazev) : -1;
}

bool TNCiselnik::Nacti(ByteReader& in) {
  uint16_t verze = 0;
  if (!in.u16(verze)) return false;
  if (verze != 1) return in.fail();
  uint32_t n = 0;
  int32_t dalsi = 0;
  if (!in.u32(n) || !in.u32(dalsi) || !in.fits(n, kMinBajtuPolozky)) return false;
  std::vector<TNPolozkaCiselniku> read;
  try {
    read.resize(n);
  } catch (const std::bad_alloc&) {
    return in.fail();
  }
  for (TNPolozkaCiselniku& p : read) {
    fields::number(in, 4, p.ID);
    fields::text(in, p.Nazev, 8);
  }
  if (!in.ok()) return false;
  polozky_ = std::move(read);
  // Taken as stored, without a check against the ids; Pridej copes with a counter that is too low.
  dalsiID_ = dalsi;
  return true;
}

void TNCiselnik::Uloz(ByteWriter& out) const {
  out.u16(1);
  out.u32(static_cast<uint32_t>(polozky_.size()));
  out.i32(dalsiID_);
  for (const TNPolozkaCiselniku& p : polozky_) {
    out.i32(p.ID);
    fields::text(out, p.Nazev, 8);
  }
}
