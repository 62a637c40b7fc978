// The page "Online služby": the server address as stored (the vendor's while unset),
// the connection test of the address as typed against the real server, saving only a
// valid address, into the settings file as "AdresaServeru", and the menu item beside
// "Proxy server...".
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "DialogTestSupport.h"
#include "core/Cp1250.h"
#include "core/TNSetup.h"
#include "listview/ui/TfrmMain.h"
#include "online/AdresaServeru.h"
#include "online/TestServers.h"
#include "online/ui/StrankaOnlineSluzby.h"

namespace {

// Drives the address page inside a real settings dialog, with fake dialogs catching the messages
// and a local server process answering the connection test. A typed address is followed from the
// field through the save button into the settings in memory, the web client's base address and the
// settings file, and the dialog is then opened again to show it. A second test builds the main
// window and opens the same page from its menu. The steps inside each test build on one another,
// so their order matters.
StrankaOnlineSluzby& stranka(TfrmUnidlg& d) {
  return *static_cast<StrankaOnlineSluzby*>(d.stranka());
}

// Clears first, since keyClicks types at the cursor and would otherwise mix the new address with
// the old one.
void napis(QLineEdit* pole, const QString& text) {
  pole->clear();
  QTest::keyClicks(pole, text);
}

// Cuts the last character whatever it is, so the address passed in must end in a slash. The test
// types the shortened form and expects the full one to be stored.
QString bezLomitka(const TNString& adresa) {
  QString s = qs(adresa);
  s.chop(1);
  return s;
}

}  // namespace

class OnlineSluzbyTest : public QObject {
  Q_OBJECT
 private slots:
  void theTestUsesTheTypedAddressAndOnlyAValidOneIsSaved() {
    DialogProstredi p;
    ServerProcess server;
    QVERIFY(server.start(p.env.tmp.path() + "/server"));
    const QString zaklad = qs(server.base());
    p.otevri(QStringLiteral("OnlineSluzby"), [&](TfrmUnidlg& d) {
      StrankaOnlineSluzby& s = stranka(d);
      QCOMPARE(d.windowTitle(), QStringLiteral("Online služby"));
      QCOMPARE(s.editAdresaServeru->text(), qs(VychoziAdresaServeru()));
      QVERIFY(d.focusWidget() == s.editAdresaServeru);
      QCOMPARE(QString(s.btnOveritServer->text()).remove('&'),
               QStringLiteral("Ověřit spojení se serverem"));

      napis(s.editAdresaServeru, bezLomitka(server.base()));
      s.btnOveritServer->click();
      QCOMPARE(QString::fromStdString(p.dialogy.posledni()),
               QStringLiteral("Spojení se serverem proběhlo úspěšně."));
      QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Úspěšné spojení"));
      QVERIFY(p.program.setup.Text("AdresaServeru").empty());  // a test stores nothing

      // A well-formed address with a port where the test expects nothing to answer: the form
      // passes and the connection is what fails.
      napis(s.editAdresaServeru, QStringLiteral("http://127.0.0.1:1/app/"));
      s.btnOveritServer->click();
      QCOMPARE(QString::fromStdString(p.dialogy.posledni()),
               QStringLiteral("Spojení se serverem se nepodařilo navázat.\nOvěřte adresu serveru "
                              "a připojení k internetu, případně nastavení proxy serveru."));

      napis(s.editAdresaServeru, QStringLiteral("server.cz/app/"));
      d.btnUlozit->click();
      QVERIFY(d.isVisible());
      QCOMPARE(QString::fromStdString(p.dialogy.posledni()),
               QStringLiteral("Adresa serveru není platná.\nZadejte ji ve tvaru "
                              "https://server/cesta/ nebo http://server/cesta/."));
      // The refused address stays in the field, focused and fully selected, so the next typing
      // replaces it.
      QVERIFY(d.focusWidget() == s.editAdresaServeru);
      QCOMPARE(s.editAdresaServeru->selectedText(), QStringLiteral("server.cz/app/"));

      napis(s.editAdresaServeru, bezLomitka(server.base()));
      d.btnUlozit->click();
      QVERIFY(!d.isVisible());
    });
    QCOMPARE(qs(p.program.setup.Text("AdresaServeru")), zaklad);
    QCOMPARE(qs(p.program.web.ZakladniAdresa()), zaklad);
    // A fresh TNSetup knows only what it reads from the file, so this shows that the save reached
    // the disk and not just the settings in memory.
    TNSetup zeSouboru;
    QVERIFY(zeSouboru.Nacti(p.program.SouborNastaveni()));
    QCOMPARE(qs(zeSouboru.Text("AdresaServeru")), zaklad);

    // The stored address shows next time; an empty field brings the vendor's back.
    p.otevri(QStringLiteral("OnlineSluzby"), [&](TfrmUnidlg& d) {
      StrankaOnlineSluzby& s = stranka(d);
      QCOMPARE(s.editAdresaServeru->text(), zaklad);
      s.editAdresaServeru->clear();
      d.btnUlozit->click();
      QVERIFY(!d.isVisible());
    });
    QCOMPARE(p.program.web.ZakladniAdresa(), VychoziAdresaServeru());
    QVERIFY(p.program.setup.Text("AdresaServeru").empty());
  }

  void theMenuItemSitsBesideTheProxySettings() {
    TestProstredi env;
    FakeDialogy dialogy;
    Program program(dialogy, {env.program, env.appData, env.keyFile});
    TfrmMain okno(program);
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);  // no tips window at closing
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    QMenu* nastaveni = nullptr;
    for (QAction* a : okno.menuBar()->actions()) {
      // The menus carry their Alt+letter keys ("&").
      if (QString(a->text()).remove('&') == QStringLiteral("Nastavení")) nastaveni = a->menu();
    }
    QVERIFY(nastaveni != nullptr);
    const QList<QAction*> polozky = nastaveni->actions();
    // indexOf gives -1 for an item missing from this menu; the next check also makes sure an item
    // follows before polozky[proxy + 1] is read.
    const qsizetype proxy = polozky.indexOf(okno.Akce("mnuProxy"));
    QVERIFY(proxy >= 0 && proxy + 1 < polozky.size());
    QAction* online = polozky[proxy + 1];
    QCOMPARE(online, okno.Akce("mnuOnlineSluzby"));
    QCOMPARE(QString(online->text()).remove('&'), QStringLiteral("Online služby..."));
    QVERIFY(online->isEnabled());
    QString titulek;
    // trigger() does not return while the modal dialog is open, so the closing is queued
    // beforehand and runs in the dialog's own event loop. If no such dialog is active, titulek
    // stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
      if (auto* d = qobject_cast<TfrmUnidlg*>(QApplication::activeModalWidget())) {
        titulek = d->windowTitle();
        d->ZavreniPotvrzeno = true;
        d->done(QDialog::Rejected);
      }
    });
    online->trigger();
    QCOMPARE(titulek, QStringLiteral("Online služby"));
    okno.close();
    TNCommon::instance().NastavSlozkuProgramu({});
  }
};

QTEST_MAIN(OnlineSluzbyTest)
#include "OnlineSluzbyTest.moc"
