// TitulekSeStinem: the address book's title ("Kontakty (3 / 12)") on a gradient, drawn
// twice for a shadow as the dialog header draws its own.
#pragma once

#include <QPainter>
#include <QWidget>

class TitulekSeStinem : public QWidget {
 public:
  explicit TitulekSeStinem(QWidget* rodic) : QWidget(rodic) {
    setObjectName(QStringLiteral("label30Nadpis"));
    setFixedHeight(30);
  }
  void NastavText(const QString& text) {
    text_ = text;
    setAccessibleName(text);  // painted: a screen reader has only this
    update();
  }
  QString Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    QLinearGradient prechod(0, 0, width(), 0);
    prechod.setColorAt(0, QColor(0x7F, 0x9D, 0xB9));
    prechod.setColorAt(1, QColor(0xEF, 0xEB, 0xD7));
    g.fillRect(rect(), prechod);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(19);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::black);
    g.drawText(QPoint(9, 5 + g.fontMetrics().ascent()), text_);
    g.setPen(Qt::white);
    g.drawText(QPoint(8, 4 + g.fontMetrics().ascent()), text_);
  }

 private:
  QString text_;
};
