// MultiSelectList: an owner-drawn list in which several rows can be selected, as in
// Windows lists: a click or an arrow selects one row, Shift extends from the anchor,
// Ctrl toggles a row, Ctrl+A selects all. The caret row counts as marked.
#pragma once

#include <vector>

#include "listview/ui/OwnerDrawnList.h"
#include "users/ui/UpravyTextu.h"

class MultiSelectList : public OwnerDrawnList, public SeznamSVyberem {
  Q_OBJECT
 public:
  // Makes `radek` the only selected row and the caret row (none when outside the rows).
  void VyberRadek(int radek);
  void VybratVse() override;
  int PocetVybranych() const override { return static_cast<int>(Oznacene().size()); }
  // The caret row and the selected rows, each once, in order.
  std::vector<int> Oznacene() const;
  // The rows selected apart from the caret, in order.
  std::vector<int> Vybrane() const;

  bool rowMarked(int radek) const override { return marked(radek); }
  std::vector<int> markedRows() const override { return Oznacene(); }

 signals:
  void vyberZmenen();
  void upravit();
  void vymazat();

 protected:
  using OwnerDrawnList::OwnerDrawnList;

  // Takes a new row count; the selection is cleared when it changed.
  void setRowCountKeepingSelection(int count);
  bool marked(int radek) const;
  // A mouse press: a left click moves the caret as the keys held say, any other button
  // or a click below the rows selects just that row (or none). True when outside.
  bool selectByMouse(QMouseEvent* e);

  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void moveCaret(int radek, Qt::KeyboardModifiers mod);

  int kotva_ = -1;
  std::vector<char> vybrano_;
};
