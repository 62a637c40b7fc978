// VymazaniUctu: what deleting a local account removes, found before anything goes so
// that the question can name it. An account owns its data folder (its settings with the
// passwords sealed in them, its contacts, the database kept there with its covers, its
// temporary files and whatever else lies there) and its file-location record. The
// protection key serves every account of the system user and stays. A database or
// contacts file the account bound from outside its folder is not the account's: it
// stays, and the question says so.
//
// Nothing outside the folder is removed but the record: a login that could lead out of
// the users folder names no folder, and symbolic links are removed as links, never
// followed (a folder that is itself a link loses only the link).
#pragma once

#include <QString>
#include <vector>

#include "core/TNString.h"

class TNUzivatele;

class VymazaniUctu {
 public:
  // One entry directly inside the folder.
  struct Polozka {
    QString nazev;
    bool slozka = false;
    bool odkaz = false;
    int souboru = 0;  // a folder's files at every depth
  };
  // A file of this folder that another account has bound.
  struct CiziSoubor {
    TNString login;
    QString cesta;
  };

  // Looks at the account at `pozice`; removes nothing.
  static VymazaniUctu Zjisti(const TNUzivatele& ucty, int pozice, const QString& slozkaUzivatelu,
                             bool flashDisk);

  // "Opravdu si přejete vymazat ..." with all that goes and all that stays.
  TNString Otazka(const TNString& jmeno, bool prihlaseny) const;
  // Removes the folder, then the record. Returns what stays when something could not
  // be removed (the record is then kept as well), empty when everything went.
  QString Proved() const;

  QString slozka;            // the account's data folder; empty when it has none
  bool slozkaOdkaz = false;  // a symbolic link: only the link goes
  int souboru = 0;           // files inside the folder at every depth
  std::vector<Polozka> polozky;
  QString zaznam;  // where the file-location record is kept; empty when it has none
  QString databazeVenku;
  QString kontaktyVenku;
  std::vector<CiziSoubor> cizi;

 private:
  TNString login_;
};
