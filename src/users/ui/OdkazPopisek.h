// OdkazPopisek: a label that behaves as a web link: in the link colour and underlined,
// red and not underlined while the mouse is over it (LinkMouseEnter, LinkMouseLeave),
// with a pointing hand; both colours follow the palette (BarvyProgramu). A click emits klik.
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
  void styl(bool nad);

  bool nad_ = false;
};
