/*
 * Shows and edits the properties of the open database, exchanging them with heslo_db through one
 * Vlastnosti structure. Nacti() fills the page a single time, Uloz() sends back the editable
 * values, and the creation data, record count and path are for display only. The password itself
 * is not handled here but on its own page, opened by a button.
 */
#include "StrankaVlastnostiDatabaze.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Formular.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "users/HesloDatabaze.h"

StrankaVlastnostiDatabaze::StrankaVlastnostiDatabaze(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  using namespace formular;
  auto* m = new QGridLayout(this);
  m->setContentsMargins(12, 10, 12, 6);
  m->setVerticalSpacing(5);
  edit9Nazev = Pole(this, "edit9Nazev", heslo_db::kMaxNazev);
  edit9Vlastnik = Pole(this, "edit9Vlastnik", heslo_db::kMaxNazev);
  check9ChranitHeslem = Zaskrtavatko(this, "check9ChranitHeslem",
                                     QStringLiteral("Chránit přístup do databáze heslem"));
  btn9NastavitHeslo = Tlacitko(this, "btn9NastavitHeslo", QStringLiteral("Nastavit heslo"));
  check9PamatovatHeslo =
      Zaskrtavatko(this, "check9PamatovatHeslo", QStringLiteral("Pamatovat heslo"));
  memo9Poznamka = new QPlainTextEdit(this);
  memo9Poznamka->setObjectName(QStringLiteral("memo9Poznamka"));
  label9Vytvoreno = new QLabel(this);
  label9Aplikace = new QLabel(this);
  label9PocetZaznamu = new QLabel(this);
  edit9Cesta = Pole(this, "edit9Cesta", 32767);
  // Read-only still lets the path be selected and copied, which a disabled field would not.
  edit9Cesta->setReadOnly(true);

  int r = 0;
  m->addWidget(Popisek(this, QStringLiteral("Název databáze:"), edit9Nazev), r++, 0, 1, 2);
  m->addWidget(edit9Nazev, r++, 0, 1, 2);
  m->addWidget(Popisek(this, QStringLiteral("Jméno vlastníka:"), edit9Vlastnik), r++, 0, 1, 2);
  m->addWidget(edit9Vlastnik, r++, 0, 1, 2);
  m->addWidget(check9ChranitHeslem, r++, 0, 1, 2);
  // Placed at r without an increment, so the button shares its row with the check box that
  // follows.
  m->addWidget(btn9NastavitHeslo, r, 0, Qt::AlignLeft);
  m->addWidget(check9PamatovatHeslo, r++, 1);
  m->addWidget(Popisek(this, QStringLiteral("Poznámka:"), memo9Poznamka), r++, 0, 1, 2);
  m->addWidget(memo9Poznamka, r++, 0, 1, 2);
  const std::pair<const char*, QLabel*> udaje[] = {{"Vytvořeno:", label9Vytvoreno},
                                                   {"Aplikací:", label9Aplikace},
                                                   {"Počet záznamů:", label9PocetZaznamu}};
  for (const auto& [text, hodnota] : udaje) {
    m->addWidget(Popisek(this, QString::fromUtf8(text)), r, 0);
    m->addWidget(hodnota, r++, 1);
  }
  m->addWidget(Popisek(this, QStringLiteral("Cesta souboru:"), edit9Cesta), r, 0);
  m->addWidget(edit9Cesta, r++, 1);
  m->setColumnStretch(1, 1);

  connect(check9ChranitHeslem, &QCheckBox::toggled, this,
          &StrankaVlastnostiDatabaze::check9ChranitHeslemClick);
  connect(btn9NastavitHeslo, &QPushButton::clicked, this,
          &StrankaVlastnostiDatabaze::btn9NastavitHesloClick);
}

void StrankaVlastnostiDatabaze::Nacti() {
  // Loaded once: coming back from the password page keeps what was typed meanwhile.
  if (nacteno_) return;
  // Set before loading and not reset here, so later calls return at once for the life of this page
  // object.
  nacteno_ = true;
  NactiVlastnostiDatabaze();
}

void StrankaVlastnostiDatabaze::NactiVlastnostiDatabaze() {
  const heslo_db::Vlastnosti v =
      heslo_db::NactiVlastnostiDatabaze(program_.databaze, program_.setup);
  edit9Nazev->setText(qs(v.nazev));
  edit9Vlastnik->setText(qs(v.vlastnik));
  check9ChranitHeslem->setChecked(v.chranit);
  check9PamatovatHeslo->setChecked(v.pamatovat);
  memo9Poznamka->setPlainText(qs(v.poznamka));
  label9Vytvoreno->setText(v.vytvoreno);
  label9Aplikace->setText(qs(v.aplikace));
  label9PocetZaznamu->setText(QString::number(v.pocetZaznamu));
  edit9Cesta->setText(v.cesta);
  // setText() leaves the cursor at the end, which would scroll a long path to its tail; position 0
  // shows its beginning.
  edit9Cesta->setCursorPosition(0);
  // setChecked() emits toggled only on a change, so when the loaded value equals the box's state
  // this call is what sets the enabling.
  check9ChranitHeslemClick();
}

QWidget* StrankaVlastnostiDatabaze::Fokus() {
  return edit9Nazev;
}

void StrankaVlastnostiDatabaze::check9ChranitHeslemClick() {
  const bool zapnuto = check9ChranitHeslem->isChecked();
  // Unticking the protection only disables these two; the tick for remembering the password stays
  // as it was and Uloz() still passes it on.
  btn9NastavitHeslo->setEnabled(zapnuto);
  check9PamatovatHeslo->setEnabled(zapnuto);
}

void StrankaVlastnostiDatabaze::btn9NastavitHesloClick() {
  // The properties are not saved before the switch, so what was typed exists only in these fields
  // until Uloz() runs.
  okno_.UniDialog(QStringLiteral("NastavitHesloDatabaze"), 0, 0);
}

bool StrankaVlastnostiDatabaze::Uloz() {
  // Only the five editable values are filled in. The fields vytvoreno, aplikace, pocetZaznamu and
  // cesta are not set, so the saving function must not rely on them.
  heslo_db::Vlastnosti v;
  v.nazev = tn(edit9Nazev->text());
  v.vlastnik = tn(edit9Vlastnik->text());
  v.chranit = check9ChranitHeslem->isChecked();
  v.pamatovat = check9PamatovatHeslo->isChecked();
  v.poznamka = tn(memo9Poznamka->toPlainText());
  heslo_db::UlozVlastnostiDatabaze(program_.databaze, program_.setup, v);
  return true;
}
