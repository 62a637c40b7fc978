/*
 * Lays out three columns, each with a caption, a check list and an edit button, and binds the
 * lists to membership vectors of the current record. Zobraz refills all three lists from the
 * record, while a button opens the lookup editor as a nested dialog and then refills only its own
 * list. Ticks reach the record at once through the list's model, so this sheet adds no save step.
 */
#include "ListZvuk.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Ovladace.h"
#include "SeznamZaskrtnuti.h"
#include "app/Program.h"
#include "users/ui/TfrmUnidlg.h"

using namespace ovladace;

ListZvuk::ListZvuk(KontextZaznamu& k, QWidget* rodic) : CastZaznamu(k, "tab15VideoZvuk", rodic) {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(3);
  const struct {
    DruhCiselniku druh;
    const char* seznam;
    const char* tlacitko;
    SeznamZaskrtnuti** cil;
    QPushButton** cilTlacitko;
  } sloupce[] = {
      {DruhCiselniku::Regiony, "chlist15VideoRegiony", "btn15UpravitRegiony", &chlist15VideoRegiony,
       &btn15UpravitRegiony},
      {DruhCiselniku::Zvuky, "chlist15VideoZvuky", "btn15UpravitZvuky", &chlist15VideoZvuky,
       &btn15UpravitZvuky},
      {DruhCiselniku::Titulky, "chlist15VideoTitulky", "btn15UpravitTitulky", &chlist15VideoTitulky,
       &btn15UpravitTitulky},
  };
  int s = 0;
  for (const auto& sl : sloupce) {
    const TextyCiselniku& t = TextyDruhu(sl.druh);
    auto* seznam = new SeznamZaskrtnuti(k.program.databaze, sl.druh, sl.seznam, this);
    auto* tlacitko = Tlacitko(this, sl.tlacitko, t.upravit);
    g->addWidget(Popisek(this, t.zaskrtnuti), 0, s);
    g->addWidget(seznam, 1, s);
    g->addWidget(tlacitko, 2, s);
    g->setColumnStretch(s, 1);
    *sl.cil = seznam;
    *sl.cilTlacitko = tlacitko;
    // The click handler outlives both the loop and the local table, so it captures its own copy of
    // the kind instead of a reference into the table.
    const DruhCiselniku druh = sl.druh;
    connect(tlacitko, &QPushButton::clicked, this, [this, seznam, druh] { uprav(seznam, druh); });
    ++s;
  }
  g->setRowStretch(1, 1);
}

void ListZvuk::napln(SeznamZaskrtnuti* seznam, DruhCiselniku druh) {
  seznam->Napln(Clenstvi(zaznam(), druh));
}

void ListZvuk::Zobraz() {
  napln(chlist15VideoZvuky, DruhCiselniku::Zvuky);
  napln(chlist15VideoTitulky, DruhCiselniku::Titulky);
  napln(chlist15VideoRegiony, DruhCiselniku::Regiony);
}

void ListZvuk::uprav(SeznamZaskrtnuti* seznam, DruhCiselniku druh) {
  k_.okno.UniDialog(QString::fromLatin1(TextyDruhu(druh).typ), 0, 0);
  // The nested editor can change the live list, so rows and checks are rebuilt from the record's
  // membership as soon as it returns.
  napln(seznam, druh);
}
