// OwnerDrawnList: the base of the lists that hold no items (records, loans, contacts).
// Rows have one height; only the rows on screen are painted, each by the subclass from
// its model, and the scroll bar counts rows. A row whose painting throws stays blank:
// painting never stops the window. Screen readers see the list as a table
// (PristupnostSeznamu): its cells are made on request from cellText.
#pragma once

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QPointer>
#include <optional>
#include <vector>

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
  int rowHeight() const { return vyskaRadku_; }

  // What a screen reader reads. The columns are the sections of the header control when
  // the list has one, else the subclass's own; each cell's text comes from the same
  // content the painting draws.
  void setHeaderControl(QHeaderView* header);
  QHeaderView* headerControl() const { return header_; }
  int columnCount() const;
  QString columnName(int column) const;
  virtual QString cellText(int, int) const { return {}; }
  // The left edge and the width of a column in viewport coordinates.
  std::pair<int, int> columnSpan(int column) const;
  virtual bool rowMarked(int row) const { return row == aktualni_; }
  virtual std::vector<int> markedRows() const;

 protected:
  OwnerDrawnList(int rowHeight, QWidget* parent);

  virtual void kresliRadek(QPainter& g, int radek, const QRect& r) = 0;
  // The columns of a list without a header control, and the names of sections without a
  // caption.
  virtual int ownColumnCount() const { return 1; }
  virtual QString ownColumnName(int) const { return {}; }
  // Tell assistive technology that the caret row moved (focus and selection on its
  // first cell) or that the rows changed.
  void announceCaret();
  void announceRows();

  void setRowHeight(int height);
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
  QPointer<QHeaderView> header_;
};

// One text of a column cell at `top` inside the row: left-aligned 5 px from the cell's
// left, else ending 6 px before its right edge; only the part that can show is laid out,
// so a text of a million characters paints as fast as a short one.
void drawCellText(QPainter& g, const TNSloupec& s, const QRect& cell, const TNString& text,
                  int top);
