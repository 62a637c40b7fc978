// The choice of records for an export or a report: the current tab, with its filters and
// order, or the whole database.
#pragma once

#include <vector>

class QBoxLayout;
class QRadioButton;
class QWidget;
class TNMediaList;

// Adds both buttons to `layout`, the current tab chosen; returns the whole-database one.
QRadioButton* addScopeChoice(QWidget* parent, QBoxLayout* layout);
// The records of the choice, in the order the tab shows them or in database order.
std::vector<int> recordsInScope(const TNMediaList& db, const QRadioButton* wholeDatabase);
