/*
 * Switches a label between two looks as the mouse enters and leaves, and turns a left click into
 * the klik signal. The constructor applies the resting look through LinkMouseLeave, and each event
 * handler also passes its event on to QLabel.
 */
#include "OdkazPopisek.h"

#include <QMouseEvent>

OdkazPopisek::OdkazPopisek(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  LinkMouseLeave();
}

void OdkazPopisek::styl(const QColor& barva, bool podtrzeno) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, barva);
  setPalette(pal);
  QFont f = font();
  f.setUnderline(podtrzeno);
  setFont(f);
}

void OdkazPopisek::LinkMouseEnter() {
  styl(Qt::red, false);
}

void OdkazPopisek::LinkMouseLeave() {
  styl(Qt::blue, true);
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
  // The release must still lie inside the label, so dragging off it before letting go cancels the
  // click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit klik();
  }
  QLabel::mouseReleaseEvent(event);
}
