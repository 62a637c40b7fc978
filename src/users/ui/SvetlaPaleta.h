#pragma once
// The program paints light backgrounds of its own (the panels' #EFEBD7, gradients, white
// lists). Under a dark desktop theme the palette's texts are near white and vanish on them,
// so the program pairs those backgrounds with a light palette of its own: dark texts, light
// fields. It is the application's palette, since widgets with style sheets take their
// colours from it and not from their parents. Under a light theme nothing changes.

#include <QColor>
#include <QPalette>

namespace svetla_paleta {

// The contrast ratio of two colours, 1 to 21 (relative luminance as for WCAG).
double Kontrast(const QColor& a, const QColor& b);

// Is the palette a dark one (light text on a dark window)?
bool JeTmava(const QPalette& paleta);

// The light palette the program's own colours are drawn for.
QPalette Svetla();

// Makes the light palette the application's when the desktop's is dark; called by the
// program's windows as they are built (the login can come before the main window).
void Pouzij();

}  // namespace svetla_paleta
