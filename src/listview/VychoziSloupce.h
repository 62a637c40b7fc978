// The built-in column tables: the four view modes of the media list and the loan list.
#pragma once

class TNSloupce;

namespace vychozi_sloupce {

inline constexpr int kPocetRezimu = 4;  // view modes 0..3; the media list stores a fifth set

// Clears `sady` and fills it with the default columns of one view mode (0..3),
// sorted by title ascending.
void MediaList(TNSloupce& sada, int rezim);
// Clears `sada` and fills it with the default loan columns, sorted by title.
void Pujcky(TNSloupce& sada);

}  // namespace vychozi_sloupce
