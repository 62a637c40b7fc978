#include "RolePristupnosti.h"

#include <QAccessibleWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kVlastnost[] = "vtlnRolePristupnosti";

QAccessibleInterface* vytvor(const QString&, QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  const QVariant role = w ? w->property(kVlastnost) : QVariant();
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(w, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

namespace pristupnost {

void NastavRoli(QWidget* w, QAccessible::Role role) {
  static const bool hotovo = [] {
    QAccessible::installFactory(vytvor);
    return true;
  }();
  (void)hotovo;
  w->setProperty(kVlastnost, static_cast<int>(role));
  // An object made before (when a tab was added) is dropped, so the next read makes it anew;
  // the window is not shown yet, so no reader holds it.
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* stary = QAccessible::queryAccessibleInterface(w);
      stary && stary->role() != role)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(stary));
}

void PojmenujListy(QTabWidget* listy) {
  if (auto* zasobnik = listy->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
    NastavRoli(zasobnik, QAccessible::Client);
  for (int i = 0; i < listy->count(); ++i) {
    QWidget* list = listy->widget(i);
    if (list->accessibleName().isEmpty())
      list->setAccessibleName(listy->tabText(i).remove(QLatin1Char('&')).trimmed());
    NastavRoli(list, QAccessible::PageTab);
  }
}

}  // namespace pristupnost
