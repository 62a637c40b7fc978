// Program: the process-wide objects and the start-up and shut-down order of the
// program, free of widgets so that tests can run them. The main window calls Spust
// before it shows and Ukonci when it closes; later subsystems add their steps here.
#pragma once

#include <QString>

#include "contacts/TNKontakty.h"
#include "core/Kontext.h"
#include "core/OchranaDat.h"
#include "core/Slozky.h"
#include "core/TNSetup.h"
#include "core/TNString.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"
#include "online/OdesilaniZaznamu.h"
#include "online/SpojeniSeServerem.h"
#include "online/TNFrontaInformaci.h"
#include "online/WebKlient.h"
#include "users/HesloDatabaze.h"
#include "users/TNUzivatele.h"

class Dialogy;
class TNCommon;

struct ProgramVolby {
  QString slozkaProgramu;  // empty: the folder of the executable
  QString aplikacniData;   // empty: the platform's per-user application-data folder
  QString souborKlice;     // empty: OchranaDat::VychoziSouborKlice()
};

class Program {
 public:
  Program(Dialogy& dialogy, const ProgramVolby& volby = {});

  Dialogy& dialogy;
  TNCommon& common;
  Slozky slozky;
  OchranaDat ochrana;
  TNSetup setup;
  TNUzivatele ucty;
  TNString kodReferenta;
  Kontext kontext;
  TNKontakty kontakty;
  TNMediaPujcky pujcky;
  TNMediaList databaze;
  // The connection with the vendor's server and the program-wide closing flag.
  SpojeniSeServerem spojeni;
  WebKlient web;
  // The open that waits for the database password, and what the prompt opens again.
  heslo_db::CekaniNaHeslo cekaniNaHeslo;
  // Counts the logins since start: the main window sees that the data were switched.
  int PocetPrihlaseni = 0;
  TNFrontaInformaci informace;

  // A database named on the command line (absolute path): Spust opens it in place of
  // the last one.
  void OtevritPriStartu(const QString& soubor) { souborZVenku_ = soubor; }

  // What dialogs hand back to the main window's commands: the type chosen on the page
  // "PridatZaznam" (0 none), and whether the record editor stored a record (and where).
  int VybranyTypZaznamu = 0;
  bool ZaznamUlozen = false;
  int UlozenyZaznam = -1;
  // Internet auto-fill: the summary of the last answer, and whether "Použít" was pressed.
  TNString SouhrnAutomatickehoZaznamu;
  bool PouzitAutomatickyZaznam = false;
  // The background upload of records, stepped by the online thread.
  OdesilaniZaznamu odesilani{databaze, web, [this] { return ucty.IDInstalace.load(); }};

  // The start-up steps that read files, in their order.
  void Spust();
  // The closing steps: accounts, file locations, settings, the database file's lock.
  void Ukonci();
  // Before the login page: saves the changed contacts and database of the current
  // account, its file locations and settings. False when a changed file was not saved
  // (the user cancelled or the save failed): the login page must not open then.
  bool UlozPredPrihlasenim();
  // After a successful login: writes the users file and switches every per-user thing
  // (storage mode, settings, referrer, file locations, contacts, database) to the
  // current account.
  void PrihlasUzivatele();

  QString SouborNastaveni();
  // Stores the settings file; passwords typed for one opening never reach it.
  void UlozNastaveni();
  // The flash-disk menu command: switch the storage mode after asking. Returns whether
  // the mode changed.
  bool PrepniRezimUkladani();
  // The window caption: short title and, while an account is current, " [login]"; a
  // database open read-only adds " - name.dtb (jen pro čtení)".
  QString TitulekOkna() const;

 private:
  QString souborZVenku_;
  // The per-user files in start-up order: settings, referrer, web settings, file
  // locations, contacts (the database is opened by the caller).
  void nactiSouboryUzivatele();
};
