/*
 * Keeps an edit box to digits and its number to a range. Each signalled text change goes through
 * priZmene, which remembers a digits-only text or puts the last one back. Leaving the box leads
 * from focusOutEvent to Opust, which checks the range and rewrites the text. NastavHodnotu passes
 * through priZmene too, so platny_ also follows values set by code.
 */
#include "CiselnePole.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "core/Dialogy.h"

namespace {

bool jenCislice(const QString& text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

CiselnePole::CiselnePole(Dialogy& dialogy, int maximum, TNString zprava, bool dveCislice,
                         QWidget* parent)
    : QLineEdit(parent),
      dialogy_(dialogy),
      maximum_(maximum),
      zprava_(std::move(zprava)),
      dveCislice_(dveCislice) {
  // One digit more than the range needs, so that a value just out of range can be typed
  // and corrected, without numbers long enough to overflow.
  setMaxLength(static_cast<int>(QString::number(maximum).size()) + 1);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(this, &QLineEdit::textChanged, this, &CiselnePole::priZmene);
}

int CiselnePole::Hodnota() const {
  int n = 0;
  for (QChar c : text()) {
    // "12" gives 1, then 1 * 10 + 2 = 12.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

QString CiselnePole::format(int hodnota) const {
  return dveCislice_ ? QStringLiteral("%1").arg(hodnota, 2, 10, QLatin1Char('0'))
                     : QString::number(hodnota);
}

void CiselnePole::NastavHodnotu(int hodnota) {
  setText(format(hodnota));
}

void CiselnePole::priZmene(const QString& text) {
  if (jenCislice(text)) {
    platny_ = text;
    return;
  }
  // Without the blocker this setText would call priZmene again.
  const QSignalBlocker ticho(this);
  setText(platny_);
  setCursorPosition(std::min(kurzor_, static_cast<int>(platny_.size())));
}

bool CiselnePole::Opust() {
  int hodnota = Hodnota();
  const bool vRozsahu = hodnota >= 0 && hodnota <= maximum_;
  if (!vRozsahu) {
    // The message takes the focus; the flag keeps focusOutEvent from starting a second check
    // meanwhile.
    kontroluji_ = true;
    dialogy_.Zprava(zprava_, cz("Chyba"), Ikona::Chyba);
    kontroluji_ = false;
    setFocus(Qt::OtherFocusReason);
    hodnota = 0;
  }
  NastavHodnotu(hodnota);
  return vRozsahu;
}

void CiselnePole::keyPressEvent(QKeyEvent* event) {
  // Read before the base class edits the text, because priZmene runs inside that call.
  kurzor_ = cursorPosition();
  QLineEdit::keyPressEvent(event);
}

void CiselnePole::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Leaving for another control counts; a window or a popup taking the focus does not.
  const Qt::FocusReason r = event->reason();
  const bool opusteno = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
                        r == Qt::MouseFocusReason || r == Qt::ShortcutFocusReason ||
                        r == Qt::OtherFocusReason;
  if (opusteno && !kontroluji_ && isVisible()) Opust();
}
