// OwnerDrawnList: the base of the lists that hold no items (records, loans, contacts).
// Rows have one height; only the rows on screen are painted, each by the subclass from
// its model, and the scroll bar counts rows. A row whose painting throws stays blank:
// painting never stops the window.
#pragma once

#include <QAbstractScrollArea>
#include <optional>

class TNString;
struct TNSloupec;

class OwnerDrawnList : public QAbstractScrollArea {
  Q_OBJECT
 public:
  int PocetRadku() const { return pocet_; }
  int AktualniRadek() const { return aktualni_; }
  int PrvniRadek() const;
  void NastavPrvniRadek(int radek);
  int RadkuNaStranku() const;

 protected:
  OwnerDrawnList(int rowHeight, QWidget* parent);

  virtual void kresliRadek(QPainter& g, int radek, const QRect& r) = 0;

  void setRowHeight(int height);
  int rowHeight() const { return vyskaRadku_; }
  // Takes a new row count and fits the scroll bar to it.
  void setRowCount(int count);
  // The row under a point of the viewport, -1 below the last one.
  int rowAt(const QPoint& p) const;
  // Scrolls the least that shows the caret row.
  void scrollToCaret();
  // The row a navigation key moves the caret to (not yet clamped); none for other keys.
  std::optional<int> navigationTarget(int key) const;
  // The background and the pen of a row, chosen or not, with the focus or without.
  QColor rowBackground(bool chosen) const;
  QColor rowPen(bool chosen) const;
  // The closing line at the bottom of a row.
  static void drawRowLine(QPainter& g, const QRect& r);

  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

  int pocet_ = 0;
  int aktualni_ = -1;

 private:
  void fitScrollBar();

  int vyskaRadku_;
};

// One text of a column cell at `top` inside the row: left-aligned 5 px from the cell's
// left, else ending 6 px before its right edge; only the part that can show is laid out,
// so a text of a million characters paints as fast as a short one.
void drawCellText(QPainter& g, const TNSloupec& s, const QRect& cell, const TNString& text,
                  int top);
