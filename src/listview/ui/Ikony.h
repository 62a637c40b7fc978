// The small pictures of the main window: 16 x 16 type icons, the cover placeholder and
// the online-state icons, drawn once in code.
#pragma once

#include <QPixmap>

namespace ikony {

// 1 audio, 2 video, 3 book; a null pixmap for any other type.
const QPixmap& Typ(int typ);
// The picture shown for a record without a cover (neni.bmp when the program folder has one).
const QPixmap& BezObalu();
void NastavBezObalu(const QPixmap& obrazek);

}  // namespace ikony
