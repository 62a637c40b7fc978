/*
 * Builds one popup menu of editing commands and shares it among the text controls of a window.
 * Pripoj walks a widget tree and pripojJeden turns each control's context-menu request into
 * OtevriNad, which focuses the control and shows the menu. The commands receive only the window,
 * so the focus set there decides what they act on.
 */
#include "TextovaNabidka.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "UpravyTextu.h"
#include "app/Program.h"

TextovaNabidka::TextovaNabidka(Program& program, QWidget* okno)
    : QMenu(okno), program_(program), okno_(okno) {
  setObjectName(QStringLiteral("popupText"));
  auto pridej = [this](const char* jmeno, const QString& text, void (*prikaz)(QWidget*)) {
    QAction* a = addAction(text);
    a->setObjectName(QString::fromLatin1(jmeno));
    // okno_ is read when the item is triggered, not when it is connected; being a QPointer, it
    // yields null once the window is gone.
    connect(a, &QAction::triggered, this, [this, prikaz] { prikaz(okno_); });
    return a;
  };
  pmnuZpet = pridej("pmnuZpet", QStringLiteral("Zpět"), UpravyZpet);
  addSeparator();
  pmnuKopirovat = pridej("pmnuKopirovat", QStringLiteral("Kopírovat"), UpravyKopirovat);
  pmnuVyjmout = pridej("pmnuVyjmout", QStringLiteral("Vyjmout"), UpravyVyjmout);
  pmnuVlozit = pridej("pmnuVlozit", QStringLiteral("Vložit"), UpravyVlozit);
  pmnuOdstranit = pridej("pmnuOdstranit", QStringLiteral("Odstranit"), UpravyOdstranit);
  addSeparator();
  pmnuVybratVse = pridej("pmnuVybratVse", QStringLiteral("Vybrat vše"), UpravyVybratVse);
  pmnuKopirovatVse =
      pridej("pmnuKopirovatVse", QStringLiteral("Kopírovat vše"), UpravyKopirovatVse);
  addSeparator();
  pmnuVyhledatGooglem = addAction(QStringLiteral("Vyhledat Googlem..."));
  pmnuVyhledatGooglem->setObjectName(QStringLiteral("pmnuVyhledatGooglem"));
  connect(pmnuVyhledatGooglem, &QAction::triggered, this,
          [this] { VyhledatGooglem(okno_, program_); });
}

void TextovaNabidka::Pripoj(QWidget* koren) {
  // findChildren leaves out the widget it is called on, so koren is added by hand.
  QList<QWidget*> vse = koren->findChildren<QWidget*>();
  vse.prepend(koren);
  for (QWidget* w : vse) {
    if (w == this) continue;
    QWidget* rodic = w->parentWidget();
    if (qobject_cast<QLineEdit*>(w) &&
        (qobject_cast<QComboBox*>(rodic) || qobject_cast<QAbstractSpinBox*>(rodic))) {
      pripojJeden(w, rodic);  // the inner edit opens the menu for its owner
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
               qobject_cast<QAbstractSpinBox*>(w)) {
      pripojJeden(w, w);
    }
  }
}

void TextovaNabidka::pripojJeden(QWidget* w, QWidget* cil) {
  // The policy doubles as the attached mark: a second Pripoj over the same tree would otherwise
  // connect twice and open the menu twice.
  if (w->contextMenuPolicy() == Qt::CustomContextMenu) return;  // already attached
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position is relative to w, so w maps it even when cil is the owner that gets the focus.
  connect(w, &QWidget::customContextMenuRequested, this,
          [this, w, cil](const QPoint& pos) { OtevriNad(cil, w->mapToGlobal(pos)); });
}

void TextovaNabidka::OtevriNad(QWidget* ovladac, const QPoint& kde) {
  // The focus must move before exec, which blocks until the menu closes.
  if (ovladac) ovladac->setFocus(Qt::PopupFocusReason);
  exec(kde);
}
