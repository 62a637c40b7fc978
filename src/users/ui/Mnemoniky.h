// Mnemoniky: the Alt+letter keys of menus. Each menu of the bar and each item of a menu
// gets the first letter of its text not yet taken among its neighbours, preferring the
// start of a word and a letter without an accent (typed alike on every keyboard); a text
// that already has its "&" keeps it. Menus filled while they open get theirs as they
// open. Captions and buttons get theirs the same way; a text set again while the program
// runs (another kind of record, another state) goes through ZmenText, so it keeps its key.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace mnemoniky {

// The texts with a mnemonic added to each that has none and can get one.
QStringList Prirad(const QStringList& texty);
// The mnemonic letter of a text, lower case ("&Soubor" gives 's'), or a null QChar.
QChar Pismeno(const QString& text);
// Adds the mnemonics of a menu bar, its menus and their submenus.
void PridejDoMenu(QMenuBar* lista);
void PridejDoMenu(QMenu* menu);
// Gives labels and buttons (other widgets are passed over) their Alt+letters, leaving the
// letters of `obsazene` free. Returns `obsazene` followed by their texts.
QStringList PridejPrvkum(const QList<QWidget*>& prvky, const QStringList& obsazene = {});
// Gives a window built of plain widgets (a QDialog of its own) its Alt+letters: the
// captions that name a field (with a buddy) and the buttons, without clashes.
void PridejOknu(QWidget* okno);
// A new text for a caption, button or menu item that had an Alt+letter: the same letter
// when the new text has it, else one no other caption, button or menu of its window (or
// item of its menu) holds. A text that never had a letter is set as it is.
void ZmenText(QLabel* popisek, const QString& text);
void ZmenText(QAbstractButton* tlacitko, const QString& text);
void ZmenText(QAction* akce, const QString& text);

}  // namespace mnemoniky
