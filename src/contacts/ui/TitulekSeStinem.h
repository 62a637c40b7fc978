// TitulekSeStinem: the address book's title ("Kontakty (3 / 12)") on a gradient, drawn
// twice for a shadow as the dialog header draws its own.
#pragma once

#include <QPainter>
#include <QWidget>

#include "users/ui/BarvyProgramu.h"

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
    const barvy::Barvy& b = barvy::Programu();
    QLinearGradient prechod(0, 0, width(), 0);
    prechod.setColorAt(0, b.zahlaviOd);
    prechod.setColorAt(1, b.zahlaviDo);
    g.fillRect(rect(), prechod);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(19);
    f.setBold(true);
    g.setFont(f);
    g.setPen(b.zahlaviStin);
    g.drawText(QPoint(9, 5 + g.fontMetrics().ascent()), text_);
    g.setPen(b.zahlaviText);
    g.drawText(QPoint(8, 4 + g.fontMetrics().ascent()), text_);
  }

 private:
  QString text_;
};
