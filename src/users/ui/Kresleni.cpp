/*
 * Draws lines and bordered rectangles and sets the font on a painter the caller owns. The two
 * drawing functions put back the pen and brush they change, whereas NastavPismo leaves its font
 * and pen set for the text that follows.
 */
#include "Kresleni.h"

#include <QPainter>

void NakresliCaru(QPainter& p, int x1, int y1, int x2, int y2, const QColor& barva) {
  const QPen pero = p.pen();
  p.setPen(barva);
  p.drawLine(x1, y1, x2, y2);
  p.setPen(pero);
}

void NakresliObdelnik(QPainter& p, int vlevo, int nahore, int vpravo, int dole, const QColor& vypln,
                      const QColor& okraj) {
  const QBrush stetec = p.brush();
  const QPen pero = p.pen();
  // right and bottom are exclusive, as in the list's cell rectangles
  const QRect r(QPoint(vlevo, nahore), QPoint(vpravo - 1, dole - 1));
  p.fillRect(r, vypln);
  p.setPen(okraj);
  p.setBrush(Qt::NoBrush);
  // A one pixel pen outlines one pixel beyond the rectangle's size, hence the -1: for 0 to 10 the
  // fill covers pixels 0 to 9 and the border lies on 0 and 9.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setBrush(stetec);
  p.setPen(pero);
}

void NastavPismo(QPainter& p, const QString& jmeno, int velikost, const QColor& barva, bool tucne,
                 bool kurziva, bool podtrzene) {
  QFont f(jmeno);
  f.setPointSize(velikost);
  f.setBold(tucne);
  f.setItalic(kurziva);
  f.setUnderline(podtrzene);
  p.setFont(f);
  p.setPen(barva);
}
