/*
 * Edits the on/off switch and the folder of one kind of automatic backup, chosen by the dialog's
 * index. Priprav fills the fields from the setup under the keys for that kind, and Uloz hands the
 * edited values to zalohovani::UlozAutomatickeZalohovani, whose result decides whether the window
 * may close. The path is shown with the system's separators and passed on for saving with forward
 * slashes.
 */
#include "StrankaAutomatickeZalohovani.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Formular.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "users/Zalohovani.h"

namespace {
// Only index 1 means the contacts; other values count as 0, so the keys and the caption always
// agree on one of the two kinds.
int druh(const TfrmUnidlg& okno) {
  return okno.IndexDialogu == 1 ? 1 : 0;
}
}  // namespace

StrankaAutomatickeZalohovani::StrankaAutomatickeZalohovani(TfrmUnidlg& okno)
    : StrankaDialogu(okno) {
  using namespace formular;
  auto* m = new QGridLayout(this);
  m->setContentsMargins(6, 6, 6, 4);
  m->setVerticalSpacing(4);
  // The caption stays empty here because it depends on the kind; Priprav sets it.
  check21Povolit = Zaskrtavatko(this, "check21Povolit", QString());
  edit21Slozka = Pole(this, "edit21Slozka", 32767);
  btn21Prochazet = Tlacitko(this, "btn21Prochazet", QStringLiteral("..."));
  btn21Prochazet->setToolTip(QStringLiteral("Vybrat složku"));
  btn21Prochazet->setFixedWidth(28);
  m->addWidget(check21Povolit, 0, 0, 1, 3);
  m->addWidget(Popisek(this, QStringLiteral("Do složky:"), edit21Slozka), 1, 0);
  m->addWidget(edit21Slozka, 1, 1);
  m->addWidget(btn21Prochazet, 1, 2);
  m->setColumnStretch(1, 1);
  connect(btn21Prochazet, &QPushButton::clicked, this,
          &StrankaAutomatickeZalohovani::btn21ProchazetClick);
}

bool StrankaAutomatickeZalohovani::Priprav() {
  const int i = druh(okno_);
  check21Povolit->setText(
      i == 1 ? QStringLiteral("Povolit automatické zálohování Adresáře kontaktů")
             : QStringLiteral("Povolit automatické zálohování databáze Orbenta Vitrolan"));
  check21Povolit->setChecked(program_.setup.JeZapnuto(zalohovani::KlicPovoleni(i)));
  edit21Slozka->setText(
      QDir::toNativeSeparators(qs(program_.setup.Text(zalohovani::KlicSlozky(i)))));
  return true;
}

QWidget* StrankaAutomatickeZalohovani::Fokus() {
  return check21Povolit;
}

void StrankaAutomatickeZalohovani::btn21ProchazetClick() {
  const auto slozka =
      program_.dialogy.VybratSlozku(cz("Vyberte složku pro zálohování"), edit21Slozka->text());
  // A cancelled choice returns nullopt and leaves the typed folder as it was. A chosen one only
  // fills the field; nothing is stored before Uloz.
  if (slozka) edit21Slozka->setText(QDir::toNativeSeparators(*slozka));
}

bool StrankaAutomatickeZalohovani::Uloz() {
  const QString slozka = QDir::fromNativeSeparators(edit21Slozka->text().trimmed());
  if (zalohovani::UlozAutomatickeZalohovani(program_.dialogy, program_.setup, druh(okno_),
                                            check21Povolit->isChecked(), slozka)) {
    return true;
  }
  // On failure the folder field is marked, and false keeps the window open with the user's input
  // intact.
  formular::Oznac(edit21Slozka);
  return false;
}
