// The main window with the real stand-in server: the login shows "Připojeno" and the
// news in the information bar, a published update arrives in the background and is
// installed when the window closes; without a server the window works offline.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "../online/TestServers.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "listview/ui/TfrmMain.h"
#include "online/ui/InformacniPruh.h"
#include "online/ui/PrehravacZvuku.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

class OnlineOknoTest : public QObject {
  Q_OBJECT
 private slots:
  // The whole path of an update: the server offers it, the running program downloads it, and
  // closing the window puts it into the program's folder.
  void loginNewsAndAnUpdateInstalledAtExit() {
    TestProstredi env;
    QTemporaryDir dir;
    const QString data = dir.path() + "/data";
    // The first line becomes the bar's text and the third its tooltip, as the checks below show.
    QVERIFY(writeBytes(data + "/novinky/3.txt", "Vyšla nová verze\nhttp://127.0.0.1/nova\nText\n"));
    const std::string novy = "nový program";
    QVERIFY(writeBytes(data + "/aktualizace/112/vitrolan-data.bin", novy));
    ServerProcess server;
    QVERIFY(server.start(data));
    // The key is known once the server runs, so the file is written after start() and before
    // Program is built.
    QVERIFY(writeBytes(env.program + "aktualizace.pub", server.publicKey + "\n"));

    FakeDialogy dialogy;
    {
      // The block destroys the window and the program before the installed file is checked, so all
      // work done at exit is over by then.
      Program program(dialogy, {env.program, env.appData, env.keyFile});
      TfrmMain okno(program);
      okno.Spust();
      program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
      // The test environment's own address leads to a closed port, so it is replaced before the
      // window is shown.
      program.web.NastavZakladniAdresu(server.base());
      okno.show();
      QTRY_COMPARE_WITH_TIMEOUT(okno.StavOnline()->text(), QStringLiteral("Připojeno"), 20000);
      QVERIFY(program.ucty.IDInstalace > 0);
      // The news shows first; the finished download's entry then takes the bar.
      QTRY_COMPARE_WITH_TIMEOUT(
          okno.Informace()->labelInfo->text(),
          QStringLiteral("Byla stažena data pro aktualizaci aplikace. Při ukončení bude program "
                         "aktualizován."),
          30000);
      QCOMPARE(program.setup.Text("Novinky_Nadpis"), cz("Vyšla nová verze"));
      // The download is complete, but the program's folder must stay untouched while the program
      // runs; the same file is expected there after the block.
      QVERIFY(!QFile::exists(env.program + "vitrolan-data.bin"));
      // Closing the entry shows the news behind it.
      okno.Informace()->btnInfoZavritClick();
      QCOMPARE(okno.Informace()->labelInfo->text(), QStringLiteral("Vyšla nová verze"));
      QCOMPARE(okno.Informace()->labelInfo->toolTip(), QStringLiteral("Text"));
      okno.close();
    }
    QCOMPARE(readBytes(env.program + "vitrolan-data.bin"), novy);
    QVERIFY(!QFile::exists(env.program + "update.dat"));
    QVERIFY(dialogy.zpravy.empty());
  }

  void withoutAServerTheWindowWorksOfflineAndQuietly() {
    TestProstredi env;  // the server address points at a closed port
    FakeDialogy dialogy;
    Program program(dialogy, {env.program, env.appData, env.keyFile});
    TfrmMain okno(program);
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
    // An armed login timer is the sign that the first attempt has ended, so the checks below do
    // not run in the middle of it.
    QTRY_VERIFY_WITH_TIMEOUT(okno.TimerLogin().isActive(), 20000);
    QCOMPARE(okno.StavOnline()->text(), QStringLiteral("Nepřipojeno"));
    QVERIFY(!program.spojeni.Pripojeno);
    QVERIFY(okno.StavAkce()->isHidden());
    // The login timer asks again, the thread tries again and arms the timer again.
    QSignalSpy opakovani(&okno.TimerLogin(), &QTimer::timeout);
    // Restarting with 10 ms replaces the timer's normal interval, so the test need not wait for
    // it.
    okno.TimerLogin().start(10);
    QTRY_VERIFY_WITH_TIMEOUT(opakovani.count() >= 2, 20000);
    QCOMPARE(okno.StavOnline()->text(), QStringLiteral("Nepřipojeno"));
    okno.close();
    QVERIFY(dialogy.zpravy.empty());
  }

  void theUpdateMenuSwitchWarnsThatItTakesEffectAfterARestart() {
    TestProstredi env;
    FakeDialogy dialogy;
    Program program(dialogy, {env.program, env.appData, env.keyFile});
    TfrmMain okno(program);
    okno.Spust();
    QAction* a = okno.Akce("mnuPovolitAutomatickouAktualizaci");
    QVERIFY(a->isEnabled());
    QVERIFY(a->isChecked());
    // The switch starts checked, so the first trigger turns it off and the second on. Both
    // directions must warn, which makes two messages.
    for (bool ocekavano : {false, true}) {
      a->trigger();
      QCOMPARE(a->isChecked(), ocekavano);
      QCOMPARE(program.setup.JeZapnuto("PovolitAutomatickouAktualizaci"), ocekavano);
      QCOMPARE(dialogy.zpravy.back().text,
               cz("Změna v nastavení Automatické aktualizace se projeví až po restartu aplikace.\n"
                  "Proto nyní doporučujeme program vypnout a znovu spustit."));
      QCOMPARE(dialogy.zpravy.back().titulek, cz("Automatická aktualizace"));
      QCOMPARE(dialogy.zpravy.back().ikona, Ikona::Varovani);
    }
    QCOMPARE(dialogy.zpravy.size(), size_t{2});
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.close();
  }

  void soundsPlayOnlyWhereThereIsAnOutputAndNeverWarn() {
    // Static, because a message handler is a plain function pointer: its lambda can capture
    // nothing and reaches just static data. It is cleared since it outlives the call.
    static QStringList hlaseni;
    hlaseni.clear();
    const QtMessageHandler puvodni =
        qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
          if (typ != QtDebugMsg && typ != QtInfoMsg) hlaseni << text;
        });
    PrehravacZvuku prehravac;
    QFile f(QStringLiteral(VTLN_RESOURCE_DIR "/Sounds/info.wav"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    prehravac.Prehraj(0, wav);
    prehravac.Prehraj(0, wav);
    // The event loop keeps running for a while, so that late warnings from the sound system still
    // arrive while the handler collects them.
    QTest::qWait(300);
    // Put back before the checks, so that their own output goes the usual way.
    qInstallMessageHandler(puvodni);
    QVERIFY2(hlaseni.isEmpty(), qPrintable(hlaseni.join('\n')));
    // Both outcomes are valid: two plays where the machine has a sound output, none where it has
    // not.
    QCOMPARE(prehravac.Spusteno(), PrehravacZvuku::MaVystup() ? 2 : 0);
  }
};

QTEST_MAIN(OnlineOknoTest)
#include "OnlineOknoTest.moc"
