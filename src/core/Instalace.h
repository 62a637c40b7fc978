// Instalace: how the program is laid out on disk. A self-contained folder (the build
// tree, a copy on a flash disk) keeps the delivered files beside the program file; an
// installation under a prefix (a system package) keeps the program file in bin/ and
// the delivered files in share/vitrolan/, where nobody but the package manager writes.
#pragma once

#include <QString>

namespace instalace {

struct Umisteni {
  QString slozkaProgramu;      // with a trailing separator
  bool nainstalovano = false;  // the delivered files lie below an installation prefix
};

// The installed data folder relative to the folder of an installed program file,
// "../share/vitrolan" for the usual layout.
QString RelativniCestaDat();

// Where the delivered files (znaky.dat and the others) are for a program file in
// `slozkaSpustitelneho`: beside it when it holds znaky.dat, else in the installed data
// folder below the prefix when that holds it, else beside it all the same.
Umisteni Najdi(const QString& slozkaSpustitelneho);

// The layout of the running program, found once.
const Umisteni& Vychozi();

// True when `slozkaProgramu` is the data folder of an installation under a prefix.
bool JeNainstalovano(const QString& slozkaProgramu);

// The folder lets this user create files in it.
bool LzeZapisovat(const QString& slozka);

// Automatic update copies new program files into the program folder: that is possible
// only in a self-contained folder the user may write. An installation under a prefix
// is updated by the package manager instead, so the update stays off there whatever
// the setting says.
bool AutomatickaAktualizaceMozna(const QString& slozkaProgramu);

}  // namespace instalace
