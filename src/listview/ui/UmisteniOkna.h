#pragma once
// Where a top-level window goes on the screens there are now. Pure rectangle arithmetic on
// the frame (the window with its title bar and borders), so that what is stored is what the
// window manager is asked for again: a position stored from the client area and re-applied to
// the frame moves the window down by the title bar's height at every start.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

namespace umisteni_okna {

// The frame brought wholly onto the screen it overlaps most (the first screen when it
// overlaps none: a monitor unplugged, a smaller screen, another scale factor), shrunk to that
// screen's work area when larger.
QRect NaObrazovku(const QRect& ramec, const QList<QRect>& obrazovky);

// The size of a window opened for the first time: a share of the work area, never smaller
// than the design size, never larger than the work area.
QSize PrvniVelikost(const QRect& prace, QSize navrh);

// Room for a window manager's frame (borders and title bar) while the real one is unknown.
inline const QMargins ObvykleOkraje{4, 32, 4, 4};

// The frame margins of a window (left, top, right, bottom) from its frame and client rectangles.
QMargins Okraje(const QRect& ramec, const QRect& klient);

}  // namespace umisteni_okna
