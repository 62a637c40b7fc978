/*
 * Builds the address book page of the dialog window and connects its group filter, search box,
 * contact list, menus and buttons. Data flows one way: the check boxes set IndexySkupin, from it
 * and the search text IndexyKontaktu is built, and the list shows that index. Each rebuild drops
 * the chosen contact, so commands that open another page return through obnov, which finds the
 * contact again by its ID. VybranyKontakt is the page's result, and the OK button is enabled only
 * while a contact is chosen.
 */
#include "StrankaAdresar.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "SeznamKontaktu.h"
#include "TitulekSeStinem.h"
#include "app/Program.h"
#include "contacts/UpravyKontaktu.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "users/ui/Mnemoniky.h"
#include "users/ui/PrvkyStranky.h"
#include "users/ui/TfrmUnidlg.h"

StrankaAdresar::StrankaAdresar(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  setObjectName(QStringLiteral("pAdresar"));
  auto* hlavni = new QHBoxLayout(this);
  hlavni->setContentsMargins(4, 4, 4, 4);
  hlavni->setSpacing(6);
  hlavni->addWidget(vytvorSkupiny());
  hlavni->addWidget(vytvorKontakty(), 1);

  // The dialog window's menu "Kontakty" runs the page's commands.
  const auto menu = [this](const char* jmeno, void (StrankaAdresar::*prikaz)()) {
    // The actions are looked up by object name. One that is not found stays nullptr, which
    // NastavKontaktniPolozky allows for.
    QAction* a = okno_.JvMainMenu1->findChild<QAction*>(QString::fromLatin1(jmeno));
    if (a != nullptr) connect(a, &QAction::triggered, this, prikaz);
    return a;
  };
  mnuVybrat_ = menu("mnuVybratKontakt", &StrankaAdresar::mnuPotvrditKontaktClick);
  menu("mnuNovyKontakt", &StrankaAdresar::mnuPridatNovyKontaktClick);
  mnuUpravit_ = menu("mnuUpravitKontakt", &StrankaAdresar::mnuUpravitKontaktClick);
  mnuVymazat_ = menu("mnuVymazatKontakt", &StrankaAdresar::mnuVymazatKontaktClick);

  // Closed without "OK": the caller gets no contact.
  connect(&okno_, &QDialog::finished, this, [this](int vysledek) {
    if (vysledek != QDialog::Accepted) program_.kontakty.VybranyKontakt = -1;
  });
}

QWidget* StrankaAdresar::vytvorSkupiny() {
  auto* w = new QWidget(this);
  w->setFixedWidth(190);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  label30Skupiny = prvky::Nadpis(QStringLiteral(" Zobrazené skupiny (0):"), w);
  label30Skupiny->setObjectName(QStringLiteral("label30Skupiny"));
  l->addWidget(label30Skupiny);
  combo30Skupiny = new QComboBox(w);
  combo30Skupiny->setObjectName(QStringLiteral("combo30Skupiny"));
  l->addWidget(combo30Skupiny);
  chlist30Skupiny = new QListWidget(w);
  chlist30Skupiny->setObjectName(QStringLiteral("chlist30Skupiny"));
  chlist30Skupiny->setAccessibleName(QStringLiteral("Skupiny"));
  l->addWidget(chlist30Skupiny, 1);
  auto* tlacitka = new QHBoxLayout;
  btn30UpravitSkupiny = prvky::Tlacitko("btn30UpravitSkupiny", QStringLiteral("Upravit"), w);
  btn30UpravitSkupiny->setToolTip(QStringLiteral("Upravit skupiny kontaktů"));
  btn30VybratVsechnySkupiny =
      prvky::Tlacitko("btn30VybratVsechnySkupiny", QStringLiteral("Vše"), w);
  btn30NevybratZadnouSkupinu =
      prvky::Tlacitko("btn30NevybratZadnouSkupinu", QStringLiteral("Nic"), w);
  tlacitka->addWidget(btn30UpravitSkupiny);
  tlacitka->addWidget(btn30VybratVsechnySkupiny);
  tlacitka->addWidget(btn30NevybratZadnouSkupinu);
  l->addLayout(tlacitka);

  // activated comes only from the user's choice, not from setCurrentIndex.
  connect(combo30Skupiny, &QComboBox::activated, this, &StrankaAdresar::combo30SkupinyChange);
  // itemChanged also fires when code sets a check state, so every fill of this list blocks its
  // signals.
  connect(chlist30Skupiny, &QListWidget::itemChanged, this, &StrankaAdresar::chlist30SkupinyClick);
  connect(btn30UpravitSkupiny, &QPushButton::clicked, this,
          &StrankaAdresar::btn30UpravitSkupinyClick);
  connect(btn30VybratVsechnySkupiny, &QPushButton::clicked, this,
          &StrankaAdresar::btn30VybratVsechnySkupinyClick);
  connect(btn30NevybratZadnouSkupinu, &QPushButton::clicked, this,
          &StrankaAdresar::btn30NevybratZadnouSkupinuClick);
  return w;
}

QWidget* StrankaAdresar::vytvorKontakty() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  label30Nadpis = new TitulekSeStinem(w);
  l->addWidget(label30Nadpis);
  auto* lista = new QHBoxLayout;
  btn30NovyKontakt = prvky::Tlacitko("btn30NovyKontakt", QStringLiteral("Nový kontakt"), w);
  btn30UpravitKontakt =
      prvky::Tlacitko("btn30UpravitKontakt", QStringLiteral("Upravit / Detail"), w);
  btn30VymazatKontakt = prvky::Tlacitko("btn30VymazatKontakt", QStringLiteral("Vymazat"), w);
  for (QPushButton* b : {btn30NovyKontakt, btn30UpravitKontakt, btn30VymazatKontakt})
    lista->addWidget(b);
  lista->addStretch(1);
  edit30Hledat = new QLineEdit(w);
  edit30Hledat->setObjectName(QStringLiteral("edit30Hledat"));
  edit30Hledat->setPlaceholderText(QStringLiteral("jméno, příjmení, obec, e-mail"));
  edit30Hledat->setClearButtonEnabled(true);
  edit30Hledat->setMinimumWidth(210);
  // Lets eventFilter pass the arrow and Enter keys from the search box to the list.
  edit30Hledat->installEventFilter(this);
  auto* hledat = new QLabel(QStringLiteral("&Hledat:"), w);
  hledat->setBuddy(edit30Hledat);
  lista->addWidget(hledat);
  lista->addWidget(edit30Hledat);
  l->addLayout(lista);
  list30Kontakty = new SeznamKontaktu(program_.kontakty, w);
  l->addWidget(list30Kontakty, 1);

  popup30Kontakty = new QMenu(this);
  connect(popup30Kontakty->addAction(QStringLiteral("Přidat nový kontakt...")), &QAction::triggered,
          this, &StrankaAdresar::mnuPridatNovyKontaktClick);
  pmnuUpravit_ = popup30Kontakty->addAction(QStringLiteral("Upravit kontakt / Detail..."));
  pmnuVymazat_ = popup30Kontakty->addAction(QStringLiteral("Vymazat kontakt"));
  connect(pmnuUpravit_, &QAction::triggered, this, &StrankaAdresar::mnuUpravitKontaktClick);
  connect(pmnuVymazat_, &QAction::triggered, this, &StrankaAdresar::mnuVymazatKontaktClick);

  connect(btn30NovyKontakt, &QPushButton::clicked, this,
          &StrankaAdresar::mnuPridatNovyKontaktClick);
  connect(btn30UpravitKontakt, &QPushButton::clicked, this,
          &StrankaAdresar::mnuUpravitKontaktClick);
  connect(btn30VymazatKontakt, &QPushButton::clicked, this,
          &StrankaAdresar::mnuVymazatKontaktClick);
  connect(list30Kontakty, &SeznamKontaktu::radekZvolen, this, &StrankaAdresar::priVolbeRadku);
  connect(list30Kontakty, &SeznamKontaktu::pravyKlik, this,
          [this](const QPoint& kde) { popup30Kontakty->popup(kde); });
  // A double click on a row confirms that contact, one on the empty area starts a new contact.
  connect(list30Kontakty, &SeznamKontaktu::dvojklik, this, [this](bool naRadku) {
    if (naRadku)
      mnuPotvrditKontaktClick();
    else
      mnuPridatNovyKontaktClick();
  });
  // Enter does what the OK button does, and nothing while that button is disabled.
  connect(list30Kontakty, &SeznamKontaktu::enter, this, [this] {
    if (okno_.btnUlozit->isEnabled()) okno_.btnUlozitClick();
  });
  connect(list30Kontakty, &SeznamKontaktu::smazat, this, &StrankaAdresar::mnuVymazatKontaktClick);
  connect(edit30Hledat, &QLineEdit::textChanged, this, &StrankaAdresar::edit30HledatChange);
  auto* najit = new QShortcut(QKeySequence::Find, this);
  // The search shortcut works only while the focus is somewhere inside this page.
  najit->setContext(Qt::WidgetWithChildrenShortcut);
  connect(najit, &QShortcut::activated, this, [this] {
    edit30Hledat->setFocus(Qt::ShortcutFocusReason);
    edit30Hledat->selectAll();
  });
  return w;
}

bool StrankaAdresar::Priprav() {
  NactiAdresar();
  return true;
}

void StrankaAdresar::Nacti() {
  list30Kontakty->setFocus(Qt::OtherFocusReason);
}

QWidget* StrankaAdresar::Fokus() {
  return list30Kontakty;
}

bool StrankaAdresar::Uloz() {
  // "OK": the chosen contact stays in VybranyKontakt for the caller.
  const TNKontakty& k = program_.kontakty;
  // VybranyKontakt is a plain position, so it is checked against the current number of contacts
  // before it is accepted.
  return k.VybranyKontakt >= 0 && k.VybranyKontakt < k.Pocet();
}

// Fills both group controls from the filter and then lists the contacts. Obnov has to run first,
// because the combo box entries come from its Polozky.
void StrankaAdresar::NactiAdresar() {
  TNKontakty& k = program_.kontakty;
  TNIndexySkupin& vyber = k.IndexySkupin;
  vyber.Obnov(k);
  {
    const QSignalBlocker ticho(combo30Skupiny);
    combo30Skupiny->clear();
    combo30Skupiny->addItem(QStringLiteral("Všechny skupiny"));
    for (const TNIndexSkupin& s : vyber.Polozky) {
      // An entry whose group is gone gets an empty text instead of being left out, since the entry
      // numbers carry the meaning: with 3 groups, 1 to 3 are the groups, 4 is "Nezařazené" and 5
      // "Vybrané skupiny".
      const bool platna = s.Pozice >= 0 && s.Pozice < k.Skupiny.Pocet();
      combo30Skupiny->addItem(platna ? qs(k.Skupiny[s.Pozice].Nazev) : QString());
    }
    combo30Skupiny->addItem(QStringLiteral("Nezařazené"));
    combo30Skupiny->addItem(QStringLiteral("Vybrané skupiny"));
  }
  {
    const QSignalBlocker ticho(chlist30Skupiny);
    chlist30Skupiny->clear();
    for (int i = 0; i < k.Skupiny.Pocet(); ++i) {
      auto* radek = new QListWidgetItem(qs(k.Skupiny[i].Nazev), chlist30Skupiny);
      radek->setFlags(radek->flags() | Qt::ItemIsUserCheckable);
    }
    // This extra last row is not a group, which is why the loops over groups stop at count - 1.
    auto* nezarazene = new QListWidgetItem(QStringLiteral("Nezařazené"), chlist30Skupiny);
    nezarazene->setFlags(nezarazene->flags() | Qt::ItemIsUserCheckable);
  }
  nastavCombo();
  // The boxes must show the filter before chlist30SkupinyClick reads them back; otherwise the
  // freshly created, unchecked rows would overwrite it.
  nastavZaskrtnuti();
  chlist30SkupinyClick();
}

void StrankaAdresar::nastavCombo() {
  const QSignalBlocker ticho(combo30Skupiny);
  combo30Skupiny->setCurrentIndex(upravy_kontaktu::PolozkaComba(program_.kontakty.IndexySkupin));
}

// Row i belongs to Polozky[i], and the last row to Nezarazene. A row without an entry in Polozky
// is left unchecked.
void StrankaAdresar::nastavZaskrtnuti() {
  const TNIndexySkupin& vyber = program_.kontakty.IndexySkupin;
  const QSignalBlocker ticho(chlist30Skupiny);
  const int n = chlist30Skupiny->count();
  for (int i = 0; i + 1 < n; ++i) {
    const bool vybrano =
        i < static_cast<int>(vyber.Polozky.size()) && vyber.Polozky[static_cast<size_t>(i)].Vybrano;
    chlist30Skupiny->item(i)->setCheckState(vybrano ? Qt::Checked : Qt::Unchecked);
  }
  if (n > 0)
    chlist30Skupiny->item(n - 1)->setCheckState(vyber.Nezarazene ? Qt::Checked : Qt::Unchecked);
}

// The choice goes into the filter, from there into the boxes, and chlist30SkupinyClick then takes
// the same path as a click on a box.
void StrankaAdresar::combo30SkupinyChange() {
  upravy_kontaktu::VyberPolozkuComba(program_.kontakty.IndexySkupin,
                                     combo30Skupiny->currentIndex());
  nastavZaskrtnuti();
  chlist30SkupinyClick();
}

// Copies the boxes into the filter, then brings the combo box, the heading and the contact list
// into line with it.
void StrankaAdresar::chlist30SkupinyClick() {
  TNKontakty& k = program_.kontakty;
  TNIndexySkupin& vyber = k.IndexySkupin;
  const int n = chlist30Skupiny->count();
  int zaskrtnuto = 0;
  for (int i = 0; i + 1 < n && i < static_cast<int>(vyber.Polozky.size()); ++i) {
    const bool z = chlist30Skupiny->item(i)->checkState() == Qt::Checked;
    vyber.Polozky[static_cast<size_t>(i)].Vybrano = z;
    // Only groups are counted: two groups and "Nezařazené" checked give "(2)" in the heading.
    zaskrtnuto += z ? 1 : 0;
  }
  if (n > 0) vyber.Nezarazene = chlist30Skupiny->item(n - 1)->checkState() == Qt::Checked;
  nastavCombo();
  mnemoniky::ZmenText(label30Skupiny, QStringLiteral(" Zobrazené skupiny (%1):").arg(zaskrtnuto));
  vypisKontakty();
}

// Sestav must come before Vypis, which takes its number of rows from the index. The title shows
// listed and total contacts, so 12 matches among 340 read "12 / 340".
void StrankaAdresar::vypisKontakty() {
  TNKontakty& k = program_.kontakty;
  k.IndexyKontaktu.Sestav(k, k.IndexySkupin, tn(edit30Hledat->text()));
  list30Kontakty->Vypis();
  label30Nadpis->NastavText(
      QStringLiteral("Kontakty (%1 / %2)").arg(list30Kontakty->PocetRadku()).arg(k.Pocet()));
  // The list has no current row after Vypis, so the choice, VybranyRadek and the commands are
  // reset with it. Whoever wants to keep the choice has to note the contact's ID beforehand.
  k.VybranyKontakt = -1;
  VybranyRadek = -1;
  NastavKontaktniPolozky(false);
}

void StrankaAdresar::edit30HledatChange() {
  vypisKontakty();
}

// Returning true consumes the key, so Enter in the search box moves to the list and does not reach
// the window as a confirmation.
bool StrankaAdresar::eventFilter(QObject* o, QEvent* e) {
  if (o == edit30Hledat && e->type() == QEvent::KeyPress) {
    const int klavesa = static_cast<QKeyEvent*>(e)->key();
    if (klavesa == Qt::Key_Down || klavesa == Qt::Key_PageDown || klavesa == Qt::Key_Return ||
        klavesa == Qt::Key_Enter) {
      doSeznamu();
      return true;
    }
    // Escape empties a search first; with the box empty it closes the window as usual.
    if (klavesa == Qt::Key_Escape && !edit30Hledat->text().isEmpty()) {
      edit30Hledat->clear();
      return true;
    }
  }
  return StrankaDialogu::eventFilter(o, e);
}

void StrankaAdresar::doSeznamu() {
  list30Kontakty->setFocus(Qt::OtherFocusReason);
  // With no rows there is nothing to choose; only the focus moves.
  if (list30Kontakty->PocetRadku() == 0) return;
  // Without a current row (-1) the first one is taken, while a current row such as 3 is kept. The
  // list sends no radekZvolen for this call, so the two steps below record the choice.
  list30Kontakty->NastavAktualniRadek(std::max(list30Kontakty->AktualniRadek(), 0));
  VybranyRadek = list30Kontakty->AktualniRadek();
  VyberRychlyKontakt();
}

void StrankaAdresar::zaskrtniVse(bool zaskrtnout) {
  {
    // Without the blocker every changed box would run chlist30SkupinyClick and rebuild the contact
    // list; this way it happens once, at the end.
    const QSignalBlocker ticho(chlist30Skupiny);
    for (int i = 0; i < chlist30Skupiny->count(); ++i)
      chlist30Skupiny->item(i)->setCheckState(zaskrtnout ? Qt::Checked : Qt::Unchecked);
  }
  chlist30SkupinyClick();
}

void StrankaAdresar::btn30VybratVsechnySkupinyClick() {
  zaskrtniVse(true);
}

void StrankaAdresar::btn30NevybratZadnouSkupinuClick() {
  zaskrtniVse(false);
}

void StrankaAdresar::btn30UpravitSkupinyClick() {
  okno_.UniDialog(QStringLiteral("SkupinyKontaktu"), 0, 0);
  // Runs however the group editor was left; with unchanged groups it just restores the same view.
  obnov();
}

// The list sets its current row before it emits the signal, so VyberRychlyKontakt can read the row
// from the list itself.
void StrankaAdresar::priVolbeRadku(int radek) {
  VybranyRadek = radek;
  if (radek < 0) {
    program_.kontakty.VybranyKontakt = -1;
    NastavKontaktniPolozky(false);
    return;
  }
  VyberRychlyKontakt();
}

// A row that no longer leads to a contact gives -1, which clears the choice and disables the
// commands.
void StrankaAdresar::VyberRychlyKontakt() {
  const int k = list30Kontakty->KontaktRadku(list30Kontakty->AktualniRadek());
  program_.kontakty.VybranyKontakt = k;
  NastavKontaktniPolozky(k >= 0);
}

void StrankaAdresar::NastavKontaktniPolozky(bool zapnout) {
  for (QAction* a : {mnuVybrat_, mnuUpravit_, mnuVymazat_, pmnuUpravit_, pmnuVymazat_}) {
    if (a != nullptr) a->setEnabled(zapnout);
  }
  btn30UpravitKontakt->setEnabled(zapnout);
  btn30VymazatKontakt->setEnabled(zapnout);
  // Enter and the double click test this button's state to learn whether there is a contact to
  // confirm.
  okno_.btnUlozit->setEnabled(zapnout);
}

// Searches only the rows on show, so a contact hidden by the filter or the search is not found and
// the choice stays as it was. A negative id, which obnov uses for "none", ends the loop before it
// starts.
bool StrankaAdresar::vyberKontakt(int32_t id) {
  const TNKontakty& k = program_.kontakty;
  for (int r = 0; id >= 0 && r < list30Kontakty->PocetRadku(); ++r) {
    const int pozice = list30Kontakty->KontaktRadku(r);
    if (pozice >= 0 && k[pozice].ID == id) {
      list30Kontakty->NastavAktualniRadek(r);
      VybranyRadek = r;
      VyberRychlyKontakt();
      return true;
    }
  }
  return false;
}

void StrankaAdresar::obnov() {
  TNKontakty& k = program_.kontakty;
  // Read before NactiAdresar, which resets VybranyKontakt and may leave the contact in another
  // row.
  const int32_t id =
      k.VybranyKontakt >= 0 && k.VybranyKontakt < k.Pocet() ? k[k.VybranyKontakt].ID : -1;
  NactiAdresar();
  // Done when the contact was found, when there was none to find, or when no search text could be
  // hiding it.
  if (vyberKontakt(id) || id < 0 || edit30Hledat->text().isEmpty()) return;
  // A contact just added or edited stays in sight even when the search would hide it.
  {
    // clear() would otherwise emit textChanged and build the list once more than needed.
    const QSignalBlocker ticho(edit30Hledat);
    edit30Hledat->clear();
  }
  vypisKontakty();
  // A contact that the group filter hides is still not found here; then nothing is chosen.
  vyberKontakt(id);
}

// The count before and after the dialog tells whether a contact was added: from 7 to 8, the new
// one is at position 7. If the count is unchanged, the earlier choice stays and obnov restores it.
void StrankaAdresar::mnuPridatNovyKontaktClick() {
  TNKontakty& k = program_.kontakty;
  if (!k.KontrolaKapacity()) return;
  const int pred = k.Pocet();
  okno_.UniDialog(QStringLiteral("NovyKontakt"), -1, 0);
  k.Prepocitat = true;
  // A new contact is the chosen one, so that "OK" takes it at once.
  if (k.Pocet() > pred) k.VybranyKontakt = k.Pocet() - 1;
  obnov();
}

void StrankaAdresar::mnuUpravitKontaktClick() {
  TNKontakty& k = program_.kontakty;
  if (k.VybranyKontakt < 0 || k.VybranyKontakt >= k.Pocet()) {
    program_.dialogy.Zprava(cz("Není vybrán žádný kontakt k úpravě!\nKliknutím v okně Kontakty "
                               "vyberte kontakt a akci opakujte."),
                            cz("Vyberte kontakt"), Ikona::Informace);
    return;
  }
  // The position makes the page edit this contact, where -1 asks for a new one.
  okno_.UniDialog(QStringLiteral("NovyKontakt"), k.VybranyKontakt, 0);
  // The name may have changed, so the next Setrid has to sort again even in the same mode.
  k.Prepocitat = true;
  obnov();
}

void StrankaAdresar::mnuVymazatKontaktClick() {
  TNKontakty& k = program_.kontakty;
  // Can be reached although the menu items are disabled: the list emits smazat for the Delete key
  // even when it has no rows.
  if (k.VybranyKontakt < 0 || k.VybranyKontakt >= k.Pocet()) {
    program_.dialogy.Zprava(cz("Není vybrán žádný kontakt k vymazání!\nKliknutím v okně Kontakty "
                               "vyberte kontakt a akci opakujte."),
                            cz("Vyberte kontakt"), Ikona::Informace);
    return;
  }
  // The question to the user is asked inside VymazKontakt; after "No" the list and the choice stay
  // untouched.
  if (!k.VymazKontakt(k.VybranyKontakt)) return;
  k.VybranyKontakt = -1;
  k.Prepocitat = true;
  // The deleted contact cannot be found again, so the page is reloaded without obnov and ends with
  // nothing chosen.
  NactiAdresar();
}

void StrankaAdresar::mnuPotvrditKontaktClick() {
  // Goes through the window's own OK handling, so the menu, the double click and the button all
  // confirm in the same way.
  if (okno_.btnUlozit->isEnabled()) okno_.btnUlozitClick();
}
