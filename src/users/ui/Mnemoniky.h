// Mnemoniky: the Alt+letter keys of menus. Each menu of the bar and each item of a menu
// gets the first letter of its text not yet taken among its neighbours, preferring the
// start of a word and a letter without an accent (typed alike on every keyboard); a text
// that already has its "&" keeps it. Menus filled while they open get theirs as they
// open.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

namespace mnemoniky {

// The texts with a mnemonic added to each that has none and can get one.
QStringList Prirad(const QStringList& texty);
// The mnemonic letter of a text, lower case ("&Soubor" gives 's'), or a null QChar.
QChar Pismeno(const QString& text);
// Adds the mnemonics of a menu bar, its menus and their submenus.
void PridejDoMenu(QMenuBar* lista);
void PridejDoMenu(QMenu* menu);

}  // namespace mnemoniky
