// The main window's commands on records and on the database file, free of widgets:
// the menu items, buttons and keys of the window call them with the current selection
// and refresh the list afterwards when they return true.
#pragma once

#include <vector>

struct Kontext;
class TNKontakty;
class TNMediaList;

namespace prikazy {

// The list's selection in the current tab: the caret row and every selected row (as
// rows of the tab's visible list).
struct Vyber {
  int aktualni = -1;
  std::vector<int> vybrane;

  // The caret row and the selected rows, each once: the rows a command acts on.
  std::vector<int> Oznacene() const;
};

// The record index behind a row of the current tab, or -1.
int ZaznamRadku(const TNMediaList& db, int radek);

// False, after the message, when the database is full.
bool KontrolaKapacity(TNMediaList& db);
// False, after the message, when the database is open read-only. Every command that
// changes the database asks this first: the commands here, and the window for the
// dialogs that change it.
bool LzeMenit(TNMediaList& db);
// Duplicating counts against the capacity like any new record.
bool Duplikovat(TNMediaList& db, const Vyber& vyber);
// Outside " Smazané " records move there; in it they are removed for good after asking.
bool Vymazat(TNMediaList& db, const Vyber& vyber);
bool Obnovit(TNMediaList& db, const Vyber& vyber);

// Asks whether to save a changed database (not one open read-only); false when the user
// cancelled or the save failed.
bool UlozitZmeny(TNMediaList& db);
// New database: asks to save first; the caller then opens the properties dialog.
bool NovaDatabaze(TNMediaList& db);
bool Otevrit(TNMediaList& db);
// "Uložit jako..." for a database without a file or open read-only.
bool Ulozit(TNMediaList& db);
bool UlozitJako(TNMediaList& db);
void Cesta(TNMediaList& db);

// The closing questions for the database and the contacts; false keeps the window open.
// A read-only database is not saved.
bool DotazNaZavreni(TNMediaList& db, TNKontakty& kontakty);

}  // namespace prikazy
