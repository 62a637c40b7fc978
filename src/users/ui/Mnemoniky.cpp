#include "Mnemoniky.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

bool bezDiakritiky(QChar c) {
  return c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('z');
}

// The positions of a text's letters in the order they are tried.
QList<int> kandidati(const QString& t) {
  QList<int> zacatky, ostatni;
  for (int i = 0; i < t.size(); ++i) {
    if (!t[i].isLetter()) continue;
    (i == 0 || !t[i - 1].isLetterOrNumber() ? zacatky : ostatni).append(i);
  }
  QList<int> out;
  for (const bool ascii : {true, false}) {
    for (const QList<int>* skupina : {&zacatky, &ostatni}) {
      for (const int i : *skupina) {
        if (bezDiakritiky(t[i]) == ascii) out.append(i);
      }
    }
  }
  return out;
}

}  // namespace

namespace mnemoniky {

QChar Pismeno(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return {};
}

QStringList Prirad(const QStringList& texty) {
  QSet<QChar> pouzita;
  for (const QString& t : texty) {
    if (const QChar c = Pismeno(t); !c.isNull()) pouzita.insert(c);
  }
  QStringList out = texty;
  for (QString& t : out) {
    if (t.isEmpty() || !Pismeno(t).isNull()) continue;
    for (const int i : kandidati(t)) {
      if (pouzita.contains(t[i].toLower())) continue;
      pouzita.insert(t[i].toLower());
      t.insert(i, QLatin1Char('&'));
      break;
    }
  }
  return out;
}

void PridejDoMenu(QMenu* menu) {
  QList<QAction*> polozky;
  QStringList texty;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    polozky.append(a);
    texty.append(a->text());
  }
  const QStringList nove = Prirad(texty);
  for (int i = 0; i < polozky.size(); ++i) {
    if (nove[i] != texty[i]) polozky[i]->setText(nove[i]);
    if (QMenu* pod = polozky[i]->menu()) PridejDoMenu(pod);
  }
  if (!menu->property("vtlnMnemoniky").toBool()) {
    menu->setProperty("vtlnMnemoniky", true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { PridejDoMenu(menu); });
  }
}

void PridejDoMenu(QMenuBar* lista) {
  QList<QAction*> menu;
  QStringList texty;
  for (QAction* a : lista->actions()) {
    if (a->menu() == nullptr) continue;
    menu.append(a);
    texty.append(a->text());
  }
  const QStringList nove = Prirad(texty);
  for (int i = 0; i < menu.size(); ++i) {
    menu[i]->setText(nove[i]);
    PridejDoMenu(menu[i]->menu());
  }
}

}  // namespace mnemoniky
