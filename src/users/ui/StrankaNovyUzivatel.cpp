/*
 * Lays out the five fields of a new account and passes them as typed to sprava_uctu::VytvoritUcet.
 * The result carries a field at fault and a position, and both must be good before Uloz lets the
 * dialog close. Otherwise the page marks a field and stays open.
 */
#include "StrankaNovyUzivatel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "Formular.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "users/SpravaUctu.h"

StrankaNovyUzivatel::StrankaNovyUzivatel(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  using namespace formular;
  auto* m = new QGridLayout(this);
  m->setContentsMargins(16, 12, 16, 8);
  edit28Login = Pole(this, "edit28Login");
  edit28Jmeno = Pole(this, "edit28Jmeno");
  edit28Heslo = PoleHesla(this, "edit28Heslo");
  edit28HesloZnovu = PoleHesla(this, "edit28HesloZnovu");
  edit28Navod = Pole(this, "edit28Navod");
  const std::pair<const char*, QLineEdit*> radky[] = {
      {"Uživatelské jméno:", edit28Login},
      {"Jméno nebo přezdívka:", edit28Jmeno},
      {"Heslo:", edit28Heslo},
      {"Heslo (znovu):", edit28HesloZnovu},
      {"Návodný text:", edit28Navod},
  };
  int r = 0;
  // The label uses r and the field r++, so both land in one row. After five pairs r is 5: the note
  // takes row 5 across both columns, and the empty row 6 takes the spare height.
  for (const auto& [text, pole] : radky) {
    m->addWidget(Popisek(this, QString::fromUtf8(text), pole), r, 0);
    m->addWidget(pole, r++, 1);
  }
  auto* pozn = new QLabel(
      QStringLiteral("Uživatelské jméno: 3 až 128 znaků, písmena bez háčků a čárek, čísla, "
                     "podtržítko, pomlčka a tečka.\nHeslo není povinné; má 3 až 35 znaků, "
                     "písmena bez háčků a čárek a čísla.\nNávodný text Vám pomůže heslo si "
                     "připomenout."),
      this);
  pozn->setWordWrap(true);
  m->addWidget(pozn, r++, 0, 1, 2);
  m->setRowStretch(r, 1);
  m->setColumnStretch(1, 1);
}

// Drops any preselected account before a new one is made; -1 stands for none, as after a removal
// on the account settings page.
bool StrankaNovyUzivatel::Priprav() {
  program_.ucty.Predvybrany = -1;
  return true;
}

QWidget* StrankaNovyUzivatel::Fokus() {
  return edit28Login;
}

bool StrankaNovyUzivatel::Uloz() {
  using sprava_uctu::Pole;
  const sprava_uctu::NovyUcet n = sprava_uctu::VytvoritUcet(
      program_.ucty, program_.dialogy, tn(edit28Login->text()), tn(edit28Jmeno->text()),
      tn(edit28Heslo->text()), tn(edit28HesloZnovu->text()), tn(edit28Navod->text()));
  // A negative position counts as a failure even when no field is named; the mark then goes to the
  // login name.
  if (n.pole != Pole::Zadne || n.pozice < 0) {
    formular::Oznac(n.pole == Pole::Heslo        ? edit28Heslo
                    : n.pole == Pole::HesloZnovu ? edit28HesloZnovu
                                                 : edit28Login);
    return false;
  }
  return true;
}
