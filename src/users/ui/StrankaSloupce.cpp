/*
 * Edits a column set through a working copy. Priprav copies the set in use into
 * databaze.SloupceKopie, the handlers write ticks, widths and order straight into that copy, and
 * Uloz copies it back and marks the data changed; closing without saving leaves the real set
 * alone. List row i stands for column i of the copy, so a move has to change both. Code that
 * refills the list blocks its signals, so the description and width are then refreshed by hand.
 */
#include "StrankaSloupce.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "loans/TNMediaPujcky.h"

namespace {

QPushButton* tlacitko(QWidget* rodic, const char* jmeno, const QString& text) {
  auto* b = new QPushButton(text, rodic);
  b->setObjectName(QString::fromLatin1(jmeno));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

StrankaSloupce::StrankaSloupce(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  auto* mrizka = new QGridLayout(this);
  mrizka->setContentsMargins(8, 8, 8, 4);
  mrizka->addWidget(new QLabel(QStringLiteral(" Seznam kategorií:"), this), 0, 0);
  chlist34Sloupce = new QListWidget(this);
  chlist34Sloupce->setObjectName(QStringLiteral("chlist34Sloupce"));
  mrizka->addWidget(chlist34Sloupce, 1, 0, 5, 1);
  mrizka->addWidget(new QLabel(QStringLiteral("Možnosti:"), this), 0, 1);
  btn34Vys = tlacitko(this, "btn34Vys", QStringLiteral("Posunout o řádek výš"));
  btn34Niz = tlacitko(this, "btn34Niz", QStringLiteral("Posunout o řádek níž"));
  mrizka->addWidget(btn34Vys, 1, 1);
  mrizka->addWidget(btn34Niz, 2, 1);
  // The width by keys, as dragging the header's border sets it.
  auto* sirka = new QHBoxLayout;
  sirka->addWidget(new QLabel(QStringLiteral("Šířka sloupce:"), this));
  spin34Sirka = new QSpinBox(this);
  spin34Sirka->setObjectName(QStringLiteral("spin34Sirka"));
  spin34Sirka->setRange(TNSloupce::kMinSirka, kMaxSirka);
  spin34Sirka->setSuffix(QStringLiteral(" px"));
  sirka->addWidget(spin34Sirka, 1);
  mrizka->addLayout(sirka, 3, 1);
  mrizka->addWidget(new QLabel(QStringLiteral("Popis:"), this), 4, 1);
  memo34Popis = new QPlainTextEdit(this);
  memo34Popis->setObjectName(QStringLiteral("memo34Popis"));
  memo34Popis->setReadOnly(true);
  mrizka->addWidget(memo34Popis, 5, 1, 1, 1);
  mrizka->setColumnStretch(0, 3);
  mrizka->setColumnStretch(1, 2);

  connect(chlist34Sloupce, &QListWidget::itemChanged, this,
          &StrankaSloupce::chlist34SloupceClickCheck);
  connect(chlist34Sloupce, &QListWidget::currentRowChanged, this,
          &StrankaSloupce::chlist34SloupceClick);
  // The width goes into the copy as soon as the box changes. Selecting another row does not end up
  // here, since chlist34SloupceClick blocks the box's signals while it shows that column.
  connect(spin34Sirka, &QSpinBox::valueChanged, this, [this](int v) {
    TNSloupce& kopie = program_.databaze.SloupceKopie;
    const int i = chlist34Sloupce->currentRow();
    if (i >= 0 && i < kopie.Pocet() && kopie[i].MenitelnaSirka) kopie[i].Sirka = v;
  });
  connect(btn34Vys, &QPushButton::clicked, this, &StrankaSloupce::btn34VysClick);
  connect(btn34Niz, &QPushButton::clicked, this, &StrankaSloupce::btn34NizClick);
}

// Called for loading and for saving, so the view mode in the setup must stay the same while the
// page is open. The clamp keeps a stray setting inside indexes 0 to 3: 7 becomes 3, -1 becomes 0.
TNSloupce& StrankaSloupce::aktivniSada() {
  if (okno_.VariantaDialogu == kPujcky) return program_.pujcky.Sloupce;
  const int rezim = std::clamp<int>(program_.setup.Cislo("TypZobrazeniSloupcu"), 0, 3);
  return program_.databaze.Sloupce[static_cast<size_t>(rezim)];
}

bool StrankaSloupce::Priprav() {
  if (!program_.databaze.SloupceKopie.Kopiruj(aktivniSada())) {
    program_.dialogy.Chyba(cz("Dočasný objekt seznamu sloupců se nepodařilo vytvořit!") +
                           cz(kNedostatekPameti));
    return true;  // the page opens with whatever the list holds
  }
  napln();
  return true;
}

void StrankaSloupce::Nacti() {
  chlist34Sloupce->setFocus(Qt::OtherFocusReason);
  // napln filled the list with its signals blocked, so the description and width still have to be
  // shown for the selected row.
  chlist34SloupceClick();
}

QWidget* StrankaSloupce::Fokus() {
  return chlist34Sloupce;
}

void StrankaSloupce::napln() {
  const TNSloupce& kopie = program_.databaze.SloupceKopie;
  // Read before clear() loses it. Without a selection it is -1, which the clamp below turns into
  // row 0.
  const int vybrany = chlist34Sloupce->currentRow();
  // Needed while filling: setFlags already reports a changed item, and chlist34SloupceClickCheck
  // would then write the new row's still empty tick into the copy and hide the column.
  const QSignalBlocker ticho(chlist34Sloupce);
  chlist34Sloupce->clear();
  for (int i = 0; i < kopie.Pocet(); ++i) {
    auto* radek = new QListWidgetItem(qs(kopie[i].Titulek), chlist34Sloupce);
    radek->setFlags(radek->flags() | Qt::ItemIsUserCheckable);
    radek->setCheckState(kopie[i].Viditelny ? Qt::Checked : Qt::Unchecked);
  }
  if (chlist34Sloupce->count() > 0)
    chlist34Sloupce->setCurrentRow(std::clamp(vybrany, 0, chlist34Sloupce->count() - 1));
}

void StrankaSloupce::chlist34SloupceClickCheck() {
  TNSloupce& kopie = program_.databaze.SloupceKopie;
  for (int i = 0; i < chlist34Sloupce->count() && i < kopie.Pocet(); ++i)
    kopie[i].Viditelny = chlist34Sloupce->item(i)->checkState() == Qt::Checked;
}

void StrankaSloupce::chlist34SloupceClick() {
  if (chlist34Sloupce->currentRow() < 0 && chlist34Sloupce->count() > 0) {
    const QSignalBlocker ticho(chlist34Sloupce);
    chlist34Sloupce->setCurrentRow(0);
  }
  const TNSloupce& kopie = program_.databaze.SloupceKopie;
  const int i = chlist34Sloupce->currentRow();
  const bool platny = i >= 0 && i < kopie.Pocet();
  memo34Popis->setPlainText(platny ? qs(kopie[i].Popis) : QString());
  // Showing a width must not store it: a saved width of 2400 appears as 2000, the box's maximum,
  // and the blocked signal keeps the copy at 2400.
  const QSignalBlocker ticho(spin34Sirka);
  spin34Sirka->setValue(platny ? kopie[i].Sirka : TNSloupce::kMinSirka);
  // A column of a fixed width keeps it.
  spin34Sirka->setEnabled(platny && kopie[i].MenitelnaSirka);
}

void StrankaSloupce::posun(int smer) {
  const int i = chlist34Sloupce->currentRow();
  const int cil = i + smer;
  // Row 2 with smer -1 swaps columns 2 and 1. The test for i < 0 is needed by itself, because -1 +
  // 1 gives 0, a valid target for a selection that does not exist.
  if (i < 0 || cil < 0 || cil >= chlist34Sloupce->count()) return;
  program_.databaze.SloupceKopie.Prohod(i, cil);
  {
    // The selection moves first, as napln keeps the current row; it so follows the moved column,
    // and repeated clicks carry the same column on.
    const QSignalBlocker ticho(chlist34Sloupce);
    chlist34Sloupce->setCurrentRow(cil);
  }
  napln();
  chlist34SloupceClick();
  chlist34Sloupce->setFocus(Qt::OtherFocusReason);
}

void StrankaSloupce::btn34VysClick() {
  posun(-1);
}

void StrankaSloupce::btn34NizClick() {
  posun(1);
}

bool StrankaSloupce::Uloz() {
  TNMediaList& db = program_.databaze;
  if (!aktivniSada().Kopiruj(db.SloupceKopie)) {
    program_.dialogy.Chyba(cz("Seznam sloupců se nepodařilo uložit!") + cz(kNedostatekPameti));
  }
  // Loan columns belong to pujcky, which gets its own change mark besides the database's.
  if (okno_.VariantaDialogu == kPujcky) {
    program_.pujcky.OznacZmenu(true);
    db.OznacZmeny(false, true);
  } else {
    db.OznacZmeny(true, true);
  }
  return true;
}
