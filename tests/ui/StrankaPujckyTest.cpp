/*
 * Opens the loan overview on three loans and checks the list, its columns, the status line, the
 * commands and the overdue filter. Each test builds its own Pujcky and acts on the page inside the
 * lambda given to otevri, with further dialogs handled through vDialogu. Row numbers refer to the
 * sorted and filtered view, while zaznamy holds record indexes in order of creation, so the two
 * must not be mixed. Changes to the list's layout mark only the loan list as changed; changes to
 * loans mark the database.
 */
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "DialogTestSupport.h"
#include "core/Cp1250.h"
#include "listview/ui/HlavickaSeznamu.h"
#include "loans/PoTerminu.h"
#include "loans/Pujcovani.h"
#include "loans/ui/SeznamPujcek.h"
#include "loans/ui/StrankaPujcka.h"
#include "loans/ui/StrankaPujcky.h"
#include "users/ui/CiselnePole.h"
#include "users/ui/NadpisDialogu.h"
#include "users/ui/StrankaSloupce.h"

namespace {

// The cast is unchecked: use this only for a dialog opened as "Pujcky", not for the loan or
// columns dialogs opened from it.
StrankaPujcky& prehled(TfrmUnidlg& d) {
  return *static_cast<StrankaPujcky*>(d.stranka());
}

// Three records lent to three people; "Kolja" is overdue.
struct Pujcky : DialogProstredi {
  // In order of creation: 0 is "Pelíšky", 1 "Kolja", 2 "Babička". Sorted by title, the list shows
  // them the other way round.
  std::vector<int> zaznamy;

  Pujcky() {
    TNMediaList& db = program.databaze;
    const QDate dnes = QDate::currentDate();
    // Title, borrower and due date in days from today. "Babička" at 0 is the boundary case: a loan
    // due today is not overdue.
    const std::tuple<const char*, const char*, int> pujcene[] = {
        {"Pelíšky", "Eva Malá", 7}, {"Kolja", "Jan Novák", -3}, {"Babička", "Adam Beneš", 0}};
    for (const auto& [nazev, jmeno, dny] : pujcene) {
      const int z = db.PridejZaznam(2);
      db[z].Nazev = cz(nazev);
      zaznamy.push_back(z);
      // PripravNovou comes first on each pass, since the same working loan Pracovni is filled and
      // stored for all three records.
      pujcovani::PripravNovou(db, z);
      TNMediaPujcka& w = program.pujcky.Pracovni;
      w.CeleJmeno = cz(jmeno);
      w.Pujcovne = 1000;
      w.MaVratitDne.NastavDatum(dnes.addDays(dny));
      pujcovani::UlozAktivniPujcku(db, -1, z);
    }
    // Starts the tests with a clear change flag, so that a flag set later comes from the page.
    db.OznacUlozeno();
  }

  // Reads the titles through the filter, whose items hold indexes into the loan list. The result
  // is the rows as ordered and filtered, not the order of storage.
  QStringList radky() {
    QStringList t;
    for (const TNJedenFiltr& e : program.pujcky.Filtr.Polozky)
      t << qs(program.pujcky[e.Index].Nazev);
    return t;
  }
};

}  // namespace

class StrankaPujckyTest : public QObject {
  Q_OBJECT
 private slots:
  void showsEveryLoanWithTheDefaultColumnsSortedByTitle() {
    Pujcky p;
    p.program.pujcky.Sloupce[3].Sirka = 999;  // a stored width: the defaults come back
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      StrankaPujcky& s = prehled(d);
      QCOMPARE(d.windowTitle(), QStringLiteral("Přehled půjček"));
      QCOMPARE(d.pNadpis->Podnadpis(), QStringLiteral("Přehled půjček Vašich médií"));
      QVERIFY(!d.btnUlozit->isVisible());
      QCOMPARE(p.radky(), (QStringList{"Babička", "Kolja", "Pelíšky"}));
      QCOMPARE(s.header17Pujcky->count(), 8);
      // The "+" at the end of the title marks the column the list is sorted by, here ascending.
      QCOMPARE(s.header17Pujcky->model()->headerData(1, Qt::Horizontal).toString(),
               QStringLiteral("Název+"));
      QCOMPARE(s.label17Status->text(), QStringLiteral("Položek: 3 | Označených: 1 | Celkem: 3"));
      QVERIFY(s.btn17Upravit->isEnabled() && s.btn17Vymazat->isEnabled());
      QVERIFY(d.focusWidget() == s.list17Pujcky);
      // The default widths came back, and the widest column fills the header.
      const TNSloupce& sl = p.program.pujcky.Sloupce;
      int suma = 0;
      // Hidden columns keep a width in the set but take no room in the header, so they count as 0.
      for (int i = 0; i < sl.Pocet(); ++i)
        suma += sl[i].Viditelny ? sl[i].Sirka : 0;
      QCOMPARE(suma + 17, s.header17Pujcky->width());
      QVERIFY(sl[3].Sirka != 999);

      // "Celé jméno" (section 6) becomes the sort column; a second click turns it round.
      emit s.header17Pujcky->klik(6);
      // Ordered by borrower: Adam Beneš, Eva Malá, Jan Novák. The titles follow their borrowers.
      QCOMPARE(p.radky(), (QStringList{"Babička", "Pelíšky", "Kolja"}));
      emit s.header17Pujcky->klik(6);
      QCOMPARE(p.radky(), (QStringList{"Kolja", "Pelíšky", "Babička"}));
      // A new sort order belongs to the loan list's settings, so the database must not ask to be
      // saved because of it.
      QVERIFY(p.program.pujcky.Zmeneno);
      QVERIFY(!p.program.databaze.NeulozeneZmeny);

      // Shift+End marks every row from the caret on; Ctrl+A every row.
      QTest::keyClick(s.list17Pujcky, Qt::Key_End, Qt::ShiftModifier);
      QCOMPARE(s.label17Status->text(), QStringLiteral("Položek: 3 | Označených: 3 | Celkem: 3"));
      // Home without Shift drops the marks and leaves just the first row marked.
      QTest::keyClick(s.list17Pujcky, Qt::Key_Home);
      QCOMPARE(s.label17Status->text(), QStringLiteral("Položek: 3 | Označených: 1 | Celkem: 3"));
      QTest::keyClick(s.list17Pujcky, Qt::Key_A, Qt::ControlModifier);
      QCOMPARE(s.label17Status->text(), QStringLiteral("Položek: 3 | Označených: 3 | Celkem: 3"));
    });
  }

  void rightClickSelectsTheRowAndOffersTheCommands() {
    Pujcky p;
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      StrankaPujcky& s = prehled(d);
      QStringList texty;
      for (QAction* a : s.popup17Pujcky->actions())
        texty << a->text();
      QCOMPARE(texty, (QStringList{"Upravit půjčku", "Vymazat půjčku"}));
      // Two row heights plus 5 px is inside the third row, index 2. The click must select that row
      // before the menu opens, since the commands act on the current row.
      QTest::mouseClick(s.list17Pujcky->viewport(), Qt::RightButton, {},
                        QPoint(40, 2 * SeznamPujcek::kVyskaRadku + 5));
      QCOMPARE(s.list17Pujcky->AktualniRadek(), 2);
      QVERIFY(s.popup17Pujcky->isVisible());
      QVERIFY(s.popup17Pujcky->actions()[0]->isEnabled());
      s.popup17Pujcky->close();
      // Below the last row: nothing is current, the commands are off.
      QTest::mouseClick(s.list17Pujcky->viewport(), Qt::RightButton, {},
                        QPoint(40, 10 * SeznamPujcek::kVyskaRadku));
      // Ten row heights down is well below the three rows, so the click hits no loan.
      QCOMPARE(s.list17Pujcky->AktualniRadek(), -1);
      QVERIFY(!s.popup17Pujcky->actions()[0]->isEnabled());
      QVERIFY(!s.btn17Upravit->isEnabled());
      s.popup17Pujcky->close();
    });
  }

  // "Sloupce..." opens the columns dialog on the loan list's set; a width typed there is
  // the header section's width when it closes.
  void theColumnsButtonSetsTheLoanColumnsWidthsByKeys() {
    Pujcky p;
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      StrankaPujcky& s = prehled(d);
      const int sekci = s.header17Pujcky->count();
      const int nazev = p.program.pujcky.Sloupce.NajdiJmeno("slNazev");
      QVERIFY(nazev >= 0 && p.program.pujcky.Sloupce[nazev].MenitelnaSirka);
      // Header sections count visible columns only, while the set also holds hidden ones. Counting
      // the visible columns before "slNazev" turns its index into a section number: with one
      // hidden column in front, index 2 would be section 1.
      int sekceNazvu = 0;
      for (int i = 0; i < nazev; ++i)
        sekceNazvu += p.program.pujcky.Sloupce[i].Viditelny ? 1 : 0;
      // Taken from the present width, so the typed value is certain to differ from it.
      const int sirka = s.header17Pujcky->sectionSize(sekceNazvu) + 40;
      p.vDialogu([&](TfrmUnidlg& e) {
        auto& sloupce = *static_cast<StrankaSloupce*>(e.stranka());
        // The dialog lists hidden columns too, so a row there is an index into the set and not a
        // header section.
        QCOMPARE(sloupce.chlist34Sloupce->count(), p.program.pujcky.Sloupce.Pocet());
        sloupce.chlist34Sloupce->setCurrentRow(nazev);
        sloupce.spin34Sirka->setFocus();
        // Selects the old number so that the typed digits replace it instead of being added to it.
        QTest::keyClick(sloupce.spin34Sirka, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(sloupce.spin34Sirka, QString::number(sirka));
        e.btnUlozit->click();
      });
      s.btn17Sloupce->click();
      QCOMPARE(s.header17Pujcky->count(), sekci);
      QCOMPARE(s.header17Pujcky->sectionSize(sekceNazvu), sirka);
      QVERIFY(p.program.pujcky.Zmeneno);
    });
  }

  void editsAPaymentInAFurtherLoanDialog() {
    Pujcky p;
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      StrankaPujcky& s = prehled(d);
      QTest::mouseClick(s.list17Pujcky->viewport(), Qt::LeftButton, {},
                        QPoint(40, SeznamPujcek::kVyskaRadku + 5));  // "Kolja"
      QCOMPARE(s.list17Pujcky->AktualniRadek(), 1);
      // The current row is also kept in the filter, so a click has to update both.
      QCOMPARE(p.program.pujcky.Filtr.VybranyRadek, 1);
      p.vDialogu([&](TfrmUnidlg& e) {
        auto& pujcka = *static_cast<StrankaPujcka*>(e.stranka());
        QCOMPARE(e.windowTitle(), QStringLiteral("Upravit půjčku"));
        QCOMPARE(pujcka.edit21CeleJmeno->text(), QStringLiteral("Jan Novák"));
        pujcka.edit21Splaceno->setText(QStringLiteral("7"));
        pujcka.edit21SplacenoHalere->setText(QStringLiteral("50"));
        e.btnUlozit->click();
      });
      // Return opens the loan of the current row, and the handler above must already be waiting
      // for that dialog.
      QTest::keyClick(s.list17Pujcky, Qt::Key_Return);
      QCOMPARE(p.radky(), (QStringList{"Babička", "Kolja", "Pelíšky"}));
    });
    const TNMediaPujcky& l = p.program.pujcky;
    // The loan is looked up by the number stored in its record, because its position in the list
    // need not match the row or the record index.
    const int kolja =
        l.NajdiPujcku(static_cast<uint32_t>(p.program.databaze[p.zaznamy[1]].IDPujcky));
    // 7 * 100 + 50 = 750 hellers paid of 1000. A payment does not return the loan, so the record
    // stays lent.
    QCOMPARE(l[kolja].Splaceno, 750);
    QCOMPARE(l[kolja].Pujcovne, 1000);
    QVERIFY(p.program.databaze[p.zaznamy[1]].Pujceno);
    QVERIFY(p.program.databaze.NeulozeneZmeny);
  }

  void deletesTheMarkedLoansAfterAskingAndReleasesTheirRecords() {
    Pujcky p;
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      StrankaPujcky& s = prehled(d);
      s.list17Pujcky->VyberRadek(0);
      QTest::keyClick(s.list17Pujcky, Qt::Key_Down, Qt::ShiftModifier);  // Babička, Kolja
      // The answer must be set before the key is pressed, because the question comes up during the
      // key press. Answering no keeps all three loans.
      p.dialogy.odpovedi = {Odpoved::Ne};
      QTest::keyClick(s.list17Pujcky, Qt::Key_Delete);
      QCOMPARE(p.program.pujcky.Pocet(), 3);
      p.dialogy.odpovedi = {Odpoved::Ano};
      s.btn17Vymazat->click();
      QCOMPARE(p.dialogy.posledni(), "Přejete si trvale odstranit vybrané položky?");
      QCOMPARE(p.radky(), QStringList{"Pelíšky"});
      QCOMPARE(s.label17Status->text(), QStringLiteral("Položek: 1 | Označených: 1 | Celkem: 1"));
    });
    const TNMediaList& db = p.program.databaze;
    QVERIFY(db[p.zaznamy[0]].Pujceno);
    // Deleting a loan clears its number in the record to -1, whereas a returned loan keeps it.
    // Only record 0, "Pelíšky", was not marked and stays lent.
    QVERIFY(!db[p.zaznamy[1]].Pujceno && db[p.zaznamy[1]].IDPujcky == -1);
    QVERIFY(!db[p.zaznamy[2]].Pujceno && db[p.zaznamy[2]].IDPujcky == -1);
    QVERIFY(db.NeulozeneZmeny);
    QCOMPARE(p.dialogy.neocekavane, 0);

    // With no loans left the commands are off and delete reports that nothing is marked.
    p.program.pujcky.Vymaz();
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      StrankaPujcky& s = prehled(d);
      QVERIFY(!s.btn17Upravit->isEnabled() && !s.btn17Vymazat->isEnabled());
      QCOMPARE(s.label17Status->text(), QStringLiteral("Nemáte žádné půjčky..."));
      // Called directly because a click on a disabled button does nothing.
      s.VymazatPujcku();
      QCOMPARE(p.dialogy.posledni(), "Není vybrána žádná položka k označení!");
    });
  }

  void overdueFilterShowsOnlyOverdueLoansAndPaintsTheirDueDateMaroon() {
    Pujcky p;
    QCOMPARE(PocetPoTerminu(p.program.pujcky, QDate::currentDate()), 1);
    p.otevri(
        QStringLiteral("Pujcky"),
        [&](TfrmUnidlg& d) {
          StrankaPujcky& s = prehled(d);
          QVERIFY(s.check17PoTerminu->isChecked());
          // The 0, 1 passed to otevri below open the page with the filter already on. The status
          // line still gives the total of 3.
          QCOMPARE(p.radky(), QStringList{"Kolja"});
          QCOMPARE(s.label17Status->text(),
                   QStringLiteral("Položek: 1 | Označených: 1 | Celkem: 3"));
          // The due date cell of the overdue row shows maroon text.
          s.list17Pujcky->VyberRadek(-1);
          const TNSloupce& sl = p.program.pujcky.Sloupce;
          // Left edge of the due date column: the sum of the visible widths before it.
          int x = 0;
          for (int i = 0; i < sl.Pocet() && qs(sl[i].Jmeno) != QStringLiteral("slMaVratitDne");
               ++i) {
            if (sl[i].Viditelny) x += sl[i].Sirka;
          }
          const QImage obr = s.list17Pujcky->viewport()->grab().toImage();
          bool kastanova = false;
          for (int y = 0; y < SeznamPujcek::kVyskaRadku; ++y) {
            // Looks at no more than 75 px of the cell and stops at the image's edge, because the
            // column may reach beyond the visible area.
            for (int i = x; i < x + 75 && i < obr.width(); ++i) {
              const QColor c = obr.pixelColor(i, y);
              // Smoothed letters blend into the background, so a range of dark reds is accepted
              // and a single matching pixel is enough.
              kastanova |= c.red() > 90 && c.green() < 60 && c.blue() < 60;
            }
          }
          QVERIFY(kastanova);
          s.check17PoTerminu->click();
          QCOMPARE(p.radky().size(), 3);
        },
        0, 1);
    // Opened the ordinary way, the filter is off.
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      QVERIFY(!prehled(d).check17PoTerminu->isChecked());
      QCOMPARE(p.radky().size(), 3);
    });
  }

  void cellTextsStayInsideTheirCells() {
    Pujcky p;
    TNMediaPujcky& l = p.program.pujcky;
    // 400 wide letters are far longer than the column, so without clipping they would run into the
    // next cell.
    for (int i = 0; i < l.Pocet(); ++i)
      l[i].CeleJmeno = TNString(std::string(400, 'W'));
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      StrankaPujcky& s = prehled(d);
      s.list17Pujcky->VyberRadek(-1);
      const TNSloupce& sl = l.Sloupce;
      int x = 0, sirka = 0;
      // Stops at the card number column with x at its left edge. If that column is missing or
      // hidden, sirka stays 0 and the check below fails, rather than the pixel loop passing
      // without testing anything.
      for (int i = 0; i < sl.Pocet(); ++i) {
        if (!sl[i].Viditelny) continue;
        if (qs(sl[i].Jmeno) == QStringLiteral("slCisloPrukazu")) {
          sirka = sl[i].Sirka;
          break;
        }
        x += sl[i].Sirka;
      }
      QVERIFY(sirka > 0);
      // The borrower's long name ends at its cell: the empty card number cell stays white.
      const QImage obr = s.list17Pujcky->viewport()->grab().toImage();
      // Checks the first row except its lowest pixel line. No row is selected, so a highlight
      // can't colour the cell.
      for (int y = 0; y < SeznamPujcek::kVyskaRadku - 1; ++y) {
        for (int i = x; i < x + sirka && i < obr.width(); ++i)
          QCOMPARE(obr.pixelColor(i, y), QColor(Qt::white));
      }
    });
  }
};

// Widgets need the QApplication that this main creates, and the .moc include must follow the class
// it describes.
QTEST_MAIN(StrankaPujckyTest)
#include "StrankaPujckyTest.moc"
