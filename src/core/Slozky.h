// Slozky: where every file of the system lives. Resolves the program folder, the
// users folder and the current user's data folder in local or flash-disk mode,
// creating missing levels on the way. Nothing here changes the process's current
// folder: every operation returns a full path that the caller opens.
#pragma once

#include <QString>

#include "TNString.h"

class Dialogy;
class TNCommon;

// The accounts as the folders need them: loaded on first entry into the users folder.
class UctyProSlozky {
 public:
  virtual ~UctyProSlozky() = default;
  // Loads the accounts file from the users folder when not loaded yet; creates the
  // default account when there is still none.
  virtual void ZajistiUcty(const QString& slozkaUzivatelu) = 0;
  // Lower-case login of the current account, empty when none.
  virtual TNString AktualniLogin() const = 0;
};

enum TypUkladani { Lokalni = 0, FlashDisk = 1 };

class Slozky {
 public:
  Slozky(TNCommon& common, Dialogy& dialogy);

  void NastavUcty(UctyProSlozky* ucty) { ucty_ = ucty; }
  // Start-up step 2 sets the application folder name; until then no data folder exists.
  void NastavSlozkuAplikace(const QString& nazev) { slozkaAplikace_ = nazev; }
  // The per-user application-data folder; empty means the platform's own.
  void NastavAplikacniData(const QString& folder) { aplikacniData_ = folder; }

  int Rezim() const { return rezim_; }
  void NastavRezim(int rezim) { rezim_ = rezim; }

  QString SlozkaProgramu() const;
  QString SlozkaAplikacnichDat() const;
  // The data folder of the current user (or, with bezUzivatele, the users folder),
  // without a trailing separator. Missing levels are created; failures show up when
  // the caller opens its file.
  QString JdiDoDatoveSlozky(bool bezUzivatele = false, bool nacistUcty = true);
  QString SlozkaUzivatelu() { return JdiDoDatoveSlozky(true, false); }
  // Full path of a file in the current data folder.
  QString DatovySoubor(const QString& nazev) {
    return JdiDoDatoveSlozky() + QLatin1Char('/') + nazev;
  }
  // Where a stored data-file path really is: in flash-disk mode the disk may carry
  // another drive letter now, so only the file name counts, in the data folder.
  QString SkutecnaCesta(const QString& ulozena);
  // The data folder's "Temp" folder, created when missing.
  QString DocasnaSlozka();
  // Path of a fresh temporary file in "Temp"; the file is not created.
  QString DocasnySoubor(const QString& nazev);

  // flashdisk.dat in the program folder: 1 is flash-disk mode, anything else local.
  void NactiRezimUkladani();
  bool UlozRezimUkladani(bool zobrazitChyby);
  // Digits among the first 14 bytes of referent.dat.
  TNString NactiKodReferenta() const;

 private:
  TNCommon& common_;
  Dialogy& dialogy_;
  UctyProSlozky* ucty_ = nullptr;
  QString slozkaAplikace_;
  QString aplikacniData_;
  int rezim_ = Lokalni;
};
