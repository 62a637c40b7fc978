// TNMediaPujcky: the loans of the open database, stored in the database file right
// after its header, with the loan column set and one visible list for the overview.
#pragma once

#include <QDate>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "listview/TNFiltr.h"
#include "listview/TNSloupce.h"
#include "loans/TNMediaPujcka.h"

class ByteReader;
class ByteWriter;

class TNMediaPujcky {
 public:
  static constexpr int kVerze = 3;

  TNMediaPujcky() { Vymaz(); }

  bool Zmeneno = false;
  int32_t Verze = kVerze;
  TNMediaPujcka Pracovni;  // the loan the dialog edits
  int32_t DalsiID = 1;
  TNSloupce Sloupce;
  TNFiltr Filtr;
  // The overview shows only overdue loans (not returned, due before today).
  bool JenPoTerminu = false;

  int Pocet() const { return static_cast<int>(polozky_.size()); }
  TNMediaPujcka& operator[](int i) { return polozky_[static_cast<size_t>(i)]; }
  const TNMediaPujcka& operator[](int i) const { return polozky_[static_cast<size_t>(i)]; }

  bool ZmenPocet(int n);
  // No loans, the default loan column set, the visible list to be rebuilt.
  void Vymaz();
  void Prohod(int a, int b);
  // A new loan numbered DalsiID (moved past every number in use, so that a damaged
  // next number never gives two loans one number); returns its index, or -1 when no
  // number is left or memory runs out.
  int Pridej();
  int NajdiPujcku(uint32_t id) const;
  // Removes the loans marked Vymazat; each hole is filled by the last unmarked loan.
  void OdstranOznacene();
  // Told the numbers of the loans OdstranOznacene removed (the sync journals them).
  std::function<void(const std::vector<int32_t>&)> PriOdstraneni;
  void OznacZmenu(bool zmena);

  // The loan section; databaseVersion 2 rebuilds the column set of older sections.
  // A failed read leaves the list unchanged.
  bool Nacti(ByteReader& in, int verzeDatabaze);
  void Uloz(ByteWriter& out);

  // Rebuilds the overview's visible list when it is marked, then sorts it; `dnes`
  // decides which loans are overdue.
  void SestavSeznam(const QDate& dnes = QDate::currentDate());
  void Setrid();

 private:
  std::vector<TNMediaPujcka> polozky_;
};
