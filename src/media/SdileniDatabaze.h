// A database file that more than one program may open: on one computer under two
// accounts, or on computers sharing a folder. The open takes the file's lock and asks
// what to do when another program holds it; a save asks before it overwrites a file
// that someone else has written since it was read. These are the questions and
// messages of both, for TNMediaList and the main window's commands.
#pragma once

#include <QString>

#include "core/ZamekSouboru.h"

class Dialogy;
struct Kontext;

namespace sdileni {

enum class Pristup {
  Upravy,    // open for changes (with our lock, or after the user chose to)
  JenCteni,  // open read-only: another program holds the lock
  Zruseno,   // the user cancelled the open
};

// Takes the lock of `soubor` before it opens; `zobrazeno` is the path the messages show.
// A folder that takes no lock opens the file without one.
Pristup ZamkniPriOtevreni(Dialogy& d, const QString& soubor, const QString& zobrazeno,
                          ZamekSouboru& zamek);
// "Save as" onto a file another program holds: the refusal.
void ZpravaObsazeno(Dialogy& d, const QString& soubor, const ZamekSouboru::Drzitel& kdo);
// A file written by someone else since it was read: true when the user wants it
// overwritten all the same.
bool PrepsatZmeneny(Dialogy& d, const QString& soubor);
// A change asked of a database opened read-only.
void ZpravaJenProCteni(Dialogy& d);

}  // namespace sdileni
