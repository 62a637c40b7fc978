/*
 * Builds the sheet around one memo: Zobraz copies the record's description into it and Uloz copies
 * the text back, so an edit reaches the record only when Uloz runs.
 */
#include "ListPopis.h"

#include <QLabel>
#include <QVBoxLayout>

#include "MemoSLimitem.h"
#include "Ovladace.h"
#include "media/TNMediaItem.h"

ListPopis::ListPopis(KontextZaznamu& k, QWidget* rodic) : CastZaznamu(k, "tab15Popis", rodic) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(8, 8, 8, 8);
  l->setSpacing(3);
  l->addWidget(ovladace::Popisek(this, "Popis:"));
  memo15Popis = new MemoSLimitem("memo15Popis", 32000, this);
  l->addWidget(memo15Popis, 1);
}

void ListPopis::Zobraz() {
  memo15Popis->NastavText(zaznam().Popis);
}

void ListPopis::Uloz() {
  zaznam().Popis = memo15Popis->Text();
}
