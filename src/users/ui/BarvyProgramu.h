#pragma once
// BarvyProgramu: every colour the program paints of its own, in one family derived from the
// application's palette. Under a light palette it is the program's own light look (beige
// panels, blue gradients, white lists); under a dark one the panels and lists take the
// palette's dark colours with its light texts, tinted the same way. Each text colour is
// paired with the backgrounds it is drawn on and kept at 4.5:1 or more against all of them,
// whatever the palette. Widgets take their colours through Styl/Sleduj, which apply them
// again when the application's palette changes while the program runs.

#include <QColor>
#include <QPalette>
#include <QString>
#include <functional>

class QWidget;

namespace barvy {

struct Barvy {
  bool tmave = false;
  // Panels: the window, the sidebar and the dialogs; a panel gradient runs from plocha to
  // plochaDole (status bar, the database title, the loans' status).
  QColor plocha, plochaDole, text, zakazano;
  // Headings: the sidebar sections' gradient, the pages' heading strip, their text.
  QColor sekceOd, sekceDo, pasOd, nadpis;
  // The sidebar's buttons and the tool strips.
  QColor tlacitkoOd, tlacitkoDo, tlacitkoText, lista, listaCara, najeti, najetiText;
  // Lists: background, text, the sorted column, the closing line of a row, the border.
  QColor seznam, seznamText, trideni, cara, ramecek;
  // The chosen row with the focus and without it.
  QColor vyber, vyberText, vyberBezFokusu, vyberBezFokusuText;
  // Red and green texts on the panels; an overdue date in a list and on the chosen row.
  QColor varovani, dobre, poTerminu, poTerminuVybrano;
  // Links, and a link under the mouse.
  QColor odkaz, odkazNad;
  // The dialogs' painted header: gradient, caption and its shadow.
  QColor zahlaviOd, zahlaviDo, zahlaviText, zahlaviStin, podnadpisStin;
  // The record preview's gradient, its texts and the performer line.
  QColor nahledOd, nahledDo, nahledText, interpret;
  // The "recommend" link's strip in the main window.
  QColor doporucitOd, doporucitDo;
  // The record editor's large type caption and its shadow; the update note in the status.
  QColor typ, typStin, aktualizace;

  // Pairs of their own, the same under every palette, each at 4.5:1 or more: the type
  // letters on their squares, the empty cover, the loan's "PŮJČENO" and "VRÁCENO" marks,
  // the information bar (its text, and under the mouse), the recommend page's note.
  QColor typAudio, typVideo, typKniha, typPismo;
  QColor obalPozadi, obalRamecek, obalText;
  QColor pujcenoPozadi, pujcenoText, vracenoPozadi, vracenoText;
  QColor infoOd, infoDo, infoText, infoNad;
  QColor poznamkaPozadi, poznamkaText;
};

// The colours for a palette.
Barvy Z(const QPalette& paleta);

// The colours for the application's palette now.
const Barvy& Programu();

// The contrast ratio of two colours, 1 to 21 (relative luminance as for WCAG).
double Kontrast(const QColor& a, const QColor& b);

// Is the palette a dark one (light text on a dark window)?
bool JeTmava(const QPalette& paleta);

// A colour as a style sheet takes it ("#rrggbb"), and a two-stop gradient.
QString Css(const QColor& c);
QString Prechod(const QColor& od, const QColor& po, bool svisle = true);

// Calls obarvi now and again whenever the application's palette changes (while `w`
// lives).
void Sleduj(QWidget* w, std::function<void(const Barvy&)> obarvi);

// Sets a style sheet made from the colours, now and at every palette change.
void Styl(QWidget* w, std::function<QString(const Barvy&)> styl);

}  // namespace barvy
