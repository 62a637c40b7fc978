/*
 * Lets the user pick an account and log in. Nacti refills the list through NactiLogin, and
 * combo27UzivatelChange then derives the other fields from the selected account. zastupne_ tells
 * whether the password field holds asterisks in place of a remembered password; it is set with the
 * selection, cleared by typing and passed on by Uloz. The nested account dialogs can choose the
 * next selection through Predvybrany.
 */
#include "StrankaLogin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Formular.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "users/SpravaUctu.h"

namespace {
// Stands for a remembered password; shown as asterisks like any password.
const QString kZastupneHeslo = QStringLiteral("********");
}  // namespace

StrankaLogin::StrankaLogin(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  using namespace formular;
  auto* m = new QGridLayout(this);
  m->setContentsMargins(10, 12, 10, 8);
  m->setVerticalSpacing(6);
  combo27Uzivatel = new QComboBox(this);
  combo27Uzivatel->setObjectName(QStringLiteral("combo27Uzivatel"));
  edit27Heslo = PoleHesla(this, "edit27Heslo");
  label27Navod = new QLabel(this);
  label27Navod->setObjectName(QStringLiteral("label27Navod"));
  label27Navod->setWordWrap(true);
  label27Navod->setTextFormat(Qt::PlainText);
  // The row keeps its height without a hint, so nothing below it jumps.
  label27Navod->setMinimumHeight(label27Navod->fontMetrics().height());
  check27PamatovatHeslo =
      Zaskrtavatko(this, "check27PamatovatHeslo", QStringLiteral("Pamatovat heslo"));
  check27Autologin =
      Zaskrtavatko(this, "check27Autologin", QStringLiteral("Přihlašovat automaticky"));
  btn27NovyUzivatel =
      Tlacitko(this, "btn27NovyUzivatel", QStringLiteral("Přidat nového uživatele"));
  btn27NastaveniUzivatele = Tlacitko(this, "btn27NastaveniUzivatele",
                                     QStringLiteral("Změnit nastavení vybraného uživatele"));
  m->addWidget(Popisek(this, QStringLiteral("Uživatel:"), combo27Uzivatel), 0, 0);
  m->addWidget(combo27Uzivatel, 0, 1);
  m->addWidget(Popisek(this, QStringLiteral("Heslo:"), edit27Heslo), 1, 0);
  m->addWidget(edit27Heslo, 1, 1);
  m->addWidget(label27Navod, 2, 1);
  m->addWidget(check27PamatovatHeslo, 3, 1);
  m->addWidget(check27Autologin, 4, 1);
  auto* tlacitka = new QHBoxLayout;
  tlacitka->addWidget(btn27NovyUzivatel);
  tlacitka->addWidget(btn27NastaveniUzivatele);
  m->addLayout(tlacitka, 6, 0, 1, 2);
  m->setRowStretch(5, 1);
  m->setColumnStretch(1, 1);

  connect(combo27Uzivatel, &QComboBox::currentIndexChanged, this,
          &StrankaLogin::combo27UzivatelChange);
  // Any typing replaces the stand-in: only the real password counts then.
  connect(edit27Heslo, &QLineEdit::textEdited, this, [this] { zastupne_ = false; });
  connect(btn27NovyUzivatel, &QPushButton::clicked, this, &StrankaLogin::btn27NovyUzivatelClick);
  connect(btn27NastaveniUzivatele, &QPushButton::clicked, this,
          &StrankaLogin::btn27NastaveniUzivateleClick);
}

bool StrankaLogin::Priprav() {
  // Forgets a choice left from earlier, so the first fill selects the current account.
  program_.ucty.Predvybrany = -1;
  return true;
}

void StrankaLogin::Nacti() {
  NactiLogin();
}

QWidget* StrankaLogin::Fokus() {
  return combo27Uzivatel;
}

// Runs at first show and again after a nested dialog closes, since accounts may have been added,
// renamed or deleted meanwhile. The refill also resets the password field and the options.
void StrankaLogin::NactiLogin() {
  TNUzivatele& u = program_.ucty;
  {
    // clear and the first addItem change the current index; unblocked, each would run
    // combo27UzivatelChange on a half-filled list.
    const QSignalBlocker ticho(combo27Uzivatel);
    combo27Uzivatel->clear();
    for (const TNUzivatel& ucet : u.Ucty)
      combo27Uzivatel->addItem(qs(ucet.Login));
    const int vybrany = u.Predvybrany >= 0 ? u.Predvybrany : u.Aktualni;
    // An index past the end, such as that of an account deleted since, leaves nothing selected.
    combo27Uzivatel->setCurrentIndex(vybrany < u.Pocet() ? vybrany : -1);
  }
  // The signals were blocked, so the fields must be refreshed by hand.
  combo27UzivatelChange();
  // The preselection holds for one fill only; the next one goes back to Aktualni unless a dialog
  // sets it again.
  u.Predvybrany = -1;
}

void StrankaLogin::combo27UzivatelChange() {
  const int i = combo27Uzivatel->currentIndex();
  const TNUzivatele& u = program_.ucty;
  // Without a valid selection ucet is null, and the lines below empty the fields and disable the
  // settings button.
  const TNUzivatel* ucet = i >= 0 && i < u.Pocet() ? &u.Ucty[static_cast<size_t>(i)] : nullptr;
  zastupne_ = ucet != nullptr && ucet->PamatovatHeslo;
  // setText does not emit textEdited, so filling in the asterisks leaves zastupne_ as just set.
  edit27Heslo->setText(zastupne_ ? kZastupneHeslo : QString());
  check27PamatovatHeslo->setChecked(ucet != nullptr && ucet->PamatovatHeslo);
  check27Autologin->setChecked(ucet != nullptr && ucet->Autologin);
  const QString navod = ucet != nullptr ? qs(ucet->NavodnyText) : QString();
  label27Navod->setText(navod.isEmpty() ? QString() : QStringLiteral("Návodný text: ") + navod);
  btn27NastaveniUzivatele->setEnabled(ucet != nullptr);
}

void StrankaLogin::btn27NovyUzivatelClick() {
  okno_.UniDialog(QStringLiteral("NovyUzivatel"), 0, 0);
}

void StrankaLogin::btn27NastaveniUzivateleClick() {
  const int i = combo27Uzivatel->currentIndex();
  if (i < 0) return;
  // The list is filled in the order of Ucty, so the row number is also the account index the
  // settings page expects in IndexDialogu.
  okno_.UniDialog(QStringLiteral("NastaveniUzivatele"), i, 0);
}

bool StrankaLogin::Uloz() {
  // zastupne_ goes along with the text because asterisks in the field may not be what the user
  // typed. The result names the field to correct, or Zadne when the login succeeded.
  const sprava_uctu::Pole p = sprava_uctu::Prihlasit(
      program_.ucty, program_.dialogy, combo27Uzivatel->currentIndex(), tn(edit27Heslo->text()),
      zastupne_, check27PamatovatHeslo->isChecked(), check27Autologin->isChecked());
  if (p == sprava_uctu::Pole::Uzivatel) {
    combo27Uzivatel->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (p != sprava_uctu::Pole::Zadne) {
    formular::Oznac(edit27Heslo);
    return false;
  }
  // Reached only after a successful login; a refused one returns above and leaves the program with
  // its current account.
  program_.PrihlasUzivatele();
  return true;
}
