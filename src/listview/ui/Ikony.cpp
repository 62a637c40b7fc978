#include "Ikony.h"

#include <QPainter>

namespace ikony {
namespace {

// A white letter on a square of its own colour: both palettes show the same pair, dark
// enough for 4.5:1.
QPixmap nakresli(QColor barva, QChar znak) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(barva);
  g.setPen(barva.darker(140));
  g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);
  f.setBold(true);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(znak));
  return p;
}

QPixmap& bezObalu() {
  static QPixmap p = [] {
    QPixmap obr(135, 135);
    obr.fill(QColor(0xF1, 0xF3, 0xF5));
    QPainter g(&obr);
    g.setPen(QColor(0x7B, 0xA2, 0xE7));
    g.drawRect(0, 0, 134, 134);
    g.setPen(QColor(0x3A, 0x5A, 0x9A));  // the text darker than the frame, to be read
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    g.setFont(f);
    g.drawText(obr.rect(), Qt::AlignCenter, QStringLiteral("Obal není"));
    return obr;
  }();
  return p;
}

}  // namespace

const QPixmap& Typ(int typ) {
  static const QPixmap audio = nakresli(QColor(0x31, 0x6A, 0xC5), QLatin1Char('A'));
  static const QPixmap video = nakresli(QColor(0xC5, 0x3A, 0x31), QLatin1Char('V'));
  static const QPixmap kniha = nakresli(QColor(0x26, 0x73, 0x49), QLatin1Char('K'));
  static const QPixmap zadna;
  switch (typ) {
    case 1:
      return audio;
    case 2:
      return video;
    case 3:
      return kniha;
    default:
      return zadna;
  }
}

const QPixmap& BezObalu() {
  return bezObalu();
}
void NastavBezObalu(const QPixmap& obrazek) {
  if (!obrazek.isNull()) bezObalu() = obrazek;
}

}  // namespace ikony
