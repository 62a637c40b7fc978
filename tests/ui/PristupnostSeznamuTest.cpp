// The owner-drawn lists as a screen reader sees them through Qt's accessibility
// interfaces: tables with the list's name, its rows, the header's columns and the texts
// the rows paint, and the focus and selection events that make a reader speak on every
// key press.
#include <QAccessible>
#include <QTest>

#include "AccessibilityOn.h"
#include "DialogTestSupport.h"
#include "GeneratorDatabaze.h"
#include "OknoTestSupport.h"
#include "contacts/TNKontakty.h"
#include "contacts/ui/SeznamKontaktu.h"
#include "core/Cp1250.h"
#include "listview/ui/HlavickaSeznamu.h"
#include "listview/ui/NahledZaznamu.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "loans/Pujcovani.h"
#include "loans/ui/SeznamPujcek.h"
#include "loans/ui/StrankaPujcky.h"

namespace {

// The accessibility events while it lives, with what the event's object says then.
struct Udalosti {
  // The default row -2 means that no cell was described. It differs from a real row and from -1,
  // so a comparison with an expected row fails when the event is missing.
  struct Udalost {
    QAccessible::Event typ;
    QString text;
    int radek = -2;
    bool vybrana = false;
    bool zamerena = false;
  };
  // Static because Qt takes a plain function as its update handler, which has no object to write
  // into. The recorders share this one list, and creating a new one empties it.
  static inline std::vector<Udalost> seznam;
  QAccessible::UpdateHandler predchozi;

  // Events of other widgets are ignored. For focus and selection the name, row and state are read
  // at once, inside the handler, because the selection and the cell may be different by the time
  // the test looks.
  static void zaznamenej(QAccessibleEvent* e) {
    if (!qobject_cast<OwnerDrawnList*>(e->object())) return;
    Udalost u{e->type(), {}};
    if (e->type() == QAccessible::Focus || e->type() == QAccessible::Selection) {
      if (QAccessibleInterface* i = e->accessibleInterface()) {
        u.text = i->text(QAccessible::Name);
        if (QAccessibleTableCellInterface* c = i->tableCellInterface()) u.radek = c->rowIndex();
        u.vybrana = i->state().selected;
        u.zamerena = i->state().focused;
      }
    }
    seznam.push_back(u);
  }
  // Installing returns the handler used before, which the destructor puts back.
  Udalosti() : predchozi(QAccessible::installUpdateHandler(zaznamenej)) { seznam.clear(); }
  ~Udalosti() { QAccessible::installUpdateHandler(predchozi); }

  // The last event of a type, or an empty one.
  Udalost posledni(QAccessible::Event typ) const {
    // Searches from the newest event. When none matches, the returned event has type 0, which is
    // no QAccessible event, so comparing typ shows that nothing came.
    for (auto it = seznam.rbegin(); it != seznam.rend(); ++it) {
      if (it->typ == typ) return *it;
    }
    return {};
  }
};

// Null both when the widget has no interface and when its interface is not a table.
QAccessibleTableInterface* tabulka(QWidget* w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  return i ? i->tableInterface() : nullptr;
}

QString textBunky(QAccessibleTableInterface* t, int radek, int sloupec) {
  QAccessibleInterface* c = t->cellAt(radek, sloupec);
  // A missing cell gives a text of its own, so it can't pass for a cell that is empty.
  return c ? c->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The header's texts, section by section.
QStringList hlavicka(const QHeaderView* h) {
  QStringList t;
  for (int i = 0; i < h->count(); ++i)
    t << h->model()->headerData(i, Qt::Horizontal).toString();
  return t;
}

QStringList popisySloupcu(QAccessibleTableInterface* t) {
  QStringList out;
  for (int i = 0; i < t->columnCount(); ++i)
    out << t->columnDescription(i);
  return out;
}

// Adds lookups to the program window, so that tests find columns by caption and expected names
// through the database instead of through the table under test.
struct Okno : OknoProgramu {
  // The column of the record list whose header starts with `titulek`.
  int sloupec(const QString& titulek) {
    const QStringList h = hlavicka(okno.Hlavicka());
    for (int i = 0; i < h.size(); ++i) {
      // A prefix is enough, so a caption with something after it, such as "Název+", still matches.
      // The first match wins; -1 means no such column.
      if (h[i].startsWith(titulek)) return i;
    }
    return -1;
  }
  QString nazevRadku(int radek) {
    // A row is not a record index; ZaznamRadku turns one into the other.
    return qs(program.databaze[prikazy::ZaznamRadku(program.databaze, radek)].Nazev);
  }
};

}  // namespace

// Each test builds its own window or list and compares the accessible table with the widget's
// rows, the header's model or the data put in. Those that press keys also read the recorded
// events.
class PristupnostSeznamuTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(turnAccessibilityOn()); }

  void recordListIsATableOfTheHeadersColumns() {
    Okno o;
    SeznamZaznamu* s = o.okno.Seznam();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(s);
    QAccessibleTableInterface* t = tabulka(s);
    QVERIFY(t != nullptr);
    QCOMPARE(i->role(), QAccessible::Table);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Seznam záznamů"));
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->columnCount(), o.okno.Hlavicka()->count());
    // The header's captions; the type icon's section has none and is named by its column.
    QCOMPARE(popisySloupcu(t).mid(1), hlavicka(o.okno.Hlavicka()).mid(1));
    QCOMPARE(hlavicka(o.okno.Hlavicka())[0], QString());
    QCOMPARE(t->columnDescription(0), QStringLiteral("Typ záznamu"));
    // The header counts as one more row of children, so 3 rows give 4 times the column count.
    QCOMPARE(i->childCount(), (t->rowCount() + 1) * t->columnCount());
    const int nazev = o.sloupec(QStringLiteral("Název"));
    QVERIFY(nazev >= 0);
    for (int r = 0; r < 3; ++r) {
      QVERIFY2(textBunky(t, r, nazev).startsWith(o.nazevRadku(r)), qPrintable(o.nazevRadku(r)));
      QAccessibleInterface* c = t->cellAt(r, nazev);
      QCOMPARE(c->role(), QAccessible::Cell);
      QCOMPARE(c->parent(), i);
      // Children run row by row with the header first, hence r + 1. With 5 columns, the cell at
      // row 1, column 2 would be child (1 + 1) * 5 + 2 = 12.
      QCOMPARE(i->indexOfChild(c), (r + 1) * t->columnCount() + nazev);
      // The same object must come back, not just an equal one, so parent, index and child agree
      // with each other.
      QCOMPARE(i->child(i->indexOfChild(c)), c);
      const QList<QAccessibleInterface*> h = c->tableCellInterface()->columnHeaderCells();
      QCOMPARE(h.size(), 1);
      QCOMPARE(h[0]->role(), QAccessible::ColumnHeader);
      QCOMPARE(h[0]->text(QAccessible::Name), hlavicka(o.okno.Hlavicka())[nazev]);
    }
    // The cell a point of the screen shows.
    const QPoint stred = t->cellAt(1, nazev)->rect().center();
    QCOMPARE(i->childAt(stred.x(), stred.y()), t->cellAt(1, nazev));
    // Rows are 0 to 2, so row 3 is the first one past the end.
    QCOMPARE(t->cellAt(3, 0), nullptr);
  }

  void keysMoveTheFocusedAndSelectedRowAndSayWhere() {
    Okno o;
    SeznamZaznamu* s = o.okno.Seznam();
    s->setFocus();
    QTRY_VERIFY(s->hasFocus());
    QAccessibleTableInterface* t = tabulka(s);
    const int prvni = t->columnCount() > 0 ? 0 : -1;
    QVERIFY(prvni == 0);
    Udalosti u;
    // One key press with the row that must then have the focus and all the rows that must then be
    // selected.
    struct Krok {
      Qt::Key klavesa;
      Qt::KeyboardModifiers mod;
      int radek;
      QList<int> vybrane;
    };
    // The steps build on each other, so their order matters: Home goes to row 0, Down to 1, End to
    // 2, and Shift+Up moves the focus back to 1 while row 2 stays selected, giving {1, 2}.
    const std::vector<Krok> kroky = {{Qt::Key_Home, {}, 0, {0}},
                                     {Qt::Key_Down, {}, 1, {1}},
                                     {Qt::Key_End, {}, 2, {2}},
                                     {Qt::Key_Up, Qt::ShiftModifier, 1, {1, 2}}};
    for (const Krok& k : kroky) {
      // Without this an event of the previous key could satisfy the checks of this one.
      Udalosti::seznam.clear();
      QTest::keyClick(s, k.klavesa, k.mod);
      const auto fokus = u.posledni(QAccessible::Focus);
      QCOMPARE(fokus.typ, QAccessible::Focus);
      QCOMPARE(fokus.radek, k.radek);
      // The focused cell is the one in column 0, whichever row is reached.
      QCOMPARE(fokus.text, textBunky(t, k.radek, 0));
      QVERIFY(fokus.zamerena && fokus.vybrana);
      QCOMPARE(t->selectedRows(), k.vybrane);
      QVERIFY(t->isRowSelected(k.radek));
    }
    // One row chosen: the selection event names it; several: the table says its
    // selection changed.
    QCOMPARE(u.posledni(QAccessible::SelectionWithin).typ, QAccessible::SelectionWithin);
    Udalosti::seznam.clear();
    // Home without Shift reduces the two selected rows to row 0, so a Selection event names a row
    // again.
    QTest::keyClick(s, Qt::Key_Home);
    QCOMPARE(u.posledni(QAccessible::Selection).radek, 0);
    // The preview says its captions with their values.
    auto* nahled = o.okno.findChild<NahledZaznamu*>();
    QCOMPARE(nahled->accessibleName(), QStringLiteral("Náhled záznamu"));
    const QString popis = nahled->accessibleDescription();
    QVERIFY2(popis.contains(o.nazevRadku(0)), qPrintable(popis));
    QVERIFY2(popis.contains(QStringLiteral("Hodnocení: ")), qPrintable(popis));
    // Another tab has other rows: the table's model was reset.
    Udalosti::seznam.clear();
    o.otevriGenerovanou(40);
    QCOMPARE(u.posledni(QAccessible::TableModelChanged).typ, QAccessible::TableModelChanged);
    // The interface obtained before the change is used again on purpose: it must report the new
    // rows.
    QCOMPARE(t->rowCount(), s->PocetRadku());
  }

  void aHundredThousandRowsAreCountedAndReadWithoutWalkingThem() {
    Okno o;
    o.otevriGenerovanou(100000);
    SeznamZaznamu* s = o.okno.Seznam();
    QAccessibleTableInterface* t = tabulka(s);
    QCOMPARE(t->rowCount(), s->PocetRadku());
    QVERIFY(t->rowCount() > 10000);
    const int nazev = o.sloupec(QStringLiteral("Název"));
    const int posledni = t->rowCount() - 1;
    QVERIFY(textBunky(t, posledni, nazev).startsWith(o.nazevRadku(posledni)));
    s->setFocus();
    QTRY_VERIFY(s->hasFocus());
    Udalosti u;
    QTest::keyClick(s, Qt::Key_End);
    QCOMPARE(u.posledni(QAccessible::Focus).radek, posledni);
    // A reader that walks many cells gets each one right; the cells it left behind are
    // dropped, not kept for every row.
    QAccessible::Id prvniBunka = QAccessible::uniqueId(t->cellAt(0, nazev));
    // Every third row from 0 to 19998, which makes 6667 cells.
    for (int r = 0; r < 20000; r += 3) {
      if (!textBunky(t, r, nazev).startsWith(o.nazevRadku(r))) QFAIL(qPrintable(o.nazevRadku(r)));
    }
    QCOMPARE(QAccessible::accessibleInterface(prvniBunka), nullptr);
  }

  void loanListReadsItsLoans() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    for (const char* nazev : {"Pelíšky", "Kolja"}) {
      const int z = db.PridejZaznam(2);
      db[z].Nazev = cz(nazev);
      // The working loan is prepared first, then filled in, and only then stored for the record.
      pujcovani::PripravNovou(db, z);
      p.program.pujcky.Pracovni.CeleJmeno = cz("Eva Malá");
      p.program.pujcky.Pracovni.MaVratitDne.NastavDatum(QDate::currentDate());
      pujcovani::UlozAktivniPujcku(db, -1, z);
    }
    db.OznacUlozeno();
    // The checks run inside the callback, while the dialog exists. A failed one leaves only the
    // callback, not the test function.
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) {
      StrankaPujcky& s = *static_cast<StrankaPujcky*>(d.stranka());
      QAccessibleInterface* i = QAccessible::queryAccessibleInterface(s.list17Pujcky);
      QAccessibleTableInterface* t = tabulka(s.list17Pujcky);
      QVERIFY(t != nullptr);
      QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Seznam výpůjček"));
      QCOMPARE(t->rowCount(), 2);
      QCOMPARE(popisySloupcu(t).mid(1), hlavicka(s.header17Pujcky).mid(1));
      QCOMPARE(t->columnDescription(0), QStringLiteral("Typ média"));
      QCOMPARE(t->columnDescription(1), QStringLiteral("Název+"));
      QCOMPARE(textBunky(t, 0, 0), QStringLiteral("Video"));
      // Pelíšky was added first but Kolja is read first: the table follows the order of the
      // displayed rows, not that of insertion.
      QCOMPARE(textBunky(t, 0, 1), QStringLiteral("Kolja"));
      QCOMPARE(textBunky(t, 1, 1), QStringLiteral("Pelíšky"));
      const int jmeno = static_cast<int>(hlavicka(s.header17Pujcky).indexOf("Celé jméno"));
      QCOMPARE(textBunky(t, 1, jmeno), QStringLiteral("Eva Malá"));
      // A widget has the focus only in an active window, so the dialog is activated before the
      // list is given the focus.
      d.activateWindow();
      s.list17Pujcky->setFocus();
      QTRY_VERIFY(s.list17Pujcky->hasFocus());
      Udalosti u;
      QTest::keyClick(s.list17Pujcky, Qt::Key_Down);
      // One Down reaches row 1, so the list started on row 0. Both rows say "Video" in column 0,
      // and only the row number tells them apart.
      QCOMPARE(u.posledni(QAccessible::Focus).radek, 1);
      QCOMPARE(u.posledni(QAccessible::Focus).text, QStringLiteral("Video"));
    });
  }

  void contactListReadsNamesAndTelephones() {
    DialogProstredi p;
    TNKontakty& k = p.program.kontakty;
    k.PridejKontakt(cz("Adam Beneš"));
    k[k.PridejKontakt(cz("Eva Malá"))].MobilniTelefon = cz("602 111 222");
    // Row 0 shows contact 1, Eva, and row 1 contact 0, Adam. The reversed order proves that the
    // table reads through this index.
    k.IndexyKontaktu.Polozky = {1, 0};
    SeznamKontaktu s(k);
    s.resize(300, 200);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.Vypis();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&s);
    QAccessibleTableInterface* t = tabulka(&s);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Seznam kontaktů"));
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(popisySloupcu(t), (QStringList{"Jméno", "Telefon"}));
    QCOMPARE(textBunky(t, 0, 0), QStringLiteral("Eva Malá"));
    QCOMPARE(textBunky(t, 0, 1), QStringLiteral("602 111 222"));
    QCOMPARE(textBunky(t, 1, 0), QStringLiteral("Adam Beneš"));
    // Nothing is selected at first, which is why the first Down below lands on row 0 and the
    // second on row 1.
    QCOMPARE(t->selectedRows(), QList<int>{});
    s.setFocus();
    QTRY_VERIFY(s.hasFocus());
    Udalosti u;
    QTest::keyClick(&s, Qt::Key_Down);
    QCOMPARE(u.posledni(QAccessible::Focus).text, QStringLiteral("Eva Malá"));
    QTest::keyClick(&s, Qt::Key_Down);
    QCOMPARE(u.posledni(QAccessible::Focus).text, QStringLiteral("Adam Beneš"));
    QCOMPARE(t->selectedRows(), QList<int>{1});
  }
};

QTEST_MAIN(PristupnostSeznamuTest)
#include "PristupnostSeznamuTest.moc"
