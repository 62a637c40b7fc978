/*
 * Answers accessibility queries for the dialog header, whose texts are painted and so not held by
 * any child label. Qt calls vytvor for an object, and the interface it makes reads the header's
 * present texts at each query.
 */
#include "PristupnostNadpisu.h"

#include <QAccessibleWidget>

#include "users/ui/NadpisDialogu.h"

namespace {

class NadpisProCteni : public QAccessibleWidget {
 public:
  explicit NadpisProCteni(NadpisDialogu* n) : QAccessibleWidget(n, QAccessible::Heading) {}

  QString text(QAccessible::Text t) const override {
    // The cast holds because vytvor makes this interface for a NadpisDialogu alone.
    const auto* n = static_cast<const NadpisDialogu*>(widget());
    if (t == QAccessible::Name) return n->Nadpis();
    if (t == QAccessible::Description) return n->Podnadpis();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* vytvor(const QString&, QObject* o) {
  if (auto* n = qobject_cast<NadpisDialogu*>(o)) return new NadpisProCteni(n);
  // Null leaves other objects to Qt's remaining factories.
  return nullptr;
}

}  // namespace

namespace pristupnost {

void InstalujNadpisy() {
  static const bool hotovo = [] {
    QAccessible::installFactory(vytvor);
    return true;
  }();
  (void)hotovo;
}

}  // namespace pristupnost
