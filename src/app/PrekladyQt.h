#pragma once
// Qt's own texts in Czech: the file, colour and font dialogs, the calendar, the context menus
// of edit boxes and the standard buttons. The program speaks Czech whatever the system's
// locale, so its widgets take the Czech locale too (day and month names, first day of week).

#include <QString>

class QCoreApplication;

namespace preklady_qt {

// The folder of Qt's translation catalogues (Debian's qt6-translations-l10n installs them).
QString Slozka();

// Sets the Czech locale as the default and installs Qt's Czech catalogue when there is one;
// false when it is missing (Qt's dialogs then stay English, nothing else changes).
bool Nacti(QCoreApplication& app);

}  // namespace preklady_qt
