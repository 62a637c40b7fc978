/*
 * Lays out the password form and hands the typed texts to the heslo_db functions, which do the
 * checking and answer with the field at fault. Both button handlers read that answer the same way:
 * Pole::Zadne means success, anything else marks a field for correction. Only a newly set password
 * closes the dialog from here.
 */
#include "StrankaNastavitHesloDatabaze.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Formular.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "users/HesloDatabaze.h"

StrankaNastavitHesloDatabaze::StrankaNastavitHesloDatabaze(TfrmUnidlg& okno)
    : StrankaDialogu(okno) {
  using namespace formular;
  auto* m = new QGridLayout(this);
  m->setContentsMargins(12, 8, 12, 6);
  m->setVerticalSpacing(4);
  const auto text = [this](const char* t) {
    auto* l = new QLabel(QString::fromUtf8(t), this);
    l->setWordWrap(true);
    return l;
  };
  edit11StareHeslo = PoleHesla(this, "edit11StareHeslo", 32767);
  edit11NoveHeslo = PoleHesla(this, "edit11NoveHeslo", 32767);
  edit11NoveHesloZnovu = PoleHesla(this, "edit11NoveHesloZnovu", 32767);
  btn11ZmenitHeslo = Tlacitko(this, "btn11ZmenitHeslo", QStringLiteral("Nastavit nové heslo"));
  btn11VymazatHeslo = Tlacitko(this, "btn11VymazatHeslo", QStringLiteral("Vymazat heslo"));
  // The caption is placed at r and its field at r++, so the two share a row and the next pair
  // starts one lower.
  int r = 0;
  m->addWidget(text("Pokud jste dosud nikdy heslo neměnili, nechte pole \"Staré heslo\" prázdné."),
               r++, 0, 1, 2);
  m->addWidget(Popisek(this, QStringLiteral("Staré heslo:"), edit11StareHeslo), r, 0);
  m->addWidget(edit11StareHeslo, r++, 1);
  m->addWidget(Popisek(this, QStringLiteral("Nové heslo:"), edit11NoveHeslo), r, 0);
  m->addWidget(edit11NoveHeslo, r++, 1);
  m->addWidget(Popisek(this, QStringLiteral("Nové heslo (znovu):"), edit11NoveHesloZnovu), r, 0);
  m->addWidget(edit11NoveHesloZnovu, r++, 1);
  m->addWidget(text("Minimální délka hesla je 3 znaky."), r++, 0, 1, 2);
  m->addWidget(text("Povolené znaky: Velká a malá písmena bez diakritiky, čísla."), r++, 0, 1, 2);
  auto* pozor = text(
      "POZOR! Heslo nezapomeňte! Není možné vygenerovat zapomenuté heslo.\r\nZaheslovanou "
      "databázi není možné bez hesla otevřít!\r\nPOZNÁMKA: V hesle na velikosti písmen "
      "záleží!");
  // The text is written with \r\n line ends; without the \r the label breaks its lines at \n
  // alone.
  pozor->setText(pozor->text().remove(QLatin1Char('\r')));
  QFont tucne = pozor->font();
  tucne.setBold(true);
  pozor->setFont(tucne);
  m->addWidget(pozor, r++, 0, 1, 2);
  auto* tlacitka = new QHBoxLayout;
  tlacitka->addStretch(1);
  tlacitka->addWidget(btn11ZmenitHeslo);
  tlacitka->addWidget(btn11VymazatHeslo);
  m->addLayout(tlacitka, r++, 0, 1, 2);
  // After the last r++ this is row 8, an empty one below the buttons, which takes the spare height
  // and keeps the form together at the top.
  m->setRowStretch(r, 1);
  m->setColumnStretch(1, 1);
  connect(btn11ZmenitHeslo, &QPushButton::clicked, this,
          &StrankaNastavitHesloDatabaze::btn11ZmenitHesloClick);
  connect(btn11VymazatHeslo, &QPushButton::clicked, this,
          &StrankaNastavitHesloDatabaze::btn11VymazatHesloClick);
}

QWidget* StrankaNastavitHesloDatabaze::Fokus() {
  return edit11StareHeslo;
}

void StrankaNastavitHesloDatabaze::btn11ZmenitHesloClick() {
  using heslo_db::Pole;
  const Pole p =
      heslo_db::NastavitNoveHeslo(program_.dialogy, program_.databaze, tn(edit11StareHeslo->text()),
                                  tn(edit11NoveHeslo->text()), tn(edit11NoveHesloZnovu->text()));
  if (p == Pole::Zadne) {
    // Set before done(), which emits the dialog's finished signal at once, so that whatever reacts
    // to the closing already finds the flag.
    okno_.ZavrenoUlozenim = true;
    okno_.done(QDialog::Accepted);
    return;
  }
  // The dialog stays open with the texts as typed; an answer that is neither Stare nor Nove falls
  // through to the repeated password.
  formular::Oznac(p == Pole::Stare  ? edit11StareHeslo
                  : p == Pole::Nove ? edit11NoveHeslo
                                    : edit11NoveHesloZnovu);
}

void StrankaNastavitHesloDatabaze::btn11VymazatHesloClick() {
  // Only the old password counts here, so the two new fields are ignored and any failure points at
  // the old one.
  if (heslo_db::VymazatHeslo(program_.dialogy, program_.databaze, tn(edit11StareHeslo->text())) !=
      heslo_db::Pole::Zadne) {
    formular::Oznac(edit11StareHeslo);
  }
}
