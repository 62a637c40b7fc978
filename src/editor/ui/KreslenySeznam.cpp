/*
 * Provides a list widget whose items are painted by a delegate instead of the style, together with
 * a matching fixed header. The delegate asks the list for its item height, font, focus and drawing
 * callback, so a page has to supply only the text drawing. Programmatic refills and user choices
 * share the currentRowChanged signal; the flag plni_ separates them, and only changes made outside
 * Napln are passed on as vybrano.
 */
#include "KreslenySeznam.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include "users/ui/BarvyProgramu.h"

// Draws one item: the background and the closing line here, the texts by the page.
class KreslenaPolozka : public QStyledItemDelegate {
 public:
  explicit KreslenaPolozka(KreslenySeznam& s) : QStyledItemDelegate(&s), s_(s) {}

  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // The width comes from the base delegate, while the height is the list's fixed one for every
    // row, which is what setUniformItemSizes in the constructor relies on.
    return {QStyledItemDelegate::sizeHint(o, i).width(), s_.vyska_};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    const bool vybrany = o.state & QStyle::State_Selected;
    const bool fokus = s_.hasFocus();
    p->save();
    const barvy::Barvy& b = barvy::Programu();
    // An unselected item ignores the focus. The text pen below makes the same three-way choice, so
    // the two expressions must stay in step.
    p->fillRect(o.rect, !vybrany ? b.seznam : fokus ? b.vyber : b.vyberBezFokusu);
    p->setPen(b.cara);
    // QRect::bottom() is top + height - 1, so the line lies inside the item: with top 0 and height
    // 22 it is drawn at y = 21 and the next item does not cover it.
    p->drawLine(o.rect.left(), o.rect.bottom(), o.rect.right(), o.rect.bottom());
    p->setPen(!vybrany ? b.seznamText : fokus ? b.vyberText : b.vyberBezFokusuText);
    p->setFont(s_.font());
    // The callback gets the painter with the text pen and the list's font already set; the
    // surrounding save and restore keep its changes from reaching the next item. Without a
    // callback only the background and the line appear.
    if (s_.kresleni_) s_.kresleni_(*p, o.rect, i.row());
    p->restore();
  }

 private:
  KreslenySeznam& s_;
};

KreslenySeznam::KreslenySeznam(const char* jmeno, int vyskaPolozky, QWidget* rodic)
    : QListWidget(rodic), vyska_(vyskaPolozky) {
  setObjectName(QString::fromLatin1(jmeno));
  setItemDelegate(new KreslenaPolozka(*this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  barvy::Styl(this, [](const barvy::Barvy& b) {
    return QStringLiteral("QListWidget { background: %1; }").arg(barvy::Css(b.seznam));
  });
  connect(this, &QListWidget::currentRowChanged, this, [this](int radek) {
    if (!plni_) emit vybrano(radek);
  });
}

// Keeps the existing items when the count is unchanged and rewrites only the texts that differ.
// Because plni_ silences vybrano throughout, the caller has to refresh whatever depends on the
// selection itself.
void KreslenySeznam::Napln(const QStringList& texty, int vyber) {
  plni_ = true;
  setUpdatesEnabled(false);
  if (count() != texty.size()) {
    clear();
    addItems(texty);
  } else {
    for (int i = 0; i < count(); ++i)
      if (item(i)->text() != texty[i]) item(i)->setText(texty[i]);
  }
  if (vyber >= 0 && vyber < count())
    setCurrentRow(vyber);
  else
    setCurrentRow(-1);
  setUpdatesEnabled(true);
  plni_ = false;
  viewport()->update();
}

void KreslenySeznam::mousePressEvent(QMouseEvent* e) {
  // Any button chooses the item under the pointer; below the last item there is none.
  setFocus(Qt::MouseFocusReason);
  const QModelIndex i = indexAt(e->position().toPoint());
  if (e->button() != Qt::LeftButton) clearSelection();
  setCurrentRow(i.isValid() ? i.row() : -1);
  // setCurrentRow(-1) reports nothing when no row was current, so a click on the empty area is
  // announced explicitly. A handler must therefore accept -1 even if it already has no choice.
  if (!i.isValid()) emit vybrano(-1);
  viewport()->update();
}

void KreslenySeznam::focusInEvent(QFocusEvent* e) {
  QListWidget::focusInEvent(e);
  // The selected item's colours depend on the focus, so gaining or losing it requires a repaint.
  viewport()->update();
}

void KreslenySeznam::focusOutEvent(QFocusEvent* e) {
  QListWidget::focusOutEvent(e);
  viewport()->update();
}

QHeaderView* PevnaHlavicka(QWidget* rodic, const char* jmeno,
                           std::initializer_list<std::pair<const char*, int>> sekce) {
  auto* h = new QHeaderView(Qt::Horizontal, rodic);
  h->setObjectName(QString::fromLatin1(jmeno));
  auto* model = new QStandardItemModel(0, static_cast<int>(sekce.size()), h);
  int i = 0;
  for (const auto& [text, sirka] : sekce) {
    model->setHorizontalHeaderItem(i, new QStandardItem(QString::fromUtf8(text)));
    h->resizeSection(i++, sirka);
  }
  // Sections exist only once the model is set, so their modes and widths are applied after this
  // call.
  h->setModel(model);
  i = 0;
  for (const auto& s : sekce) {
    h->setSectionResizeMode(i, QHeaderView::Fixed);
    h->resizeSection(i++, s.second);
  }
  h->setSectionsClickable(false);
  h->setStretchLastSection(false);
  h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  h->setFixedHeight(h->fontMetrics().height() + 8);
  return h;
}
