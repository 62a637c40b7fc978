#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

#include "listview/ui/TfrmMain.h"
#include "listview/ui/UmisteniOkna.h"
#include "ui/DialogTestSupport.h"

namespace {

// The room a 1366 × 800 screen gives a window at a scale factor, in the window's own pixels,
// inside the usual frame.
QSize plocha(double meritko) {
  const QSize obrazovka(static_cast<int>(1366 / meritko), static_cast<int>(800 / meritko));
  return obrazovka.shrunkBy(umisteni_okna::ObvykleOkraje);
}

QString popis(const QSize& s) {
  return QStringLiteral("%1 × %2").arg(s.width()).arg(s.height());
}

}  // namespace

class MeritkoOkenTest : public QObject {
  Q_OBJECT
 private slots:
  void windowsFitTheScreen_data() {
    QTest::addColumn<double>("meritko");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
  }

  // The main window and the record editor can be made as small as the screen at 1, 1.5 and
  // 2: the tall parts scroll rather than push the buttons and the status bar off it.
  void windowsFitTheScreen() {
    QFETCH(double, meritko);
    const QSize misto = plocha(meritko);
    DialogProstredi p;
    TfrmMain okno(p.program);
    okno.Spust();
    p.program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    const QSize hlavni = okno.minimumSizeHint().expandedTo(okno.minimumSize());
    QVERIFY2(hlavni.width() <= misto.width() && hlavni.height() <= misto.height(),
             qPrintable(popis(hlavni) + QStringLiteral(" > ") + popis(misto)));

    QSize editor;
    bool menitelny = false;
    p.otevri(
        QStringLiteral("ZaznamAudioVideoKniha"),
        [&](TfrmUnidlg& d) {
          editor = d.minimumSizeHint().expandedTo(d.minimumSize());
          menitelny = d.minimumSize() != d.maximumSize() &&
                      (d.windowFlags() & Qt::WindowMaximizeButtonHint) != 0;
        },
        -1, 2);  // a new video: the most sheets
    QVERIFY(menitelny);
    QVERIFY2(editor.width() <= misto.width() && editor.height() <= misto.height(),
             qPrintable(popis(editor) + QStringLiteral(" > ") + popis(misto)));
    okno.close();
  }

  // The tabs under the list take the height their style asks for: a style with tall tabs
  // does not cut them.
  void bottomTabsAreNotCut() {
    qApp->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 9px; }"));
    DialogProstredi p;
    TfrmMain okno(p.program);
    okno.Spust();
    p.program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    const auto* zalozky = okno.findChild<QTabBar*>(QStringLiteral("tabset2Zalozky"));
    QVERIFY(zalozky);
    QVERIFY2(
        zalozky->height() >= zalozky->sizeHint().height(),
        qPrintable(
            QStringLiteral("%1 < %2").arg(zalozky->height()).arg(zalozky->sizeHint().height())));
    okno.close();
    qApp->setStyleSheet(QString());
  }

  // Run at the screen's own scale too (the suite runs it again at 2): the tallest dialog
  // kinds open inside the screen they open on and can be made as small as it.
  void dialogsFitTheScreenTheyOpenOn_data() {
    QTest::addColumn<QString>("typ");
    QTest::addColumn<int>("index");
    for (const char* typ : {"Pujcky", "Pujcka", "ViteZe", "ZaznamAudioVideoKniha"})
      QTest::newRow(typ) << QString::fromLatin1(typ) << -1;
  }
  void dialogsFitTheScreenTheyOpenOn() {
    QFETCH(QString, typ);
    QFETCH(int, index);
    DialogProstredi p;
    const QSize misto = QGuiApplication::primaryScreen()->availableGeometry().size().shrunkBy(
        umisteni_okna::ObvykleOkraje);
    QSize nejmensi, velikost;
    bool otevreno = false;
    p.otevri(
        typ,
        [&](TfrmUnidlg& d) {
          otevreno = true;
          nejmensi = d.minimumSizeHint().expandedTo(d.minimumSize());
          velikost = d.size();
        },
        index, 2);
    QVERIFY(otevreno);
    QVERIFY2(nejmensi.width() <= misto.width() && nejmensi.height() <= misto.height(),
             qPrintable(popis(nejmensi) + QStringLiteral(" > ") + popis(misto)));
    QVERIFY2(velikost.width() <= misto.width() && velikost.height() <= misto.height(),
             qPrintable(popis(velikost) + QStringLiteral(" > ") + popis(misto)));
  }
};

QTEST_MAIN(MeritkoOkenTest)
#include "MeritkoOkenTest.moc"
