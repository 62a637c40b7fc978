/*
 * Lists the stored sync conflicts of one database and settles them one at a time. The constructor
 * builds the widgets, opens the sync state and lets nacti() copy the conflicts into rozpory_,
 * where the index of a conflict is its row in the table. Selecting a row makes priVyberu() show
 * both values in full; a button calls Pouzij(), which passes the conflict on and then reloads the
 * list. Rows and rozpory_ must change together, since the selected row alone says which conflict
 * is meant.
 */
#include "OknoKonfliktu.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "media/TNMediaList.h"
#include "sync/PrevodJson.h"
#include "sync/Slouceni.h"
#include "sync/UcetSynchronizace.h"
#include "users/ui/Mnemoniky.h"

OknoKonfliktu::OknoKonfliktu(QWidget* rodic, Kontext& kontext, TNMediaList& db, QString databaze)
    : QDialog(rodic),
      k_(kontext),
      db_(db),
      databaze_(std::move(databaze)),
      prevod_(std::make_unique<PrevodJson>()) {
  setWindowTitle(QStringLiteral("Konflikty synchronizace"));
  tabulka = new QTableWidget(0, 4, this);
  tabulka->setHorizontalHeaderLabels({QStringLiteral("Záznam"), QStringLiteral("Pole"),
                                      QStringLiteral("Hodnota v záznamu"),
                                      QStringLiteral("Druhá hodnota")});
  tabulka->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabulka->setSelectionMode(QAbstractItemView::SingleSelection);
  tabulka->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabulka->horizontalHeader()->setStretchLastSection(true);
  tabulka->verticalHeader()->hide();
  pouzita = new QPlainTextEdit(this);
  odlozena = new QPlainTextEdit(this);
  for (QPlainTextEdit* t : {pouzita, odlozena}) {
    t->setReadOnly(true);
    t->setMaximumHeight(80);
  }
  pouzitPouzitou = new QPushButton(QStringLiteral("Použít tuto hodnotu"), this);
  pouzitOdlozenou = new QPushButton(QStringLiteral("Použít tuto hodnotu"), this);
  auto* mrizka = new QGridLayout;
  mrizka->addWidget(new QLabel(QStringLiteral("Hodnota v záznamu:"), this), 0, 0);
  mrizka->addWidget(new QLabel(QStringLiteral("Druhá hodnota:"), this), 0, 1);
  mrizka->addWidget(pouzita, 1, 0);
  mrizka->addWidget(odlozena, 1, 1);
  mrizka->addWidget(pouzitPouzitou, 2, 0, Qt::AlignLeft);
  mrizka->addWidget(pouzitOdlozenou, 2, 1, Qt::AlignLeft);
  auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Close, this);
  tlacitka->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zavřít"));
  connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected before the first nacti(), so the row selected there already reaches priVyberu().
  connect(tabulka, &QTableWidget::itemSelectionChanged, this, &OknoKonfliktu::priVyberu);
  connect(pouzitPouzitou, &QPushButton::clicked, this, [this] { Pouzij(false); });
  connect(pouzitOdlozenou, &QPushButton::clicked, this, [this] { Pouzij(true); });
  auto* svisle = new QVBoxLayout(this);
  svisle->addWidget(tabulka, 1);
  svisle->addLayout(mrizka);
  svisle->addWidget(tlacitka);
  resize(720, 420);
  // The result is not tested here because nacti() asks the state whether it is open. The state
  // stays open as long as the window, as Pouzij() needs it too.
  stav_.Otevri(StavSynchronizace::SouborStavu(databaze_), false);
  nacti();
  mnemoniky::PridejOknu(this);
}

// Defined here and not in the header, where PrevodZaznamu is only declared: the unique_ptr needs
// the complete type to delete it.
OknoKonfliktu::~OknoKonfliktu() = default;

void OknoKonfliktu::nacti() {
  // A state that did not open counts as having no conflicts: the table stays empty and both
  // buttons are disabled.
  rozpory_ = stav_.JeOtevreno() ? stav_.Rozpory() : std::vector<StavSynchronizace::Rozpor>{};
  // The rows must exist before setItem(), which does not take an item for a row out of range. A
  // shorter list also drops its surplus rows here.
  tabulka->setRowCount(static_cast<int>(rozpory_.size()));
  for (int i = 0; i < Pocet(); ++i) {
    const auto& r = rozpory_[static_cast<size_t>(i)];
    const QString texty[] = {r.nazev, r.pole, slouceni::TextHodnoty(r.pouzita),
                             slouceni::TextHodnoty(r.odlozena)};
    for (int s = 0; s < 4; ++s)
      tabulka->setItem(i, s, new QTableWidgetItem(texty[s]));
  }
  tabulka->resizeColumnsToContents();
  if (Pocet() > 0) tabulka->selectRow(0);
  // Called directly because the selection signal may not come: with no rows nothing gets selected,
  // and a row 0 that was already selected does not change. After the first of two conflicts is
  // resolved, row 0 stays selected but now holds the second, and the texts would still show the
  // first.
  priVyberu();
}

void OknoKonfliktu::priVyberu() {
  const int i = tabulka->currentRow();
  // The signal can also come during a reload, when setRowCount() removes the selected row, so the
  // row is checked against the new rozpory_. The current row can outlast the selection, hence the
  // last test.
  const bool vybrano = i >= 0 && i < Pocet() && !tabulka->selectedItems().isEmpty();
  pouzita->setPlainText(vybrano ? slouceni::TextHodnoty(rozpory_[static_cast<size_t>(i)].pouzita)
                                : QString());
  odlozena->setPlainText(vybrano ? slouceni::TextHodnoty(rozpory_[static_cast<size_t>(i)].odlozena)
                                 : QString());
  pouzitPouzitou->setEnabled(vybrano);
  pouzitOdlozenou->setEnabled(vybrano);
}

bool OknoKonfliktu::Pouzij(bool odlozenou) {
  const int i = tabulka->currentRow();
  // Checked again although the buttons are disabled without a selection, because this method is
  // public and can be called without them.
  if (i < 0 || i >= Pocet()) return false;
  if (!ucet_synchronizace::PouzijHodnotu(db_, stav_, *prevod_, rozpory_[static_cast<size_t>(i)],
                                         odlozenou)) {
    k_.dialogy.Chyba(cz("Záznam už v databázi není."));
    return false;
  }
  // The resolved conflict is gone from the state, so the list is read anew. This replaces
  // rozpory_, and references to its old elements must not be used afterwards.
  nacti();
  return true;
}
