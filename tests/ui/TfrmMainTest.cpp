/*
 * Checks the main window from start to closing, the lock that keeps a second instance out, and the
 * real message boxes. The window tests run a Program on test folders with FakeDialogy, which
 * records messages instead of showing them. The message box tests use GuiDialogy, whose calls may
 * block in a modal loop, so a timer set up beforehand finds the box and answers it. The window
 * tests also change process-wide state and put it back at their end.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/JedinaInstance.h"
#include "core/TNCommon.h"
#include "listview/ui/TfrmMain.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"
#include "users/ui/GuiDialogy.h"

class TfrmMainTest : public QObject {
  Q_OBJECT
 private slots:
  void startShowsTheCaptionAndClosingSavesTheSettings() {
    TestProstredi env;
    FakeDialogy dialogy;
    Program program(dialogy, {env.program, env.appData, env.keyFile});
    TfrmMain okno(program);
    QCOMPARE(okno.windowTitle(), QStringLiteral("Vitrolan 1.11"));
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);  // no tips window at closing
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    QCOMPARE(okno.windowTitle(), QStringLiteral("Vitrolan 1.11 [admin]"));
    const QString setup = env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_admin/vtln1.setup.dat";
    // The file must be missing here, so that finding it after close() proves that closing wrote
    // it.
    QVERIFY(!QFile::exists(setup));
    // The first start's samples go to their default file without asking; the untouched
    // address book is not written.
    okno.close();
    QVERIFY(QFile::exists(setup));
    const QString data = env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_admin/";
    QVERIFY(QFile::exists(data + "vtln1.vitrolan.dtb"));
    QVERIFY(!QFile::exists(data + "vtln1.kontakty.dat"));
    QVERIFY(dialogy.zpravy.empty());
    // The folder is held by an object that outlives this test, so it is emptied for the next one.
    TNCommon::instance().NastavSlozkuProgramu({});
  }

  // The navigation buttons carry style sheets of their own: they must still get the
  // program's font, and their captions fit the sidebar's first-start width.
  void sidebarButtonsUseTheProgramFontAndFit() {
    // Taken before the program's font is installed for the whole application, and put back at the
    // end.
    const QFont puvodni = QApplication::font();
    TfrmMain::NastavPismoProgramu();
    TestProstredi env;
    FakeDialogy dialogy;
    Program program(dialogy, {env.program, env.appData, env.keyFile});
    TfrmMain okno(program);
    okno.Spust();
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    const QWidget* sidebar = okno.findChild<QWidget*>(QStringLiteral("pSidebar"));
    QVERIFY(sidebar != nullptr);
    QCOMPARE(sidebar->width(), 160);
    const auto tlacitka = sidebar->findChildren<QPushButton*>();
    QVERIFY(tlacitka.size() >= 7);
    for (const QPushButton* b : tlacitka) {
      // fontInfo describes the font really in use, not the one requested, so a style sheet that
      // overrides the size would show up here.
      QCOMPARE(b->fontInfo().pixelSize(), 11);
      // A caption 100 pixels wide needs a button of at least 108. The failure message names the
      // caption that does not fit.
      QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(),
               qPrintable(b->text()));
    }
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.close();
    QApplication::setFont(puvodni);
    TNCommon::instance().NastavSlozkuProgramu({});
  }

  void secondInstanceAsksTheFirstToComeForward() {
    // The process id keeps the lock name apart from that of another test run at the same time.
    const QString name =
        QStringLiteral("Vitrolan test ") + QString::number(QCoreApplication::applicationPid());
    JedinaInstance first(name);
    QVERIFY(first.Zamkni());
    QSignalSpy spy(&first, &JedinaInstance::aktivovat);
    JedinaInstance second(name);
    QVERIFY(!second.Zamkni());
    // The signal may have come already during Zamkni. The count is looked at first because wait()
    // notices only a new emission.
    QVERIFY(spy.count() > 0 || spy.wait(3000));
  }

  void noMessageBoxOpensInsideAPaint() {
    // A widget whose painting asks for a message and a question, as a careless paint
    // of damaged data would.
    struct Kreslici : QWidget {
      Dialogy* d = nullptr;
      // Starts as Ano, so that Zrusit at the end can only be the answer the question returned.
      Odpoved odpoved = Odpoved::Ano;
      void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        d->Zprava(cz("Zpráva z kreslení"), cz("Chyba"), Ikona::Chyba);
        odpoved = d->Otazka(cz("Otázka z kreslení?"), cz("Otázka"), Tlacitka::AnoNeZrusit);
      }
    };
    GuiDialogy dialogy;
    Kreslici w;
    w.d = &dialogy;
    int boxu = 0, priKresleni = 0;
    QTimer hlidac;
    // Polling is needed because the moment the box opens is not known; the timer keeps firing
    // inside the box's own event loop.
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++boxu;
        // Qt sets this attribute on a widget while its paintEvent runs, so the sum counts boxes
        // that appeared in the middle of painting.
        priKresleni += w.testAttribute(Qt::WA_WState_InPaintEvent) ? 1 : 0;
        // Only the message may turn up as a box. The question has to return its answer without
        // being shown, and its text would fail here.
        QCOMPARE(box->text(), QStringLiteral("Zpráva z kreslení"));
        box->done(0);
      }
    });
    hlidac.start(10);
    w.resize(100, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.repaint();
    // repaint() paints before it returns, but the message appears later from the event loop, hence
    // the wait.
    QTRY_VERIFY_WITH_TIMEOUT(boxu >= 1, 3000);
    QCOMPARE(priKresleni, 0);
    QCOMPARE(w.odpoved, Odpoved::Zrusit);  // as the close box answers
    hlidac.stop();
  }

  // A question with answers of its own: the buttons carry them in order, the first is
  // the default, and Escape gives the last.
  void aQuestionWithItsOwnAnswersGivesTheIndexOfTheChosenOne() {
    GuiDialogy dialogy;
    const std::vector<TNString> odpovedi = {cz("Otevřít jen pro čtení"), cz("Přesto otevřít"),
                                            cz("Zrušit")};
    // 1 clicks the button at index 1; -1 stands for the Escape key.
    for (const int klik : {1, -1}) {
      QStringList tlacitka;
      QString vychozi;
      // Has to be scheduled before Volba, which does not return until the box is answered.
      QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QStringLiteral("Databáze je již otevřena."));
        for (QAbstractButton* b : box->buttons())
          tlacitka << b->text();
        vychozi = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
        if (klik >= 0) {
          box->buttons().at(klik)->click();
        } else {
          QTest::keyClick(box, Qt::Key_Escape);
        }
      });
      const size_t volba = static_cast<Dialogy&>(dialogy).Volba(cz("Databáze je již otevřena."),
                                                                cz("Otázka"), odpovedi);
      QCOMPARE(volba, klik >= 0 ? size_t(1) : size_t(2));
      // Sorting makes the comparison cover which captions are there, not their order; the expected
      // list is written in sorted order.
      tlacitka.sort();
      QCOMPARE(tlacitka, (QStringList{QStringLiteral("Otevřít jen pro čtení"),
                                      QStringLiteral("Přesto otevřít"), QStringLiteral("Zrušit")}));
      QCOMPARE(vychozi, QStringLiteral("Otevřít jen pro čtení"));
    }
  }

  // The input alternates captions and patterns, divided by "|". Each pair becomes "caption
  // (patterns)", pairs are joined by ";;", and the semicolons inside a pattern list turn into
  // spaces, so "*.jpg;*.jpeg" gives "*.jpg *.jpeg".
  void fileFiltersBecomeQtFilters() {
    QCOMPARE(GuiDialogy::FiltrQt(cz("Orbenta Vitrolan|*.dtb|Všechny soubory|*.*")),
             QStringLiteral("Orbenta Vitrolan (*.dtb);;Všechny soubory (*.*)"));
    QCOMPARE(GuiDialogy::FiltrQt(cz("Obrázky|*.jpg;*.jpeg")),
             QStringLiteral("Obrázky (*.jpg *.jpeg)"));
  }
};

QTEST_MAIN(TfrmMainTest)
#include "TfrmMainTest.moc"
