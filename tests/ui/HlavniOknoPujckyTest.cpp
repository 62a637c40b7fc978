// Lending from the main window: "Půjčit / Vrátit...", the status bar's note of overdue
// loans and its click, and the birthday reminder of the information bar at start.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/Program.h"
#include "contacts/ui/StrankaNarozeniny.h"
#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "loans/ui/SeznamPujcek.h"
#include "loans/ui/StrankaPujcka.h"
#include "loans/ui/StrankaPujcky.h"
#include "online/ui/InformacniPruh.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"
#include "users/ui/TfrmUnidlg.h"

namespace {

// Runs akce on the modal dialog the next command opens, then closes what stays open.
void vDialogu(std::function<void(TfrmUnidlg&)> akce) {
  // The zero timer cannot fire until an event loop runs, and the command's modal dialog starts
  // one. This must therefore be called before the trigger. akce is copied into the lambda, because
  // vDialogu has long returned when it runs.
  QTimer::singleShot(0, [akce] {
    auto* d = qobject_cast<TfrmUnidlg*>(QApplication::activeModalWidget());
    if (d == nullptr) return;
    akce(*d);
    // The dialog is still open when akce merely inspected it or a failed check left akce early.
    // Ending it here lets the blocked trigger() return.
    if (d->isVisible()) {
      d->ZavreniPotvrzeno = true;
      d->done(QDialog::Rejected);
    }
  });
}

// Members are built in this order and destroyed in reverse: program needs dialogy and env, and the
// window needs program.
struct Okno {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  // A pointer, because the window must not exist before spust(): the birthday test first writes
  // the address book that is read at start.
  std::unique_ptr<TfrmMain> okno;

  void spust() {
    okno = std::make_unique<TfrmMain>(program);
    okno->Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno->show();
    QVERIFY2(QTest::qWaitForWindowExposed(okno.get()), "the window did not show");
  }
  // This body runs before the members are destroyed, so the window closes while program still
  // exists. TNCommon is shared by the whole process, so its program folder is reset for the next
  // test.
  ~Okno() {
    if (okno) okno->close();
    TNCommon::instance().NastavSlozkuProgramu({});
  }
};

}  // namespace

class HlavniOknoPujckyTest : public QObject {
  Q_OBJECT
 private slots:
  void lendingOverdueShowsInTheStatusBarAndItsClickFiltersTheOverview() {
    Okno o;
    o.spust();
    TfrmMain& w = *o.okno;
    QVERIFY(!w.PoTerminu()->isVisible());
    QVERIFY(w.Akce("mnuDBPujcitVratit")->isEnabled());
    w.Seznam()->VyberRadek(0);
    // A row of the list is not an index into the database, so it is translated once; z then stays
    // usable to the end, as no record is added or removed.
    const int z = prikazy::ZaznamRadku(o.program.databaze, 0);
    QVERIFY(z >= 0);
    vDialogu([&](TfrmUnidlg& d) {
      auto& s = *static_cast<StrankaPujcka*>(d.stranka());
      QCOMPARE(d.windowTitle(), QStringLiteral("Nová půjčka"));
      QCOMPARE(s.edit21Nazev->text(), qs(o.program.databaze[z].Nazev));
      s.edit21CeleJmeno->setText(QStringLiteral("Eva Malá"));
      // Both dates count back from today, so the loan is two days overdue whenever the test runs.
      s.date21PujcenoDne->setDate(QDate::currentDate().addDays(-20));
      s.date21MaVratitDne->setDate(QDate::currentDate().addDays(-2));
      d.btnUlozit->click();
    });
    w.Akce("mnuDBPujcitVratit")->trigger();
    QVERIFY(o.program.databaze[z].Pujceno);
    QVERIFY(w.PoTerminu()->isVisible());
    QVERIFY(w.PoTerminu()->text().contains(QStringLiteral("Po termínu: 1 výpůjčka")));
    QVERIFY(w.PoTerminu()->text().contains(QStringLiteral("#800000")));

    // The record's own command opens its loan again; returning it ends the note.
    bool videno = false;
    vDialogu([&](TfrmUnidlg& d) {
      auto& s = *static_cast<StrankaPujcky*>(d.stranka());
      // Set before the checks, so that videno tells whether the dialog came even if a check fails.
      videno = true;
      QVERIFY(s.check17PoTerminu->isChecked());
      QCOMPARE(s.list17Pujcky->PocetRadku(), 1);
    });
    emit w.PoTerminu()->linkActivated(QStringLiteral("#"));
    QVERIFY(videno);

    vDialogu([&](TfrmUnidlg& d) {
      auto& s = *static_cast<StrankaPujcka*>(d.stranka());
      QCOMPARE(d.windowTitle(), QStringLiteral("Upravit půjčku"));
      QCOMPARE(s.edit21CeleJmeno->text(), QStringLiteral("Eva Malá"));
      // click() also sends the signals of a user's click, which setChecked() would not do in full.
      s.check21Vraceno->click();
      d.btnUlozit->click();
    });
    w.Akce("mnuDBPujcitVratit")->trigger();
    QVERIFY(!o.program.databaze[z].Pujceno);
    QVERIFY(!w.PoTerminu()->isVisible());
    // Returning a loan keeps it in the list: the record is free again, yet the count stays 1.
    QCOMPARE(o.program.pujcky.Pocet(), 1);
    QVERIFY(o.dialogy.zpravy.empty());
  }

  void birthdaysOfTodayWaitInTheInformationBar() {
    Okno o;
    // The address book the program opens at start, with two birthdays today.
    const QString soubor =
        o.env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_admin/vtln1.kontakty.dat";
    {
      TNKontakty k(o.program.kontext);
      const QDate dnes = QDate::currentDate();
      for (const char* jmeno : {"Eva Malá", "Jan Novák", "Petr Bez"}) {
        TNKontakt& c = k[k.PridejKontakt(cz(jmeno))];
        c.DatumNarozeni.NastavDatum(QDate(1990, dnes.month(), dnes.day()));
        // The view compares the text, not the pointers. Petr Bez gets no reminder, so three
        // birthdays give two entries.
        c.Upozornovat = std::string_view(jmeno) != "Petr Bez";
      }
      QDir().mkpath(QFileInfo(soubor).path());
      QVERIFY(k.Uloz(soubor, false));
    }
    o.spust();
    TfrmMain& w = *o.okno;
    InformacniPruh* bar = w.Informace();
    QCOMPARE(o.program.informace.Pocet(), 2);
    // The contact added last is shown first, so Jan covers Eva until his entry is closed.
    QCOMPARE(bar->labelInfo->text(), QStringLiteral("Jan Novák má dnes narozeniny."));
    QCOMPARE(bar->labelInfo->toolTip(),
             QStringLiteral("Kliknutím sem otevřete okno s informacemi o kontaktu..."));
    QTRY_COMPARE(bar->height(), InformacniPruh::kVyska);

    // Closing the entry shows the other one; a click opens its birthday page.
    bar->btnInfoZavrit->click();
    QCOMPARE(bar->labelInfo->text(), QStringLiteral("Eva Malá má dnes narozeniny."));
    QString jmeno;
    vDialogu([&](TfrmUnidlg& d) {
      jmeno = static_cast<StrankaNarozeniny*>(d.stranka())->label10Jmeno->text();
    });
    bar->labelInfoClick();
    // Compared outside the dialog: had none opened, jmeno would still be empty and fail here.
    QCOMPARE(jmeno, QStringLiteral("Eva Malá"));
    // One entry was closed and the other used up by opening its page; with none left the bar folds
    // to zero height.
    QCOMPARE(o.program.informace.Pocet(), 0);
    QCOMPARE(bar->height(), 0);
  }
};

QTEST_MAIN(HlavniOknoPujckyTest)
#include "HlavniOknoPujckyTest.moc"
