// The five lookup lists of a database: categories, keywords, DVD regions, sound tracks
// and subtitles. Records store entry ids, never names. Each list hands out ids from its
// own counter DalsiID, and four of them start with built-in entries.
//
// Stored form: U16 version (1), U32 count, U32 DalsiID, then each entry as U32 id and
// Str8 name. A failed read leaves the list as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/TNString.h"

class ByteReader;
class ByteWriter;
class Dialogy;

struct TNPolozkaCiselniku {
  int32_t ID = 0;
  TNString Nazev;

  friend bool operator==(const TNPolozkaCiselniku&, const TNPolozkaCiselniku&) = default;
};

class TNCiselnik {
 public:
  int Pocet() const { return static_cast<int>(polozky_.size()); }
  TNPolozkaCiselniku& operator[](int i) { return polozky_[static_cast<size_t>(i)]; }
  const TNPolozkaCiselniku& operator[](int i) const { return polozky_[static_cast<size_t>(i)]; }
  int32_t DalsiID() const { return dalsiID_; }
  // A restore gives the counter back as the file had it.
  void NastavDalsiID(int32_t id) { dalsiID_ = id; }

  // Empty, ids start at 1.
  void Inicializuj();
  // Drops all entries and adds the built-in ones (sorted where the list is kept
  // sorted); they take the next free ids, the counter is not reset.
  void NastavVychozi(Dialogy* dialogy = nullptr);
  // Appends an entry with the next id (past every id in use); its index, or -1 when
  // memory runs out.
  int Pridej(const TNString& nazev);
  void Prohod(int i, int j);
  void Smaz(int i);
  // Grows by appending entries without an id (0), or drops the last ones.
  bool ZmenPocet(int n);
  bool Kopiruj(const TNCiselnik& other);

  // Index of the first entry with that id, or -1.
  int IndexID(int32_t id) const;
  // Id at index i, or -1 for an index outside the list.
  int32_t IDNaIndexu(int i) const;
  // Alphabetical order of names in the collation of znaky.dat; equal names keep their
  // order. The hourglass shows meanwhile when dialogy is given.
  void Serad(Dialogy* dialogy = nullptr);

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;

  friend bool operator==(const TNCiselnik& a, const TNCiselnik& b) {
    return a.dalsiID_ == b.dalsiID_ && a.polozky_ == b.polozky_;
  }

 protected:
  // `vychozi` holds the built-in names as UTF-8 literals, in the order they are added.
  TNCiselnik(std::span<const std::string_view> vychozi, bool seradit);

  // The first entry whose name is as long as nazev and contains it (only A-Z fold);
  // when there is none and vytvorit is set, a new entry appended at the end.
  int NajdiNazev(const TNString& nazev, bool vytvorit);

 private:
  std::span<const std::string_view> vychozi_;
  bool seradit_ = false;
  std::vector<TNPolozkaCiselniku> polozky_;
  int32_t dalsiID_ = 1;
};

class TNMediaKategorie : public TNCiselnik {
 public:
  TNMediaKategorie();
  using TNCiselnik::NajdiNazev;
};

class TNMediaKeyWords : public TNCiselnik {
 public:
  TNMediaKeyWords();
  using TNCiselnik::NajdiNazev;
};

class TNMediaVideoRegiony : public TNCiselnik {
 public:
  TNMediaVideoRegiony();
};

class TNMediaVideoZvuky : public TNCiselnik {
 public:
  TNMediaVideoZvuky();
};

class TNMediaVideoTitulky : public TNCiselnik {
 public:
  TNMediaVideoTitulky();
};

using TNMediaJednaKategorie = TNPolozkaCiselniku;
using TNMediaKeyWord = TNPolozkaCiselniku;
using TNMediaVideoRegion = TNPolozkaCiselniku;
using TNMediaVideoZvuk = TNPolozkaCiselniku;
using TNMediaVideoJednyTitulky = TNPolozkaCiselniku;
