// Small builders shared by the form pages of the dialog window: named edit fields,
// password fields, labels bound to their field and buttons that do not take Enter.
#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace formular {

QLineEdit* Pole(QWidget* rodic, const char* jmeno, int maxDelka = 255);
// Masked with asterisks.
QLineEdit* PoleHesla(QWidget* rodic, const char* jmeno, int maxDelka = 255);
QLabel* Popisek(QWidget* rodic, const QString& text, QWidget* pole = nullptr);
QCheckBox* Zaskrtavatko(QWidget* rodic, const char* jmeno, const QString& text);
QPushButton* Tlacitko(QWidget* rodic, const char* jmeno, const QString& text);
// Focuses a field and selects its text, so that a wrong value can be typed over.
void Oznac(QWidget* pole);

}  // namespace formular
