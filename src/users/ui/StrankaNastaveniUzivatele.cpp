/*
 * Builds the four-tab account page and sends what was typed to the functions of sprava_uctu.
 * Priprav fills in the hint and name of the account at okno_.IndexDialogu, and Uloz carries out
 * the change of the tab in front, with that tab's own password field. The sprava_uctu call names
 * the field at fault, which the page then marks while it keeps the dialog open.
 */
#include "StrankaNastaveniUzivatele.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Formular.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "users/SpravaUctu.h"

namespace {

// Adds one tab with a form row for each pair. The constructor makes the fields as children of the
// page, so setParent moves them onto the tab; the tab widget owns the tab after addTab.
QWidget* zalozka(QTabWidget* tabs, const char* titulek,
                 std::initializer_list<std::pair<const char*, QLineEdit*>> pole) {
  auto* w = new QWidget(tabs);
  auto* f = new QFormLayout(w);
  f->setContentsMargins(8, 8, 8, 4);
  f->setVerticalSpacing(4);
  for (const auto& [text, edit] : pole) {
    edit->setParent(w);
    f->addRow(formular::Popisek(w, QString::fromUtf8(text), edit), edit);
  }
  tabs->addTab(w, QString::fromUtf8(titulek));
  return w;
}

}  // namespace

StrankaNastaveniUzivatele::StrankaNastaveniUzivatele(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  using namespace formular;
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(2, 6, 2, 4);
  tab29Zmeny = new QTabWidget(this);
  tab29Zmeny->setObjectName(QStringLiteral("tab29Zmeny"));
  // All four tabs stay in sight on the narrow page.
  tab29Zmeny->setUsesScrollButtons(false);
  tab29Zmeny->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 4px; font-size: 11px; }"));
  l->addWidget(tab29Zmeny);
  edit29PuvodniHeslo = PoleHesla(this, "edit29PuvodniHeslo");
  edit29NoveHeslo = PoleHesla(this, "edit29NoveHeslo");
  edit29NoveHesloZnovu = PoleHesla(this, "edit29NoveHesloZnovu");
  edit29Navod = Pole(this, "edit29Navod");
  edit29HesloNavodu = PoleHesla(this, "edit29HesloNavodu");
  edit29Jmeno = Pole(this, "edit29Jmeno");
  edit29HesloJmena = PoleHesla(this, "edit29HesloJmena");
  edit29HesloVymazani = PoleHesla(this, "edit29HesloVymazani");
  zalozka(tab29Zmeny, "Změnit heslo",
          {{"Původní heslo:", edit29PuvodniHeslo},
           {"Nové heslo:", edit29NoveHeslo},
           {"Nové heslo (znovu):", edit29NoveHesloZnovu}});
  zalozka(tab29Zmeny, "Změnit návodný text",
          {{"Návodný text:", edit29Navod}, {"Heslo:", edit29HesloNavodu}});
  zalozka(tab29Zmeny, "Změnit jméno",
          {{"Jméno nebo přezdívka:", edit29Jmeno}, {"Heslo:", edit29HesloJmena}});
  zalozka(tab29Zmeny, "Vymazat uživatele", {{"Heslo:", edit29HesloVymazani}});
  // Connected after the tabs are in, because adding the first tab already emits currentChanged.
  // The array follows the order of the zalozka calls: tab 2 is the name, so prvni[2] is
  // edit29Jmeno. A new or moved tab needs the same change here and in Uloz.
  connect(tab29Zmeny, &QTabWidget::currentChanged, this, [this](int i) {
    QLineEdit* prvni[] = {edit29PuvodniHeslo, edit29Navod, edit29Jmeno, edit29HesloVymazani};
    if (i >= 0 && i < 4) prvni[i]->setFocus(Qt::OtherFocusReason);
  });
}

bool StrankaNastaveniUzivatele::Priprav() {
  tab29Zmeny->setCurrentIndex(0);
  const TNUzivatele& u = program_.ucty;
  const int i = okno_.IndexDialogu;
  // An index outside the account list leaves the hint and name as they are, and the page still
  // opens.
  if (i >= 0 && i < u.Pocet()) {
    edit29Navod->setText(qs(u.Ucty[static_cast<size_t>(i)].NavodnyText));
    edit29Jmeno->setText(qs(u.Ucty[static_cast<size_t>(i)].Jmeno));
  }
  return true;
}

QWidget* StrankaNastaveniUzivatele::Fokus() {
  return edit29PuvodniHeslo;
}

// Text typed on the other three tabs is dropped, because one save makes one change.
bool StrankaNastaveniUzivatele::Uloz() {
  using sprava_uctu::Pole;
  TNUzivatele& u = program_.ucty;
  Dialogy& d = program_.dialogy;
  const int i = okno_.IndexDialogu;
  Pole p = Pole::Zadne;
  QLineEdit* heslo = nullptr;
  bool vymazano = false;
  switch (tab29Zmeny->currentIndex()) {
    case 0:
      heslo = edit29PuvodniHeslo;
      p = sprava_uctu::ZmenitHeslo(u, d, i, tn(edit29PuvodniHeslo->text()),
                                   tn(edit29NoveHeslo->text()), tn(edit29NoveHesloZnovu->text()));
      break;
    case 1:
      heslo = edit29HesloNavodu;
      p = sprava_uctu::ZmenitNavod(u, d, i, tn(edit29Navod->text()), tn(heslo->text()));
      break;
    case 2:
      heslo = edit29HesloJmena;
      p = sprava_uctu::ZmenitJmeno(u, d, i, tn(edit29Jmeno->text()), tn(heslo->text()));
      break;
    default: {
      heslo = edit29HesloVymazani;
      const sprava_uctu::Vymazani v =
          sprava_uctu::VymazatUcet(u, d, i, tn(heslo->text()), program_.slozky.SlozkaUzivatelu(),
                                   program_.slozky.Rezim() == FlashDisk);
      // A refused removal marks the field only when the password is named as the cause; otherwise
      // the page just stays open.
      if (!v.vymazano) {
        if (v.pole == Pole::Heslo) formular::Oznac(heslo);
        return false;
      }
      vymazano = true;
      break;
    }
  }
  // Values other than the two for the new password mark the password field of the tab in use: on
  // tab 2 that is edit29HesloJmena.
  if (p != Pole::Zadne) {
    formular::Oznac(p == Pole::NoveHeslo        ? edit29NoveHeslo
                    : p == Pole::NoveHesloZnovu ? edit29NoveHesloZnovu
                                                : heslo);
    return false;
  }
  // The login page shows the account it has just changed.
  u.Predvybrany = vymazano ? -1 : i;
  return true;
}
