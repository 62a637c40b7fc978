// SeznamZaznamu: the owner-drawn record list of the main window. It holds no items:
// each visible row is painted from the record that the current tab's visible list
// points to, column by column as the active column set says. Only the rows on screen
// are painted; scrolling never walks the records. Every cell is clipped to its own
// rectangle, and painting never opens a dialog: a bad cover thumbnail paints as a row
// without cover and is reported once, after the paint (ObrazkyObalu).
#pragma once

#include <QAbstractScrollArea>
#include <vector>

#include "listview/PrikazyDatabaze.h"
#include "users/ui/UpravyTextu.h"

class ObrazkyObalu;
class TNMediaList;
class TNSloupce;
struct TNSloupec;

class SeznamZaznamu : public QAbstractScrollArea, public SeznamSVyberem {
  Q_OBJECT
 public:
  SeznamZaznamu(TNMediaList& db, ObrazkyObalu& obrazky, QWidget* parent = nullptr);

  void NastavSloupce(TNSloupce* sloupce) { sloupce_ = sloupce; }
  // Row height from the font and the visible columns' needs.
  int SpocitejVyskuRadku() const;
  void NastavVyskuRadku(int vyska);
  int VyskaRadku() const { return vyskaRadku_; }
  // Takes the row count of the current tab's visible list (clearing the selection when
  // it changed) and repaints.
  void Obnov();

  int PocetRadku() const { return pocet_; }
  int AktualniRadek() const { return aktualni_; }
  int PrvniRadek() const;
  void NastavPrvniRadek(int radek);
  // Makes `radek` the only selected row and the caret row.
  void VyberRadek(int radek);
  prikazy::Vyber Vyber() const;
  int PocetVybranych() const override { return static_cast<int>(Vyber().Oznacene().size()); }
  void VybratVse() override;
  int RadkuNaStranku() const;
  // Drops the cached list pictures (after covers changed or another database opened).
  void ZahodObrazky();

 signals:
  void vyberZmenen();
  void mysStisknuta(bool mimoRadky);
  void dvojklik();
  void vymazat();
  void upravit();
  void kontextoveMenu(const QPoint& globalni);
  void uvolneno();
  // The top row changed by scrolling (the selection did not).
  void posunuto();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void kresliRadek(QPainter& g, int radek, const QRect& r, int h);
  void kresliBunku(QPainter& g, const TNSloupec& s, const QRect& bunka, int index, int h,
                   const QColor& pismo);
  void nastavPosuvnik();
  void posunNaCaret();
  void presunCaret(int radek, Qt::KeyboardModifiers mod);

  TNMediaList& db_;
  ObrazkyObalu& obrazky_;
  TNSloupce* sloupce_ = nullptr;
  int vyskaRadku_ = 18;
  int pocet_ = 0;
  int aktualni_ = -1;
  int kotva_ = -1;
  std::vector<char> vybrano_;
};
