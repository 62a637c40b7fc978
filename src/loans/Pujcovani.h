// Lending on the open database, free of widgets: preparing and storing the loan the
// page "Pujcka" edits, deleting loans in the overview, and keeping every record's lent
// flag and loan number in step with the loan list. The pages only move texts between
// their controls and the working loan (TNMediaPujcky::Pracovni).
#pragma once

#include <cstdint>
#include <vector>

#include "listview/ObsahBunky.h"

class TNMediaList;
struct TNKontakt;
struct TNMediaPujcka;
struct TNSloupec;

namespace pujcovani {

// A new loan: the defaults with today in the three dates and, for a valid record
// index, the record's type, texts, release date and default fee.
void PripravNovou(TNMediaList& db, int zaznam);

enum class Ulozeni { Ulozeno, ChybiNazev, ChybiJmeno, VysokePujcovne, VysokeSplaceno, Selhalo };

// Stores the working loan after its checks (each failure has shown its message): into
// the loan numbered `cislo`, or a new loan when there is none. A valid record index
// makes the record lent (or returned) with this loan; without one, the record that
// points to this loan follows its returned flag.
Ulozeni UlozAktivniPujcku(TNMediaList& db, int32_t cislo, int zaznam);

// The overview's delete: rows of the loans' visible list. Asks first; the records
// of removed loans are released at once.
bool VymazPujcky(TNMediaList& db, const std::vector<int>& radky);

// Records whose loan number no longer names a loan: not lent, no loan number.
void UvolniZaznamy(TNMediaList& db);

// The borrower's address from a contact of the address book; the note stays.
void PrevezmiKontakt(TNMediaPujcka& pujcka, const TNKontakt& kontakt);

// What one cell of the overview shows, chosen by the column's name.
ObsahBunky ObsahBunkyPujcky(const TNMediaPujcka& pujcka, const TNSloupec& sloupec);

}  // namespace pujcovani
