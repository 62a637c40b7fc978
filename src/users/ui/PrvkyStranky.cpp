/*
 * Makes preset widgets for dialog pages and cuts a memo's text back whenever it grows past a
 * limit. Without a parent, the new widget is the caller's to place or delete.
 */
#include "PrvkyStranky.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

#include "BarvyProgramu.h"

namespace prvky {

QLabel* Nadpis(const QString& text, QWidget* rodic) {
  auto* l = new QLabel(text, rodic);
  l->setFixedHeight(20);
  barvy::Styl(l, [](const barvy::Barvy& b) {
    return QStringLiteral("font-weight: bold; color: %1; background: %2;")
        .arg(barvy::Css(b.nadpis), barvy::Prechod(b.pasOd, b.plocha, false));
  });
  return l;
}

QLineEdit* Pole(const char* jmeno, int delka, QWidget* rodic) {
  auto* e = new QLineEdit(rodic);
  e->setObjectName(QString::fromLatin1(jmeno));
  e->setMaxLength(delka);
  return e;
}

QPushButton* Tlacitko(const char* jmeno, const QString& text, QWidget* rodic) {
  auto* b = new QPushButton(text, rodic);
  b->setObjectName(QString::fromLatin1(jmeno));
  // In a QDialog a push button is auto-default, so Enter could press it.
  b->setAutoDefault(false);
  return b;
}

void OmezDelku(QPlainTextEdit* memo, int delka) {
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, delka] {
    const QString text = memo->toPlainText();
    if (text.size() <= delka) return;
    // setPlainText would emit textChanged again from within this handler.
    const QSignalBlocker ticho(memo);
    // Read before the text is replaced, which moves the cursor to the start. With a limit of 5,
    // typing X after "ab" in "abcde" leaves "abXcd" and the cursor at 3: the end is cut, not the
    // new letter.
    const int kurzor = memo->textCursor().position();
    memo->setPlainText(text.left(delka));
    QTextCursor c = memo->textCursor();
    c.setPosition(std::min(kurzor, delka));
    memo->setTextCursor(c);
  });
}

}  // namespace prvky
