// The registry record of file locations: program folder, product name and version,
// the database and contacts file names and the storage mode. Stored through QSettings
// in the platform's native form (the registry on Windows, an INI file elsewhere) under
// the key "Software\Halvorsk\Vitrolan 1", with " [login]" while an account is current.
#pragma once

#include <QString>

#include "TNString.h"

class Slozky;
class TNCommon;
class TNSetup;

namespace umisteni {

// Organisation and application names that QSettings turns into the key.
QString Aplikace(const TNString& login);

// Reads the record and settles SouborMediaList and SouborKontakty (a file that no
// longer opens is replaced by the default name in the data folder).
void NactiUmisteniSouboru(Slozky& slozky, TNSetup& setup, const TNString& login);
// Writes the eight values; TypUkladani is first set from the mode in force.
void UlozUmisteniSouboru(Slozky& slozky, TNSetup& setup, const TNString& login);

// The database and contacts file names an account's record holds, as stored; both
// empty when the account has no record.
struct ZaznamUctu {
  bool existuje = false;
  QString databaze;
  QString kontakty;
};
ZaznamUctu NactiZaznam(const TNString& login);
// Where an account's record is kept: its INI file, or the registry key on Windows.
QString MistoZaznamu(const TNString& login);
// Removes an account's record (never the record of no account); false when it stays.
bool VymazZaznam(const TNString& login);

}  // namespace umisteni
