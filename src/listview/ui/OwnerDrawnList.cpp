/*
 * Shared mechanics of lists that know their rows only as a count. The scroll bar's value is the
 * index of the top row, so a row's y is its distance from that value times the row height, in
 * painting and hit testing alike. A new count, row height or widget size goes through
 * fitScrollBar, which limits that value; paintEvent then turns the dirty rectangle into a range of
 * rows and hands each to the subclass. The caret, aktualni_, is not adjusted here when the count
 * shrinks, so a subclass must do that itself. Column questions go to the header control while one
 * exists, else to the subclass.
 */
#include "OwnerDrawnList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "core/Cp1250.h"
#include "core/TNString.h"
#include "listview/TNSloupce.h"
#include "listview/ui/PristupnostSeznamu.h"
#include "users/ui/BarvyProgramu.h"

namespace {

// The part of a cell text that can show in a cell `sirka` pixels wide (no character
// is narrower than two pixels). Left-aligned texts show their start, right-aligned
// their end.
QString vyrezTextu(const TNString& t, int sirka, bool zleva) {
  // A cell 100 pixels wide keeps 100 / 2 + 8 = 58 characters. A negative width must become 0
  // before the cast, or it would turn into a huge unsigned limit.
  const size_t max = static_cast<size_t>(std::max(sirka, 0)) / 2 + 8;
  std::string_view v = t.view();
  // Cp1250 uses one byte per character, so a cut at any byte never splits one.
  if (v.size() > max) v = zleva ? v.substr(0, max) : v.substr(v.size() - max);
  return cp1250::toQString(v);
}

}  // namespace

OwnerDrawnList::OwnerDrawnList(int rowHeight, QWidget* parent)
    : QAbstractScrollArea(parent), vyskaRadku_(std::max(rowHeight, 1)) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(true);
  barvy::Sleduj(this, [this](const barvy::Barvy& b) {
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, b.seznam);
    viewport()->setPalette(p);
  });
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The bar counts rows, not pixels, so one step is one row.
  verticalScrollBar()->setSingleStep(1);
  pristupnost::InstalujSeznamy();
}

int OwnerDrawnList::PrvniRadek() const {
  return verticalScrollBar()->value();
}

void OwnerDrawnList::NastavPrvniRadek(int radek) {
  verticalScrollBar()->setValue(radek);
}

int OwnerDrawnList::RadkuNaStranku() const {
  // Counts whole rows only: 100 pixels with rows of 18 give 5, and the partly visible sixth is
  // left out. At least 1, so that paging still moves in a viewport lower than one row.
  return std::max(1, viewport()->height() / vyskaRadku_);
}

void OwnerDrawnList::setRowHeight(int height) {
  vyskaRadku_ = std::max(height, 1);
  fitScrollBar();
  viewport()->update();
}

void OwnerDrawnList::setRowCount(int count) {
  // Compared before pocet_ is overwritten. Readers are told only when the count differs; new
  // content under an equal count is not announced here.
  const bool jine = std::max(count, 0) != pocet_;
  pocet_ = std::max(count, 0);
  fitScrollBar();
  if (jine) announceRows();
}

void OwnerDrawnList::setHeaderControl(QHeaderView* header) {
  // The header is not owned. The QPointer turns null when it is destroyed, and the list falls back
  // to its own columns.
  header_ = header;
}

int OwnerDrawnList::columnCount() const {
  return header_ ? header_->count() : ownColumnCount();
}

QString OwnerDrawnList::columnName(int column) const {
  const QString h = header_ && header_->model()
                        ? header_->model()->headerData(column, Qt::Horizontal).toString()
                        : QString();
  // A section without a caption (the type icon's) is named by the list.
  return h.isEmpty() ? ownColumnName(column) : h;
}

std::pair<int, int> OwnerDrawnList::columnSpan(int column) const {
  if (header_) return {header_->sectionPosition(column), header_->sectionSize(column)};
  const int n = std::max(ownColumnCount(), 1);
  // Without a header the columns share the width equally: 300 pixels and 3 columns put column 1 at
  // 100 with width 100.
  return {viewport()->width() * column / n, viewport()->width() / n};
}

std::vector<int> OwnerDrawnList::markedRows() const {
  if (aktualni_ < 0) return {};
  return {aktualni_};
}

void OwnerDrawnList::announceCaret() {
  pristupnost::OznamKurzor(*this);
}

void OwnerDrawnList::announceRows() {
  pristupnost::OznamRadky(*this);
}

void OwnerDrawnList::fitScrollBar() {
  QScrollBar* s = verticalScrollBar();
  // The largest value puts the last row at the bottom of a full page: 100 rows with 10 on a page
  // give 0 to 90. When all the rows fit, the range is 0 to 0. Narrowing the range also pulls back
  // a top row that now lies past it.
  s->setRange(0, std::max(0, pocet_ - RadkuNaStranku()));
  s->setPageStep(RadkuNaStranku());
}

int OwnerDrawnList::rowAt(const QPoint& p) const {
  const int radek = p.y() / vyskaRadku_ + PrvniRadek();
  // The test for a negative y is needed because integer division rounds towards zero: -5 / 18 is 0
  // and would hit the top row.
  return p.y() >= 0 && radek < pocet_ ? radek : -1;
}

void OwnerDrawnList::scrollToCaret() {
  if (aktualni_ < 0) return;
  // With top row 10 and 5 rows on a page, a caret on row 15 moves the top to 15 - 5 + 1 = 11,
  // which makes it the last whole row. A caret already on the page scrolls nothing.
  if (aktualni_ < PrvniRadek())
    NastavPrvniRadek(aktualni_);
  else if (aktualni_ >= PrvniRadek() + RadkuNaStranku())
    NastavPrvniRadek(aktualni_ - RadkuNaStranku() + 1);
}

std::optional<int> OwnerDrawnList::navigationTarget(int key) const {
  // A missing caret counts as row 0, except that Down then goes to row 0 instead of skipping it.
  // Up from row 0 gives -1, and End in an empty list does too, so the caller must clamp.
  const int c = std::max(aktualni_, 0);
  switch (key) {
    case Qt::Key_Up:
      return c - 1;
    case Qt::Key_Down:
      return aktualni_ < 0 ? 0 : c + 1;
    case Qt::Key_PageUp:
      return c - RadkuNaStranku();
    case Qt::Key_PageDown:
      return c + RadkuNaStranku();
    case Qt::Key_Home:
      return 0;
    case Qt::Key_End:
      return pocet_ - 1;
    default:
      return std::nullopt;
  }
}

QColor OwnerDrawnList::rowBackground(bool chosen) const {
  const barvy::Barvy& b = barvy::Programu();
  return !chosen ? b.seznam : hasFocus() ? b.vyber : b.vyberBezFokusu;
}

QColor OwnerDrawnList::rowPen(bool chosen) const {
  const barvy::Barvy& b = barvy::Programu();
  return !chosen ? b.seznamText : hasFocus() ? b.vyberText : b.vyberBezFokusuText;
}

void OwnerDrawnList::drawRowLine(QPainter& g, const QRect& r) {
  g.setPen(barvy::Programu().cara);
  g.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

void OwnerDrawnList::paintEvent(QPaintEvent* e) {
  QPainter g(viewport());
  g.setFont(font());
  const int prvni = PrvniRadek() + e->rect().top() / vyskaRadku_;
  // The bottom row is included even when only part of it shows. An empty list gives -1, and the
  // loop does not run.
  const int posledni = std::min(pocet_ - 1, PrvniRadek() + e->rect().bottom() / vyskaRadku_);
  for (int radek = prvni; radek <= posledni; ++radek) {
    const QRect r(0, (radek - PrvniRadek()) * vyskaRadku_, viewport()->width(), vyskaRadku_);
    // The subclass may leave its own pen, font or clip behind; save and restore keep them from the
    // next row, also after an exception.
    g.save();
    try {
      kresliRadek(g, radek, r);
    } catch (...) {
      // A row that cannot be painted stays blank; the list goes on.
      g.setClipping(false);
      // The clip of the cell that threw is lifted first, so this covers the whole row, including
      // cells already drawn.
      g.fillRect(r, barvy::Programu().seznam);
    }
    g.restore();
  }
}

void OwnerDrawnList::focusInEvent(QFocusEvent* e) {
  // The colours of chosen rows depend on the focus (rowBackground, rowPen), so a change of focus
  // needs a repaint.
  viewport()->update();
  QAbstractScrollArea::focusInEvent(e);
  // After the list's own focus event, so that readers go on to the caret row.
  QMetaObject::invokeMethod(this, &OwnerDrawnList::announceCaret, Qt::QueuedConnection);
}

void OwnerDrawnList::focusOutEvent(QFocusEvent* e) {
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(e);
}

void OwnerDrawnList::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The height decides how many rows fit a page, and with it the scroll range.
  fitScrollBar();
}

void OwnerDrawnList::scrollContentsBy(int, int) {
  viewport()->update();
}

void drawCellText(QPainter& g, const TNSloupec& s, const QRect& cell, const TNString& text,
                  int top) {
  if (text.empty()) return;
  const QString q = vyrezTextu(text, cell.width(), s.ZarovnatVlevo);
  // Measured on the cut text. A right-aligned text keeps its tail, so its end still lands in the
  // right place: cell left 100, width 50 and text width 20 start at 124.
  const int w = g.fontMetrics().horizontalAdvance(q);
  const int left = s.ZarovnatVlevo ? cell.left() + 5 : cell.left() + cell.width() - w - 6;
  // drawText takes the baseline, so the ascent is added to put the top of the text 2 pixels below
  // `top`.
  g.drawText(QPoint(left, top + 2 + g.fontMetrics().ascent()), q);
}
