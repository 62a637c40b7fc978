/*
 * Paints the loans overview and supplies the text of its cells, both through
 * pujcovani::ObsahBunkyPujcky. A row number leads through Filtr.Polozky to a loan index, while
 * Sloupce gives the columns and their widths. The row count is taken over only in Obnov, so Obnov
 * must follow each rebuild of the visible list.
 */
#include "SeznamPujcek.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/Cp1250.h"
#include "listview/TNSloupce.h"
#include "listview/ui/Ikony.h"
#include "loans/PoTerminu.h"
#include "loans/Pujcovani.h"
#include "loans/TNMediaPujcky.h"
#include "users/ui/BarvyProgramu.h"

// The day is read once here and stays the same until NastavDnes is called.
SeznamPujcek::SeznamPujcek(TNMediaPujcky& pujcky, QWidget* parent)
    : MultiSelectList(kVyskaRadku, parent), pujcky_(pujcky), dnes_(QDate::currentDate()) {
  setObjectName(QStringLiteral("list17Pujcky"));
  setAccessibleName(QStringLiteral("Seznam výpůjček"));
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(8);
  setFont(f);
}

void SeznamPujcek::Obnov() {
  const int novy = pujcky_.Filtr.Pocet();
  setRowCountKeepingSelection(novy);
  // With the caret on row 7 and 5 rows left, it moves to row 4; a caret of -1 becomes 0 once there
  // are rows.
  aktualni_ = novy == 0 ? -1 : std::clamp(aktualni_, 0, novy - 1);
  viewport()->update();
}

QString SeznamPujcek::cellText(int radek, int sekce) const {
  const TNFiltr& filtr = pujcky_.Filtr;
  const int i = pujcky_.Sloupce.ViditelnySloupec(sekce);
  const int index =
      radek >= 0 && radek < filtr.Pocet() ? filtr.Polozky[static_cast<size_t>(radek)].Index : -1;
  // The index is checked against the loan count too, because the visible list can be older than
  // the last removal of loans.
  if (i < 0 || index < 0 || index >= pujcky_.Pocet()) return {};
  return qs(CtenyText(pujcovani::ObsahBunkyPujcky(pujcky_[index], pujcky_.Sloupce[i])));
}

QString SeznamPujcek::ownColumnName(int sekce) const {
  const TNSloupce* s = (&pujcky_.Sloupce);
  const int i = s != nullptr ? s->ViditelnySloupec(sekce) : -1;
  return i >= 0 ? qs((*s)[i].Popis) : QString();
}

void SeznamPujcek::kresliRadek(QPainter& g, int radek, const QRect& r) {
  const bool oznaceny = marked(radek);
  const bool fokus = hasFocus();
  const QColor pismo = rowPen(oznaceny);
  g.fillRect(r, rowBackground(oznaceny));
  const TNFiltr& filtr = pujcky_.Filtr;
  const int index = radek < filtr.Pocet() ? filtr.Polozky[static_cast<size_t>(radek)].Index : -1;
  if (index >= 0 && index < pujcky_.Pocet()) {
    const TNMediaPujcka& p = pujcky_[index];
    const bool poTerminu = JePoTerminu(p, dnes_);
    const int h = fontMetrics().height();
    QFont tucne = font();
    tucne.setBold(true);
    const TNSloupce& sloupce = pujcky_.Sloupce;
    int x = 0;
    for (int i = 0; i < sloupce.Pocet(); ++i) {
      const TNSloupec& s = sloupce[i];
      if (!s.Viditelny) continue;
      // A negative width counts as 0, so it cannot pull the following columns to the left.
      const QRect bunka(x, r.top(), std::max(s.Sirka, 0), r.height());
      x += std::max(s.Sirka, 0);
      if (bunka.width() == 0) continue;
      // A selected row skips the sort column's shade, which would cover the selection colour.
      if (!oznaceny && s.TriditPodle) g.fillRect(bunka, barvy::Programu().trideni);
      const ObsahBunky o = pujcovani::ObsahBunkyPujcky(p, s);
      // Keeps long text inside its column; clipping is switched off again before the row line is
      // drawn.
      g.setClipRect(bunka.intersected(r));
      if (o.druh == ObsahBunky::IkonaTypu) {
        const QPixmap& ikona = ikony::Typ(o.typ);
        if (!ikona.isNull()) g.drawPixmap(bunka.left() + 2, r.top() + 3, ikona);
      } else {
        // Only the due date cell of an overdue loan changes colour and turns bold, with a separate
        // colour in a selected row while the list has focus.
        const bool termin = poTerminu && s.Jmeno.view() == "slMaVratitDne";
        g.setPen(termin ? (oznaceny && fokus ? barvy::Programu().poTerminuVybrano
                                             : barvy::Programu().poTerminu)
                        : pismo);
        g.setFont(o.tucne || termin ? tucne : font());
        drawCellText(g, s, bunka, o.radek1, r.top());
        g.setFont(font());
        if (s.PocetRadku > 1) drawCellText(g, s, bunka, o.radek2, r.top() + h);
      }
      g.setClipping(false);
    }
  }
  drawRowLine(g, r);
}

void SeznamPujcek::mousePressEvent(QMouseEvent* e) {
  // The base class handles the press first, so the receiver of pravyKlik runs after it.
  MultiSelectList::mousePressEvent(e);
  if (e->button() == Qt::RightButton) emit pravyKlik(e->globalPosition().toPoint());
}

void SeznamPujcek::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit upravit();
}
