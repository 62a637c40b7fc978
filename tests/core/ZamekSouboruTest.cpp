/*
 * Checks the lock file that marks a database as in use: who may take it, who is turned away and
 * who may delete it. Each test works in its own temporary folder, either takes a lock through the
 * class or forges one as text, then compares the returned result with the bytes left on disk.
 * Processes that are running, ended or ended but not yet collected stand in for lock owners, so
 * the tests rely on Linux's /proc and on POSIX process calls.
 */
#include "core/ZamekSouboru.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TestFiles.h"

namespace {

class Zamek : public ::testing::Test {
 protected:
  QString db() const { return tmp.path() + "/sbirka.dtb"; }
  // Spelled out here instead of asked from CestaZamku, so that the first test can check the naming
  // rule: sbirka.dtb gives .~lock.sbirka.dtb# in the same folder.
  QString zamek() const { return tmp.path() + "/.~lock.sbirka.dtb#"; }
  // A lock as another program writes it.
  void cizi(const QString& pocitac, qint64 pid, const QString& program) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(writeBytes(zamek(), QStringLiteral("Vitrolan\nuser=eva\nhost=%1\npid=%2\n"
                                                   "program=%3\ntime=2025-03-12T14:05:33\n")
                                        .arg(pocitac)
                                        .arg(pid)
                                        .arg(program)
                                        .toStdString()));
  }
  QTemporaryDir tmp;
};

TEST_F(Zamek, NamesItsHolderAndGoesWhenReleased) {
  EXPECT_EQ(ZamekSouboru::CestaZamku(db()), zamek());
  ZamekSouboru z;
  ASSERT_EQ(z.Zamkni(db()), ZamekSouboru::Vysledek::Zamceno);
  EXPECT_TRUE(z.Drzi());
  const std::string obsah = readBytes(zamek());
  EXPECT_TRUE(obsah.starts_with("Vitrolan\nuser="));
  // The leading newline makes each key match only at the start of a line. Host and pid are checked
  // to the end of their line, while of the time only the key can be, since its value changes with
  // each run.
  for (const QString& radek : {QStringLiteral("\nhost=") + QSysInfo::machineHostName() + '\n',
                               QStringLiteral("\npid=%1\n").arg(QCoreApplication::applicationPid()),
                               QStringLiteral("\ntime=")})
    EXPECT_NE(obsah.find(radek.toStdString()), std::string::npos) << radek.toStdString();
  // This process's own lock is not "in use" to it.
  EXPECT_FALSE(ZamekSouboru::JeObsazeno(db()));
  z.Uvolni();
  EXPECT_FALSE(QFile::exists(zamek()));
  EXPECT_FALSE(z.Drzi());
}

// Locks left by a program that no longer runs on this computer are taken over; a
// running program's lock, another computer's and one that cannot be read are not.
TEST_F(Zamek, TakesOverOnlyWhatNoRunningProgramHolds) {
  // One live process serves two cases: with its real name "sleep" in the lock it counts as the
  // holder, with "vitrolan" its id has passed to another program.
  QProcess bezici;
  bezici.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(bezici.waitForStarted());
  // A program killed a moment ago whose parent has not collected it yet.
  const pid_t skoncil = ::fork();
  // _exit skips the exit handlers and buffered output the child inherited from the test program.
  if (skoncil == 0) ::_exit(0);
  ASSERT_GT(skoncil, 0);
  siginfo_t info{};
  // WEXITED waits until the child has really ended, and WNOWAIT leaves it uncollected, so its id
  // still exists while the cases run.
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(skoncil), &info, WEXITED | WNOWAIT), 0);
  QFile jmeno(QStringLiteral("/proc/self/comm"));
  ASSERT_TRUE(jmeno.open(QIODevice::ReadOnly));
  // The forked child started no other program and so carries this program's name. With the name
  // matching, the lock can be taken over only because the process has ended.
  const QByteArray tentoProgram = jmeno.readAll().trimmed();
  const QString tento = QSysInfo::machineHostName();
  struct Case {
    const char* co;
    QString pocitac;
    qint64 pid;
    const char* program;
    ZamekSouboru::Vysledek vysledek;
  };
  // 0x7FFFFFF0 lies far above the ids Linux hands out. In the last case id 1 does exist here, but
  // the lock names another computer, so the id says nothing about its holder.
  const Case cases[] = {
      {"ended process", tento, 0x7FFFFFF0, "vitrolan", ZamekSouboru::Vysledek::Zamceno},
      {"ended process not yet collected", tento, skoncil, tentoProgram.constData(),
       ZamekSouboru::Vysledek::Zamceno},
      {"process id now of another program", tento, bezici.processId(), "vitrolan",
       ZamekSouboru::Vysledek::Zamceno},
      {"running program", tento, bezici.processId(), "sleep", ZamekSouboru::Vysledek::Obsazeno},
      {"another computer", QStringLiteral("jiny-pocitac"), 1, "vitrolan",
       ZamekSouboru::Vysledek::Obsazeno},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.co);
    cizi(c.pocitac, c.pid, QString::fromLatin1(c.program));
    // Kept for both outcomes: a refusal must leave these bytes as they are, a takeover must
    // replace them.
    const std::string pred = readBytes(zamek());
    ZamekSouboru z;
    EXPECT_EQ(z.Zamkni(db()), c.vysledek);
    if (c.vysledek == ZamekSouboru::Vysledek::Obsazeno) {
      EXPECT_FALSE(z.Drzi());
      EXPECT_TRUE(z.Obsadil().znamy);
      EXPECT_EQ(z.Obsadil().uzivatel, QStringLiteral("eva"));
      EXPECT_EQ(z.Obsadil().pocitac, c.pocitac);
      EXPECT_EQ(z.Obsadil().proces, c.pid);
      EXPECT_EQ(z.Obsadil().cas.toString(Qt::ISODate), QStringLiteral("2025-03-12T14:05:33"));
      EXPECT_TRUE(ZamekSouboru::JeObsazeno(db()));
      EXPECT_EQ(readBytes(zamek()), pred);
    } else {
      EXPECT_TRUE(z.Drzi());
      EXPECT_NE(readBytes(zamek()), pred);
    }
  }
  // Text without the lock's layout names no holder. It still counts as occupied, with znamy false,
  // and is not overwritten.
  ASSERT_TRUE(writeBytes(zamek(), "nejaky soubor"));
  ZamekSouboru z;
  EXPECT_EQ(z.Zamkni(db()), ZamekSouboru::Vysledek::Obsazeno);
  EXPECT_FALSE(z.Obsadil().znamy);
  EXPECT_EQ(readBytes(zamek()), "nejaky soubor");
  bezici.kill();
  bezici.waitForFinished();
  ::waitpid(skoncil, nullptr, 0);
}

TEST_F(Zamek, NeverRemovesALockThatIsNotItsOwn) {
  ZamekSouboru prvni;
  ASSERT_EQ(prvni.Zamkni(db()), ZamekSouboru::Vysledek::Zamceno);
  // Opened again by this process, the lock is taken anew: the first holder's release
  // leaves the new one.
  ZamekSouboru druhy;
  ASSERT_EQ(druhy.Zamkni(db()), ZamekSouboru::Vysledek::Zamceno);
  prvni.Uvolni();
  EXPECT_TRUE(QFile::exists(zamek()));
  // Another program took the file over meanwhile.
  cizi(QStringLiteral("jiny-pocitac"), 1, QStringLiteral("vitrolan"));
  // From here on the local variable hides the helper of the same name, so the forged lock has to
  // be written before this line.
  const std::string cizi = readBytes(zamek());
  druhy.Uvolni();
  EXPECT_EQ(readBytes(zamek()), cizi);
  // A moved lock is released once, by its new owner.
  QFile::remove(zamek());
  ZamekSouboru a;
  ASSERT_EQ(a.Zamkni(db()), ZamekSouboru::Vysledek::Zamceno);
  // The moved-from object is used on purpose: it must hold nothing, and its release must leave the
  // file for the new owner to delete.
  ZamekSouboru b = std::move(a);
  EXPECT_FALSE(a.Drzi());
  a.Uvolni();
  EXPECT_TRUE(QFile::exists(zamek()));
  b.Uvolni();
  EXPECT_FALSE(QFile::exists(zamek()));
}

TEST_F(Zamek, AFolderThatTakesNoFileKeepsNoLock) {
  ZamekSouboru z;
  // The folder "chybi" does not exist, so the lock cannot be created. That is reported as Nelze,
  // distinct from a lock held by someone else.
  EXPECT_EQ(z.Zamkni(tmp.path() + "/chybi/sbirka.dtb"), ZamekSouboru::Vysledek::Nelze);
  EXPECT_FALSE(z.Drzi());
}

}  // namespace
