// ZamekSouboru: the lock beside an open data file that tells another running program,
// on this computer or on another one sharing the folder, that the file is in use. It
// is a small text file ".~lock.<name>#" beside the file, as office programs keep,
// naming the user, the computer, the process and the time it was taken.
//
// A lock is taken when no lock file is there, when the lock is this process's own, and
// when it is stale: left by a process of this computer that no longer runs. A lock of
// another computer is never taken over, since its process cannot be seen from here.
// Only a lock that still holds what this object wrote is ever removed.
//
// Not thread-safe; the user-interface thread takes and releases locks.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class ZamekSouboru {
 public:
  // Who holds a lock, as its file says; nothing is known of an unreadable one.
  struct Drzitel {
    bool znamy = false;
    QString uzivatel;
    QString pocitac;
    qint64 proces = 0;
    QDateTime cas;
  };
  enum class Vysledek {
    Zamceno,   // the lock is ours now
    Obsazeno,  // another running program holds it (see Obsadil)
    Nelze,     // no lock can be made there (a read-only folder): the file is used without
  };

  ZamekSouboru() = default;
  ~ZamekSouboru() { Uvolni(); }
  ZamekSouboru(ZamekSouboru&& o) noexcept;
  ZamekSouboru& operator=(ZamekSouboru&& o) noexcept;
  ZamekSouboru(const ZamekSouboru&) = delete;
  ZamekSouboru& operator=(const ZamekSouboru&) = delete;

  // ".~lock.db.dtb#" beside "db.dtb".
  static QString CestaZamku(const QString& soubor);
  // Is the file locked by another running program? Its holder then goes to `kdo`.
  static bool JeObsazeno(const QString& soubor, Drzitel* kdo = nullptr);

  // Takes the lock of `soubor`; a lock held before is released first.
  Vysledek Zamkni(const QString& soubor);
  // The holder found by the last Zamkni that gave Obsazeno.
  const Drzitel& Obsadil() const { return obsadil_; }
  bool Drzi() const { return !soubor_.isEmpty(); }
  // The file whose lock is held (empty: none).
  const QString& Soubor() const { return soubor_; }
  // Removes the lock file when it is still ours; the object then holds nothing.
  void Uvolni();

 private:
  QString soubor_;
  QByteArray obsah_;  // what we wrote, to know our own lock again
  Drzitel obsadil_;
};
