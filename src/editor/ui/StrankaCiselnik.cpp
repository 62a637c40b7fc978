#include "StrankaCiselnik.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include "Ovladace.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "media/TNCiselnik.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/TfrmUnidlg.h"

using namespace ovladace;

namespace {

constexpr int kVyskaRadku = 17;

// Rows of 17 pixels with the name 6 pixels from the left; the selection stays visible
// in the dialog's colour while the list box does not have the focus.
class KresleniCiselniku : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {100, kVyskaRadku};
  }
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    const bool vybrany = o.state & QStyle::State_Selected;
    const bool fokus = o.state & QStyle::State_HasFocus || o.widget->hasFocus();
    const barvy::Barvy& b = barvy::Programu();
    QColor pozadi = b.seznam;
    QColor text = b.seznamText;
    if (vybrany) {
      pozadi = fokus ? b.vyber : b.vyberBezFokusu;
      text = fokus ? b.vyberText : b.vyberBezFokusuText;
    }
    p->fillRect(o.rect, pozadi);
    p->setPen(text);
    p->setFont(o.font);
    p->drawText(o.rect.adjusted(6, 1, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                index.data().toString());
  }
};

}  // namespace

ModelCiselniku::ModelCiselniku(EditorCiselniku& editor, QObject* rodic)
    : QAbstractListModel(rodic), editor_(editor) {}

void ModelCiselniku::Napln() {
  beginResetModel();
  // The count is a snapshot, because the view must not see the number of rows change outside a
  // reset. Every change in the copy's length therefore has to be followed by Napln.
  pocet_ = editor_.Kopie().Pocet();
  endResetModel();
}

void ModelCiselniku::ObnovRadek(int radek) {
  // The range check also covers -1, which Vybrany returns when nothing is selected.
  if (radek >= 0 && radek < pocet_) emit dataChanged(index(radek), index(radek));
}

int ModelCiselniku::rowCount(const QModelIndex& rodic) const {
  return rodic.isValid() ? 0 : pocet_;
}

QVariant ModelCiselniku::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const TNCiselnik& k = editor_.Kopie();
  // The fallback text appears only if the copy has become shorter than the snapshot taken at the
  // last refill.
  return index.row() < k.Pocet() ? qs(k[index.row()].Nazev) : QStringLiteral("CHYBA APLIKACE!");
}

StrankaCiselnik::StrankaCiselnik(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  // A dialog type that names no lookup list falls back to the categories.
  const DruhCiselniku druh = DruhCiselnikuZTypu(okno.TypDialogu).value_or(DruhCiselniku::Kategorie);
  // The editor object must exist before the captions are read and before the model, which keeps a
  // reference to it.
  editor_ = std::make_unique<EditorCiselniku>(program_.databaze, program_.dialogy, druh);
  const TextyCiselniku& t = editor_->Texty();
  model_ = new ModelCiselniku(*editor_, this);

  labelSeznam = Nadpis(this, t.seznam);
  list40Seznam = new QListView(this);
  list40Seznam->setObjectName(QStringLiteral("list40Seznam"));
  list40Seznam->setModel(model_);
  list40Seznam->setItemDelegate(new KresleniCiselniku(list40Seznam));
  list40Seznam->setUniformItemSizes(true);
  list40Seznam->setSelectionMode(QAbstractItemView::SingleSelection);
  list40Seznam->setEditTriggers(QAbstractItemView::NoEditTriggers);
  edit40Nazev = Edit(this, "edit40Nazev", EditorCiselniku::kDelkaNazvu);
  edit40Novy = Edit(this, "edit40Novy", EditorCiselniku::kDelkaNazvu);
  btn40Pridat = Tlacitko(this, "btn40Pridat", t.pridat);
  btn40Vymazat = Tlacitko(this, "btn40Vymazat", t.vymazat);
  btn40Vys = Tlacitko(this, "btn40Vys", "Posunout o řádek výš");
  btn40Niz = Tlacitko(this, "btn40Niz", "Posunout o řádek níž");
  btn40Seradit = Tlacitko(this, "btn40Seradit", "Seřadit podle abecedy");

  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 6, 8, 6);
  g->setHorizontalSpacing(10);
  g->setVerticalSpacing(3);
  g->addWidget(labelSeznam, 0, 0);
  g->addWidget(list40Seznam, 1, 0, 11, 1);
  int r = 0;
  g->addWidget(Popisek(this, t.nazev), r++, 1);
  g->addWidget(edit40Nazev, r++, 1);
  g->addWidget(btn40Vymazat, r++, 1);
  g->addWidget(Popisek(this, t.novy), r++, 1);
  g->addWidget(edit40Novy, r++, 1);
  g->addWidget(btn40Pridat, r++, 1);
  g->addWidget(Popisek(this, "Další možnosti:"), r++, 1);
  g->addWidget(btn40Vys, r++, 1);
  g->addWidget(btn40Niz, r++, 1);
  g->addWidget(btn40Seradit, r++, 1);
  // After ten controls r is 10, so the empty row below them takes the spare height and they stay
  // packed at the top, beside a list that spans rows 1 to 11.
  g->setRowStretch(r, 1);
  g->setColumnStretch(0, 1);
  g->setColumnMinimumWidth(1, 170);

  // The selection model is created by setModel, so this connection has to come after it.
  connect(list40Seznam->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &StrankaCiselnik::priVyberu);
  // textEdited fires only for the user's own input. With textChanged, the setText in priVyberu
  // would also run this handler and rename entries while the selection moves.
  connect(edit40Nazev, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int i = Vybrany();
    editor_->Prejmenuj(i, tn(text));
    model_->ObnovRadek(i);
  });
  edit40Nazev->installEventFilter(this);
  connect(edit40Novy, &QLineEdit::returnPressed, this, &StrankaCiselnik::btn40PridatClick);
  connect(btn40Pridat, &QPushButton::clicked, this, &StrankaCiselnik::btn40PridatClick);
  connect(btn40Vymazat, &QPushButton::clicked, this, &StrankaCiselnik::btn40VymazatClick);
  connect(btn40Vys, &QPushButton::clicked, this, [this] { posun(-1); });
  connect(btn40Niz, &QPushButton::clicked, this, [this] { posun(1); });
  connect(btn40Seradit, &QPushButton::clicked, this, &StrankaCiselnik::btn40SeraditClick);
}

StrankaCiselnik::~StrankaCiselnik() = default;

bool StrankaCiselnik::Priprav() {
  // Without a working copy the page still opens, with an empty list.
  if (editor_->Priprav()) napln(0);
  return true;
}

void StrankaCiselnik::Nacti() {
  // Run again here so that the name edit and the buttons are set even when Priprav got no working
  // copy and napln was skipped.
  priVyberu();
}

QWidget* StrankaCiselnik::Fokus() {
  return edit40Nazev;
}

bool StrankaCiselnik::Uloz() {
  editor_->Uloz();
  return true;
}

int StrankaCiselnik::Vybrany() const {
  const QModelIndex i = list40Seznam->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void StrankaCiselnik::Vyber(int radek) {
  if (radek >= 0 && radek < model_->rowCount()) list40Seznam->setCurrentIndex(model_->index(radek));
  // Called directly because currentChanged is not emitted when the row is already current. When
  // the row does change, the update simply runs twice with the same result.
  priVyberu();
}

void StrankaCiselnik::napln(int vybrat) {
  {
    // Keeps priVyberu from running in the middle of the reset; the selection is settled once,
    // below.
    const QSignalBlocker ticho(list40Seznam->selectionModel());
    model_->Napln();
  }
  const int pocet = model_->rowCount();
  // The clamp needs at least one row, since its upper bound would be -1 for an empty list. With 2
  // rows left, a request for row 2 selects row 1 and a request for -1 selects row 0.
  if (pocet > 0)
    Vyber(std::clamp(vybrat, 0, pocet - 1));
  else
    priVyberu();
}

void StrankaCiselnik::priVyberu() {
  const int i = Vybrany();
  const TNCiselnik& k = editor_->Kopie();
  edit40Nazev->setText(i >= 0 && i < k.Pocet() ? qs(k[i].Nazev) : QString());
  const int pocet = model_->rowCount();
  // In a list of 3, row 0 can only move down, row 2 only up and row 1 both ways; without a
  // selection both buttons are off.
  btn40Vys->setEnabled(pocet > 1 && i > 0);
  btn40Niz->setEnabled(pocet > 1 && i >= 0 && i < pocet - 1);
  if (i >= 0) list40Seznam->scrollTo(model_->index(i));
}

void StrankaCiselnik::btn40PridatClick() {
  // For an empty name nothing is refilled or cleared, and the cursor returns to the field that
  // needs the text.
  if (editor_->Pridej(tn(edit40Novy->text())) == EditorCiselniku::Pridani::PrazdnyNazev) {
    edit40Novy->setFocus(Qt::OtherFocusReason);
    return;
  }
  edit40Novy->clear();
  // Selects the last row, so with 4 entries row 3 becomes current and its name can be corrected at
  // once.
  napln(editor_->Kopie().Pocet() - 1);
  edit40Nazev->setFocus(Qt::OtherFocusReason);
}

void StrankaCiselnik::btn40VymazatClick() {
  const int i = Vybrany();
  if (i < 0) return;
  // The editor object returns the row to select after the deletion, and napln clamps it to what is
  // left.
  napln(editor_->Smaz(i));
  edit40Nazev->setFocus(Qt::OtherFocusReason);
}

void StrankaCiselnik::posun(int smer) {
  // Posun returns the entry's row after the move, so the selection follows it and repeated clicks
  // keep moving the same entry.
  const int i = editor_->Posun(Vybrany(), smer);
  napln(i);
  edit40Nazev->setFocus(Qt::OtherFocusReason);
}

void StrankaCiselnik::btn40SeraditClick() {
  const int i = Vybrany();
  editor_->Serad();
  // The position is kept, not the entry: after sorting, the same row may hold a different name.
  napln(i);
  edit40Nazev->setFocus(Qt::OtherFocusReason);
}

void StrankaCiselnik::zpetDoNazvu() {
  edit40Nazev->setFocus(Qt::OtherFocusReason);
}

bool StrankaCiselnik::eventFilter(QObject* o, QEvent* e) {
  if (o == edit40Nazev && e->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    // Switching to another window or opening a popup such as the context menu is not leaving the
    // field, so the name is not checked then.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // The row is read now because a mouse click moves the focus before the list changes its
      // current item. The zero timer runs after the click has been handled, so returning to this
      // row is not overridden by it.
      const int i = Vybrany();
      if (!editor_->KontrolaNazvu(i, tn(edit40Nazev->text()))) {
        // A click on another item must not leave the nameless entry behind unseen.
        QTimer::singleShot(0, this, [this, i] {
          Vyber(i);
          zpetDoNazvu();
        });
      }
    }
  }
  // The event is passed on in every case, so the edit still handles its loss of focus normally.
  return StrankaDialogu::eventFilter(o, e);
}
