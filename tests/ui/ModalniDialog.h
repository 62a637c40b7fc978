// Acting inside a dialog that some command opens modally (a menu item, a timer): the
// action runs as soon as a dialog of the kind is shown, from that dialog's own event
// loop. A dialog the action left open is closed afterwards, and a dialog that never
// comes is given up after five seconds, so that a failed check never hangs the test.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "users/ui/TfrmUnidlg.h"

inline TfrmUnidlg* otevrenyDialog(const QString& typ) {
  TfrmUnidlg* nalezeny = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* d = qobject_cast<TfrmUnidlg*>(w);
    if (d != nullptr && d->isVisible() && d->TypDialogu == typ &&
        (nalezeny == nullptr || d->SlotDialogu > nalezeny->SlotDialogu))
      nalezeny = d;
  }
  return nalezeny;
}

inline void naDialog(const QString& typ, std::function<void(TfrmUnidlg&)> akce) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  auto pokusy = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, typ, akce, pokusy] {
    TfrmUnidlg* d = otevrenyDialog(typ);
    if (d == nullptr && ++*pokusy < 500) return;
    timer->stop();
    timer->deleteLater();
    if (d == nullptr) return;
    akce(*d);
    if (d->isVisible()) {
      d->ZavreniPotvrzeno = true;
      d->done(QDialog::Rejected);
    }
  });
  timer->start();
}
