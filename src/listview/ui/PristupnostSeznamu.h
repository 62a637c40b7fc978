// PristupnostSeznamu: what screen readers see of the owner-drawn lists. Each list is a
// table (QAccessibleTableInterface) with the list's name, its rows, the header
// control's columns and a cell object per cell, made only when a reader asks for it and
// kept in a small cache that is dropped whole when it fills or the rows change, so a list
// of a hundred thousand rows costs no more than one of ten. The caret row is the focused
// and selected one; the lists tell the readers when it moves or the rows change.
// Everything runs on the user-interface thread.
#pragma once

class OwnerDrawnList;

namespace pristupnost {

// Installs the accessibility factory of the lists (once; later calls do nothing).
void InstalujSeznamy();
// The caret moved: focus (when the list has it) and selection on the caret row's first
// cell.
void OznamKurzor(OwnerDrawnList& seznam);
// The rows changed: the table's model was reset.
void OznamRadky(OwnerDrawnList& seznam);

}  // namespace pristupnost
