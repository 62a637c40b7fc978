// RolePristupnosti: gives a plain widget the role a screen reader should announce it by.
// Qt reads a stacked widget as an unnamed "layered pane", which Orca says before every
// field inside it, and a sheet of a tab widget as an unnamed filler, so moving into another
// sheet says nothing of it. A stacked widget that only holds the page becomes a filler
// (not spoken); a sheet becomes a page tab named by its tab, as toolkits whose tabs hold
// their pages show it, so a reader says the sheet's name as the focus enters it.
#pragma once

#include <QAccessible>

class QTabWidget;
class QWidget;

namespace pristupnost {

// Before the widget's window is shown: an accessible object made earlier is replaced.
void NastavRoli(QWidget* w, QAccessible::Role role);
// The sheets of a tab widget as page tabs named by their tabs, its stack as a filler.
void PojmenujListy(QTabWidget* listy);

}  // namespace pristupnost
