// Small drawing steps of the owner-drawn lists.
#pragma once

#include <QColor>
#include <QString>

class QPainter;

void NakresliCaru(QPainter& p, int x1, int y1, int x2, int y2, const QColor& barva);
// A filled rectangle with a border; the painter's brush is as before afterwards.
void NakresliObdelnik(QPainter& p, int vlevo, int nahore, int vpravo, int dole, const QColor& vypln,
                      const QColor& okraj);
// size in points, as the font dialogs give it.
void NastavPismo(QPainter& p, const QString& jmeno, int velikost, const QColor& barva, bool tucne,
                 bool kurziva, bool podtrzene);
