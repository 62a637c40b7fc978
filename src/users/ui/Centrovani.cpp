/*
 * Moves a window so that its middle meets the middle of another window or, without one, of the
 * screen's available area.
 */
#include "Centrovani.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void VycentrujNaObrazovce(QWidget* okno) {
  QScreen* s = okno->screen() ? okno->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect plocha = s->availableGeometry();
  // The area need not start at 0, so left and top are added.
  okno->move(plocha.left() + plocha.width() / 2 - okno->width() / 2,
             plocha.top() + plocha.height() / 2 - okno->height() / 2);
}

void VycentrujNadOknem(QWidget* okno, const QWidget* nad) {
  if (!nad) {
    VycentrujNaObrazovce(okno);
    return;
  }
  const QRect r = nad->frameGeometry();
  okno->move(r.left() + r.width() / 2 - okno->width() / 2,
             r.top() + r.height() / 2 - okno->height() / 2);
}
