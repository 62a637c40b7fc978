// Building blocks shared by the dialog pages: section headings, named edit boxes of a
// stored text's length, and a memo held to that length too.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace prvky {

// A bold heading over a group of fields (" Informace o půjčce:").
QLabel* Nadpis(const QString& text, QWidget* rodic = nullptr);
// A line edit with an object name, holding at most `delka` characters.
QLineEdit* Pole(const char* jmeno, int delka, QWidget* rodic = nullptr);
QPushButton* Tlacitko(const char* jmeno, const QString& text, QWidget* rodic = nullptr);
// Keeps a memo to at most `delka` characters, as an edit box's maximum length would.
void OmezDelku(QPlainTextEdit* memo, int delka);

}  // namespace prvky
