// A later start of the real program hands its file to the running window, which opens
// it after the usual question; a modal dialog makes the file wait.
#include <QDialog>
#include <QProcess>
#include <QTest>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Identita.h"
#include "core/JedinaInstance.h"
#include "core/TNCommon.h"
#include "listview/ui/TfrmMain.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

// The running program of these tests: a window on the first start's samples, and a
// copy of them in a file of its own; the open database is then changed.
struct Bezici {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  TfrmMain okno{program};
  QString soubor = env.tmp.path() + "/predany.dtb";

  Bezici() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    program.databaze.UlozDatabazi(soubor, true, false);
    program.databaze.PridejZaznam(1);
    program.databaze.OznacZmeny(true, true);
    okno.ObnovSeznam();
    okno.show();
  }
  ~Bezici() {
    okno.close();
    TNCommon::instance().NastavSlozkuProgramu({});
  }
  bool otevren() const { return qs(program.databaze.CestaSouboru) == soubor; }
};

}  // namespace

class PredaniSouboruTest : public QObject {
  Q_OBJECT
 private slots:
  void aLaterStartHandsItsFileOverAndEnds() {
    Bezici b;
    // The program's own instance name, for a user of this test alone.
    qputenv("USER", "vitrolan-predani-" + QByteArray::number(QCoreApplication::applicationPid()));
    JedinaInstance instance(QString::fromUtf8(identita::TitulAplikace.data(),
                                              qsizetype(identita::TitulAplikace.size())));
    QVERIFY(instance.Zamkni());
    connect(&instance, &JedinaInstance::otevritSoubor, &b.okno, &TfrmMain::OtevriSoubor);
    b.dialogy.odpovedi = {Odpoved::Ne};

    QProcess druhy;
    druhy.setWorkingDirectory(b.env.tmp.path());  // a name relative to the caller's folder
    druhy.start(QStringLiteral(VTLN_VITROLAN_EXE), {QStringLiteral("predany.dtb")});
    QVERIFY(druhy.waitForFinished(15000));
    QCOMPARE(druhy.exitStatus(), QProcess::NormalExit);
    QCOMPARE(druhy.exitCode(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(b.otevren(), 5000);
    QCOMPARE(b.program.databaze.Pocet(), 3);
    QCOMPARE(b.program.databaze.NeulozeneZmeny, false);
    QCOMPARE(b.dialogy.zpravy.size(), size_t(1));
    QVERIFY(b.dialogy.posledni() == "Databáze byla změněna.\nPřejete si soubor uložit?");
    QCOMPARE(b.dialogy.neocekavane, 0);
  }

  void aModalDialogMakesTheFileWait() {
    Bezici b;
    b.dialogy.odpovedi = {Odpoved::Ne};
    QDialog modalni(&b.okno);
    modalni.setModal(true);
    modalni.show();
    QCOMPARE(QApplication::activeModalWidget(), &modalni);
    b.okno.OtevriSoubor(b.soubor);
    QTest::qWait(600);
    QVERIFY(!b.otevren());
    QVERIFY(b.dialogy.zpravy.empty());  // not even the question yet
    modalni.close();
    QTRY_VERIFY_WITH_TIMEOUT(b.otevren(), 3000);
    QCOMPARE(b.program.databaze.Pocet(), 3);
  }

  void aCancelledQuestionKeepsTheChangedDatabase() {
    Bezici b;
    b.dialogy.odpovedi = {Odpoved::Zrusit};
    b.okno.OtevriSoubor(b.soubor);
    QVERIFY(!b.otevren());
    QCOMPARE(b.program.databaze.Pocet(), 4);
    QVERIFY(b.program.databaze.NeulozeneZmeny);
    b.program.databaze.NeulozeneZmeny = false;  // closing asks nothing more
  }
};

QTEST_MAIN(PredaniSouboruTest)
#include "PredaniSouboruTest.moc"
