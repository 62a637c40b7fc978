/*
 * Opens the column page in a modal dialog and checks both its widgets and the column sets behind
 * them. A test builds its environment, sets the view mode if it needs one, then passes otevri a
 * callback that acts while the window is open. Edits go to the working copy SloupceKopie at once
 * and reach the set of the active mode only when the save button is clicked. Checks after otevri
 * returns therefore show what was stored or dropped.
 */
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "DialogTestSupport.h"
#include "core/Cp1250.h"
#include "listview/VychoziSloupce.h"
#include "users/ui/StrankaSloupce.h"

namespace {

// Internal names in their present order, so that one comparison catches a moved, missing or extra
// column.
QStringList jmena(const TNSloupce& s) {
  QStringList t;
  for (int i = 0; i < s.Pocet(); ++i)
    t << qs(s[i].Jmeno);
  return t;
}

QStringList radky(const QListWidget* l) {
  QStringList t;
  for (int i = 0; i < l->count(); ++i)
    t << l->item(i)->text();
  return t;
}

// Captions in set order. They are comparable with radky because row i of the list stands for
// column i of the set.
QStringList texty(const TNSloupce& s) {
  QStringList t;
  for (int i = 0; i < s.Pocet(); ++i)
    t << qs(s[i].Titulek);
  return t;
}

// The cast is unchecked, so this is valid only for a dialog opened with the kind "Sloupce"; with
// another page the result would be undefined.
StrankaSloupce& stranka(TfrmUnidlg& d) {
  return *static_cast<StrankaSloupce*>(d.stranka());
}

}  // namespace

class StrankaSloupceTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithTheActiveViewModesColumns() {
    DialogProstredi p;
    // Must be set before the dialog opens: value 2 makes the page show Sloupce[2], the set
    // compared below.
    p.program.setup.NastavCislo("TypZobrazeniSloupcu", 2, typ::U8);
    const TNSloupce& sada = p.program.databaze.Sloupce[2];
    p.otevri(QStringLiteral("Sloupce"), [&](TfrmUnidlg& d) {
      QListWidget* l = stranka(d).chlist34Sloupce;
      QCOMPARE(radky(l), texty(sada));
      for (int i = 0; i < l->count(); ++i)
        QCOMPARE(l->item(i)->checkState() == Qt::Checked, sada[i].Viditelny);
      QCOMPARE(l->currentRow(), 0);
      QCOMPARE(stranka(d).memo34Popis->toPlainText(), QStringLiteral("ID záznamu v databázi"));
      QVERIFY(d.focusWidget() == l);
      // Changing the current row alone has to refresh the description; nothing is clicked.
      l->setCurrentRow(2);
      QCOMPARE(stranka(d).memo34Popis->toPlainText(),
               QStringLiteral("Náhled obalu nebo fotografie"));
      l->setCurrentRow(4);  // "slNazev" has no description
      QCOMPARE(stranka(d).memo34Popis->toPlainText(), QString());
    });
  }

  void movingStopsAtTheEndsAndCarriesTheSelection() {
    DialogProstredi p;
    const QStringList puvodni = jmena(p.program.databaze.Sloupce[0]);
    const int posledni = static_cast<int>(puvodni.size()) - 1;
    p.otevri(QStringLiteral("Sloupce"), [&](TfrmUnidlg& d) {
      StrankaSloupce& s = stranka(d);
      const TNSloupce& kopie = p.program.databaze.SloupceKopie;
      s.chlist34Sloupce->setCurrentRow(0);
      // Moving up from the first line, like moving down from the last, must change neither the
      // order nor the selection.
      s.btn34Vys->click();
      QCOMPARE(jmena(kopie), puvodni);
      QCOMPARE(s.chlist34Sloupce->currentRow(), 0);
      s.chlist34Sloupce->setCurrentRow(posledni);
      s.btn34Niz->click();
      QCOMPARE(jmena(kopie), puvodni);
      QCOMPARE(s.chlist34Sloupce->currentRow(), posledni);

      // "Náhled" (line 2) moves up: it swaps with "Typ", the selection follows it.
      s.chlist34Sloupce->setCurrentRow(2);
      s.btn34Vys->click();
      QStringList ocekavane = puvodni;
      ocekavane.swapItemsAt(1, 2);
      QCOMPARE(jmena(kopie), ocekavane);
      QCOMPARE(s.chlist34Sloupce->currentRow(), 1);
      QCOMPARE(s.chlist34Sloupce->item(1)->text(), QStringLiteral("Náhled"));
      QCOMPARE(s.chlist34Sloupce->item(1)->checkState(), Qt::Checked);
      QCOMPARE(s.memo34Popis->toPlainText(), QStringLiteral("Náhled obalu nebo fotografie"));
      QVERIFY(d.focusWidget() == s.chlist34Sloupce);
      s.btn34Niz->click();
      s.btn34Niz->click();
      ocekavane = puvodni;
      ocekavane.move(2, 3);
      QCOMPARE(jmena(kopie), ocekavane);
      QCOMPARE(s.chlist34Sloupce->currentRow(), 3);
    });
    QCOMPARE(jmena(p.program.databaze.Sloupce[0]), puvodni);  // closed without saving
  }

  void savingCopiesBackIntoTheActiveSetAndMarksTheDatabase() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    // Start with no unsaved changes and with valid filters, so that the flags checked at the end
    // can only come from the save.
    db.OznacUlozeno();
    for (TNFiltr& f : db.Filtry)
      f.Neplatny = false;
    p.program.setup.NastavCislo("TypZobrazeniSloupcu", 1, typ::U8);
    const int id = db.Sloupce[1].NajdiJmeno("slID");
    const int nazev = db.Sloupce[1].NajdiJmeno("slNazev");
    // Both columns must start opposite to what is set below, otherwise the final checks would pass
    // even if nothing were stored.
    QVERIFY(!db.Sloupce[1][id].Viditelny && db.Sloupce[1][nazev].Viditelny);
    const QStringList rezim0 = jmena(db.Sloupce[0]);
    p.otevri(QStringLiteral("Sloupce"), [&](TfrmUnidlg& d) {
      StrankaSloupce& s = stranka(d);
      s.chlist34Sloupce->item(id)->setCheckState(Qt::Checked);
      s.chlist34Sloupce->item(nazev)->setCheckState(Qt::Unchecked);
      s.chlist34Sloupce->setCurrentRow(1);
      s.btn34Niz->click();
      // The edits so far touched only the copy, so the database does not count as changed yet.
      QVERIFY(!db.NeulozeneZmeny);
      d.btnUlozit->click();
    });
    const TNSloupce& sada = db.Sloupce[1];
    QVERIFY(sada[id].Viditelny);
    QVERIFY(!sada[nazev].Viditelny);
    QCOMPARE(qs(sada[2].Jmeno), QStringLiteral("slTyp"));
    QCOMPARE(qs(sada[1].Jmeno), QStringLiteral("slNahled"));
    QCOMPARE(jmena(db.Sloupce[0]), rezim0);  // other view modes are untouched
    QVERIFY(db.Sloupce[0][nazev].Viditelny);
    QVERIFY(db.NeulozeneZmeny);
    // Saving columns also has to invalidate each filter.
    for (const TNFiltr& f : db.Filtry)
      QVERIFY(f.Neplatny);
    QVERIFY(p.dialogy.zpravy.empty());
  }

  // The width box follows the chosen column, takes keys, is off for a fixed column, and
  // saving stores the width; variant 1 does the same on the loan list's set.
  void theWidthIsSetByKeysAndSaved() {
    for (const int varianta : {0, StrankaSloupce::kPujcky}) {
      DialogProstredi p;
      TNSloupce& sada = varianta == 0 ? p.program.databaze.Sloupce[0] : p.program.pujcky.Sloupce;
      if (varianta != 0) vychozi_sloupce::Pujcky(sada);
      int menitelny = -1, pevny = -1;
      // The conditional picks which variable receives i, so the last column of each kind wins.
      // With changeable, fixed, changeable the result is menitelny 2 and pevny 1; a kind that does
      // not occur stays at -1.
      for (int i = 0; i < sada.Pocet(); ++i)
        (sada[i].MenitelnaSirka ? menitelny : pevny) = i;
      QVERIFY(menitelny >= 0);
      const int puvodni = sada[menitelny].Sirka;
      p.otevri(
          QStringLiteral("Sloupce"),
          [&](TfrmUnidlg& d) {
            StrankaSloupce& s = stranka(d);
            QCOMPARE(s.chlist34Sloupce->count(), sada.Pocet());
            s.chlist34Sloupce->setCurrentRow(menitelny);
            QCOMPARE(s.spin34Sirka->value(), puvodni);
            QVERIFY(s.spin34Sirka->isEnabled());
            s.spin34Sirka->setFocus();
            // Each Up key adds one, so a width of 60 would end at 65.
            for (int k = 0; k < 5; ++k)
              QTest::keyClick(s.spin34Sirka, Qt::Key_Up);
            QCOMPARE(s.spin34Sirka->value(), puvodni + 5);
            // A set may have no fixed column. Where there is one, selecting it also shows that the
            // width typed before survives a change of row.
            if (pevny >= 0) {
              s.chlist34Sloupce->setCurrentRow(pevny);
              QVERIFY(!s.spin34Sirka->isEnabled());
            }
            d.btnUlozit->click();
          },
          0, varianta);
      // sada refers to the live set and not to the page's copy, so this reads what the save wrote.
      QCOMPARE(sada[menitelny].Sirka, puvodni + 5);
    }
  }

  void closingDiscardsTheChanges() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    db.OznacUlozeno();
    const QStringList puvodni = jmena(db.Sloupce[0]);
    p.otevri(QStringLiteral("Sloupce"), [&](TfrmUnidlg& d) {
      StrankaSloupce& s = stranka(d);
      s.chlist34Sloupce->item(0)->setCheckState(Qt::Checked);
      // The tick is in the copy as soon as it is made, which gives the closing below something to
      // discard.
      QVERIFY(db.SloupceKopie[0].Viditelny);
      s.chlist34Sloupce->setCurrentRow(3);
      s.btn34Vys->click();
      d.btnZavrit->click();
    });
    // Both the move and the tick must be gone, and the database must not count as changed.
    QCOMPARE(jmena(db.Sloupce[0]), puvodni);
    QVERIFY(!db.Sloupce[0][0].Viditelny);
    QVERIFY(!db.NeulozeneZmeny);
  }
};

QTEST_MAIN(StrankaSloupceTest)
#include "StrankaSloupceTest.moc"
