// Column sets: which columns a list shows, in which order, how wide, aligned how and
// sorted by which one. The media list keeps one set per view mode, the loan list one;
// the sets are stored inside the database and contacts files. The header logic here
// works on plain section descriptions, so the widgets only copy them into a header.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TNString.h"

class ByteReader;
class ByteWriter;

struct TNSloupec {
  uint32_t ID = 0;
  TNString Jmeno;
  TNString Titulek;
  TNString Popis;
  int32_t Sirka = 50;
  bool Viditelny = false;
  bool MenitelnaSirka = true;
  bool ZarovnatVlevo = true;
  int32_t MinVyskaRadku = 0;
  int32_t PocetRadku = 0;
  bool Tridici = true;
  bool TriditPodle = false;
  bool Vzestupne = true;

  bool Nacti(ByteReader& in, int verze);
  void Uloz(ByteWriter& out) const;
};

// One header section as the set describes it.
struct SekceHlavicky {
  TNString text;
  int sirka = 0;
  bool klikaci = false;
  bool pevnaSirka = false;  // minimum and maximum width are both `sirka`
};

class TNSloupce {
 public:
  static constexpr int kVerze = 2;
  // The narrowest a column gets by stretching.
  static constexpr int kMinSirka = 10;

  int Pocet() const { return static_cast<int>(polozky_.size()); }
  int32_t DalsiID() const { return dalsiID_; }
  // A restore gives the counter back as the file had it.
  void NastavDalsiID(int32_t id) { dalsiID_ = id; }
  TNSloupec& operator[](int i) { return *polozky_[static_cast<size_t>(i)]; }
  const TNSloupec& operator[](int i) const { return *polozky_[static_cast<size_t>(i)]; }

  bool ZmenPocet(int n);
  void Vymaz() { polozky_.clear(); }
  int PridejSloupec(const TNString& jmeno, const TNString& titulek, const TNString& popis,
                    int32_t sirka, bool viditelny, bool menitelnaSirka, bool zarovnatVlevo,
                    int32_t minVyskaRadku, int32_t pocetRadku, bool tridici);
  bool Kopiruj(const TNSloupce& zdroj);
  void Prohod(int a, int b);

  // A set with a version other than 1 or 2, or one cut short, fails and stays unchanged.
  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;

  int NajdiJmeno(std::string_view jmeno) const;
  // Index of the sort column, -1 when none.
  int TridiciSloupec() const;
  // Index of the k-th visible column (header section k), -1 when there is none.
  int ViditelnySloupec(int sekce) const;

  // The header sections: one per visible column, in set order.
  std::vector<SekceHlavicky> NastavHlavicku() const;
  // Stretches the widest visible resizable column so that the visible columns and the
  // 17 pixels of the scroll bar fill the header.
  void RoztahniSloupec(int sirkaHlavicky);
  // The k-th visible column takes the width of the k-th section.
  void PrevezmiSirky(const std::vector<int>& sirkySekci);
  // A click on header section k: the sort column's direction flips, another sortable
  // column becomes the sort column in its own direction. Returns whether anything changed.
  bool KlikNaHlavicku(int sekce);
  // Makes the named column the only sort column.
  void NastavTrideni(std::string_view jmeno);

 private:
  std::vector<std::unique_ptr<TNSloupec>> polozky_;
  int32_t dalsiID_ = 1;
};
