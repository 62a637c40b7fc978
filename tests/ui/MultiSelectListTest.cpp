// The selection rules shared by the record list and the loans list: a table of clicks and
// keys, each followed by the rows it must leave marked and where the caret must be.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "listview/ui/MultiSelectList.h"

namespace {

class Radky : public MultiSelectList {
 public:
  static constexpr int kVyska = 20;
  Radky() : MultiSelectList(kVyska, nullptr) {}
  void nastavPocet(int n) { setRowCountKeepingSelection(n); }

 protected:
  void kresliRadek(QPainter& g, int radek, const QRect& r) override {
    g.fillRect(r, rowBackground(marked(radek)));
  }
};

struct Krok {
  enum Druh { Klik, PravyKlik, Klavesa } druh;
  int radekNeboKlavesa;
  Qt::KeyboardModifiers mod;
  std::vector<int> oznacene;
  int caret;
};

void proved(Radky& s, const Krok& k) {
  if (k.druh == Krok::Klavesa) {
    QTest::keyClick(&s, static_cast<Qt::Key>(k.radekNeboKlavesa), k.mod);
    return;
  }
  const QPoint bod(10, k.radekNeboKlavesa * Radky::kVyska + Radky::kVyska / 2);
  QTest::mouseClick(s.viewport(), k.druh == Krok::Klik ? Qt::LeftButton : Qt::RightButton, k.mod,
                    bod);
}

}  // namespace

class MultiSelectListTest : public QObject {
  Q_OBJECT
 private slots:
  void clicksAndKeysMarkTheRowsWindowsListsDo() {
    Radky s;
    s.resize(200, 10 * Radky::kVyska + 2 * s.frameWidth());
    s.nastavPocet(8);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QSignalSpy zmeny(&s, &MultiSelectList::vyberZmenen);
    const Qt::KeyboardModifiers bez = Qt::NoModifier;
    const std::vector<Krok> kroky = {
        {Krok::Klik, 2, bez, {2}, 2},
        {Krok::Klik, 5, Qt::ShiftModifier, {2, 3, 4, 5}, 5},
        {Krok::Klik, 7, Qt::ControlModifier, {2, 3, 4, 5, 7}, 7},
        // Ctrl takes a row out of the selection; the caret row still counts as marked.
        {Krok::Klik, 4, Qt::ControlModifier, {2, 3, 4, 5, 7}, 4},
        {Krok::Klik, 1, Qt::ShiftModifier, {1, 2, 3, 4}, 1},
        {Krok::Klavesa, Qt::Key_Down, bez, {2}, 2},
        {Krok::Klavesa, Qt::Key_End, Qt::ShiftModifier, {2, 3, 4, 5, 6, 7}, 7},
        {Krok::Klavesa, Qt::Key_Up, bez, {6}, 6},
        {Krok::Klavesa, Qt::Key_Home, bez, {0}, 0},
        {Krok::Klavesa, Qt::Key_Up, bez, {0}, 0},
        {Krok::Klavesa, Qt::Key_PageDown, bez, {7}, 7},
        // Any other button selects just the row under it, whatever keys are held.
        {Krok::PravyKlik, 3, Qt::ShiftModifier, {3}, 3},
        {Krok::Klavesa, Qt::Key_A, Qt::ControlModifier, {0, 1, 2, 3, 4, 5, 6, 7}, 3},
        // Below the last row: nothing is marked.
        {Krok::Klik, 9, bez, {}, -1},
    };
    for (size_t i = 0; i < kroky.size(); ++i) {
      proved(s, kroky[i]);
      const std::string krok = "krok " + std::to_string(i);
      QVERIFY2(s.Oznacene() == kroky[i].oznacene, krok.c_str());
      QVERIFY2(s.AktualniRadek() == kroky[i].caret, krok.c_str());
      QVERIFY2(zmeny.count() == static_cast<int>(i) + 1, krok.c_str());
    }
  }

  void aNewRowCountClearsTheSelectionTheSameCountKeepsIt() {
    Radky s;
    s.nastavPocet(5);
    s.VybratVse();
    s.nastavPocet(5);
    QCOMPARE(s.Vybrane().size(), size_t{5});
    s.nastavPocet(3);
    QVERIFY(s.Vybrane().empty());
    s.VyberRadek(7);  // outside the rows: no caret
    QCOMPARE(s.AktualniRadek(), -1);
    QVERIFY(s.Oznacene().empty());
  }
};

QTEST_MAIN(MultiSelectListTest)
#include "MultiSelectListTest.moc"
