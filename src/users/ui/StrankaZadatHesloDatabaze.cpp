/*
 * Prompts for a protected database's password and passes it, with the remember choice, to
 * heslo_db::OverZadaneHeslo. Priprav runs before the window is sized, Nacti and Fokus on first
 * show, and Uloz on the save button.
 */
#include "StrankaZadatHesloDatabaze.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "Formular.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "users/HesloDatabaze.h"

StrankaZadatHesloDatabaze::StrankaZadatHesloDatabaze(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  using namespace formular;
  auto* m = new QGridLayout(this);
  m->setContentsMargins(12, 6, 12, 4);
  m->setVerticalSpacing(4);
  auto* text = new QLabel(QStringLiteral("Přístup do tohoto databázového souboru je chráněn "
                                         "heslem.\nPro otevření souboru zadejte heslo."),
                          this);
  text->setWordWrap(true);
  edit12Heslo = PoleHesla(this, "edit12Heslo", 32767);
  check12PamatovatHeslo =
      Zaskrtavatko(this, "check12PamatovatHeslo", QStringLiteral("Pamatovat heslo"));
  m->addWidget(text, 0, 0, 1, 2);
  m->addWidget(Popisek(this, QStringLiteral("Heslo:"), edit12Heslo), 1, 0);
  m->addWidget(edit12Heslo, 1, 1);
  m->addWidget(check12PamatovatHeslo, 2, 1);
  m->setColumnStretch(1, 1);
  m->setRowStretch(3, 1);
}

bool StrankaZadatHesloDatabaze::Priprav() {
  // A password left in this setting from before must not outlive a new prompt, so it is emptied
  // before the page is shown.
  program_.setup.NastavText("VlozeneHesloDB", {}, typ::Str8);
  return true;
}

void StrankaZadatHesloDatabaze::Nacti() {
  check12PamatovatHeslo->setChecked(program_.setup.JeZapnuto("PamatovatHesloDB"));
}

QWidget* StrankaZadatHesloDatabaze::Fokus() {
  return edit12Heslo;
}

bool StrankaZadatHesloDatabaze::Uloz() {
  // The check also receives program_.cekaniNaHeslo, and its result alone decides whether the
  // dialog may close.
  if (heslo_db::OverZadaneHeslo(program_.kontext, program_.databaze, program_.cekaniNaHeslo,
                                tn(edit12Heslo->text()), check12PamatovatHeslo->isChecked())) {
    return true;
  }
  // Returning false makes btnUlozitClick stop before done, so the window stays open with the field
  // marked.
  formular::Oznac(edit12Heslo);
  return false;
}
