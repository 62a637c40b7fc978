/*
 * Lets the user tick a record's keywords and open the editor of the keyword list. Zobraz gives the
 * check list a pointer to the record's Keywords, so this page has no Uloz and must be shown again
 * when the record changes.
 */
#include "ListKlicovaSlova.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Ovladace.h"
#include "SeznamZaskrtnuti.h"
#include "app/Program.h"
#include "media/TNMediaItem.h"
#include "users/ui/TfrmUnidlg.h"

using namespace ovladace;

ListKlicovaSlova::ListKlicovaSlova(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "tab15KlicovaSlova", rodic) {
  // The label and button texts come from the table for this kind of list, not from literals here.
  const TextyCiselniku& t = TextyDruhu(DruhCiselniku::KlicovaSlova);
  chlist15KlicovaSlova = new SeznamZaskrtnuti(k.program.databaze, DruhCiselniku::KlicovaSlova,
                                              "chlist15KlicovaSlova", this);
  btn15UpravitKlicovaSlova = Tlacitko(this, "btn15UpravitKlicovaSlova", t.upravit);
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setVerticalSpacing(3);
  g->addWidget(Popisek(this, t.zaskrtnuti), 0, 0);
  g->addWidget(chlist15KlicovaSlova, 1, 0);
  g->addWidget(btn15UpravitKlicovaSlova, 2, 0, Qt::AlignLeft);
  g->setRowStretch(1, 1);
  connect(btn15UpravitKlicovaSlova, &QPushButton::clicked, this, [this] {
    k_.okno.UniDialog(QStringLiteral("KlicovaSlova"), 0, 0);
    // Filled again after the dialog, which may have added, renamed or removed keywords.
    Zobraz();
  });
}

void ListKlicovaSlova::Zobraz() {
  chlist15KlicovaSlova->Napln(&zaznam().Keywords);
}
