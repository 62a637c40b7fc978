// SeznamZaznamu: the owner-drawn record list of the main window. It holds no items:
// each visible row is painted from the record that the current tab's visible list
// points to, column by column as the active column set says. Only the rows on screen
// are painted; scrolling never walks the records. Every cell is clipped to its own
// rectangle, and painting never opens a dialog: a bad cover thumbnail paints as a row
// without cover and is reported once, after the paint (ObrazkyObalu).
#pragma once

#include "listview/PrikazyDatabaze.h"
#include "listview/ui/MultiSelectList.h"

class ObrazkyObalu;
class TNMediaList;
class TNSloupce;
struct TNSloupec;

class SeznamZaznamu : public MultiSelectList {
  Q_OBJECT
 public:
  SeznamZaznamu(TNMediaList& db, ObrazkyObalu& obrazky, QWidget* parent = nullptr);

  void NastavSloupce(TNSloupce* sloupce) { sloupce_ = sloupce; }
  // Row height from the font and the visible columns' needs.
  int SpocitejVyskuRadku() const;
  void NastavVyskuRadku(int vyska);
  int VyskaRadku() const { return rowHeight(); }
  // Takes the row count of the current tab's visible list (clearing the selection when
  // it changed) and repaints.
  void Obnov();

  prikazy::Vyber Vyber() const;
  // The text of the row's cell in header section `sekce`.
  QString cellText(int radek, int sekce) const override;
  // Drops the cached list pictures (after covers changed or another database opened).
  void ZahodObrazky();

 signals:
  void mysStisknuta(bool mimoRadky);
  void dvojklik();
  void kontextoveMenu(const QPoint& globalni);
  void uvolneno();
  // The top row changed by scrolling (the selection did not).
  void posunuto();

 protected:
  void kresliRadek(QPainter& g, int radek, const QRect& r) override;
  // The description of a column without a caption ("Typ záznamu").
  QString ownColumnName(int sekce) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void kresliBunku(QPainter& g, const TNSloupec& s, const QRect& bunka, int index, int h,
                   const QColor& pismo);

  TNMediaList& db_;
  ObrazkyObalu& obrazky_;
  TNSloupce* sloupce_ = nullptr;
};
