// The database's properties and password, free of widgets: what the properties page,
// the password page and the password prompt do with the open database. The password
// itself lives in the database header in its stored (hashed) form and takes effect
// with the next save.
#pragma once

#include <QString>

#include "core/TNString.h"

class Dialogy;
class TNMediaList;
class TNSetup;
struct Kontext;

namespace heslo_db {

// The check of a typed password against the stored form of the header.
bool OverHesloDatabaze(const TNString& zadane, const TNString& ulozene);

struct Vlastnosti {
  TNString nazev;
  TNString vlastnik;
  bool chranit = false;
  bool pamatovat = false;
  TNString poznamka;
  QString vytvoreno;  // "%u.%u.%04u %02u:%02u:%02u"
  TNString aplikace;
  int pocetZaznamu = 0;
  QString cesta;
};
inline constexpr int kMaxNazev = 255;
inline constexpr int kMaxPoznamka = 1024;

Vlastnosti NactiVlastnostiDatabaze(const TNMediaList& db, const TNSetup& setup);
// Stores name, owner, protection and note and marks the database changed.
void UlozVlastnostiDatabaze(TNMediaList& db, TNSetup& setup, const Vlastnosti& v);

// The fields of the password page a failed step points at.
enum class Pole { Zadne, Stare, Nove, NoveZnovu };
// "Nastavit nové heslo".
Pole NastavitNoveHeslo(Dialogy& d, TNMediaList& db, const TNString& stare, const TNString& nove,
                       const TNString& znovu);
// "Vymazat heslo".
Pole VymazatHeslo(Dialogy& d, TNMediaList& db, const TNString& stare);

// An open that stopped at the password of a protected database: what the prompt
// checks and which file it opens again.
struct CekaniNaHeslo {
  TNString ulozeneHeslo;  // the header's stored form, kept while the database is emptied
  QString soubor;
  bool svazat = true;
  bool prijato = false;  // the right password was given
};

// The main window's password timer: remembers the header's password and the file (the
// bound one, SouborMediaList), empties the database and forgets any typed password.
void PripravVyzvu(Kontext& k, TNMediaList& db, CekaniNaHeslo& c);
// "OK" of the prompt: with the right password the file opens again. False (after the
// message) for a wrong one.
bool OverZadaneHeslo(Kontext& k, TNMediaList& db, CekaniNaHeslo& c, const TNString& zadane,
                     bool pamatovat);

}  // namespace heslo_db
