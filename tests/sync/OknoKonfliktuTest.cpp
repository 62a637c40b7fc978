// The window "Konflikty synchronizace": the rows it lists and what "Použít tuto hodnotu"
// does with the record and the list.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/Cp1250.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"
#include "sync/PrevodJson.h"
#include "sync/ui/OknoKonfliktu.h"
#include "users/ui/Mnemoniky.h"

// Each test builds its own Prostredi with one stored conflict, opens the window over it and clicks
// at most one button. The outcome is then checked in three places: the record in memory, the
// window's table and the sync state on disk.
class OknoKonfliktuTest : public QObject {
  Q_OBJECT

  struct Prostredi {
    // The order of the members matters: kontext is built from dialogy, setup and slozky, db from
    // kontext and pujcky, and soubor needs the temporary folder of env.
    TestProstredi env;
    FakeDialogy dialogy;
    TNSetup setup;
    Slozky slozky{TNCommon::instance(), dialogy};
    Kontext kontext{dialogy, setup, slozky};
    TNMediaPujcky pujcky;
    TNMediaList db{kontext, pujcky};
    QString soubor = env.tmp.path() + "/sbirka.dtb";

    // One synced record "Kytice" whose note two computers changed: "doma" is in it,
    // "notebook" is the other value.
    Prostredi() {
      TNCommon::instance().NastavSlozkuProgramu(env.program);
      TNCommon::instance().NactiZnaky();
      slozky.NastavAplikacniData(env.appData);
      const int i = db.PridejZaznam(1);
      db[i].Nazev = cz("Kytice");
      db[i].Poznamka = cz("doma");
      StavSynchronizace stav;
      QVERIFY(stav.Otevri(StavSynchronizace::SouborStavu(soubor), true));
      StavSynchronizace::Dokument d;
      d.druh = "zaznam";
      d.globalni = "g1";
      // The document links the record's local ID to the global "g1". The conflict below carries
      // the same "g1", which leads from it back to this record.
      d.mistni = db[i].ID;
      d.verze = 2;
      // Taken after the note was set, so the base holds "doma", the same value as the record.
      d.zaklad = PrevodJson().DoJson(db, i);
      QVERIFY(stav.UlozDokument(d));
      QVERIFY(stav.PridejRozpor({0, "zaznam", "g1", "Kytice", "Poznamka", "doma", "notebook"}));
    }
    // TNCommon is one instance shared by all tests in the process. Its program folder is cleared
    // here, before env removes the temporary folder it points to.
    ~Prostredi() { TNCommon::instance().NastavSlozkuProgramu({}); }
    // Opens the state file anew, so it counts what the window has stored, not what it shows.
    size_t rozporu() const {
      StavSynchronizace stav;
      stav.Otevri(StavSynchronizace::SouborStavu(soubor), false);
      return stav.Rozpory().size();
    }
  };

 private slots:
  void listsTheConflictWithBothValues() {
    Prostredi p;
    OknoKonfliktu okno(nullptr, p.kontext, p.db, p.soubor);
    QCOMPARE(okno.windowTitle(), QStringLiteral("Konflikty synchronizace"));
    QCOMPARE(okno.tabulka->rowCount(), 1);
    const QStringList ocekavane{"Kytice", "Poznamka", "doma", "notebook"};
    for (int s = 0; s < 4; ++s)
      QCOMPARE(okno.tabulka->item(0, s)->text(), ocekavane[s]);
    // No row was clicked: the window fills both fields for its first conflict on opening.
    QCOMPARE(okno.pouzita->toPlainText(), QStringLiteral("doma"));
    QCOMPARE(okno.odlozena->toPlainText(), QStringLiteral("notebook"));
    // Both buttons read the same, each with an Alt+letter of its own.
    QCOMPARE(okno.pouzitOdlozenou->text().remove(QLatin1Char('&')),
             QStringLiteral("Použít tuto hodnotu"));
    QCOMPARE(okno.pouzitPouzitou->text().remove(QLatin1Char('&')),
             QStringLiteral("Použít tuto hodnotu"));
    QVERIFY(mnemoniky::Pismeno(okno.pouzitOdlozenou->text()) !=
            mnemoniky::Pismeno(okno.pouzitPouzitou->text()));
    // Two letters would also differ if this button had none, so its letter is checked separately.
    QVERIFY(!mnemoniky::Pismeno(okno.pouzitPouzitou->text()).isNull());
  }

  void theOtherValueGoesIntoTheRecord() {
    Prostredi p;
    OknoKonfliktu okno(nullptr, p.kontext, p.db, p.soubor);
    QTest::mouseClick(okno.pouzitOdlozenou, Qt::LeftButton);
    QCOMPARE(qs(p.db[0].Poznamka), QStringLiteral("notebook"));
    // The value changes only in memory and the database still has to be saved, while the conflict
    // is already gone from the state file.
    QVERIFY(p.db.NeulozeneZmeny);
    QCOMPARE(okno.tabulka->rowCount(), 0);
    QVERIFY(!okno.pouzitOdlozenou->isEnabled());
    QCOMPARE(p.rozporu(), size_t{0});
  }

  void theUsedValueStays() {
    Prostredi p;
    OknoKonfliktu okno(nullptr, p.kontext, p.db, p.soubor);
    QTest::mouseClick(okno.pouzitPouzitou, Qt::LeftButton);
    QCOMPARE(qs(p.db[0].Poznamka), QStringLiteral("doma"));
    // Filling the record in Prostredi does not set this flag either, so in the test above it comes
    // from the click.
    QVERIFY(!p.db.NeulozeneZmeny);
    QCOMPARE(p.rozporu(), size_t{0});
  }

  void aRecordNoLongerHereIsSaidAndTheConflictStays() {
    Prostredi p;
    // The record goes before the window opens, while its document and conflict stay in the sync
    // state.
    p.db[0].Oznaceno = true;
    p.db.OdstranOznacene();
    OknoKonfliktu okno(nullptr, p.kontext, p.db, p.soubor);
    QTest::mouseClick(okno.pouzitOdlozenou, Qt::LeftButton);
    // Exactly one message in total, so neither the removal nor the opening of the window reported
    // anything.
    QCOMPARE(p.dialogy.zpravy.size(), size_t{1});
    QCOMPARE(qs(p.dialogy.zpravy[0].text), QStringLiteral("Záznam už v databázi není."));
    QCOMPARE(p.rozporu(), size_t{1});
  }
};

QTEST_MAIN(OknoKonfliktuTest)
#include "OknoKonfliktuTest.moc"
