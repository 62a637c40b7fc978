/*
 * Builds the left column of the dialog and moves its values between the controls and the working
 * record. Zobraz and Uloz handle the code and the wish-list mark. The categories take a separate
 * path: NaplnKategorie hands the check list the address of the record's categories, and neither
 * Zobraz nor Uloz touches them. A caller showing a record therefore needs NaplnKategorie and
 * NastavTyp besides Zobraz.
 */
#include "LevySloupecZaznamu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Ovladace.h"
#include "SeznamZaskrtnuti.h"
#include "app/Program.h"
#include "editor/EditorZaznamu.h"
#include "editor/TextyZaznamu.h"
#include "media/TNMediaItem.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/TfrmUnidlg.h"

using namespace ovladace;

namespace {

// Creates one of the two banner labels. The pointer to member picks which colour of the scheme the
// label takes, so the same callback serves both the text and its shadow.
QLabel* banner(QWidget* rodic, const char* jmeno, QColor barvy::Barvy::*barva, int x, int y) {
  auto* l = new QLabel(rodic);
  l->setObjectName(QString::fromLatin1(jmeno));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(30);
  f.setBold(true);
  l->setFont(f);
  barvy::Sleduj(l, [l, barva](const barvy::Barvy& b) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, b.*barva);
    l->setPalette(p);
  });
  l->move(x, y);
  return l;
}

}  // namespace

LevySloupecZaznamu::LevySloupecZaznamu(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "pLevySloupec", rodic) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(6, 4, 4, 6);
  l->setSpacing(3);
  auto* pruh = new QWidget(this);
  pruh->setFixedHeight(42);
  // The shadow is created first because later siblings are stacked above earlier ones. Its
  // position (4, 4) against (2, 2) leaves it showing two pixels to the right and below the text.
  label15TypStin = banner(pruh, "label15TypStin", &barvy::Barvy::typStin, 4, 4);
  label15Typ = banner(pruh, "label15Typ", &barvy::Barvy::typ, 2, 2);
  l->addWidget(pruh);

  l->addWidget(Popisek(this, "Označení:"));
  edit15Kod = Edit(this, "edit15Kod", 128);
  l->addWidget(edit15Kod);
  check15NaSeznamuPrani = Zaskrtavatko(this, "check15NaSeznamuPrani", "Na seznamu přání:");
  // Right-to-left direction puts the box after its caption, in line with the colon that ends the
  // text.
  check15NaSeznamuPrani->setLayoutDirection(Qt::RightToLeft);
  check15NaSeznamuPrani->setToolTip(
      QStringLiteral("Zaškrtněte, pokud tento záznam zatím nevlastníte, ale máte jej na "
                     "seznamu přání"));
  l->addWidget(check15NaSeznamuPrani, 0, Qt::AlignLeft);
  l->addSpacing(4);
  l->addWidget(Nadpis(this, " Kategorie:"));
  chlist15Kategorie =
      new SeznamZaskrtnuti(k.program.databaze, DruhCiselniku::Kategorie, "chlist15Kategorie", this);
  l->addWidget(chlist15Kategorie, 1);
  btn15UpravitKategorie = Tlacitko(this, "btn15UpravitKategorie", "Upravit kategorie");
  l->addWidget(btn15UpravitKategorie);
  connect(btn15UpravitKategorie, &QPushButton::clicked, this,
          &LevySloupecZaznamu::btn15UpravitKategorieClick);
}

void LevySloupecZaznamu::NastavTyp(int typ) {
  const QString text = QString::fromUtf8(TextyTypu(typ).banner);
  label15Typ->setText(text);
  label15TypStin->setText(text);
  // The banner labels sit in no layout, so nothing else resizes them when the text changes; a
  // longer text would be cut off without this.
  label15Typ->adjustSize();
  label15TypStin->adjustSize();
}

void LevySloupecZaznamu::Zobraz() {
  NastavText(edit15Kod, zaznam().Kod);
  check15NaSeznamuPrani->setChecked(zaznam().NaSeznamuPrani);
}

void LevySloupecZaznamu::NaplnKategorie() {
  chlist15Kategorie->Napln(&zaznam().Kategorie);
}

void LevySloupecZaznamu::Uloz() {
  zaznam().Kod = Text(edit15Kod);
  zaznam().NaSeznamuPrani = check15NaSeznamuPrani->isChecked();
}

void LevySloupecZaznamu::btn15UpravitKategorieClick() {
  k_.okno.UniDialog(QStringLiteral("Kategorie"), 0, 0);
  // The dialog may have changed the set of categories, so the check list is filled again as soon
  // as the call returns.
  NaplnKategorie();
}
