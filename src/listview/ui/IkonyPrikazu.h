// Icons of the program and of its commands: the desktop's icon theme by the
// freedesktop names first, our own drawings (resources/ikony) where the theme has none.
#pragma once

#include <QIcon>
#include <QString>

class TfrmMain;

namespace ikony_prikazu {

// The theme's icon of this freedesktop name, or the bundled drawing of the same name.
QIcon Ikona(const QString& nazev);
// The program's own icon (the installed one of the theme when present).
QIcon IkonaProgramu();
// Gives the main window's menu commands their icons; the toolbar buttons take theirs
// from the commands they run.
void Prirad(const TfrmMain& okno);

}  // namespace ikony_prikazu
