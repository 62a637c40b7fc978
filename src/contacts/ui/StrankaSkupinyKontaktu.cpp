/*
 * Edits the contact groups on a working copy, SkupinyKopie, which Priprav fills from Skupiny and
 * Uloz hands over through upravy_kontaktu::UlozSkupiny. Renaming, adding, moving and deleting
 * change only that copy. Row i of the list stands for group i of the copy, so each change to the
 * copy's names, order or size is followed by VypisSeznamSkupinKontaktuDoListboxu. That method
 * keeps the list's signals silent, so list8SkupinyClick has to be called afterwards wherever the
 * fields and buttons must follow.
 */
#include "StrankaSkupinyKontaktu.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/Program.h"
#include "contacts/UpravyKontaktu.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/PrvkyStranky.h"
#include "users/ui/TfrmUnidlg.h"

namespace {

// Each group name 6 px from the left and 1 px from the top; the selected row in the
// colours of a chosen row without the focus.
class RadekSkupiny : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* g, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // The view paints all its rows with the same painter, so pen and font are put back at the end.
    g->save();
    const bool vybrany = o.state & QStyle::State_Selected;
    const barvy::Barvy& b = barvy::Programu();
    g->fillRect(o.rect, vybrany ? b.vyberBezFokusu : b.seznam);
    g->setPen(vybrany ? b.vyberBezFokusuText : b.seznamText);
    g->setFont(o.font);
    // In a row 200 px wide the text gets 192 px: 6 are cut on the left and 2 on the right. A
    // longer name ends in an ellipsis.
    const QRect r = o.rect.adjusted(6, 1, -2, 0);
    g->drawText(r, Qt::AlignLeft | Qt::AlignTop,
                o.fontMetrics.elidedText(i.data().toString(), Qt::ElideRight, r.width()));
    g->restore();
  }
};

}  // namespace

StrankaSkupinyKontaktu::StrankaSkupinyKontaktu(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  setObjectName(QStringLiteral("pSkupinyKontaktu"));
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setVerticalSpacing(3);
  g->addWidget(prvky::Nadpis(QStringLiteral(" Skupiny kontaktů:"), this), 0, 0);
  list8Skupiny = new QListWidget(this);
  list8Skupiny->setObjectName(QStringLiteral("list8Skupiny"));
  list8Skupiny->setAccessibleName(QStringLiteral("Skupiny kontaktů"));
  // The view does not take ownership of a delegate; the list as its parent deletes it.
  list8Skupiny->setItemDelegate(new RadekSkupiny(list8Skupiny));
  g->addWidget(list8Skupiny, 1, 0, 9, 1);

  auto* prava = new QVBoxLayout;
  prava->setSpacing(3);
  prava->addWidget(new QLabel(QStringLiteral("Název skupiny:"), this));
  edit8Nazev = prvky::Pole("edit8Nazev", 255, this);
  prava->addWidget(edit8Nazev);
  prava->addWidget(new QLabel(QStringLiteral("Popisek skupiny:"), this));
  edit8Popis = prvky::Pole("edit8Popis", 32767, this);
  prava->addWidget(edit8Popis);
  btn8Vys = prvky::Tlacitko("btn8Vys", QStringLiteral("Posunout o řádek výš"), this);
  btn8Niz = prvky::Tlacitko("btn8Niz", QStringLiteral("Posunout o řádek níž"), this);
  btn8Smazat = prvky::Tlacitko("btn8Smazat", QStringLiteral("Vymazat vybranou skupinu"), this);
  prava->addSpacing(6);
  prava->addWidget(btn8Vys);
  prava->addWidget(btn8Niz);
  prava->addWidget(btn8Smazat);
  prava->addStretch(1);
  prava->addWidget(new QLabel(QStringLiteral("Nová skupina:"), this));
  edit8NovaSkupina = prvky::Pole("edit8NovaSkupina", 255, this);
  prava->addWidget(edit8NovaSkupina);
  btn8NovaSkupina =
      prvky::Tlacitko("btn8NovaSkupina", QStringLiteral("Přidat novou skupinu"), this);
  prava->addWidget(btn8NovaSkupina);
  g->addLayout(prava, 0, 1, 10, 1);
  g->setColumnStretch(0, 1);
  g->setColumnStretch(1, 1);

  // This signal reports a change of row by mouse, by keyboard and from code, which is why code
  // that moves the row itself blocks it.
  connect(list8Skupiny, &QListWidget::currentRowChanged, this,
          &StrankaSkupinyKontaktu::list8SkupinyClick);
  // textEdited comes only from the user's typing, so the setText calls in list8SkupinyClick do not
  // write back into the copy.
  connect(edit8Nazev, &QLineEdit::textEdited, this, &StrankaSkupinyKontaktu::edit8NazevChange);
  connect(edit8Popis, &QLineEdit::textEdited, this, &StrankaSkupinyKontaktu::edit8PopisChange);
  connect(btn8NovaSkupina, &QPushButton::clicked, this,
          &StrankaSkupinyKontaktu::btn8NovaSkupinaClick);
  connect(edit8NovaSkupina, &QLineEdit::returnPressed, this,
          &StrankaSkupinyKontaktu::btn8NovaSkupinaClick);
  connect(btn8Vys, &QPushButton::clicked, this, &StrankaSkupinyKontaktu::btn8VysClick);
  connect(btn8Niz, &QPushButton::clicked, this, &StrankaSkupinyKontaktu::btn8NizClick);
  connect(btn8Smazat, &QPushButton::clicked, this, &StrankaSkupinyKontaktu::btn8SmazatClick);
  edit8Nazev->installEventFilter(this);
}

// Fills the list silently; the fields beside it get their values in Nacti.
bool StrankaSkupinyKontaktu::Priprav() {
  TNKontakty& k = program_.kontakty;
  k.SkupinyKopie.Kopiruj(k.Skupiny);
  VypisSeznamSkupinKontaktuDoListboxu();
  return true;
}

void StrankaSkupinyKontaktu::Nacti() {
  list8SkupinyClick();
}

QWidget* StrankaSkupinyKontaktu::Fokus() {
  return edit8Nazev;
}

// The one test of the selection: -1 means no usable row, and every method that indexes the copy
// checks for it first.
int StrankaSkupinyKontaktu::vybrana() const {
  const int i = list8Skupiny->currentRow();
  return i >= 0 && i < program_.kontakty.SkupinyKopie.Pocet() ? i : -1;
}

// While the number of groups is unchanged only the texts are replaced, so renaming does not
// disturb the selected row.
void StrankaSkupinyKontaktu::VypisSeznamSkupinKontaktuDoListboxu() {
  const TNSkupinyKontaktu& s = program_.kontakty.SkupinyKopie;
  // Clearing and refilling would otherwise report row changes and rewrite the edit fields in the
  // middle of the work.
  const QSignalBlocker ticho(list8Skupiny);
  const int radek = list8Skupiny->currentRow();
  if (list8Skupiny->count() != s.Pocet()) {
    list8Skupiny->clear();
    for (int i = 0; i < s.Pocet(); ++i)
      list8Skupiny->addItem(qs(s[i].Nazev));
  } else {
    for (int i = 0; i < s.Pocet(); ++i)
      list8Skupiny->item(i)->setText(qs(s[i].Nazev));
  }
  // The old row is kept where it still exists. After deleting the last of four groups, row 3
  // becomes 2; no row, -1, becomes 0. An empty list is left out because std::clamp needs a lower
  // bound not above the upper.
  if (s.Pocet() > 0) list8Skupiny->setCurrentRow(std::clamp(radek, 0, s.Pocet() - 1));
}

// Brings fields and buttons in line with the selected row, choosing the first one if none is
// selected. With no groups it empties and disables them.
void StrankaSkupinyKontaktu::list8SkupinyClick() {
  const TNSkupinyKontaktu& s = program_.kontakty.SkupinyKopie;
  if (list8Skupiny->currentRow() < 0 && s.Pocet() > 0) {
    const QSignalBlocker ticho(list8Skupiny);
    list8Skupiny->setCurrentRow(0);
  }
  const int i = vybrana();
  edit8Nazev->setText(i >= 0 ? qs(s[i].Nazev) : QString());
  edit8Popis->setText(i >= 0 ? qs(s[i].Popis) : QString());
  // With three groups, row 0 can only go down, row 1 both ways and row 2 only up.
  btn8Vys->setEnabled(s.Pocet() >= 2 && i > 0);
  btn8Niz->setEnabled(s.Pocet() >= 2 && i >= 0 && i < s.Pocet() - 1);
  btn8Smazat->setEnabled(i >= 0);
  edit8Nazev->setEnabled(i >= 0);
  edit8Popis->setEnabled(i >= 0);
}

// Writes every keystroke into the copy, so an empty name can stand there until edit8NazevExit
// objects.
void StrankaSkupinyKontaktu::edit8NazevChange() {
  const int i = vybrana();
  if (i < 0) return;
  program_.kontakty.SkupinyKopie[i].Nazev = tn(edit8Nazev->text());
  VypisSeznamSkupinKontaktuDoListboxu();
}

void StrankaSkupinyKontaktu::edit8PopisChange() {
  const int i = vybrana();
  if (i < 0) return;
  program_.kontakty.SkupinyKopie[i].Popis = tn(edit8Popis->text());
}

// Returns false only after reporting an empty name. The message can itself take the focus from the
// box and lead eventFilter back here; kontroluji_ stops a second message.
bool StrankaSkupinyKontaktu::edit8NazevExit() {
  if (vybrana() < 0 || !edit8Nazev->text().isEmpty() || kontroluji_) return true;
  kontroluji_ = true;
  program_.dialogy.Chyba(cz("Skupina musí být pojmenována!"));
  kontroluji_ = false;
  edit8Nazev->setFocus(Qt::OtherFocusReason);
  return false;
}

bool StrankaSkupinyKontaktu::eventFilter(QObject* objekt, QEvent* udalost) {
  if (objekt == edit8Nazev && udalost->type() == QEvent::FocusOut && isVisible()) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(udalost)->reason();
    // Switching to another window or opening a popup, such as the box's context menu, does not
    // count as leaving the name.
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) edit8NazevExit();
  }
  return StrankaDialogu::eventFilter(objekt, udalost);
}

void StrankaSkupinyKontaktu::btn8NovaSkupinaClick() {
  TNSkupinyKontaktu& s = program_.kontakty.SkupinyKopie;
  // A negative result means no group was added; the typed name then stays in its box for
  // correction. Otherwise it is the new group's row.
  const int i = upravy_kontaktu::PridejSkupinu(program_.dialogy, s, tn(edit8NovaSkupina->text()));
  if (i < 0) {
    edit8NovaSkupina->setFocus(Qt::OtherFocusReason);
    return;
  }
  edit8NovaSkupina->clear();
  VypisSeznamSkupinKontaktuDoListboxu();
  {
    const QSignalBlocker ticho(list8Skupiny);
    list8Skupiny->setCurrentRow(i);
  }
  list8SkupinyClick();
  edit8Nazev->setFocus(Qt::OtherFocusReason);
}

// Swaps the selected group with its neighbour; smer is -1 for up and 1 for down. Both tests are
// needed: with nothing selected, -1 + 1 would give the valid-looking target 0.
void StrankaSkupinyKontaktu::posun(int smer) {
  TNSkupinyKontaktu& s = program_.kontakty.SkupinyKopie;
  const int i = vybrana();
  const int cil = i + smer;
  if (i < 0 || cil < 0 || cil >= s.Pocet()) return;
  s.Prohod(i, cil);
  VypisSeznamSkupinKontaktuDoListboxu();
  {
    const QSignalBlocker ticho(list8Skupiny);
    // The redraw left the selection on the old row, so it moves along with the group and repeated
    // clicks carry the same group further.
    list8Skupiny->setCurrentRow(cil);
  }
  list8SkupinyClick();
}

void StrankaSkupinyKontaktu::btn8VysClick() {
  posun(-1);
}

void StrankaSkupinyKontaktu::btn8NizClick() {
  posun(1);
}

void StrankaSkupinyKontaktu::btn8SmazatClick() {
  const int i = vybrana();
  if (i < 0) return;
  // The following group slides into the freed row and becomes the selected one; if the last was
  // deleted, the new last is selected.
  program_.kontakty.SkupinyKopie.Smaz(i);
  VypisSeznamSkupinKontaktuDoListboxu();
  list8SkupinyClick();
}

bool StrankaSkupinyKontaktu::Uloz() {
  // Saving can start while the cursor is still in the name box, before any loss of focus has
  // triggered the check, so it runs here too. On false the copy is not handed over.
  if (!edit8NazevExit()) return false;
  upravy_kontaktu::UlozSkupiny(program_.kontakty);
  return true;
}
