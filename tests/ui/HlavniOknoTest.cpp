// The main window driven as a user would: a generated database opened from the menu,
// tabs, filters, header clicks, search, delete and restore, and the closing questions.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "GeneratorDatabaze.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "core/ZamekSouboru.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/ui/HlavickaSeznamu.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "listview/ui/UmisteniOkna.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

// A running program with its main window. The order of the members matters: the window refers to
// the program, and the program to the fake and the folders, so each is built after what it uses
// and destroyed before it.
struct Okno {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  TfrmMain okno{program};

  Okno() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);  // no tips window at closing
    okno.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&okno), "the window did not show");
  }
  // Closing can ask questions, so a test that leaves changes behind puts the answers into
  // dialogy.odpovedi as its last step. The program folder is cleared because TNCommon is one
  // instance shared by all tests in the process.
  ~Okno() {
    okno.close();  // unanswered questions are cancelled by the fake: force the close
    TNCommon::instance().NastavSlozkuProgramu({});
  }
  // A generated database saved beside the test, opened through "Otevřít...".
  QString otevriGenerovanou(int pocet) {
    // The file is written from a separate list with its own loans, so the window's database
    // changes through the menu command alone.
    TNMediaPujcky pujcky;
    TNMediaList db(program.kontext, pujcky);
    GenerujDatabazi(db, {pocet, 7, false});
    const QString soubor = env.tmp.path() + "/gen.dtb";
    db.UlozDatabazi(soubor, true, true);
    // With no unsaved changes left, opening has nothing to ask and goes straight to the prepared
    // file name.
    program.databaze.NeulozeneZmeny = false;
    dialogy.soubory = {soubor};
    okno.Akce("mnuOtevrit")->trigger();
    return soubor;
  }
  // Titles of the current tab in the order shown: the filter holds indexes into the database, not
  // the records themselves.
  std::vector<std::string> nazvy() {
    std::vector<std::string> out;
    const TNFiltr& f = program.databaze.Filtry[static_cast<size_t>(program.databaze.Zalozka)];
    for (const TNJedenFiltr& e : f.Polozky)
      out.push_back(program.databaze[e.Index].Nazev.utf8());
    return out;
  }
};

}  // namespace

// Each slot starts its own program, so the tests do not depend on one another's order.
class HlavniOknoTest : public QObject {
  Q_OBJECT
 private slots:
  void firstStartShowsTheThreeSamples() {
    Okno o;
    QCOMPARE(o.okno.Seznam()->PocetRadku(), 3);
    QCOMPARE(o.okno.Zalozky()->currentIndex(), 0);
    QVERIFY(o.okno.Hlavicka()->count() > 0);
    // Left for the questions asked when ~Okno closes the window.
    o.dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ne};
  }

  void tabsFiltersAndHeaderClicks() {
    Okno o;
    o.otevriGenerovanou(300);
    QCOMPARE(o.program.databaze.Pocet(), 300);
    const int databaze = o.okno.Seznam()->PocetRadku();
    // The first tab shows fewer than all 300, because wished-for and deleted records have tabs of
    // their own.
    QVERIFY(databaze > 0 && databaze < 300);

    // Sorted by title ascending; a click on the title section turns it around.
    std::vector<std::string> vzestupne = o.nazvy();
    QVERIFY(std::is_sorted(vzestupne.begin(), vzestupne.end(),
                           [](const std::string& a, const std::string& b) {
                             // Compares in the program's alphabetical order; comparing the UTF-8
                             // strings directly would put accented letters in the wrong place.
                             return TNCommon::instance().PorovnejAbecedne(cz(a), cz(b)) < 0;
                           }));
    const int nazev = 2;  // type, preview, title...
    // Counts the header's own klik signal, which it sends for sections that can sort. The Qt
    // signal sectionClicked is emitted in place of a mouse click.
    QSignalSpy klik(o.okno.Hlavicka(), &HlavickaSeznamu::klik);
    emit o.okno.Hlavicka()->sectionClicked(nazev);
    QCOMPARE(klik.count(), 1);
    std::vector<std::string> sestupne = o.nazvy();
    QCOMPARE(sestupne.front(), vzestupne.back());
    QVERIFY(o.okno.Hlavicka()
                ->model()
                ->headerData(nazev, Qt::Horizontal)
                .toString()
                .endsWith(QLatin1Char('-')));
    // The preview section cannot sort.
    emit o.okno.Hlavicka()->sectionClicked(1);
    // Still the one click from before, so the preview section was not passed on.
    QCOMPARE(klik.count(), 1);

    // The wish list and the deleted tab.
    o.okno.Zalozky()->setCurrentIndex(1);
    QCOMPARE(o.program.databaze.Zalozka, 1);
    for (const TNJedenFiltr& e : o.program.databaze.Filtry[1].Polozky) {
      QVERIFY(o.program.databaze[e.Index].NaSeznamuPrani && !o.program.databaze[e.Index].Smazano);
    }

    // Filter "Video" on the database tab.
    o.okno.Zalozky()->setCurrentIndex(0);
    auto* filtr = o.okno.findChild<QComboBox*>(QStringLiteral("comboFiltr"));
    // The index alone does not count as a user's choice; activated has to be emitted as well for
    // the filter to apply.
    filtr->setCurrentIndex(2);
    emit filtr->activated(2);
    const TNFiltr& f = o.program.databaze.Filtry[0];
    QVERIFY(f.Pocet() > 0 && f.Pocet() < databaze);
    for (const TNJedenFiltr& e : f.Polozky)
      QCOMPARE(o.program.databaze[e.Index].Typ, 2);
    o.okno.findChild<QPushButton*>(QStringLiteral("btnZrusitFiltr"))->click();
    // The row count taken before filtering must come back in full.
    QCOMPARE(o.okno.Seznam()->PocetRadku(), databaze);
    o.dialogy.odpovedi = {Odpoved::Ne};
  }

  // Tells the two kinds of deletion apart: the Delete key moves a record to the deleted tab, while
  // "mnuDBVymazat" used on that tab removes it from the database.
  void deleteRestoreAndRemoveForGood() {
    Okno o;
    o.otevriGenerovanou(50);
    const int pred = o.okno.Seznam()->PocetRadku();
    const int celkem = o.program.databaze.Pocet();
    o.okno.Seznam()->VyberRadek(0);
    o.okno.Seznam()->setFocus();
    QTest::keyClick(o.okno.Seznam(), Qt::Key_Delete);
    QCOMPARE(o.okno.Seznam()->PocetRadku(), pred - 1);
    QVERIFY(o.program.databaze.NeulozeneZmeny);

    o.okno.Zalozky()->setCurrentIndex(2);
    const int smazanych = o.okno.Seznam()->PocetRadku();
    // At least one and not exactly one, since the generated data can hold deleted records of its
    // own.
    QVERIFY(smazanych >= 1);
    o.okno.Seznam()->VyberRadek(0);
    o.okno.Akce("mnuDBObnovit")->trigger();
    QCOMPARE(o.okno.Seznam()->PocetRadku(), smazanych - 1);

    // The restored row has left this tab, so the permanent removal works on another deleted
    // record, which the generated data has to supply.
    o.okno.Seznam()->VyberRadek(0);
    o.dialogy.odpovedi = {Odpoved::Ano};
    o.okno.Akce("mnuDBVymazat")->trigger();
    QCOMPARE(o.dialogy.posledni(), std::string("Přejete si trvale odstranit vybrané položky?"));
    // The total drops by one here for the first time; the earlier deletion and the restoring left
    // it unchanged.
    QCOMPARE(o.program.databaze.Pocet(), celkem - 1);

    o.okno.Zalozky()->setCurrentIndex(0);
    QVERIFY(!o.okno.Akce("mnuDBObnovit")->isEnabled());  // restoring belongs to " Smazané "
    o.dialogy.odpovedi = {Odpoved::Ne};
  }

  void searchFillsTheSearchTab() {
    Okno o;
    o.okno.findChild<QLineEdit*>(QStringLiteral("editHledat"))->setText(QStringLiteral("z"));
    o.okno.SpustHledani();
    QCOMPARE(o.dialogy.posledni(), std::string("Pro hledání zadejte nejméně dva znaky!"));
    // A refused search does not switch to the search tab.
    QCOMPARE(o.okno.Zalozky()->currentIndex(), 0);

    // The search text is the start of an existing title, so at least one record has to match.
    const std::string titul = o.program.databaze[0].Nazev.utf8();
    o.okno.findChild<QLineEdit*>(QStringLiteral("editHledat"))
        ->setText(QString::fromUtf8(titul.substr(0, 5).c_str()));
    auto* kde = o.okno.findChild<QComboBox*>(QStringLiteral("comboKdeHledat"));
    kde->setCurrentIndex(1);
    o.okno.findChild<QPushButton*>(QStringLiteral("btnNajit"))->click();
    // The search may not be finished when the click returns, so the check keeps the event loop
    // running for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(o.program.databaze.HledaniAktivni, 5000);
    QCOMPARE(o.okno.Zalozky()->currentIndex(), 3);
    QVERIFY(o.okno.Seznam()->PocetRadku() >= 1);
    o.dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ne};
  }

  void aDamagedFileFromTheMenuLeavesANewDatabase() {
    Okno o;
    const QString vadny = o.env.tmp.path() + "/vadny.dtb";
    // The length is passed explicitly because the text contains zero bytes; without it the string
    // would end at the first one, after a single byte.
    writeBytes(vadny, std::string("\x0D\x00QalxMediaList\x02\x00\x04\x00\x05", 20));
    o.program.databaze.NeulozeneZmeny = false;
    o.dialogy.soubory = {vadny};
    o.okno.Akce("mnuOtevrit")->trigger();
    QCOMPARE(o.dialogy.posledni(),
             "Soubor " + vadny.toStdString() +
                 " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.");
    // The database is left empty: neither the samples shown before nor a part of the damaged file
    // remains.
    QCOMPARE(o.program.databaze.Pocet(), 0);
    QCOMPARE(o.okno.Seznam()->PocetRadku(), 0);
  }

  // Another program has the file open: opened read-only, the window says so in its
  // caption, and every command that would change the database says that it cannot,
  // before any dialog opens.
  void aDatabaseOpenElsewhereOpensReadOnly() {
    Okno o;
    QStringList otevrene;
    // Replaces the window's dialogs with recorders. The list has to stay empty, which proves that
    // a command is refused before its dialog is asked for.
    o.okno.NastavDialogy(
        [&otevrene](const QString& druh, int, int) {
          otevrene << druh;
          return false;
        },
        [](const QString&) { return true; });
    const QString soubor = o.env.tmp.path() + "/sdilena.dtb";
    {
      TNMediaPujcky pujcky;
      TNMediaList db(o.program.kontext, pujcky);
      GenerujDatabazi(db, {20, 7, false});
      // The block ends the life of this list before the lock file is written and the window opens
      // the database.
      QVERIFY(db.UlozDatabazi(soubor, true, false));
    }
    // The lock file names a different user and computer, so the database looks open elsewhere.
    writeBytes(ZamekSouboru::CestaZamku(soubor), "Vitrolan\nuser=eva\nhost=jiny-pocitac\npid=42\n");
    o.program.databaze.NeulozeneZmeny = false;
    o.dialogy.soubory = {soubor};
    // Picks the first choice of the question, after which the file opens for reading.
    o.dialogy.volby = {0};
    o.okno.Akce("mnuOtevrit")->trigger();
    QCOMPARE(o.dialogy.zpravy.back().titulek, cz("Databáze je již otevřena"));
    QCOMPARE(o.okno.windowTitle(),
             QStringLiteral("Vitrolan 1.11 [admin] - sdilena.dtb (jen pro čtení)"));
    const int pocet = o.program.databaze.Pocet();
    // A row is selected so that commands working on a record have one, and the refusal cannot come
    // from a missing selection.
    o.okno.Seznam()->VyberRadek(0);
    for (const char* akce :
         {"mnuDBNovyZaznam", "mnuDBPrimo1", "mnuDBUpravit", "mnuDBDuplikovat", "mnuDBVymazat",
          "mnuDBPujcitVratit", "mnuDBPrehledPujcek", "mnuDBKategorie", "mnuDBKlicovaSlova",
          "mnuDBVlastnosti", "mnuImport"}) {
      // Cleared for each command, so that the size check below means exactly one message from this
      // command. The command's name is printed if it fails.
      o.dialogy.zpravy.clear();
      o.okno.Akce(QString::fromLatin1(akce))->trigger();
      QVERIFY2(o.dialogy.zpravy.size() == 1u, akce);
      QCOMPARE(o.dialogy.posledni(),
               std::string("Databáze je otevřena jen pro čtení, změny v ní nelze provádět ani "
                           "ukládat.\nChcete-li ji upravovat, uložte ji příkazem Soubor - Uložit "
                           "jako... do jiného souboru."));
      QCOMPARE(o.dialogy.zpravy[0].titulek, cz("Jen pro čtení"));
    }
    QCOMPARE(otevrene, QStringList());
    QCOMPARE(o.program.databaze.Pocet(), pocet);

    // "Uložit" puts it into another file, which is its own: it can change again.
    o.dialogy.soubory = {o.env.tmp.path() + "/moje.dtb"};
    o.okno.Akce("mnuUlozit")->trigger();
    QCOMPARE(o.okno.windowTitle(), QStringLiteral("Vitrolan 1.11 [admin]"));
    o.okno.Akce("mnuDBDuplikovat")->trigger();
    // Duplicating, which was refused above, now adds a record: the new file lifted the
    // restriction.
    QCOMPARE(o.program.databaze.Pocet(), pocet + 1);
    QCOMPARE(o.dialogy.neocekavane, 0);
  }

  // Runs two programs in turn over the same folders. The first must be closed and destroyed before
  // the second starts, so that the second finds its settings saved.
  void windowSettingsSurviveARestart() {
    TestProstredi env;
    FakeDialogy dialogy;
    QRect ulozeno;
    {
      Program program(dialogy, {env.program, env.appData, env.keyFile});
      TfrmMain okno(program);
      okno.Spust();
      program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
      okno.show();
      QVERIFY(QTest::qWaitForWindowExposed(&okno));
      const QRect prace = okno.screen()->availableGeometry();
      // The first start opens at a share of the work area, at least at the design size.
      QCOMPARE(okno.size(), umisteni_okna::PrvniVelikost(prace, QSize(790, 560)));
      // Centred in the work area (the window frame may shift it by its border).
      QVERIFY(std::abs(okno.frameGeometry().center().x() - prace.center().x()) <= 4);
      QVERIFY(std::abs(okno.frameGeometry().center().y() - prace.center().y()) <= 16);
      // A size and a view unlike those of a first start, so that finding them again cannot be a
      // matter of defaults.
      okno.setGeometry(50, 60, 700, 640);
      okno.Akce("mnuZobrBezNahledu")->trigger();
      okno.Akce("mnuZobrNahled")->trigger();  // hide the preview
      ulozeno = okno.geometry();
      QVERIFY(okno.close());
    }
    // Resets the shared instance between the two programs, as ~Okno does for the other tests.
    TNCommon::instance().NastavSlozkuProgramu({});
    Program program(dialogy, {env.program, env.appData, env.keyFile});
    TfrmMain okno(program);
    okno.Spust();
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    // Compares the size and leaves the position out.
    QCOMPARE(okno.geometry().size(), ulozeno.size());
    // The value 1 belongs to the view without previews, whose menu item has to be checked as well.
    QCOMPARE(program.setup.Cislo("TypZobrazeniSloupcu"), 1);
    QVERIFY(okno.Akce("mnuZobrBezNahledu")->isChecked());
    QVERIFY(!okno.Akce("mnuZobrNahled")->isChecked());
    QVERIFY(okno.close());
    TNCommon::instance().NastavSlozkuProgramu({});
  }

  void closingQuestions() {
    Okno o;
    // A modified database without a file name: Cancel keeps the window open.
    o.program.setup.NastavText("SouborMediaList", {}, typ::Str16);
    o.dialogy.odpovedi = {Odpoved::Zrusit};
    // A cancelled question makes close return false, and the window has to stay visible.
    QVERIFY(!o.okno.close());
    QVERIFY(o.okno.isVisible());
    QCOMPARE(o.dialogy.posledni(),
             std::string("Databáze není uložena.\nPřejete si ji uložit do souboru?"));

    // Yes with a file: the database is written there; the contacts go to their own file.
    const QString soubor = o.env.tmp.path() + "/moje.dtb";
    o.dialogy.odpovedi = {Odpoved::Ano};
    // The Yes is followed by a file dialog, because the database has no name yet; this is the name
    // it returns.
    o.dialogy.soubory = {soubor};
    QVERIFY(o.okno.close());
    QVERIFY(QFile::exists(soubor));
    QCOMPARE(o.dialogy.neocekavane, 0);
  }
};

QTEST_MAIN(HlavniOknoTest)
#include "HlavniOknoTest.moc"
