// Overdue loans: a loan that has not been returned and whose due date lies before
// today. The overview can show only these, and the main window counts them at start.
#pragma once

#include <QDate>
#include <QString>

struct TNMediaPujcka;
class TNMediaPujcky;

// Not returned and due before `dnes` (the day counts, not the time of day).
bool JePoTerminu(const TNMediaPujcka& pujcka, const QDate& dnes);
int PocetPoTerminu(const TNMediaPujcky& pujcky, const QDate& dnes);

// "1 výpůjčka", "3 výpůjčky", "5 výpůjček".
QString PocetVypujcek(int pocet);
// The status bar's note: "Po termínu: 3 výpůjčky".
QString TextPoTerminu(int pocet);
