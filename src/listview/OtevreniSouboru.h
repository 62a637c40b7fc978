// Opening a database file named from outside the program: on its command line, by a
// file manager, or handed over by a later start to the running window.
#pragma once

#include <QString>

class TNMediaList;

namespace prikazy {

// Opens the file bound to the database, as the menu's open does after its dialog.
// With `zeptatSe` a changed database is first offered for saving (Cancel keeps it). A
// missing or unreadable file is reported and the open database stays as it was. In
// flash-disk mode a file outside the data folder comes in unbound: the disk keeps the
// database's own files, so the next save asks where to put it there.
enum class Otevreni {
  Zustala,   // refused or cancelled (also at the question of a file in use): the open
             // database stays
  Selhalo,   // the file could not be read: a new empty database took its place
  Otevreno,  // the file's database is open (or waits for its password)
};
Otevreni OtevritSoubor(TNMediaList& db, const QString& cesta, bool zeptatSe);

}  // namespace prikazy
