// SeznamPujcek: the owner-drawn list of the loans overview (list17Pujcky). It holds no
// items: each visible row is painted from the loan that the loans' visible list points
// to, column by column as the loan column set says. Rows are 22 px high; several rows
// can be selected. Overdue loans show their due date in maroon.
#pragma once

#include <QDate>

#include "listview/ui/MultiSelectList.h"

class TNMediaPujcky;

class SeznamPujcek : public MultiSelectList {
  Q_OBJECT
 public:
  static constexpr int kVyskaRadku = 22;

  explicit SeznamPujcek(TNMediaPujcky& pujcky, QWidget* parent = nullptr);

  // Takes the row count of the visible list; the caret row stays, moved inside it.
  void Obnov();
  // The day that decides which loans are overdue (today unless a test sets another).
  void NastavDnes(const QDate& dnes) { dnes_ = dnes; }
  // The text of the row's cell in header section `sekce`.
  QString cellText(int radek, int sekce) const override;

 signals:
  void pravyKlik(const QPoint& globalni);

 protected:
  void kresliRadek(QPainter& g, int radek, const QRect& r) override;
  // The description of a column without a caption ("Typ záznamu").
  QString ownColumnName(int sekce) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  TNMediaPujcky& pujcky_;
  QDate dnes_;
};
