#include "PopiskyPoli.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>

#include "users/ui/Mnemoniky.h"

namespace {

// An input a caption can name (buttons and check boxes carry their own text).
bool jePole(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) ||
         (qobject_cast<const QAbstractScrollArea*>(w) && w->focusPolicy() != Qt::NoFocus);
}

QWidget* prvniPole(QWidget* w) {
  if (!w) return nullptr;
  if (jePole(w)) return w;
  for (QWidget* d : w->findChildren<QWidget*>()) {
    if (jePole(d) && !qobject_cast<QComboBox*>(d->parentWidget()) &&
        !qobject_cast<QAbstractSpinBox*>(d->parentWidget()))
      return d;
  }
  return nullptr;
}

QWidget* prvniPole(QLayoutItem* item) {
  if (!item) return nullptr;
  if (QWidget* w = item->widget()) return prvniPole(w);
  if (QLayout* l = item->layout()) {
    for (int i = 0; i < l->count(); ++i) {
      if (QWidget* w = prvniPole(l->itemAt(i))) return w;
    }
  }
  return nullptr;
}

// The layout that holds `w` directly, searched from `l` down.
QLayout* drzitel(QLayout* l, QWidget* w) {
  if (!l) return nullptr;
  if (l->indexOf(w) >= 0) return l;
  for (int i = 0; i < l->count(); ++i) {
    if (QLayout* v = drzitel(l->itemAt(i)->layout(), w)) return v;
  }
  return nullptr;
}

// The field a caption names: right of it in a grid (else below it), its field in a
// form, the next item in a row or column.
QWidget* poleVedle(QLayout* l, QWidget* popisek) {
  const int i = l->indexOf(popisek);
  if (auto* g = qobject_cast<QGridLayout*>(l)) {
    int r = 0, c = 0, rs = 0, cs = 0;
    g->getItemPosition(i, &r, &c, &rs, &cs);
    QWidget* vpravo = prvniPole(g->itemAtPosition(r, c + cs));
    return vpravo ? vpravo : prvniPole(g->itemAtPosition(r + rs, c));
  }
  if (auto* f = qobject_cast<QFormLayout*>(l)) {
    int r = 0;
    QFormLayout::ItemRole role;
    f->getItemPosition(i, &r, &role);
    return role == QFormLayout::LabelRole ? prvniPole(f->itemAt(r, QFormLayout::FieldRole))
                                          : nullptr;
  }
  for (int j = i + 1; j < l->count(); ++j) {
    QLayoutItem* dalsi = l->itemAt(j);
    if (dalsi->spacerItem()) continue;
    return prvniPole(dalsi);
  }
  return nullptr;
}

// The sheet of a tab widget a widget is on, or nullptr for the parts always shown.
QWidget* listStranky(QWidget* w) {
  for (QWidget* a = w; a; a = a->parentWidget()) {
    QWidget* r = a->parentWidget();
    if (qobject_cast<QStackedWidget*>(r) && qobject_cast<QTabWidget*>(r->parentWidget())) return a;
  }
  return nullptr;
}

// Gives the captions and then the buttons their Alt+letter: the letters of the parts always
// shown first, then each sheet's own, so that no two shown together share one.
void pridejMnemoniky(const QList<QWidget*>& prvky, const QStringList& vyhrazene) {
  QMap<QWidget*, QList<QWidget*>> podleListu;
  for (QWidget* w : prvky)
    podleListu[listStranky(w)].append(w);
  const QStringList spolecne = mnemoniky::PridejPrvkum(podleListu.value(nullptr), vyhrazene);
  for (auto it = podleListu.constBegin(); it != podleListu.constEnd(); ++it) {
    if (it.key() != nullptr) mnemoniky::PridejPrvkum(it.value(), spolecne);
  }
}

// The page's buttons and check boxes with a text of their own and no Alt+letter yet.
QList<QWidget*> tlacitkaBezKlavesy(QWidget* stranka) {
  QList<QWidget*> out;
  for (QAbstractButton* b : stranka->findChildren<QAbstractButton*>()) {
    if (!b->text().trimmed().isEmpty() && mnemoniky::Pismeno(b->text()).isNull()) out << b;
  }
  return out;
}

// The texts of the page that came with their own Alt+letter.
QStringList sVlastniKlavesou(QWidget* stranka) {
  QStringList out;
  for (QWidget* w : stranka->findChildren<QWidget*>()) {
    QString t;
    if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
    if (!mnemoniky::Pismeno(t).isNull()) out << t;
  }
  return out;
}

QString bezAmpersandu(QString t) {
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('&')) t.remove(i, 1);
  }
  return t;
}

}  // namespace

namespace popisky {

void PropojSPoli(QWidget* stranka, const QStringList& vyhrazene) {
  const QList<QLabel*> popisky = stranka->findChildren<QLabel*>();
  QList<QWidget*> sKlavesou;
  QSet<QWidget*> pojmenovana;
  for (QLabel* p : popisky) {
    if (p->buddy()) pojmenovana.insert(p->buddy());
  }
  for (QLabel* p : popisky) {
    const QString text = bezAmpersandu(p->text()).trimmed();
    if (p->buddy() || p->textFormat() == Qt::RichText || !text.endsWith(QLatin1Char(':'))) continue;
    QWidget* rodic = p->parentWidget();
    QLayout* l = rodic ? drzitel(rodic->layout(), p) : nullptr;
    QWidget* pole = l ? poleVedle(l, p) : nullptr;
    if (!pole || pojmenovana.contains(pole) || !pole->accessibleName().isEmpty()) continue;
    pojmenovana.insert(pole);
    if (pole->parentWidget() == rodic) {
      p->setBuddy(pole);
      if (p->textFormat() != Qt::RichText && !p->text().contains(QLatin1Char('&')))
        sKlavesou.append(p);
    }
    // Item views take no name from a buddy.
    if (pole->parentWidget() != rodic || qobject_cast<QAbstractItemView*>(pole))
      pole->setAccessibleName(text.chopped(1).trimmed());
  }
  pridejMnemoniky(sKlavesou + tlacitkaBezKlavesy(stranka), vyhrazene + sVlastniKlavesou(stranka));
}

}  // namespace popisky
