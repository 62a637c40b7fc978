// SeznamPujcek: the owner-drawn list of the loans overview (list17Pujcky). It holds no
// items: each visible row is painted from the loan that the loans' visible list points
// to, column by column as the loan column set says. Rows are 22 px high; several rows
// can be selected. Overdue loans show their due date in maroon.
#pragma once

#include <QAbstractScrollArea>
#include <QDate>
#include <vector>

#include "users/ui/UpravyTextu.h"

class TNMediaPujcky;

class SeznamPujcek : public QAbstractScrollArea, public SeznamSVyberem {
  Q_OBJECT
 public:
  static constexpr int kVyskaRadku = 22;

  explicit SeznamPujcek(TNMediaPujcky& pujcky, QWidget* parent = nullptr);

  // Takes the row count of the visible list; the caret row stays, moved inside it.
  void Obnov();
  int PocetRadku() const { return pocet_; }
  int AktualniRadek() const { return aktualni_; }
  int PrvniRadek() const;
  void NastavPrvniRadek(int radek);
  void VyberRadek(int radek);
  // The caret row and the selected rows, each once.
  std::vector<int> Oznacene() const;
  int PocetVybranych() const override { return static_cast<int>(Oznacene().size()); }
  void VybratVse() override;
  // The day that decides which loans are overdue (today unless a test sets another).
  void NastavDnes(const QDate& dnes) { dnes_ = dnes; }

 signals:
  void vyberZmenen();
  void pravyKlik(const QPoint& globalni);
  void upravit();
  void vymazat();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void kresliRadek(QPainter& g, int radek, const QRect& r);
  void presunCaret(int radek, Qt::KeyboardModifiers mod);
  void nastavPosuvnik();
  int radkuNaStranku() const;

  TNMediaPujcky& pujcky_;
  QDate dnes_;
  int pocet_ = 0;
  int aktualni_ = -1;
  int kotva_ = -1;
  std::vector<char> vybrano_;
};
