/*
 * Keeps a multi-line text within its stored length by reacting to each text change and deleting
 * the excess in front of the cursor.
 */
#include "MemoSLimitem.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "core/Cp1250.h"

namespace {

// The stored length: every line break is two characters.
int ulozenaDelka(const QPlainTextEdit* memo) {
  const QTextDocument* d = memo->document();
  // characterCount includes the document's closing separator, hence the first minus one; each
  // further block adds one for its two-character break. For "a", break, "b" this gives 4 - 1 + 2 -
  // 1 = 4.
  return static_cast<int>(d->characterCount()) - 1 + d->blockCount() - 1;
}

}  // namespace

MemoSLimitem::MemoSLimitem(const char* jmeno, int maxDelka, QWidget* rodic)
    : QPlainTextEdit(rodic), maxDelka_(maxDelka) {
  setObjectName(QString::fromLatin1(jmeno));
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, &MemoSLimitem::omez);
}

void MemoSLimitem::NastavText(const TNString& text) {
  QString t = qs(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const int delka = static_cast<int>(t.size() + t.count(QLatin1Char('\n')));
  // The limit must grow before setPlainText, whose textChanged signal would otherwise make omez
  // cut the text.
  if (delka > maxDelka_) maxDelka_ = delka;
  setPlainText(t);
}

TNString MemoSLimitem::Text() const {
  QString t = toPlainText();
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return tn(t);
}

void MemoSLimitem::omez() {
  if (omezuje_) return;
  int navic = ulozenaDelka(this) - maxDelka_;
  if (navic <= 0) return;
  // Removing text emits textChanged again; the flag stops that nested call.
  omezuje_ = true;
  // What was just typed or pasted ends at the cursor: take the excess from there.
  QTextCursor c = textCursor();
  const int konec = c.position();
  c.setPosition(std::max(0, konec - navic));
  c.setPosition(konec, QTextCursor::KeepAnchor);
  const QString oblast = c.selectedText();
  int k = 0;
  // A break counts two, so an excess of 1 that ends at a break removes the whole break.
  for (qsizetype i = oblast.size() - 1; i >= 0 && navic > 0; --i, ++k)
    navic -= oblast.at(i) == QChar::ParagraphSeparator ? 2 : 1;
  c.setPosition(konec - k);
  c.setPosition(konec, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  setTextCursor(c);
  omezuje_ = false;
}
