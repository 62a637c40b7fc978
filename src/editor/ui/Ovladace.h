// Small builders of the record dialog's controls (named as the program names them, with
// their length limits) and the conversions between the controls and the record's
// fields: dates, combo boxes holding a code, texts.
#pragma once

#include <QDate>
#include <QString>
#include <initializer_list>
#include <vector>

#include "core/TNDatumCas.h"
#include "core/TNString.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ovladace {

QLineEdit* Edit(QWidget* rodic, const char* jmeno, int maxDelka);
QLabel* Popisek(QWidget* rodic, const char* textUtf8);
QCheckBox* Zaskrtavatko(QWidget* rodic, const char* jmeno, const char* textUtf8);
QPushButton* Tlacitko(QWidget* rodic, const char* jmeno, const char* textUtf8);
// A button that opens the web address of an edit (">" or ">>>"), as high as an edit.
QPushButton* WebTlacitko(QWidget* rodic, const char* jmeno, const char* text);
// An edit with its web button in one row.
QWidget* SWebTlacitkem(QWidget* rodic, QLineEdit* edit, QPushButton* tlacitko);
// A date picker in the program's date form with a calendar, for the years 1 to 9999.
QDateEdit* VyberData(QWidget* rodic, const char* jmeno);
QComboBox* Combo(QWidget* rodic, const char* jmeno, const std::vector<TNString>& polozky);
QComboBox* Combo(QWidget* rodic, const char* jmeno, std::initializer_list<const char*> polozky);
// The bold heading of a group of fields (" Autor knihy:").
QLabel* Nadpis(QWidget* rodic, const char* textUtf8);

// A date as the picker shows it: repaired to a real calendar date.
QDate Datum(TNDatumCas d);
// The picker's date into a record date; the time of day stays.
void NastavDatum(TNDatumCas& cil, const QDate& d);
TNDatumCas ZVyberu(const QDateEdit* vyber);

// A stored code the combo box has no item for shows as an empty box; saving keeps the
// stored code until the user picks an item.
void NastavKod(QComboBox* combo, int32_t kod);
int32_t Kod(const QComboBox* combo, int32_t puvodni);

// Line-edit texts to and from Windows-1250.
void NastavText(QLineEdit* edit, const TNString& text);
TNString Text(const QLineEdit* edit);

}  // namespace ovladace
