// The five lookup-list editors driven through the dialog host.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "core/Cp1250.h"
#include "editor/ui/StrankaCiselnik.h"
#include "media/TNCiselnik.h"
#include "ui/DialogTestSupport.h"

namespace {

// The cast is not checked at run time, so the dialog must have been opened with the name of one of
// the lookup lists.
StrankaCiselnik& stranka(TfrmUnidlg& d) {
  return *static_cast<StrankaCiselnik*>(d.stranka());
}

// Reads the rows from the view's model, that is, the names the open dialog shows, which may differ
// from the database until it is saved.
QStringList radky(StrankaCiselnik& s) {
  QStringList out;
  const auto* m = s.list40Seznam->model();
  for (int i = 0; i < m->rowCount(); ++i)
    out << m->index(i, 0).data().toString();
  return out;
}

// Reads the names from a list of the database itself, for comparison with what the dialog shows.
QStringList nazvy(const TNCiselnik& c) {
  QStringList out;
  for (int i = 0; i < c.Pocet(); ++i)
    out << qs(c[i].Nazev);
  return out;
}

// The click goes to the viewport because visualRect gives the row's position in viewport
// coordinates. The row has to be scrolled into view.
void klik(QListView* l, int radek) {
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                    l->visualRect(l->model()->index(radek, 0)).center());
}

}  // namespace

// Each test opens a dialog by name through DialogProstredi and works with it in a callback while
// it is open. Checks after otevri look at what the closed dialog left in the database.
class StrankaCiselnikTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs the test of the same name once for each row here. The values of a row must follow
  // the order of the columns; the last is the number of entries the list starts with.
  void eachKindOpensOnItsListWithItsTexts_data() {
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QString>("seznam");
    QTest::addColumn<QString>("pridat");
    QTest::addColumn<int>("pocet");
    QTest::newRow("KlicovaSlova") << "KlicovaSlova"
                                  << "Klíčová slova"
                                  << " Klíčová slova:"
                                  << "Přidat nové klíčové slovo" << 0;
    QTest::newRow("Kategorie") << "Kategorie"
                               << "Kategorie"
                               << " Seznam kategorií:"
                               << "Přidat novou kategorii" << 77;
    QTest::newRow("SeznamRegionu") << "SeznamRegionu"
                                   << "Seznam regionů videa"
                                   << " Seznam regionů:"
                                   << "Přidat nový region" << 8;
    QTest::newRow("SeznamZvuku") << "SeznamZvuku"
                                 << "Seznam zvukových stop videa"
                                 << " Seznam zvuků:"
                                 << "Přidat nový zvuk" << 18;
    QTest::newRow("SeznamTitulku") << "SeznamTitulku"
                                   << "Seznam titulků videa"
                                   << " Seznam titulků:"
                                   << "Přidat nové titulky" << 8;
  }
  void eachKindOpensOnItsListWithItsTexts() {
    QFETCH(QString, typ);
    QFETCH(QString, titulek);
    QFETCH(QString, seznam);
    QFETCH(QString, pridat);
    QFETCH(int, pocet);
    DialogProstredi p;
    // A failed check inside the callback returns only from the callback, and one that never ran
    // would fail nothing. This flag proves that the dialog was opened.
    bool bylo = false;
    p.otevri(typ, [&](TfrmUnidlg& d) {
      bylo = true;
      StrankaCiselnik& s = stranka(d);
      QCOMPARE(d.windowTitle(), titulek);
      // The ampersand that marks a shortcut key is taken out before comparing; the leading space
      // of the caption stays.
      QCOMPARE(QString(s.labelSeznam->text()).remove('&'), seznam);
      QCOMPARE(QString(s.btn40Pridat->text()).remove('&'), pridat);
      QCOMPARE(s.list40Seznam->model()->rowCount(), pocet);
      // The first entry is selected on opening, or none, -1, when the list is empty as with the
      // keywords.
      QCOMPARE(s.Vybrany(), pocet > 0 ? 0 : -1);
      QCOMPARE(d.focusWidget(), s.edit40Nazev);
      QVERIFY(!s.btn40Vys->isEnabled());
      // From the first entry there is no way up, and the way down needs at least a second entry.
      QCOMPARE(s.btn40Niz->isEnabled(), pocet > 1);
    });
    QVERIFY(bylo);
  }

  void renamingAddingDeletingAndSavingWorkOnTheCopy() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    // The names are taken before the dialog opens, to show that typing changes only the dialog's
    // copy.
    const QStringList puvodni = nazvy(db.SeznamRegionu);
    p.otevri(QStringLiteral("SeznamRegionu"), [&](TfrmUnidlg& d) {
      StrankaCiselnik& s = stranka(d);
      s.Vyber(1);
      QCOMPARE(s.edit40Nazev->text(), puvodni[1]);
      s.edit40Nazev->selectAll();
      QTest::keyClicks(s.edit40Nazev, QStringLiteral("Amerika"));
      QCOMPARE(radky(s)[1], QStringLiteral("Amerika"));
      QCOMPARE(nazvy(db.SeznamRegionu), puvodni);  // the live list waits for "Uložit"

      // The field for the new name is still empty, so nothing is added and the focus goes there
      // for the name to be typed.
      s.btn40Pridat->click();
      QCOMPARE(p.dialogy.posledni(), std::string("Nový region musí být pojmenován!"));
      QCOMPARE(d.focusWidget(), s.edit40Novy);
      QTest::keyClicks(s.edit40Novy, QStringLiteral("Antarktida"));
      s.btn40Pridat->click();
      QCOMPARE(s.edit40Novy->text(), QString());
      // The list had eight entries at indexes 0 to 7, so the new one goes to the end at index 8
      // and is selected.
      QCOMPARE(s.Vybrany(), 8);
      QCOMPARE(s.edit40Nazev->text(), QStringLiteral("Antarktida"));
      QCOMPARE(d.focusWidget(), s.edit40Nazev);
      QVERIFY(!s.btn40Niz->isEnabled());
      QVERIFY(s.btn40Vys->isEnabled());

      s.btn40Vys->click();
      // The selection moves along with the entry, from 8 to 7.
      QCOMPARE(s.Vybrany(), 7);
      QCOMPARE(radky(s)[7], QStringLiteral("Antarktida"));
      s.Vyber(0);
      s.btn40Vymazat->click();
      // After the first entry is deleted the selection stays at index 0, where the renamed Amerika
      // has moved up from 1.
      QCOMPARE(s.Vybrany(), 0);
      QCOMPARE(radky(s)[0], QStringLiteral("Amerika"));
      d.btnUlozit->click();
    });
    // Eight entries, one added and one deleted, make eight again. Antarktida was at 7 and deleting
    // the first entry brought it to 6.
    QCOMPARE(db.SeznamRegionu.Pocet(), 8);
    QCOMPARE(qs(db.SeznamRegionu[0].Nazev), QStringLiteral("Amerika"));
    QCOMPARE(qs(db.SeznamRegionu[6].Nazev), QStringLiteral("Antarktida"));
    // The new entry keeps the ID it was given on adding, whatever its position in the list.
    QCOMPARE(db.SeznamRegionu[6].ID, 9);
    QVERIFY(db.NeulozeneZmeny);

    // "Zavřít" after deleting everything leaves the list as it was.
    const QStringList ulozene = nazvy(db.SeznamRegionu);
    p.otevri(QStringLiteral("SeznamRegionu"), [&](TfrmUnidlg& d) {
      StrankaCiselnik& s = stranka(d);
      // Deleting selects a remaining entry each time, so the loop ends when the list is empty and
      // the selection is -1.
      while (s.Vybrany() >= 0)
        s.btn40Vymazat->click();
      QCOMPARE(radky(s), QStringList());
      d.btnZavrit->click();
    });
    QCOMPARE(nazvy(db.SeznamRegionu), ulozene);
  }

  void deletingAUsedEntryAsksAndSavingTakesItOutOfTheRecords() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    // Both records get two categories, the one to be deleted and another that has to survive.
    const int32_t id = db.SeznamKategorii[3].ID, jine = db.SeznamKategorii[5].ID;
    // The records added below start at this index, so any already in the database are left out of
    // the final check.
    const int prvni = db.Pocet();
    for (int i = 0; i < 2; ++i)
      db[db.PridejZaznam(1)].Kategorie = {id, jine};
    p.otevri(QStringLiteral("Kategorie"), [&](TfrmUnidlg& d) {
      StrankaCiselnik& s = stranka(d);
      const QStringList pred = radky(s);
      s.Vyber(3);
      // The answer has to be queued before the click, because the question is asked and answered
      // while the click is being handled.
      p.dialogy.odpovedi.push_back(Odpoved::Ne);
      s.btn40Vymazat->click();
      QCOMPARE(p.dialogy.posledni(),
               std::string("Kategorii používá 2 záznamy. Opravdu ji vymazat?"));
      // After the answer No the rows and the selection are as they were.
      QCOMPARE(radky(s), pred);
      QCOMPARE(s.Vybrany(), 3);
      p.dialogy.odpovedi.push_back(Odpoved::Ano);
      s.btn40Vymazat->click();
      QCOMPARE(radky(s).size(), pred.size() - 1);
      QCOMPARE(radky(s)[3], pred[4]);  // the one that followed is selected
      QCOMPARE(s.Vybrany(), 3);
      QCOMPARE(d.focusWidget(), s.edit40Nazev);
      d.btnUlozit->click();
    });
    QCOMPARE(p.dialogy.neocekavane, 0);
    // Saving has taken the deleted ID out of each record and left the other category in place.
    for (int i = prvni; i < db.Pocet(); ++i)
      QCOMPARE(db[i].Kategorie, std::vector<int32_t>{jine});
  }

  void anEmptyNameIsReportedWhenTheFieldIsLeft() {
    DialogProstredi p;
    p.otevri(QStringLiteral("Kategorie"), [&](TfrmUnidlg& d) {
      d.activateWindow();
      // The report depends on the field losing the focus, and Qt gives widgets the focus only in
      // an active window, so the test waits for that.
      QVERIFY(QTest::qWaitForWindowActive(&d));
      StrankaCiselnik& s = stranka(d);
      s.Vyber(2);
      s.edit40Nazev->setFocus();
      s.edit40Nazev->selectAll();
      QTest::keyClick(s.edit40Nazev, Qt::Key_Delete);
      QCOMPARE(radky(s)[2], QString());
      // Clicking another row takes the focus from the empty field and would also move the
      // selection to 4.
      klik(s.list40Seznam, 4);
      QCOMPARE(p.dialogy.posledni(), std::string("Kategorie musí být pojmenována!"));
      // The focus may come back only once pending events are handled, so the comparison is retried
      // for a while.
      QTRY_COMPARE(d.focusWidget(), s.edit40Nazev);
      QCOMPARE(s.Vybrany(), 2);  // back on the entry without a name
    });
  }

  void sortingFollowsTheCzechAlphabet() {
    DialogProstredi p;
    // The words go straight into the database before the dialog opens, so that its copy contains
    // them.
    TNMediaList& db = p.program.databaze;
    for (const char* n : {"Žirafa", "čaj", "Cukr", "ananas"})
      db.SeznamKlicovychSlov.Pridej(cz(n));
    p.otevri(QStringLiteral("KlicovaSlova"), [&](TfrmUnidlg& d) {
      StrankaCiselnik& s = stranka(d);
      s.btn40Seradit->click();
      // Case does not decide the order, or Cukr would come before ananas, and č is a letter of its
      // own after c, so čaj follows Cukr.
      QCOMPARE(radky(s), (QStringList{"ananas", "Cukr", "čaj", "Žirafa"}));
      d.btnUlozit->click();
    });
    QCOMPARE(nazvy(db.SeznamKlicovychSlov), (QStringList{"ananas", "Cukr", "čaj", "Žirafa"}));
  }

  void theSelectionStaysVisibleWithoutTheFocus() {
    DialogProstredi p;
    p.otevri(QStringLiteral("SeznamZvuku"), [&](TfrmUnidlg& d) {
      StrankaCiselnik& s = stranka(d);
      s.Vyber(1);
      // The focus is moved to the name field on purpose, since the colour of the selected row is
      // to be checked without it.
      s.edit40Nazev->setFocus();
      const QImage obraz = s.list40Seznam->viewport()->grab().toImage();
      const QRect r = s.list40Seznam->visualRect(s.list40Seznam->model()->index(1, 0));
      QCOMPARE(r.height(), 17);
      // The point is taken near the right edge of the row, to hit its background. The same column
      // one row height of 17 pixels higher lies in row 0, which is not selected and must be white.
      QCOMPARE(obraz.pixelColor(r.right() - 2, r.center().y()), QColor(239, 235, 215));
      QCOMPARE(obraz.pixelColor(r.right() - 2, r.center().y() - 17), QColor(Qt::white));
    });
  }
};

// Provides the main function that runs the tests. The moc file is included after it because the
// class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(StrankaCiselnikTest)
#include "StrankaCiselnikTest.moc"
