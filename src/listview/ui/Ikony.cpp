/*
 * Draws the type icons and the cover placeholder with QPainter and keeps them in function statics.
 * Each is made at the first call that needs it, because a QPixmap needs the running GUI
 * application, and keeps the colours of that moment.
 */
#include "Ikony.h"

#include <QPainter>

#include "users/ui/BarvyProgramu.h"

namespace ikony {
namespace {

// A white letter on a square of its own colour: a fixed pair of the program's colours.
QPixmap nakresli(QColor barva, QChar znak) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // The half-pixel offset puts the one-pixel outline on pixel centres, so it fills the 16 x 16
  // area without being clipped.
  g.setBrush(barva);
  g.setPen(barva.darker(140));
  g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);
  f.setBold(true);
  g.setFont(f);
  g.setPen(barvy::Programu().typPismo);
  g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(znak));
  return p;
}

QPixmap& bezObalu() {
  static QPixmap p = [] {
    QPixmap obr(135, 135);
    const barvy::Barvy& b = barvy::Programu();
    obr.fill(b.obalPozadi);
    QPainter g(&obr);
    g.setPen(b.obalRamecek);
    // A one-pixel pen draws one pixel beyond the given size, so 134 reaches the last of the 135
    // columns and rows.
    g.drawRect(0, 0, 134, 134);
    g.setPen(b.obalText);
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
  static const QPixmap audio = nakresli(barvy::Programu().typAudio, QLatin1Char('A'));
  static const QPixmap video = nakresli(barvy::Programu().typVideo, QLatin1Char('V'));
  static const QPixmap kniha = nakresli(barvy::Programu().typKniha, QLatin1Char('K'));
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
  // A null picture, as from a failed load, leaves the current placeholder in place.
  if (!obrazek.isNull()) bezObalu() = obrazek;
}

}  // namespace ikony
