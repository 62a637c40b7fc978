// The import, export, statistics and report windows used as a user would, on the main
// window of a real program with scripted file dialogs and answers.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/Program.h"
#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/TNCommon.h"
#include "exchange/PoleZaznamu.h"
#include "exchange/ui/OknoExportu.h"
#include "exchange/ui/OknoSestavy.h"
#include "exchange/ui/OknoSouhrnuImportu.h"
#include "exchange/ui/OknoStatistiky.h"
#include "exchange/ui/StrankaMapovaniCsv.h"
#include "listview/SestaveniSeznamu.h"
#include "listview/ui/TfrmMain.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"
#include "users/ui/Mnemoniky.h"

namespace {

// Members are built in the order written here: the test folders first, then the Program that takes
// their paths, then the window that takes the program. They are destroyed in the reverse order.
// Moving a member up or down breaks that chain.
struct Okno {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  TfrmMain okno{program};
  // An alias of the program's own database, so a record changed through db is the very record that
  // the windows read.
  TNMediaList& db = program.databaze;

  Okno() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    db.NovaDatabaze();
    const char* nazvy[] = {"Žluťoučký kůň", "Alenka", "Babička"};
    // One record of each kind, 1 audio, 2 video and 3 book. For i = 1 that is "Alenka", a video of
    // 1975 that cost 20000 hellers, which are 200 Kč; the prices of the three are 10000, 20000 and
    // 30000.
    for (int i = 0; i < 3; ++i) {
      const int k = db.PridejZaznam(1 + i);
      db[k].Nazev = cz(nazvy[i]);
      db[k].DatumVydani.Rok = static_cast<uint16_t>(1965 + 10 * i);
      db[k].PorizovaciCena = 10000 * (i + 1);
      vymena::PriradNazvy(db, db[k], {"Rock"}, true);
    }
    // The book goes on the wish list, so the database tab holds two records while the whole
    // database has three. Tests below tell the two scopes apart by that difference, 2 against 3.
    db[2].NaSeznamuPrani = true;
    // The records were written straight into the database, past the window, so the list is
    // refreshed last, after the wish list mark too.
    okno.ObnovSeznam();
  }
  // TNCommon is one instance for the whole process and outlives this struct. Its program folder is
  // reset here so that the next test does not start with a folder of this one.
  ~Okno() { TNCommon::instance().NastavSlozkuProgramu({}); }
  // A path inside the test's temporary folder; the file itself is not created.
  QString soubor(const QString& nazev) const { return env.tmp.path() + "/" + nazev; }
  // Gives the item texts of the main menu with this title, in menu order. An unknown title gives
  // an empty list, so the checks on it fail instead of reaching into a menu that is not there.
  QStringList menu(const QString& titulek) {
    QStringList out;
    // Menu texts without their Alt+letter marks ("&").
    for (QAction* a : okno.menuBar()->actions()) {
      if (QString(a->text()).remove('&') != titulek) continue;
      for (QAction* p : a->menu()->actions())
        out << QString(p->text()).remove('&');
    }
    return out;
  }
};

// Returns the file's content for checks on its very bytes: the signature at its start, the UTF-8
// letters and the "\r\n" line ends.
std::string precti(const QString& cesta) {
  std::string data;
  fileio::readWholeFile(cesta, data);
  return data;
}

// Answers the summary window when it comes, with "Přidat" or "Zrušit", keeping its texts.
struct Souhrn {
  // The three texts of the window come first (kinds, the rest, the question), then the cells of
  // the first table row from left to right. Expected lists must keep this order. It stays empty if
  // the window never came.
  QStringList texty;
  int radku = 0;
  bool pridat = false;
  QTimer hlidac;
  // The import blocks in the modal loop of its summary window, so the test cannot click there
  // itself. The timer goes on firing inside that loop and does it. The object must therefore exist
  // before the import is triggered.
  explicit Souhrn(bool p) : pridat(p) {
    QObject::connect(&hlidac, &QTimer::timeout, [this] {
      // The cast gives null both when no modal window is open and when it is of another class, so
      // the timer then waits for its next round.
      auto* okno = qobject_cast<OknoSouhrnuImportu*>(QApplication::activeModalWidget());
      if (!okno) return;
      // The texts are copied before the click below, because the click answers the window and lets
      // the import go on.
      texty = {okno->druhy->text(), okno->dalsi->text(), okno->otazka->text()};
      radku = okno->prvni->rowCount();
      for (int s = 0; s < okno->prvni->columnCount(); ++s)
        texty << okno->prvni->item(0, s)->text();
      (pridat ? okno->pridat : okno->zrusit)->click();
    });
    hlidac.start(10);
  }
};

}  // namespace

// Qt Test runs every private slot as a test of its own, so a helper does not belong among them.
// The tests that need a program build their own Okno and share no records; the two of the mapping
// page need just a CSV text.
class OknaVymenyTest : public QObject {
  Q_OBJECT
 private slots:
  void menuItemsSitInFileAndDatabaseMenus() {
    Okno o;
    const QStringList soubor = o.menu(QStringLiteral("Soubor"));
    const qsizetype import = soubor.indexOf(QStringLiteral("Import..."));
    // indexOf gives -1 for a missing item, so this check covers both that "Import..." exists and
    // that it is not the first item. It also has to pass before import + 1 is used as a position.
    QVERIFY(import > 0);
    QCOMPARE(soubor.at(import + 1), QStringLiteral("Export..."));
    QCOMPARE(soubor.last(), QStringLiteral("Konec"));
    const QStringList databaze = o.menu(QString::fromUtf8("Databáze"));
    QVERIFY(databaze.contains(QStringLiteral("Statistika...")));
    QVERIFY(databaze.contains(QStringLiteral("Tisk / sestava...")));
  }

  // One window exports again and again while its choices change: the tab as CSV, the whole
  // database as JSON and then as SQLite, and last a cancelled dialog. The scripted file name is
  // set anew before each call.
  void exportOfTheTabAndOfTheWholeDatabase() {
    Okno o;
    OknoExportu okno(&o.okno, o.program.kontext, o.db);
    o.dialogy.soubory = {o.soubor(QStringLiteral("zalozka.csv"))};
    QVERIFY(okno.Exportuj());
    const std::string csv = precti(o.soubor(QStringLiteral("zalozka.csv")));
    // rfind from position 0 can match just at the start, so this form means "begins with". The
    // first three bytes are the UTF-8 byte order mark.
    QVERIFY(csv.rfind("\xEF\xBB\xBFID;Smazano;", 0) == 0);  // semicolons for spreadsheets
    QVERIFY(csv.find("Alenka") < csv.find("Žluťoučký"));    // the tab's order by title
    QVERIFY(csv.find("Babička") == std::string::npos);      // on the wish list
    okno.celaDatabaze->setChecked(true);
    // Position 1 is JSON and 2 is SQLite, as the file names below show. A delimiter means
    // something in CSV alone, so its choice is switched off here.
    okno.format->setCurrentIndex(1);
    QVERIFY(!okno.oddelovac->isEnabled());
    // The name is answered without an ending and the window adds the one of the format: "vse"
    // becomes vse.json here and vse.sqlite below.
    o.dialogy.soubory = {o.soubor(QStringLiteral("vse"))};
    QVERIFY(okno.Exportuj());
    QVERIFY(precti(o.soubor(QStringLiteral("vse.json"))).find("Babička") != std::string::npos);
    okno.format->setCurrentIndex(2);
    o.dialogy.soubory = {o.soubor(QStringLiteral("vse"))};
    QVERIFY(okno.Exportuj());
    QVERIFY(precti(o.soubor(QStringLiteral("vse.sqlite"))).rfind("SQLite format 3", 0) == 0);
    o.dialogy.soubory = {QString()};  // cancelled file dialog
    QVERIFY(!okno.Exportuj());
  }

  // Tellico: a file for each kind the tab has, then the summary with what Tellico lacks.
  // The windows of their own (not dialog pages) give their captions and buttons
  // Alt+letters, each its own.
  void ownWindowsHaveTheirAltLetters() {
    Okno o;
    OknoExportu exportu(&o.okno, o.program.kontext, o.db);
    OknoSestavy sestavy(&o.okno, o.program.kontext, o.db);
    for (QWidget* okno : std::initializer_list<QWidget*>{&exportu, &sestavy}) {
      // The set starts empty for each window: two windows may use the same letter, two captions of
      // one window may not.
      QSet<QChar> pismena;
      for (QWidget* w : okno->findChildren<QWidget*>()) {
        QString text;
        // A label counts only with a buddy, the field that its Alt+letter jumps to; other labels
        // are plain text. The button branch takes in check boxes and radio buttons as well, for
        // they share the base class.
        if (const auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
          text = l->text();
        else if (const auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
          text = b->text();
        else
          continue;
        const QChar c = mnemoniky::Pismeno(text);
        QVERIFY2(!c.isNull(), qPrintable(text));
        QVERIFY2(!pismena.contains(c), qPrintable(text));
        pismena.insert(c);
      }
      // Without a least number the test would also pass on a window where the loop found no
      // captions to check.
      QVERIFY(pismena.size() >= 4);
    }
  }

  void tellicoExportSummarisesFilesAndLosses() {
    Okno o;
    // Gives one record a value that Tellico has no field for, so that the list of losses has its
    // line "Označení (1 záznam)".
    o.db[0].Kod = cz("A1");
    OknoExportu okno(&o.okno, o.program.kontext, o.db);
    QVERIFY(!okno.druhTellico->isEnabled());
    // The format is looked up by its data, so the test does not depend on its position in the
    // list.
    okno.format->setCurrentIndex(okno.format->findData(QStringLiteral("tellico")));
    QVERIFY(okno.druhTellico->isEnabled());
    QVERIFY(!okno.oddelovac->isEnabled());
    o.dialogy.soubory = {o.soubor(QStringLiteral("sbirka"))};
    QVERIFY(okno.Exportuj());
    // "PK" opens a ZIP archive, which is what a .tc file is. The one name "sbirka" was spread over
    // a file for each kind, with the kind added to the name.
    QVERIFY(precti(o.soubor(QStringLiteral("sbirka-audio.tc"))).rfind("PK", 0) == 0);
    QVERIFY(precti(o.soubor(QStringLiteral("sbirka-video.tc"))).rfind("PK", 0) == 0);
    QVERIFY(!QFile::exists(o.soubor(QStringLiteral("sbirka-kniha.tc"))));  // on the wish list
    // One message covers the whole export, not one for each file written. A kind without records
    // gets its line there too, though no file.
    QCOMPARE(o.dialogy.zpravy.size(), size_t{1});
    QCOMPARE(o.dialogy.zpravy[0].titulek.utf8(), std::string("Export"));
    QCOMPARE(o.dialogy.zpravy[0].ikona, Ikona::Informace);
    QCOMPARE(o.dialogy.posledni(),
             std::string("Soubor sbirka-audio.tc: 1 záznam, 0 obalů, 0 výpůjček.\n"
                         "Soubor sbirka-video.tc: 1 záznam, 0 obalů, 0 výpůjček.\n"
                         "Druh kniha nemá žádné záznamy, jeho soubor nebyl zapsán.\n"
                         "\n"
                         "Tellico nemá místo pro tyto údaje, v exportu chybějí:\n"
                         "Označení (1 záznam)\n"));
    // One chosen kind into the file named.
    okno.druhTellico->setCurrentIndex(2);
    // With a single kind chosen the given name is used as it stands, with no kind added to it.
    o.dialogy.soubory = {o.soubor(QStringLiteral("filmy.tc"))};
    QVERIFY(okno.Exportuj());
    QVERIFY(o.dialogy.posledni().rfind("Soubor filmy.tc: 1 záznam,", 0) == 0);
  }

  void csvWithARowPerTrack() {
    Okno o;
    OknoExportu okno(&o.okno, o.program.kontext, o.db);
    // Only the album gets tracks, two of them. The film and the book have nothing to spread over
    // rows and still take one row each.
    TNMediaAudioMedium& m = o.db[0].AudioInfo->Media[o.db[0].AudioInfo->Media.Pridej()];
    for (const char* nazev : {"První", "Druhá"})
      m.Stopy[m.Stopy.Pridej()].Nazev = cz(nazev);
    okno.celaDatabaze->setChecked(true);
    QVERIFY(okno.radekNaPolozku->isEnabled());
    okno.radekNaPolozku->setChecked(true);
    o.dialogy.soubory = {o.soubor(QStringLiteral("stopy.csv"))};
    QVERIFY(okno.Exportuj());
    const std::string csv = precti(o.soubor(QStringLiteral("stopy.csv")));
    // The "\r\n" right after "Postava" shows that these are the last columns of the header.
    QVERIFY(csv.find(";NazevStopy;InterpretStopy;DelkaStopy;Herec;Postava\r\n") !=
            std::string::npos);
    QVERIFY(csv.find(";První;") != std::string::npos);
    QVERIFY(csv.find(";Druhá;") != std::string::npos);
    int radky = 0;
    // Counts the line ends, stepping over both characters of each one found. The last row ends
    // with one as well, so their number is the number of rows, here 5.
    for (size_t i = 0; (i = csv.find("\r\n", i)) != std::string::npos; i += 2)
      ++radky;
    QCOMPARE(radky, 1 + 2 + 1 + 1);  // header, two tracks, the film, the book
    okno.format->setCurrentIndex(1);
    QVERIFY(!okno.radekNaPolozku->isEnabled());
  }

  // The complete export from the window, then restored through the import into a new
  // file, which the window opens.
  void completeExportAndItsRestoreThroughTheWindows() {
    Okno o;
    // A record without a category, a deleted one and a contact are what a lesser export could drop
    // on the way; the complete one has to carry them over.
    o.db[1].Kategorie.clear();
    o.db[2].Smazano = true;
    o.program.kontakty.PridejKontakt(cz("Jana Nováková"));
    {
      OknoExportu okno(&o.okno, o.program.kontext, o.db, &o.program.kontakty);
      QVERIFY(!okno.sKontakty->isEnabled());
      okno.format->setCurrentIndex(OknoExportu::kUplny);
      QVERIFY(okno.celaDatabaze->isChecked());
      QVERIFY(!okno.celaDatabaze->isEnabled());  // always the whole database
      QVERIFY(okno.sKontakty->isEnabled());
      okno.sKontakty->setChecked(true);
      o.dialogy.soubory = {o.soubor(QStringLiteral("kolekce"))};
      QVERIFY(okno.Exportuj());
    }
    QCOMPARE(QString::fromStdString(o.dialogy.posledni()),
             QString::fromUtf8("Exportováno: 3 záznamy, 0 obrázků obalů, 1 kontakt.\n"
                               "Export nese všechny položky databáze, nic se neztratilo."));
    // The titles are kept aside now, because the import replaces the records in o.db with those of
    // the restored file.
    const std::vector<std::string> nazvy = {o.db[0].Nazev.utf8(), o.db[1].Nazev.utf8(),
                                            o.db[2].Nazev.utf8()};
    const QString cil = o.soubor(QStringLiteral("obnovena.dtb"));
    // Two answers for two dialogs, in the order they come: the export to read, then the new
    // database to write.
    o.dialogy.soubory = {o.soubor(QStringLiteral("kolekce.json")), cil};
    o.okno.Akce(QStringLiteral("mnuImport"))->trigger();
    const QString kontakty = o.soubor(QStringLiteral("obnovena_kontakty.dat"));
    QCOMPARE(o.dialogy.posledni(), "Databáze obnovena do souboru " + cil.toStdString() +
                                       ": 3 záznamy.\nAdresář kontaktů (1 kontakt) je uložen "
                                       "do souboru " +
                                       kontakty.toStdString() + ".");
    // The address book is opened anew from its file, so the check is on what was really written
    // and not on the contacts in memory. The file name is that of the database with
    // "_kontakty.dat" for its ending.
    TNKontakty obnovene(o.program.kontext);
    QVERIFY(obnovene.Otevri(kontakty, false));
    QCOMPARE(obnovene.Pocet(), 1);
    QCOMPARE(obnovene[0].CeleJmeno.utf8(), std::string("Jana Nováková"));
    // The restored file may be opened only after trigger() has returned, so this waits with events
    // running until the path matches or time runs out. The checks below rely on it.
    QTRY_COMPARE(qs(o.db.CestaSouboru), cil);
    QCOMPARE(o.db.Pocet(), 3);
    for (int i = 0; i < 3; ++i)
      QCOMPARE(o.db[i].Nazev.utf8(), nazvy[static_cast<size_t>(i)]);
    QVERIFY(o.db[2].Smazano);
    // Never into the open database's own file.
    o.dialogy.soubory = {o.soubor(QStringLiteral("kolekce.json")), cil};
    // By now cil is the open database, so the same two answers that worked before have to end in a
    // refusal.
    o.okno.Akce(QStringLiteral("mnuImport"))->trigger();
    QCOMPARE(o.dialogy.posledni(),
             std::string("Do otevřené databáze obnovovat nelze; zvolte jiný soubor."));
  }

  void mappingPageShowsRowsAndTakesTheChosenFields() {
    // "Nazev" is a field name the page knows and "Titul" is not, so the page first proposes the
    // second column, with x and y, for the title.
    StrankaMapovaniCsv stranka(nullptr, "Titul;Nazev;Rok\nDuna;x;1965-01-01\nR.U.R.;y;\n");
    QCOMPARE(stranka.oddelovac->currentIndex(), 1);  // the semicolon was recognised
    QCOMPARE(stranka.nahled->columnCount(), 3);
    // Table row 0 holds the choice boxes, so the first data row is table row 1.
    QCOMPARE(stranka.nahled->rowCount(), 3);  // the choices and two rows
    QCOMPARE(stranka.nahled->item(1, 0)->text(), QStringLiteral("Duna"));
    QCOMPARE(stranka.sloupce[0]->currentIndex(), 0);  // unknown header: not taken
    // The fields by their Czech names.
    QCOMPARE(stranka.sloupce[1]->currentText(), QString::fromUtf8("Název"));
    QVERIFY(stranka.sloupce[0]->findText(QString::fromUtf8("Kniha: ISBN")) > 0);
    stranka.sloupce[0]->setCurrentText(QString::fromUtf8("Název"));
    // The title field moves from the second column to the first, and position 0 frees the second,
    // so the two do not both claim it. The record then has to be called "Duna", not "x".
    stranka.sloupce[1]->setCurrentIndex(0);
    stranka.sloupce[2]->setCurrentText(QString::fromUtf8("Datum vydání"));
    stranka.druh->setCurrentIndex(3);
    vymena::PripravenyImport imp;
    std::string chyba;
    QVERIFY(vymena::PripravCsv(stranka.radky(), stranka.mapovani(), imp, chyba));
    // "R.U.R." has an empty date cell and still counts: a missing date does not drop the row.
    QCOMPARE(imp.Pocet(), size_t{2});
    QCOMPARE(imp.Zaznam(0).zaznam.Nazev.utf8(), std::string("Duna"));
    QCOMPARE(imp.Zaznam(1).zaznam.Typ, 3);
    stranka.oddelovac->setCurrentIndex(0);  // commas: one column only
    QCOMPARE(stranka.nahled->columnCount(), 1);
  }

  void mappingPageReadsWindowsTextAndFirstRowAsData() {
    // The bytes C8 E1 are "Čá" in Windows-1250 and cannot be valid UTF-8, which is how the page
    // can tell that it has a Windows text.
    StrankaMapovaniCsv stranka(nullptr, "\xC8\xE1p;25.12.2025\nPes;1999\n");
    QCOMPARE(stranka.nahled->rowCount(), 2);  // the first row taken for names
    QCOMPARE(stranka.nahled->horizontalHeaderItem(0)->text(), QString::fromUtf8("Čáp"));
    stranka.prvniRadekData->setChecked(true);
    QCOMPARE(stranka.nahled->rowCount(), 3);
    QCOMPARE(stranka.nahled->horizontalHeaderItem(0)->text(), QStringLiteral("1"));
    QCOMPARE(stranka.nahled->item(1, 0)->text(), QString::fromUtf8("Čáp"));
    // The rows are numbered by their lines in the file; the row of choices has none.
    QVERIFY(stranka.nahled->verticalHeaderItem(0) && stranka.nahled->verticalHeaderItem(2));
    QCOMPARE(stranka.nahled->verticalHeaderItem(0)->text(), QString());
    QCOMPARE(stranka.nahled->verticalHeaderItem(1)->text(), QStringLiteral("1"));
    QCOMPARE(stranka.nahled->verticalHeaderItem(2)->text(), QStringLiteral("2"));
    stranka.prvniRadekData->setChecked(false);
    QCOMPARE(stranka.nahled->verticalHeaderItem(1)->text(), QStringLiteral("2"));
    stranka.prvniRadekData->setChecked(true);
    stranka.sloupce[0]->setCurrentText(QString::fromUtf8("Název"));
    stranka.sloupce[1]->setCurrentText(QString::fromUtf8("Datum vydání"));
    stranka.druh->setCurrentIndex(2);
    vymena::PripravenyImport imp;
    std::string chyba;
    QVERIFY(vymena::PripravCsv(stranka.radky(), stranka.mapovani(), imp, chyba));
    // Both ways of writing the date pass in one column: the full "25.12.2025" and the year alone,
    // "1999".
    QCOMPARE(imp.Pocet(), size_t{2});
    QCOMPARE(imp.Zaznam(0).zaznam.DatumVydani.Den, uint16_t{25});
  }

  void tellicoImportThroughTheMenuShowsTheSummaryFirst() {
    Okno o;
    const int pred = o.db.Pocet();
    QAction* import = o.okno.Akce(QStringLiteral("mnuImport"));
    // Listed in the order in which Souhrn collects them: three texts, then the five cells of the
    // first row, of which the second is empty.
    const QStringList texty = {QStringLiteral("Druhy záznamů: audio 0, video 0, kniha 2."),
                               QStringLiteral("Dále: 1 obal."),
                               QStringLiteral("Přidat 2 záznamy do databáze?"),
                               QStringLiteral("Babička"),
                               QString(),
                               QStringLiteral("Božena Němcová"),
                               QStringLiteral("1855"),
                               QStringLiteral("kniha")};
    {
      // The block ends this watcher before the next one is made. Two of them alive together would
      // both try to answer the same window, one with "Zrušit" and one with "Přidat".
      Souhrn zrusit(false);
      o.dialogy.soubory = {QStringLiteral(VTLN_EXCHANGE_DATA "/knihy.xml")};
      import->trigger();
      QCOMPARE(zrusit.texty, texty);
      QCOMPARE(zrusit.radku, 2);
      QCOMPARE(o.db.Pocet(), pred);
    }
    Souhrn pridat(true);
    o.dialogy.soubory = {QStringLiteral(VTLN_EXCHANGE_DATA "/knihy.xml")};
    import->trigger();
    QCOMPARE(pridat.texty, texty);
    QCOMPARE(o.db.Pocet(), pred + 2);
    QVERIFY(o.db.NeulozeneZmeny);
    // The tab showed 2 records and gains 2. The database itself has 5, with the book on the wish
    // list.
    QCOMPARE(o.db.Filtry[0].Pocet(), 4);  // the list shows them
    // The text begins as a Tellico collection and breaks off inside an entry. It is refused as a
    // whole: the title already read adds no record.
    const std::string vadny = "<tellico><collection type=\"2\"><entry><title>A</title>";
    writeBytes(o.soubor(QStringLiteral("vadny.xml")), vadny);
    o.dialogy.soubory = {o.soubor(QStringLiteral("vadny.xml"))};
    import->trigger();
    QCOMPARE(o.dialogy.posledni(),
             std::string("Soubor je neúplný: končí na řádku 1 uprostřed sbírky Tellico."));
    QCOMPARE(o.db.Pocet(), pred + 2);
  }

  void statisticsChartsAndPngExport() {
    Okno o;
    OknoStatistiky okno(&o.okno, o.program.kontext, o.db, o.program.pujcky);
    QCOMPARE(okno.grafy->count(), 6);
    auto* druhy = qobject_cast<QChartView*>(okno.grafy->widget(0));
    auto* kolac = qobject_cast<QPieSeries*>(druhy->chart()->series().at(0));
    QCOMPARE(kolac->count(), 2);  // audio and video; the book is on the wish list
    auto* ceny = qobject_cast<QChartView*>(okno.grafy->widget(3));
    auto* sloupce = qobject_cast<QBarSeries*>(ceny->chart()->series().at(0));
    QCOMPARE(sloupce->barSets().at(0)->count(), 1);    // every purchase in one year
    // The prices are kept in hellers, so 10000 + 20000 gives 300 crowns; the 30000 of the book on
    // the wish list is left out.
    QCOMPARE(sloupce->barSets().at(0)->at(0), 300.0);  // 100 + 200 Kč
    // The window is never shown, so it gets a size by hand before its chart is saved as a picture.
    okno.resize(800, 500);
    okno.grafy->setCurrentIndex(1);
    o.dialogy.soubory = {o.soubor(QStringLiteral("graf"))};
    QVERIFY(okno.UlozGraf());
    // Loading the file back proves more than its existence: QImage stays null for a missing file
    // as well as for one it cannot decode.
    const QImage png(o.soubor(QStringLiteral("graf.png")));
    QVERIFY(!png.isNull());
    QVERIFY(png.width() > 100);
  }

  void reportWindowSavesThePdfOfTheChosenColumns() {
    Okno o;
    OknoSestavy okno(&o.okno, o.program.kontext, o.db);
    vymena::Sestava s = okno.Sestava();
    QCOMPARE(s.zaznamy.size(), size_t{2});  // the database tab
    QCOMPARE(s.sloupce.size(), size_t{5});
    // With no column ticked UlozPdf has to give 0 and a message. The file name set below serves
    // the later, successful save too, for it is not set again.
    for (int i = 0; i < okno.sloupce->count(); ++i)
      okno.sloupce->item(i)->setCheckState(Qt::Unchecked);
    o.dialogy.soubory = {o.soubor(QStringLiteral("s.pdf"))};
    QCOMPARE(okno.UlozPdf(), 0);
    QCOMPARE(o.dialogy.posledni(), std::string("Zvolte alespoň jeden sloupec sestavy."));
    okno.sloupce->item(0)->setCheckState(Qt::Checked);
    okno.celaDatabaze->setChecked(true);
    QCOMPARE(okno.Sestava().zaznamy.size(), size_t{3});
    QCOMPARE(okno.UlozPdf(), 1);
    QVERIFY(precti(o.soubor(QStringLiteral("s.pdf"))).rfind("%PDF", 0) == 0);
  }
};

// The windows need a QApplication, which this main function makes. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(OknaVymenyTest)
#include "OknaVymenyTest.moc"
