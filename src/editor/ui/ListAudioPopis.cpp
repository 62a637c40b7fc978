/*
 * Edits the publisher details and the description of an audio record. Zobraz copies the record
 * into the controls and Uloz copies them back; the description belongs to the record itself, the
 * remaining fields to its AudioInfo, which may be null. Since Uloz replaces the description, it
 * has to run after the common page's Uloz, or that page's text would win.
 */
#include "ListAudioPopis.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MemoSLimitem.h"
#include "Ovladace.h"
#include "media/TNMediaItem.h"

using namespace ovladace;

ListAudioPopis::ListAudioPopis(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "tab15AudioPopis", rodic) {
  // No tab order is set, so Tab follows the order in which the controls are created here, not
  // their grid positions.
  edit15AudioVydavatel = Edit(this, "edit15AudioVydavatel", 255);
  edit15AudioWwwStrankyVydavatele = Edit(this, "edit15AudioWwwStrankyVydavatele", 255);
  btn15AudioWwwStrankyVydavatele = WebTlacitko(this, "btn15AudioWwwStrankyVydavatele", ">");
  edit15AudioOSA = Edit(this, "edit15AudioOSA", 255);
  check15AudioOchranaProtiKopirovani =
      Zaskrtavatko(this, "check15AudioOchranaProtiKopirovani", "Ochrana proti kopírování");
  memo15AudioPopis = new MemoSLimitem("memo15AudioPopis", 32000, this);

  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 8);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(3);
  g->addWidget(Popisek(this, "Vydavatel:"), 0, 0);
  g->addWidget(edit15AudioVydavatel, 0, 1, 1, 2);
  g->addWidget(Popisek(this, "Www stránky:"), 1, 0);
  g->addWidget(edit15AudioWwwStrankyVydavatele, 1, 1);
  g->addWidget(btn15AudioWwwStrankyVydavatele, 1, 2);
  g->addWidget(Popisek(this, "Kód OSA:"), 2, 0);
  g->addWidget(edit15AudioOSA, 2, 1, 1, 2);
  g->addWidget(check15AudioOchranaProtiKopirovani, 3, 1, 1, 2);
  g->addWidget(Popisek(this, "Popis:"), 4, 0, Qt::AlignTop);
  g->addWidget(memo15AudioPopis, 4, 1, 1, 2);
  g->setRowStretch(4, 1);
  g->setColumnStretch(1, 1);
  // The edit is passed on at the click, so an address just typed is opened without being stored
  // first.
  connect(btn15AudioWwwStrankyVydavatele, &QPushButton::clicked, this,
          [this] { otevriAdresu(edit15AudioWwwStrankyVydavatele); });
}

void ListAudioPopis::Zobraz() {
  const TNMediaItem& z = zaznam();
  // Set before the AudioInfo test, so the description appears even when the record has no audio
  // part.
  memo15AudioPopis->NastavText(z.Popis);
  // Without an audio part the other controls keep what they showed before.
  if (!z.AudioInfo) return;
  const TNMediaAudio& a = *z.AudioInfo;
  NastavText(edit15AudioVydavatel, a.Vydavatel);
  NastavText(edit15AudioWwwStrankyVydavatele, a.WwwStrankyVydavatele);
  NastavText(edit15AudioOSA, a.OSA);
  check15AudioOchranaProtiKopirovani->setChecked(a.OchranaProtiKopirovani);
}

void ListAudioPopis::Uloz() {
  TNMediaItem& z = zaznam();
  z.Popis = memo15AudioPopis->Text();  // overwrites what the common "Popis" gave
  // Only the description, written above, is kept for a record without an audio part; the other
  // controls are ignored.
  if (!z.AudioInfo) return;
  TNMediaAudio& a = *z.AudioInfo;
  a.Vydavatel = Text(edit15AudioVydavatel);
  a.WwwStrankyVydavatele = Text(edit15AudioWwwStrankyVydavatele);
  a.OSA = Text(edit15AudioOSA);
  a.OchranaProtiKopirovani = check15AudioOchranaProtiKopirovani->isChecked();
}
