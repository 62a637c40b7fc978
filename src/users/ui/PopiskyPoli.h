// PopiskyPoli: names the fields of a dialog page by their captions. Every caption label
// ("Jazyk:") gets the field beside it in its layout (or below it) as its buddy, so screen
// readers read the caption as the field's name, and the caption gets an Alt+letter that
// reaches the field (Mnemoniky; the parts always shown first, then each sheet's own); the page's
// buttons and check boxes get theirs after the captions, from the letters still free. A field
// inside a row widget (an edit with its web button, crowns and hellers) is not the label's sibling
// and gets the caption as its accessible name instead. Fields that already have a name or a buddy
// keep them.
#pragma once

#include <QStringList>

class QWidget;

namespace popisky {

// `vyhrazene`: texts shown with the page whose Alt+letters the captions must not take
// (the dialog's buttons).
void PropojSPoli(QWidget* stranka, const QStringList& vyhrazene = {});

}  // namespace popisky
