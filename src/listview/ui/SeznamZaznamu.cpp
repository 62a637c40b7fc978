/*
 * Shows the records of the current tab as rows. A row number goes through prikazy::ZaznamRadku to
 * a record index, and UrciObsahBunky turns that and a column into the cell's content, for painting
 * and for screen readers alike. The row count is a copy taken by Obnov, so Obnov must run after
 * the tab or its visible list changes. The column set is borrowed and may be null, in which case
 * rows are painted without cells. Mouse, key and scroll events leave as signals for the owner to
 * act on.
 */
#include "SeznamZaznamu.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "core/Cp1250.h"
#include "listview/ObsahBunky.h"
#include "listview/TNSloupce.h"
#include "listview/ui/Ikony.h"
#include "listview/ui/ObrazkyObalu.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"
#include "users/ui/BarvyProgramu.h"

namespace {

// Accented capitals, descenders and brackets take up the full height of a line; only the height of
// this sample is used.
constexpr const char* kVzorek = "AÁQqp[]{}()0123456789";

}  // namespace

SeznamZaznamu::SeznamZaznamu(TNMediaList& db, ObrazkyObalu& obrazky, QWidget* parent)
    : MultiSelectList(18, parent), db_(db), obrazky_(obrazky) {
  setObjectName(QStringLiteral("list2Seznam"));
  setAccessibleName(QStringLiteral("Seznam záznamů"));
  setFrameShape(QFrame::NoFrame);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(8);
  setFont(f);
}

// Only computes the height; it takes effect when passed to NastavVyskuRadku.
int SeznamZaznamu::SpocitejVyskuRadku() const {
  const int h = fontMetrics().boundingRect(QString::fromUtf8(kVzorek)).height() + 1;
  int vyska = h;
  if (sloupce_ != nullptr) {
    for (int i = 0; i < sloupce_->Pocet(); ++i) {
      const TNSloupec& s = (*sloupce_)[i];
      if (!s.Viditelny) continue;
      // The tallest need of the visible columns wins. With h = 15 a two-line column needs 15 * 2 +
      // 7 = 37, and the result is 38.
      vyska = std::max({vyska, s.MinVyskaRadku, h * s.PocetRadku + 7});
    }
  }
  return vyska + 1;
}

void SeznamZaznamu::NastavVyskuRadku(int vyska) {
  setRowHeight(vyska);
}

void SeznamZaznamu::Obnov() {
  // An out-of-range tab number is clamped so that the index stays within 0 to 3.
  const int novy = db_.Filtry[static_cast<size_t>(std::clamp(db_.Zalozka, 0, 3))].Pocet();
  // Must come before the new count is stored, as it compares with the old one. Going from 10 rows
  // to 4 moves a caret on row 7 to row 3; an empty list gives -1, no caret.
  if (novy != pocet_) aktualni_ = std::min(aktualni_, novy - 1);
  setRowCountKeepingSelection(novy);
  viewport()->update();
}

prikazy::Vyber SeznamZaznamu::Vyber() const {
  prikazy::Vyber v;
  // A caret outside the rows is reported as -1, so receivers need to test for that value only.
  v.aktualni = aktualni_ >= 0 && aktualni_ < pocet_ ? aktualni_ : -1;
  v.vybrane = Vybrane();
  return v;
}

QString SeznamZaznamu::cellText(int radek, int sekce) const {
  // Header sections count visible columns only; this converts a section to its index in the whole
  // column set.
  const int i = sloupce_ != nullptr ? sloupce_->ViditelnySloupec(sekce) : -1;
  const int index = prikazy::ZaznamRadku(db_, radek);
  if (i < 0 || index < 0) return {};
  std::lock_guard lock(db_.Zamek);
  return qs(CtenyText(UrciObsahBunky(db_, index, (*sloupce_)[i])));
}

void SeznamZaznamu::ZahodObrazky() {
  obrazky_.Zahod();
}

QString SeznamZaznamu::ownColumnName(int sekce) const {
  const TNSloupce* s = sloupce_;
  const int i = s != nullptr ? s->ViditelnySloupec(sekce) : -1;
  return i >= 0 ? qs((*s)[i].Popis) : QString();
}

void SeznamZaznamu::kresliRadek(QPainter& g, int radek, const QRect& r) {
  const bool oznaceny = marked(radek);
  const QColor pismo = rowPen(oznaceny);
  const int h = fontMetrics().height();
  g.fillRect(r, rowBackground(oznaceny));
  const int index = prikazy::ZaznamRadku(db_, radek);
  if (index >= 0 && sloupce_ != nullptr) {
    // Wide, so that adding up large column widths cannot overflow. The loop ends at the row's
    // right edge, so x fits an int when it is cast.
    int64_t x = 0;
    for (int i = 0; i < sloupce_->Pocet() && x < r.right(); ++i) {
      const TNSloupec& s = (*sloupce_)[i];
      if (!s.Viditelny) continue;
      const int sirka = std::max(s.Sirka, 0);
      const QRect bunka(static_cast<int>(x), r.top(), sirka, r.height());
      // The tint of the sorting column is left out on marked rows, where it would hide the
      // selection colour.
      if (!oznaceny && s.TriditPodle) g.fillRect(bunka, barvy::Programu().trideni);
      // Nothing of a cell reaches its neighbours or the row below.
      g.setClipRect(bunka.intersected(r));
      kresliBunku(g, s, bunka, index, h, pismo);
      // Without this the next cell's tint and the closing line would be cut to this cell.
      g.setClipping(false);
      x += sirka;
    }
  }
  drawRowLine(g, r);
}

void SeznamZaznamu::kresliBunku(QPainter& g, const TNSloupec& s, const QRect& bunka, int index,
                                int h, const QColor& pismo) {
  ObsahBunky o;
  {
    // The lock covers only working out the content; drawing runs after it is released.
    std::lock_guard lock(db_.Zamek);
    o = UrciObsahBunky(db_, index, s);
  }
  const int x = bunka.left();
  const int top = bunka.top();
  if (o.druh == ObsahBunky::IkonaTypu) {
    const QPixmap& ikona = ikony::Typ(o.typ);
    if (!ikona.isNull()) g.drawPixmap(x + 2, top + 3, ikona);
    return;
  }
  if (o.druh == ObsahBunky::Nahled) {
    // Null means no usable cover, and the cell keeps just its background.
    if (const QPixmap* obr = obrazky_.Obrazek(db_[index], obaly::kMaly))
      g.drawPixmap(x + 4, top + 2, *obr);
    return;
  }
  g.setPen(pismo);
  QFont f = font();
  f.setBold(o.tucne);
  g.setFont(f);
  drawCellText(g, s, bunka, o.radek1, top);
  // Bold applies to the first line only. The second starts h lower, a height measured with the
  // normal font.
  g.setFont(font());
  if (s.PocetRadku > 1) drawCellText(g, s, bunka, o.radek2, top + h);
}

void SeznamZaznamu::mousePressEvent(QMouseEvent* e) {
  // The selection is updated before the signals go out, so their receivers, the context menu last,
  // see the new one.
  const bool mimo = selectByMouse(e);
  emit mysStisknuta(mimo);
  emit vyberZmenen();
  if (e->button() == Qt::RightButton) emit kontextoveMenu(e->globalPosition().toPoint());
}

void SeznamZaznamu::mouseReleaseEvent(QMouseEvent*) {
  viewport()->update();
  emit uvolneno();
}

void SeznamZaznamu::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt delivers a normal press first, which has already selected the row, so nothing is selected
  // here.
  if (e->button() == Qt::LeftButton) emit dvojklik();
}

void SeznamZaznamu::keyReleaseEvent(QKeyEvent* e) {
  viewport()->update();
  emit uvolneno();
  QAbstractScrollArea::keyReleaseEvent(e);
}

void SeznamZaznamu::scrollContentsBy(int dx, int dy) {
  // Runs for every change of the scroll bar's value, so posunuto also follows scrolling done by
  // code, such as scrollToCaret.
  MultiSelectList::scrollContentsBy(dx, dy);
  emit posunuto();
}
