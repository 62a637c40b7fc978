// What every subcommand runs in: the program's process-wide objects (settings,
// folders, the database and its loans) set up as at a later start of the program, with
// a temporary folder as the application-data folder so that the user's real data is
// never touched. Messages of the model go to stderr.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "ConsoleDialogy.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNSetup.h"
#include "core/ZamekSouboru.h"
#include "loans/TNMediaPujcky.h"

class TNMediaList;

namespace cli {

// Exit codes of the tool.
enum Navrat { kUspech = 0, kOdmitnuto = 1, kPouziti = 2 };

// The environment cannot be set up (UTF-8 message).
struct ChybaProstredi {
  std::string message;
};

class Environment {
 public:
  Environment();
  ~Environment();

  ConsoleDialogy dialogy;
  TNSetup setup;
  Slozky slozky;
  Kontext kontext;
  TNMediaPujcky pujcky;

  // The database object, made after the collation table is loaded.
  TNMediaList& db() { return *db_; }
  // The temporary application-data folder.
  QString docasnaSlozka() const { return tmp_.path(); }

  // Removes the temporary folder and the lock; the process is about to end without
  // destructors.
  void UklidSe() {
    zapis_.Uvolni();
    zapisKontaktu_.Uvolni();
    tmp_.remove();
  }

  // Opens a database the way the program does, unbound (bound with `svazat`: it then
  // counts as saved when it opens unchanged): a protected database opens only when
  // `heslo` passes the program's check. False when the file was refused; the message
  // has been shown.
  bool OtevriDatabazi(const QString& cesta, const std::optional<TNString>& heslo,
                      bool svazat = false);
  // A database file the command writes is locked for the command's time, as the program
  // locks the one it has open. False, after the message, when a running program has the
  // file open: its next save would go over what the tool wrote. Reading takes no lock:
  // every save replaces the file whole, so a reader never sees half of one.
  bool ZamkniProZapis(const QString& soubor);

  // The user's own contacts file, found as the program finds it at start: the storage
  // mode, the current account of the users file in the user's application-data folder,
  // that account's record of file locations, or else the default name in the account's
  // data folder (created on the way, as the program creates it).
  QString SouborKontaktuUzivatele();
  // The contacts file a command writes is locked like the database (ZamkniProZapis).
  bool ZamkniKontaktyProZapis(const QString& soubor);

 private:
  QTemporaryDir tmp_;
  ZamekSouboru zapis_;
  ZamekSouboru zapisKontaktu_;
  std::unique_ptr<TNMediaList> db_;
};

// A command-line text (UTF-8) as a path, and as Windows-1250 text.
QString Cesta(const std::string& arg);
TNString Text(const std::string& arg);
// The password of the option --heslo, when one was given.
std::optional<TNString> Heslo(const std::optional<std::string>& volba);

}  // namespace cli
