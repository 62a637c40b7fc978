/*
 * Restyles a label as the mouse enters and leaves, and reports a left click. Both the mouse events
 * and a colour change end in styl, which remembers the hover state in nad_.
 */
#include "OdkazPopisek.h"

#include <QMouseEvent>

#include "BarvyProgramu.h"

OdkazPopisek::OdkazPopisek(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  // Passing nad_ keeps the hover look when the colours change under the mouse.
  barvy::Sleduj(this, [this](const barvy::Barvy&) { styl(nad_); });
}

void OdkazPopisek::styl(bool nad) {
  nad_ = nad;
  const barvy::Barvy& b = barvy::Programu();
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, nad ? b.odkazNad : b.odkaz);
  setPalette(pal);
  QFont f = font();
  f.setUnderline(!nad);
  setFont(f);
}

void OdkazPopisek::LinkMouseEnter() {
  styl(true);
}

void OdkazPopisek::LinkMouseLeave() {
  styl(false);
}

void OdkazPopisek::enterEvent(QEnterEvent* event) {
  LinkMouseEnter();
  QLabel::enterEvent(event);
}

void OdkazPopisek::leaveEvent(QEvent* event) {
  LinkMouseLeave();
  QLabel::leaveEvent(event);
}

void OdkazPopisek::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the label and released outside is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit klik();
  }
  QLabel::mouseReleaseEvent(event);
}
