/*
 * Checks where the main window is placed and how large it first is. Two data-driven tests feed
 * rectangles straight to the functions of umisteni_okna, so they don't depend on the monitors of
 * the machine. The last test goes through real starts of the program, where the position survives
 * only in what closing the window stored.
 */
#include <QScreen>
#include <QTest>

#include "app/Program.h"
#include "core/TNCommon.h"
#include "listview/ui/TfrmMain.h"
#include "listview/ui/UmisteniOkna.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

class UmisteniOknaTest : public QObject {
  Q_OBJECT
 private slots:
  void frameComesOntoAScreen_data() {
    QTest::addColumn<QRect>("ramec");
    QTest::addColumn<QRect>("cil");
    const QRect a(0, 0, 1366, 768);
    QTest::newRow("inside stays") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
    // The frame is moved, not shrunk: its top goes up to 768 - 600 = 168 and the left edge stays
    // at 100.
    QTest::newRow("below the screen") << QRect(100, 700, 800, 600) << QRect(100, 168, 800, 600);
    // The second screen ends at 1366 + 1024 = 2390, so the frame touches neither. It goes onto the
    // first one, pushed to its right and bottom edges: 1366 - 800 = 566 and 768 - 600 = 168.
    QTest::newRow("on an unplugged monitor")
        << QRect(3000, 200, 800, 600) << QRect(566, 168, 800, 600);
    QTest::newRow("left and above") << QRect(-900, -700, 800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("larger than the screen") << QRect(10, 10, 2000, 1500) << QRect(0, 0, 1366, 768);
    QTest::newRow("on the second screen")
        << QRect(1500, 100, 800, 600) << QRect(1500, 100, 800, 600);
    // Horizontally the frame runs from 1300 to 2100, so the second screen has 734 of its 800
    // pixels. It is moved there whole: left to 1366, top to 1024 - 600 = 424.
    QTest::newRow("mostly on the second screen")
        << QRect(1300, 900, 800, 600) << QRect(1366, 424, 800, 600);
  }
  void frameComesOntoAScreen() {
    QFETCH(QRect, ramec);
    QFETCH(QRect, cil);
    const QList<QRect> obrazovky{QRect(0, 0, 1366, 768), QRect(1366, 0, 1024, 1024)};
    QCOMPARE(umisteni_okna::NaObrazovku(ramec, obrazovky), cil);
  }

  void firstSizeIsAShareOfTheScreen_data() {
    QTest::addColumn<QRect>("prace");
    QTest::addColumn<QSize>("velikost");
    // Three quarters of each side: 2560 gives 1920 and 1400 gives 1050.
    QTest::newRow("large screen") << QRect(0, 0, 2560, 1400) << QSize(1920, 1050);
    // Three quarters would be 768 x 555, less than the design size of 790 x 560, so the design
    // size is used.
    QTest::newRow("small screen keeps the design size")
        << QRect(0, 0, 1024, 740) << QSize(790, 560);
    QTest::newRow("smaller than the design size") << QRect(0, 0, 683, 376) << QSize(683, 376);
  }
  void firstSizeIsAShareOfTheScreen() {
    QFETCH(QRect, prace);
    QFETCH(QSize, velikost);
    QCOMPARE(umisteni_okna::PrvniVelikost(prace, QSize(790, 560)), velikost);
  }

  // Three starts: the frame comes back where it was each time (the window frame is not added
  // again), and a place off every screen is brought back onto one.
  void windowComesBackWhereItWasPut() {
    TestProstredi env;
    FakeDialogy dialogy;
    const QRect prace = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint kde(prace.left() + 40, prace.top() + 30);
    const QSize velikost(700, 560);
    // Pass 0 places the window, passes 1 and 2 expect it there, and pass 2 then pushes it off the
    // screens before closing, for pass 3 to find it back on one. Program and window are built anew
    // each time over the same env.
    for (int start = 0; start < 4; ++start) {
      Program program(dialogy, {env.program, env.appData, env.keyFile});
      TfrmMain okno(program);
      okno.Spust();
      program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
      okno.show();
      // The frame's position is reliable only once the window system has shown the window.
      QVERIFY(QTest::qWaitForWindowExposed(&okno));
      if (start == 0) {
        okno.move(kde);
        okno.resize(velikost);
      } else if (start < 3) {
        QCOMPARE(okno.frameGeometry().topLeft(), kde);
        QCOMPARE(okno.size(), velikost);
      } else {
        QVERIFY2(prace.contains(okno.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2").arg(okno.x()).arg(okno.y())));
        QCOMPARE(okno.size(), velikost);
      }
      if (start == 2) okno.move(prace.right() + 2000, prace.bottom() + 1000);
      QVERIFY(okno.close());
      TNCommon::instance().NastavSlozkuProgramu({});
    }
  }
};

QTEST_MAIN(UmisteniOknaTest)
#include "UmisteniOknaTest.moc"
