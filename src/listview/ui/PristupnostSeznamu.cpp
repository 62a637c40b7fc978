/*
 * Presents each OwnerDrawnList to Qt's accessibility layer as a table with cells. Qt asks the
 * factory vytvor for a list's interface and gets a TabulkaSeznamu, which makes BunkaSeznamu cells
 * on request and remembers them by row and column. Answers are read from the list at the time of
 * the question, through a QPointer, so an object left after its list answers with nulls, zeros or
 * empty values. In the other direction OznamKurzor and OznamRadky send events to the readers. Row
 * -1 stands for the header throughout, and a child's index is (row + 1) * columns + column.
 */
#include "PristupnostSeznamu.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>

#include "listview/ui/OwnerDrawnList.h"

namespace {

// More cells than any screen shows; a reader that walks further makes them again.
constexpr int kNejvicBunek = 4000;

class TabulkaSeznamu;

// One cell of a list, or a column's header when the row is -1. It holds no text: every
// question is answered from the list as it is now.
class BunkaSeznamu : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  BunkaSeznamu(OwnerDrawnList* seznam, TabulkaSeznamu* tabulka, int radek, int sloupec)
      : seznam_(seznam), tabulka_(tabulka), radek_(radek), sloupec_(sloupec) {}

  bool isValid() const override {
    // Checked at each question, since rows and columns can vanish after the cell was made. A
    // header cell has row -1 and so stays valid in an empty list.
    return seznam_ && sloupec_ < seznam_->columnCount() && radek_ < seznam_->PocetRadku();
  }
  // A cell has no QObject behind it; Qt knows it by the id it gets when bunka registers it.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    // Only the name is given; descriptions, values and other kinds of text are empty.
    if (t != QAccessible::Name || !isValid()) return {};
    // Asked from the event loop for the screen reader: a record whose text cannot be
    // made reads as empty, as its row is painted blank, and never ends the program.
    try {
      return radek_ < 0 ? seznam_->columnName(sloupec_) : seznam_->cellText(radek_, sloupec_);
    } catch (...) {
      return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override {
    return radek_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    // A header cell can be neither selected nor focused, so it keeps the default state.
    if (radek_ < 0) return s;
    s.selectable = true;
    s.focusable = true;
    s.selected = seznam_->rowMarked(radek_);
    // Only the first cell of the caret row carries the focus, in agreement with focusChild and
    // OznamKurzor; change the three together.
    s.focused = seznam_->hasFocus() && radek_ == seznam_->AktualniRadek() && sloupec_ == 0;
    const int prvni = seznam_->PrvniRadek();
    // With top row 10 and 5 whole rows on a page, rows 10 to 14 count as visible; a partly shown
    // row 15 is reported as invisible.
    s.invisible = radek_ < prvni || radek_ >= prvni + seznam_->RadkuNaStranku();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: with two base classes the table-cell part lies at another address than the
    // object, and a void pointer cannot correct that later. Header cells do not offer this
    // interface.
    return t == QAccessible::TableCellInterface && radek_ >= 0
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return isValid() && seznam_->rowMarked(radek_); }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return sloupec_; }
  int rowIndex() const override { return radek_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  QPointer<OwnerDrawnList> seznam_;
  // A plain pointer is enough, because the table deletes its cells in its destructor.
  TabulkaSeznamu* tabulka_;
  int radek_;
  int sloupec_;
};

// The list as a table: the header row first among the children, then the cells row by
// row.
class TabulkaSeznamu : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TabulkaSeznamu(OwnerDrawnList* seznam)
      : QAccessibleWidget(seznam, QAccessible::Table), seznam_(seznam) {}
  // The cells point back to this table, so they must go before it does.
  ~TabulkaSeznamu() override { zahodBunky(); }

  OwnerDrawnList* seznam() const { return seznam_; }

  // The cell object of a row (-1: the header) and column, made when first asked for.
  QAccessibleInterface* bunka(int radek, int sloupec) const {
    // Rejects whatever lies outside the list as it is now, so a request past the end makes no
    // cell. Row -1 is let through for the header.
    if (!seznam_ || sloupec < 0 || sloupec >= sloupcu() || radek < -1 || radek >= radku())
      return nullptr;
    // The row, shifted by one so that the header becomes 0, fills the upper 32 bits and the column
    // the lower ones: row 2, column 3 has 3 in both halves.
    const quint64 klic = (static_cast<quint64>(radek + 1) << 32) | static_cast<quint32>(sloupec);
    if (const auto it = bunky_.constFind(klic); it != bunky_.constEnd())
      return QAccessible::accessibleInterface(*it);
    // Emptied before the new cell is made, so that the new one survives. Cells handed out earlier
    // are deleted by this.
    if (bunky_.size() >= kNejvicBunek) zahodBunky();
    auto* b = new BunkaSeznamu(seznam_, const_cast<TabulkaSeznamu*>(this), radek, sloupec);
    // Registration hands the cell to Qt, which keeps it under the returned id. From then on it
    // must be removed by deleteAccessibleInterface, never by a plain delete.
    bunky_.insert(klic, QAccessible::registerAccessibleInterface(b));
    return b;
  }
  // Const, because the const query bunka needs it when the cache is full; bunky_ is mutable for
  // the same reason.
  void zahodBunky() const {
    for (const QAccessible::Id id : std::as_const(bunky_))
      QAccessible::deleteAccessibleInterface(id);
    bunky_.clear();
  }
  // The inverse of child(): with 5 columns, row 2, column 3 is (2 + 1) * 5 + 3 = 18, and child(18)
  // gives row 18 / 5 - 1 = 2, column 18 % 5 = 3.
  int indexBunky(int radek, int sloupec) const { return (radek + 1) * sloupcu() + sloupec; }

  // QAccessibleInterface
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  int childCount() const override { return sloupcu() * (radku() + 1); }
  QAccessibleInterface* child(int i) const override {
    const int n = sloupcu();
    // Zero columns must be ruled out before the division.
    return n > 0 && i >= 0 ? bunka(i / n - 1, i % n) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    const auto* b = dynamic_cast<const BunkaSeznamu*>(c);
    // Interfaces that are not cells, and cells of another list's table, give -1.
    return b && b->table() == this ? indexBunky(b->rowIndex(), b->columnIndex()) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!seznam_) return nullptr;
    const QPoint p = seznam_->viewport()->mapFromGlobal(QPoint(x, y));
    // The header lies outside the viewport, so a point over it finds no cell here.
    if (!seznam_->viewport()->rect().contains(p)) return nullptr;
    // With top row 10 and rows of 18 pixels, y = 40 is row 40 / 18 + 10 = 12. A point below the
    // last row makes bunka return null.
    const int radek = seznam_->PrvniRadek() + p.y() / std::max(vyskaRadku(), 1);
    for (int s = 0; s < sloupcu(); ++s) {
      const auto [levy, sirka] = seznam_->columnSpan(s);
      if (p.x() >= levy && p.x() < levy + sirka) return bunka(radek, s);
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return seznam_ && seznam_->hasFocus() && seznam_->AktualniRadek() >= 0
               ? bunka(seznam_->AktualniRadek(), 0)
               : nullptr;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The class is tested by name, which also matches its subclasses. Renaming MultiSelectList
    // means changing this string too.
    s.multiSelectable = seznam_ && seznam_->inherits("MultiSelectList");
    return s;
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int radek, int sloupec) const override {
    // Row -1 is an inner convention for the header; through the table interface rows start at 0.
    return radek >= 0 ? bunka(radek, sloupec) : nullptr;
  }
  // Rows are chosen whole, so each marked row counts with all its columns, and no column is ever
  // reported as selected.
  int selectedCellCount() const override { return selectedRowCount() * sloupcu(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    for (const int r : selectedRows()) {
      for (int s = 0; s < sloupcu(); ++s)
        out.append(bunka(r, s));
    }
    return out;
  }
  QString columnDescription(int sloupec) const override {
    return seznam_ ? seznam_->columnName(sloupec) : QString();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return sloupcu(); }
  int rowCount() const override { return radku(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> out;
    if (!seznam_) return out;
    for (const int r : seznam_->markedRows())
      out.append(r);
    return out;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int radek) const override { return seznam_ && seznam_->rowMarked(radek); }
  // The lists choose rows by their own keys and clicks only.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Cells are remembered by row number, which any change of rows can shift, so all are dropped
  // whatever the event says.
  void modelChange(QAccessibleTableModelChangeEvent*) override { zahodBunky(); }

  int vyskaRadku() const { return seznam_ ? seznam_->rowHeight() : 1; }

 private:
  int sloupcu() const { return seznam_ ? std::max(seznam_->columnCount(), 0) : 0; }
  int radku() const { return seznam_ ? seznam_->PocetRadku() : 0; }

  QPointer<OwnerDrawnList> seznam_;
  mutable QHash<quint64, QAccessible::Id> bunky_;
};

QWindow* BunkaSeznamu::window() const {
  // A top-level widget without a native window yet has no handle, and the answer is null.
  return seznam_ && seznam_->window() ? seznam_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* BunkaSeznamu::parent() const {
  return tabulka_;
}

QAccessibleInterface* BunkaSeznamu::table() const {
  return tabulka_;
}

QList<QAccessibleInterface*> BunkaSeznamu::columnHeaderCells() const {
  QAccessibleInterface* h = tabulka_->bunka(-1, sloupec_);
  return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
}

QRect BunkaSeznamu::rect() const {
  if (!isValid()) return {};
  const auto [levy, sirka] = seznam_->columnSpan(sloupec_);
  if (radek_ < 0) {
    QHeaderView* h = seznam_->headerControl();
    // Without a header control the column names are drawn nowhere, so the header cell has no
    // rectangle.
    if (!h) return {};
    return QRect(h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(sloupec_), 0)),
                 QSize(sirka, h->height()));
  }
  const int vyska = tabulka_->vyskaRadku();
  // Rows scrolled off keep a position outside the viewport: row 8 with top row 10 and height 18
  // lies at y = -36.
  const QPoint vlevoNahore(levy, (radek_ - seznam_->PrvniRadek()) * vyska);
  return QRect(seznam_->viewport()->mapToGlobal(vlevoNahore), QSize(sirka, vyska));
}

QAccessibleInterface* vytvor(const QString&, QObject* o) {
  // Tests the object itself and ignores the class name, so every subclass of the list gets a
  // table. Null leaves other objects to other factories.
  if (auto* s = qobject_cast<OwnerDrawnList*>(o)) return new TabulkaSeznamu(s);
  return nullptr;
}

TabulkaSeznamu* tabulkaSeznamu(OwnerDrawnList& seznam) {
  // The query creates the table through the factory if there is none yet. The result is null when
  // the list's interface is of another type.
  return dynamic_cast<TabulkaSeznamu*>(QAccessible::queryAccessibleInterface(&seznam));
}

}  // namespace

namespace pristupnost {

void InstalujSeznamy() {
  // The initializer of a static local runs once, so the factory is added a single time however
  // many lists are constructed.
  static const bool hotovo = [] {
    QAccessible::installFactory(vytvor);
    return true;
  }();
  (void)hotovo;
}

void OznamKurzor(OwnerDrawnList& seznam) {
  TabulkaSeznamu* t = tabulkaSeznamu(seznam);
  const int radek = seznam.AktualniRadek();
  // Without a caret inside the rows, or without columns, there is no cell for the events to point
  // to.
  if (!t || radek < 0 || radek >= seznam.PocetRadku() || seznam.columnCount() <= 0) return;
  const int index = t->indexBunky(radek, 0);
  // A focus event from a list without the focus would draw the reader away from the widget that
  // has it.
  if (seznam.hasFocus()) {
    QAccessibleEvent fokus(&seznam, QAccessible::Focus);
    fokus.setChild(index);
    QAccessible::updateAccessibility(&fokus);
  }
  // Up to one marked row is announced as a selection of the caret cell. With more, the event names
  // no child and reports a change within the whole table.
  const bool jeden = seznam.markedRows().size() <= 1;
  QAccessibleEvent vyber(&seznam, jeden ? QAccessible::Selection : QAccessible::SelectionWithin);
  if (jeden) vyber.setChild(index);
  QAccessible::updateAccessibility(&vyber);
}

void OznamRadky(OwnerDrawnList& seznam) {
  // The old cells go before the event is sent, so that a reader answering it at once gets fresh
  // ones.
  if (TabulkaSeznamu* t = tabulkaSeznamu(seznam)) t->zahodBunky();
  QAccessibleTableModelChangeEvent zmena(&seznam, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&zmena);
}

}  // namespace pristupnost
