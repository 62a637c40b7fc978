// "Synchronizovat" in the main window against the real server: a run the user started
// tells a failure in a message (a computer whose device was revoked is told to sign in
// again), while a run after a save only writes the status bar and opens no window.
#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "listview/ui/TfrmMain.h"
#include "online/TestServers.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"
#include "sync/KlientSynchronizace.h"
#include "sync/StavSynchronizace.h"

namespace {

bool spustServer(const QStringList& argumenty, const QByteArray& vstup = {}) {
  QProcess p;
  p.start(QStringLiteral(VTLN_SERVER_EXE), argumenty);
  p.write(vstup);
  p.closeWriteChannel();
  return p.waitForFinished(30000) && p.exitCode() == 0;
}

}  // namespace

class HlavniOknoSynchronizaceTest : public QObject {
  Q_OBJECT

  struct Okno {
    TestProstredi env;
    FakeDialogy dialogy;
    Program program{dialogy, {env.program, env.appData, env.keyFile}};
    std::unique_ptr<TfrmMain> okno;
    ServerProcess server;
    QString data = env.tmp.path() + "/server";
    QString soubor = env.tmp.path() + "/sbirka.dtb";

    // The window with a saved database whose computer is signed in to the account.
    void spust() {
      QVERIFY(spustServer({"user", "add", "eva", "--data", data}, "heslo-evy\n"));
      QVERIFY(server.start(data));
      okno = std::make_unique<TfrmMain>(program);
      okno->Spust();
      program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
      okno->show();
      QVERIFY(QTest::qWaitForWindowExposed(okno.get()));
      QVERIFY(program.databaze.UlozDatabazi(soubor, true, true));
      StavSynchronizace stav;
      QVERIFY(stav.Otevri(StavSynchronizace::SouborStavu(soubor), true));
      const QString adresa = QString::fromStdString(server.host());
      QVERIFY(stav.NastavHodnotu("server", adresa));
      KlientSynchronizace klient(program.web, adresa);
      const QString token = klient.Prihlas("eva", "heslo-evy", "doma");
      QVERIFY(!token.isEmpty());
      QVERIFY(stav.NastavToken(program.ochrana, token));
    }
    QString status() const {
      return okno->findChild<QLabel*>(QStringLiteral("labelStatusText"))->text();
    }
    ~Okno() {
      if (okno) okno->close();
      TNCommon::instance().NastavSlozkuProgramu({});
    }
  };

 private slots:
  void aFailedRunTellsTheUserOnlyWhenTheUserStartedIt() {
    Okno o;
    o.spust();
    o.dialogy.volby = {0};  // the window's records merge into the collection
    o.okno->Akce(QStringLiteral("mnuSynchronizovat"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(o.status(), QStringLiteral("Synchronizace dokončena"), 30000);
    QCOMPARE(o.dialogy.zpravy.size(), size_t{1});  // that question

    QVERIFY(spustServer({"device", "revoke", "eva", "1", "--data", o.data}));
    o.okno->Akce(QStringLiteral("mnuSynchronizovat"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(
        o.status(), QStringLiteral("Synchronizace se nezdařila: Zařízení není přihlášeno."), 30000);
    QCOMPARE(o.dialogy.zpravy.size(), size_t{2});
    QCOMPARE(QString::fromStdString(o.dialogy.posledni()),
             QStringLiteral("Synchronizace se nezdařila.\nZařízení není přihlášeno.\n"
                            "Přihlaste tento počítač znovu v okně „Nastavení synchronizace...“."));

    // The same failure after a save: the status bar, no message.
    {
      StavSynchronizace stav;
      QVERIFY(stav.Otevri(StavSynchronizace::SouborStavu(o.soubor), false));
      QVERIFY(stav.NastavHodnotu("po_ulozeni", "1"));
    }
    o.okno->NastavStatusText({});
    o.okno->Akce(QStringLiteral("mnuUlozit"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(
        o.status(), QStringLiteral("Synchronizace se nezdařila: Zařízení není přihlášeno."), 30000);
    QCOMPARE(o.dialogy.zpravy.size(), size_t{2});
  }
};

QTEST_MAIN(HlavniOknoSynchronizaceTest)
#include "HlavniOknoSynchronizaceTest.moc"
