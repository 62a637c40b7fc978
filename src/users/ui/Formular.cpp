/*
 * Creates form widgets as children of the given parent, so that Qt deletes them along with it, and
 * names the fields, check boxes and buttons.
 */
#include "Formular.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace formular {

QLineEdit* Pole(QWidget* rodic, const char* jmeno, int maxDelka) {
  auto* e = new QLineEdit(rodic);
  e->setObjectName(QString::fromLatin1(jmeno));
  e->setMaxLength(maxDelka);
  return e;
}

QLineEdit* PoleHesla(QWidget* rodic, const char* jmeno, int maxDelka) {
  QLineEdit* e = Pole(rodic, jmeno, maxDelka);
  e->setEchoMode(QLineEdit::Password);
  e->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  return e;
}

QLabel* Popisek(QWidget* rodic, const QString& text, QWidget* pole) {
  auto* l = new QLabel(text, rodic);
  // A buddy receives the focus when the label's shortcut is pressed.
  if (pole != nullptr) l->setBuddy(pole);
  return l;
}

QCheckBox* Zaskrtavatko(QWidget* rodic, const char* jmeno, const QString& text) {
  auto* c = new QCheckBox(text, rodic);
  c->setObjectName(QString::fromLatin1(jmeno));
  return c;
}

QPushButton* Tlacitko(QWidget* rodic, const char* jmeno, const QString& text) {
  auto* b = new QPushButton(text, rodic);
  b->setObjectName(QString::fromLatin1(jmeno));
  // Inside a QDialog a push button is otherwise auto-default and could be pressed by Enter.
  b->setAutoDefault(false);
  return b;
}

void Oznac(QWidget* pole) {
  if (pole == nullptr) return;
  pole->setFocus(Qt::OtherFocusReason);
  // Only a line edit has its text selected; another widget just gets the focus.
  if (auto* e = qobject_cast<QLineEdit*>(pole)) e->selectAll();
}

}  // namespace formular
