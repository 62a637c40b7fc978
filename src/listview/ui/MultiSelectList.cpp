/*
 * Keeps the selection as one flag per row beside the caret row and the anchor of Shift ranges.
 * Mouse presses and navigation keys both end in moveCaret or VyberRadek, and the event handlers
 * then repaint and emit vyberZmenen.
 */
#include "MultiSelectList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

void MultiSelectList::setRowCountKeepingSelection(int count) {
  // Compared before setRowCount, while pocet_ still holds the old count.
  if (count != pocet_) vybrano_.assign(static_cast<size_t>(std::max(count, 0)), 0);
  setRowCount(count);
}

bool MultiSelectList::marked(int radek) const {
  return radek == aktualni_ || (radek >= 0 && radek < static_cast<int>(vybrano_.size()) &&
                                vybrano_[static_cast<size_t>(radek)] != 0);
}

// Emits no vyberZmenen, so code can set the row silently; mousePressEvent emits it for the user's
// clicks.
void MultiSelectList::VyberRadek(int radek) {
  std::fill(vybrano_.begin(), vybrano_.end(), 0);
  aktualni_ = radek >= 0 && radek < pocet_ ? radek : -1;
  kotva_ = aktualni_;
  if (aktualni_ >= 0) vybrano_[static_cast<size_t>(aktualni_)] = 1;
  viewport()->update();
  announceCaret();
}

void MultiSelectList::VybratVse() {
  std::fill(vybrano_.begin(), vybrano_.end(), 1);
  viewport()->update();
  announceCaret();
  emit vyberZmenen();
}

std::vector<int> MultiSelectList::Oznacene() const {
  std::vector<int> out;
  for (int i = 0; i < pocet_; ++i) {
    if (marked(i)) out.push_back(i);
  }
  return out;
}

std::vector<int> MultiSelectList::Vybrane() const {
  std::vector<int> out;
  for (int i = 0; i < std::min(pocet_, static_cast<int>(vybrano_.size())); ++i) {
    if (vybrano_[static_cast<size_t>(i)]) out.push_back(i);
  }
  return out;
}

bool MultiSelectList::selectByMouse(QMouseEvent* e) {
  const int radek = rowAt(e->position().toPoint());
  setFocus(Qt::MouseFocusReason);
  const bool mimo = radek < 0;
  if (e->button() != Qt::LeftButton || mimo)
    VyberRadek(radek);
  else
    moveCaret(radek, e->modifiers());
  viewport()->update();
  return mimo;
}

void MultiSelectList::mousePressEvent(QMouseEvent* e) {
  selectByMouse(e);
  emit vyberZmenen();
}

void MultiSelectList::moveCaret(int radek, Qt::KeyboardModifiers mod) {
  // An empty list has no valid range for the clamp below.
  if (pocet_ == 0) return;
  radek = std::clamp(radek, 0, pocet_ - 1);
  // The anchor stays put while Shift is held: with anchor 2, row 5 selects 2 to 5, and row 1 after
  // that selects 1 to 2. Tested first, so Shift wins over Ctrl.
  if (mod & Qt::ShiftModifier) {
    if (kotva_ < 0) kotva_ = std::max(aktualni_, 0);
    std::fill(vybrano_.begin(), vybrano_.end(), 0);
    for (int i = std::min(kotva_, radek); i <= std::max(kotva_, radek); ++i)
      vybrano_[static_cast<size_t>(i)] = 1;
  } else if (mod & Qt::ControlModifier) {
    // A row toggled off becomes the caret, so Oznacene still lists it while Vybrane does not.
    vybrano_[static_cast<size_t>(radek)] ^= 1;
    kotva_ = radek;
  } else {
    std::fill(vybrano_.begin(), vybrano_.end(), 0);
    vybrano_[static_cast<size_t>(radek)] = 1;
    kotva_ = radek;
  }
  aktualni_ = radek;
  scrollToCaret();
  announceCaret();
}

void MultiSelectList::keyPressEvent(QKeyEvent* e) {
  if (const std::optional<int> cil = navigationTarget(e->key())) {
    moveCaret(*cil, e->modifiers());
    viewport()->update();
    emit vyberZmenen();
    return;
  }
  switch (e->key()) {
    case Qt::Key_Delete:
      viewport()->update();
      emit vymazat();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      viewport()->update();
      emit upravit();
      return;
    case Qt::Key_A:
      if (e->modifiers() & Qt::ControlModifier) {
        VybratVse();
        return;
      }
      break;
    default:
      break;
  }
  // Keys not handled above, including A without Ctrl, go to the base class.
  OwnerDrawnList::keyPressEvent(e);
}
