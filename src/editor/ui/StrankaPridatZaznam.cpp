/*
 * Builds three bold buttons from one table; a click ends the dialog with the type number of its
 * button. The number travels through the program object: Priprav zeroes it before the choice, and
 * vyber sets it before accepting the window.
 */
#include "StrankaPridatZaznam.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Ovladace.h"
#include "app/Program.h"
#include "users/ui/TfrmUnidlg.h"

StrankaPridatZaznam::StrankaPridatZaznam(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(12, 8, 12, 8);
  l->setSpacing(6);
  const struct {
    const char* jmeno;
    const char* text;
    int typ;
    // Address of the member that receives the created button, so one loop can fill all three
    // pointers.
    QPushButton** cil;
  } tlacitka[] = {
      {"btnAudio", "HUDBA - Audio CD a DVD, MP3, audiokazety a gramodesky", 1, &btnAudio},
      {"btnVideo", "VIDEO - Filmy na DVD či CD, seriály, domácí video...", 2, &btnVideo},
      {"btnKniha", "KNIHA - Knihy, časopisy, noviny...", 3, &btnKniha},
  };
  for (const auto& t : tlacitka) {
    QPushButton* b = ovladace::Tlacitko(this, t.jmeno, t.text);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setMinimumHeight(38);
    b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 12px;"));
    l->addWidget(b);
    *t.cil = b;
    // The table is gone by the time a click comes, so the lambda captures its own copy of the
    // number.
    const int typ = t.typ;
    connect(b, &QPushButton::clicked, this, [this, typ] { vyber(typ); });
  }
}

bool StrankaPridatZaznam::Priprav() {
  program_.VybranyTypZaznamu = 0;
  return true;
}

QWidget* StrankaPridatZaznam::Fokus() {
  return btnAudio;
}

void StrankaPridatZaznam::vyber(int typ) {
  program_.VybranyTypZaznamu = typ;
  okno_.ZavreniPotvrzeno = true;
  okno_.done(QDialog::Accepted);
}
