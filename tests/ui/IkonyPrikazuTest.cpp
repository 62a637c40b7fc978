// The toolbar and the menus show icons: the theme's, or our own drawings where the
// theme has none (the offscreen platform has no theme at all).
#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/Program.h"
#include "core/TNCommon.h"
#include "listview/ui/IkonyPrikazu.h"
#include "listview/ui/TfrmMain.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

class IkonyPrikazuTest : public QObject {
  Q_OBJECT
 private slots:
  void everyToolbarButtonAndCommandHasAnIcon() {
    TestProstredi env;
    FakeDialogy dialogy;
    Program program(dialogy, {env.program, env.appData, env.keyFile});
    TfrmMain okno(program);
    for (const char* jmeno :
         {"mnuNovaDatabaze", "mnuOtevrit", "mnuUlozit", "mnuUlozitJako", "mnuKonec", "mnuZpet",
          "mnuKopirovat", "mnuVyjmout", "mnuVlozit", "mnuOdstranit", "mnuVybratVse",
          "mnuDBNovyZaznam", "mnuDBVlastnosti", "mnuAdresar", "mnuPridatNovyKontakt", "mnuPrirucka",
          "mnuHomepage", "mnuOProgramu", "mnuSynchronizovat"}) {
      QAction* a = okno.Akce(QString::fromLatin1(jmeno));
      QVERIFY2(a != nullptr, jmeno);
      // Drawn, not only named: the SVG icon engine is there and the drawing is valid.
      QVERIFY2(!a->icon().pixmap(16, 16).isNull(), jmeno);
    }
    auto* nastroje = okno.findChild<QToolBar*>(QStringLiteral("pFast"));
    QVERIFY(nastroje != nullptr);
    int tlacitek = 0;
    int sirokych = 0;
    for (QAction* a : nastroje->actions()) {
      if (a->isSeparator()) continue;
      ++tlacitek;
      QVERIFY2(!a->icon().pixmap(16, 16).isNull(), qPrintable(a->text()));
      auto* b = qobject_cast<QToolButton*>(nastroje->widgetForAction(a));
      QVERIFY(b != nullptr);
      if (b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) ++sirokych;
    }
    QCOMPARE(tlacitek, 11);
    QCOMPARE(sirokych, 4);  // "Nový záznam", "Adresář kontaktů", "Synchronizovat", "Nápověda"
    QVERIFY(!ikony_prikazu::IkonaProgramu().pixmap(48, 48).isNull());
    TNCommon::instance().NastavSlozkuProgramu({});
  }
};

QTEST_MAIN(IkonyPrikazuTest)
#include "IkonyPrikazuTest.moc"
