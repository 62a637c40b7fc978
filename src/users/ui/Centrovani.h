// Placing windows: centred on the screen's work area or over another window.
#pragma once

class QWidget;

void VycentrujNaObrazovce(QWidget* okno);
// left = over's left + over's width / 2 - own width / 2, and the same for top.
void VycentrujNadOknem(QWidget* okno, const QWidget* nad);
