// OdkazPopisek: a label that behaves as a web link: blue and underlined, red and not
// underlined while the mouse is over it (LinkMouseEnter, LinkMouseLeave), with a
// pointing hand. A click emits klik.
#pragma once

#include <QLabel>

class OdkazPopisek : public QLabel {
  Q_OBJECT
 public:
  explicit OdkazPopisek(const QString& text, QWidget* parent = nullptr);

  void LinkMouseEnter();
  void LinkMouseLeave();

 signals:
  void klik();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void styl(const QColor& barva, bool podtrzeno);
};
