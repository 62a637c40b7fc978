/*
 * Puts an "&" before one letter of menu, caption and button texts, choosing letters their
 * neighbours do not hold. The batch calls gather texts into a list, let Prirad pick the letters
 * and write the results back by index, so the order of the list must not change on the way.
 * ZmenText goes through sKlavesou instead, which first tries to keep the letter of the old text.
 * Both ways read letters with Pismeno and try positions in the order kandidati gives.
 */
#include "Mnemoniky.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>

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
  // The accent outweighs the place in the word: "Černá kniha" gives 6 (k), then 1, 2, 3, 7, 8, 9,
  // 10, and only then 0 (Č) and 4 (á).
  for (const bool ascii : {true, false}) {
    for (const QList<int>* skupina : {&zacatky, &ostatni}) {
      for (const int i : *skupina) {
        if (bezDiakritiky(t[i]) == ascii) out.append(i);
      }
    }
  }
  return out;
}

QString textPrvku(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return {};
}

void nastavText(QWidget* w, const QString& t) {
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
}

// The letters the captions, buttons and menus of a window hold, `krome`'s left out.
QSet<QChar> obsazeneVOkne(const QWidget* krome) {
  QSet<QChar> out;
  for (const QWidget* w : krome->window()->findChildren<QWidget*>()) {
    if (w == krome) continue;
    QStringList texty{textPrvku(w)};
    // The titles of a menu bar are actions, not child widgets, so textPrvku cannot see them.
    if (auto* lista = qobject_cast<const QMenuBar*>(w)) {
      for (const QAction* a : lista->actions())
        texty << a->text();
    }
    for (const QString& t : texty) {
      if (const QChar c = mnemoniky::Pismeno(t); !c.isNull()) out.insert(c);
    }
  }
  return out;
}

// `novy` with the letter of `stary` when it has it, else with one `obsazene` does not
// give (asked only then, as it may walk a whole window).
template <typename Obsazene>
QString sKlavesou(const QString& stary, const QString& novy, Obsazene obsazene) {
  const QChar puvodni = mnemoniky::Pismeno(stary);
  // An "&" already in the new text wins over the old letter.
  if (puvodni.isNull() || !mnemoniky::Pismeno(novy).isNull()) return novy;
  const QList<int> pozice = kandidati(novy);
  for (const int i : pozice) {
    // The old letter is kept without asking who else holds it: "&Uložit" changed to "Zrušit" gives
    // "Zr&ušit".
    if (novy[i].toLower() == puvodni) return QString(novy).insert(i, QLatin1Char('&'));
  }
  const QSet<QChar> zabrane = obsazene();
  for (const int i : pozice) {
    if (!zabrane.contains(novy[i].toLower())) return QString(novy).insert(i, QLatin1Char('&'));
  }
  // With every letter taken the text goes out without a key, and the next ZmenText, finding no old
  // letter, will not add one either.
  return novy;
}

}  // namespace

namespace mnemoniky {

QStringList PridejPrvkum(const QList<QWidget*>& prvky, const QStringList& obsazene) {
  QStringList texty = obsazene;
  for (const QWidget* w : prvky)
    texty << textPrvku(w);
  texty = Prirad(texty);
  for (int i = 0; i < prvky.size(); ++i) {
    // The results for the widgets start after those of `obsazene`: with two of these, prvky[0] has
    // texty[2].
    const QString& t = texty[static_cast<int>(obsazene.size()) + i];
    // A widget that is neither label nor button reads as an empty text, which Prirad leaves empty,
    // so it is never written to.
    if (t != textPrvku(prvky[i])) nastavText(prvky[i], t);
  }
  return texty;
}

void PridejOknu(QWidget* okno) {
  QList<QWidget*> prvky;
  for (QWidget* w : okno->findChildren<QWidget*>()) {
    const auto* popisek = qobject_cast<const QLabel*>(w);
    // A label without a buddy has no field for its key to reach, so it takes no letter from the
    // others.
    if ((popisek && popisek->buddy()) ||
        (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QToolButton*>(w)))
      prvky << w;
  }
  PridejPrvkum(prvky);
}

void ZmenText(QLabel* popisek, const QString& text) {
  popisek->setText(sKlavesou(popisek->text(), text, [popisek] { return obsazeneVOkne(popisek); }));
}

void ZmenText(QAbstractButton* tlacitko, const QString& text) {
  tlacitko->setText(
      sKlavesou(tlacitko->text(), text, [tlacitko] { return obsazeneVOkne(tlacitko); }));
}

void ZmenText(QAction* akce, const QString& text) {
  akce->setText(sKlavesou(akce->text(), text, [akce] {
    QSet<QChar> out;
    for (const QObject* o : akce->associatedObjects()) {
      const auto* w = qobject_cast<const QWidget*>(o);
      // The neighbours are the actions of each widget this one was added to; an associated object
      // that is not a widget adds none.
      for (const QAction* a : w ? w->actions() : QList<QAction*>{}) {
        if (const QChar c = Pismeno(a->text()); a != akce && !c.isNull()) out.insert(c);
      }
    }
    return out;
  }));
}

QChar Pismeno(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    // A doubled "&&" shows a plain ampersand and is skipped as a pair, so "A && &B" gives 'b'; a
    // lone "&" at the end counts for nothing.
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return {};
}

QStringList Prirad(const QStringList& texty) {
  // All existing letters are collected before any is given out, so a later text keeps its own:
  // "Soubor", "&Smazat" becomes "S&oubor", "&Smazat".
  QSet<QChar> pouzita;
  for (const QString& t : texty) {
    if (const QChar c = Pismeno(t); !c.isNull()) pouzita.insert(c);
  }
  QStringList out = texty;
  for (QString& t : out) {
    if (t.isEmpty() || !Pismeno(t).isNull()) continue;
    for (const int i : kandidati(t)) {
      if (pouzita.contains(t[i].toLower())) continue;
      // The letter must be noted before the insertion, after which t[i] is the "&" itself; the
      // remaining positions are out of date then too, hence the break.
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
  // The handler calls this same function at each opening, so the property keeps it from being
  // connected again. Items that got a letter earlier keep it, and only new ones are given one.
  if (!menu->property("vtlnMnemoniky").toBool()) {
    menu->setProperty("vtlnMnemoniky", true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { PridejDoMenu(menu); });
  }
}

void PridejDoMenu(QMenuBar* lista) {
  QList<QAction*> menu;
  QStringList texty;
  for (QAction* a : lista->actions()) {
    // Entries of the bar without a menu are passed over, and their letters are not counted.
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
