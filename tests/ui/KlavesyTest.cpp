// The program by keys alone: mnemonics on every menu without clashes, F10 for the menu,
// sorting from the menu, the record dialog's sheets by Ctrl+Tab from any field, and no
// Tab stop that cannot be seen.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "AccessibilityOn.h"
#include "DialogTestSupport.h"
#include "OknoTestSupport.h"
#include "contacts/TNKontakty.h"
#include "contacts/ui/StrankaNovyKontakt.h"
#include "editor/ui/HorniPasZaznamu.h"
#include "editor/ui/ListZakladniUdaje.h"
#include "editor/ui/StrankaZaznam.h"
#include "listview/ui/HlavickaSeznamu.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "users/ui/Mnemoniky.h"

namespace {

using Okno = OknoProgramu;

// The widgets of the accessibility focus events, as a screen reader hears them, and the
// child each event names (-1: the widget itself).
QList<QWidget*> fokusy;
QList<int> fokusyDeti;

// The clashes and the items without a mnemonic among a menu's items, its submenus too.
void zkontrolujMenu(QMenu* menu, const QString& cesta, QStringList& chyby) {
  emit menu->aboutToShow();  // menus filled as they open
  QHash<QChar, QString> pouzita;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QString kde = cesta + QStringLiteral(" > ") + a->text();
    const QChar c = mnemoniky::Pismeno(a->text());
    if (c.isNull())
      chyby << kde + QStringLiteral(": bez klávesy");
    else if (pouzita.contains(c))
      chyby << kde + QStringLiteral(": stejná jako ") + pouzita[c];
    pouzita[c] = a->text();
    if (a->menu()) zkontrolujMenu(a->menu(), kde, chyby);
  }
}

}  // namespace

class KlavesyTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(turnAccessibilityOn());
    QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
      if (e->type() != QAccessible::Focus) return;
      fokusy << qobject_cast<QWidget*>(e->object());
      fokusyDeti << e->child();
    });
  }

  void mnemonicsPreferWordStartsAndPlainLetters() {
    struct Pripad {
      QStringList texty;
      QStringList ocekavane;
    } pripady[] = {
        {{"Soubor", "Úpravy", "Databáze"}, {"&Soubor", "Ú&pravy", "&Databáze"}},
        {{"Uložit", "Uložit jako..."}, {"&Uložit", "Uložit &jako..."}},
        {{"&Konec", "Kopírovat"}, {"&Konec", "K&opírovat"}},
        {{"ěš", "ěš", "ěš"}, {"&ěš", "ě&š", "ěš"}},
        {{"", "123"}, {"", "123"}},
    };
    for (const Pripad& p : pripady)
      QCOMPARE(mnemoniky::Prirad(p.texty), p.ocekavane);
    QCOMPARE(mnemoniky::Pismeno(QStringLiteral("Ú&pravy")), QLatin1Char('p'));
    QCOMPARE(mnemoniky::Pismeno(QStringLiteral("A && B")), QChar());
  }

  // The menus of the bar and the sidebar's buttons share the window's Alt+letters.
  void everyMenuItemAndSidebarButtonHasItsOwnMnemonic() {
    Okno o;
    QStringList chyby;
    QHash<QChar, QString> nabidky;
    const auto pridej = [&](const QString& text) {
      const QChar c = mnemoniky::Pismeno(text);
      if (c.isNull() || nabidky.contains(c)) chyby << text;
      nabidky[c] = text;
    };
    for (QAction* a : o.okno.menuBar()->actions()) {
      if (!a->menu() || !a->isVisible()) continue;
      pridej(a->text());
      zkontrolujMenu(a->menu(), a->text(), chyby);
    }
    const QList<QPushButton*> tlacitka =
        o.okno.findChild<QWidget*>(QStringLiteral("pSidebar"))->findChildren<QPushButton*>();
    QVERIFY(tlacitka.size() >= 9);
    for (QPushButton* b : tlacitka)
      pridej(b->text());
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QStringLiteral("; "))));
  }

  // The lending button's text follows the chosen record (Půjčit audio, Vrátit video...)
  // and keeps an Alt+letter no other button or menu of the window holds.
  void theLendingButtonKeepsItsMnemonicAsItsTextChanges() {
    Okno o;
    QPushButton* pujcit = nullptr;
    for (QPushButton* b : o.okno.findChildren<QPushButton*>()) {
      const QString t = b->text().remove('&');
      if (t.startsWith(QStringLiteral("Půjčit")) || t.startsWith(QStringLiteral("Vrátit")))
        pujcit = b;
    }
    QVERIFY(pujcit != nullptr);
    QSet<QChar> ostatni;
    for (QPushButton* b : o.okno.findChildren<QPushButton*>()) {
      if (b != pujcit) ostatni.insert(mnemoniky::Pismeno(b->text()));
    }
    for (QAction* a : o.okno.menuBar()->actions())
      ostatni.insert(mnemoniky::Pismeno(a->text()));
    QStringList texty;
    SeznamZaznamu* seznam = o.okno.Seznam();
    seznam->setFocus();
    for (const Qt::Key k : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down}) {
      QTest::keyClick(seznam, k);
      texty << pujcit->text();
      const QChar c = mnemoniky::Pismeno(pujcit->text());
      QVERIFY2(!c.isNull() && !ostatni.contains(c), qPrintable(pujcit->text()));
    }
    QCOMPARE(texty.size(), 3);
    texty.removeDuplicates();
    QVERIFY2(texty.size() > 1, qPrintable(texty.join(QStringLiteral(", "))));
    // A text that never had a letter gets none.
    QLabel prosty(QStringLiteral("Stav"));
    mnemoniky::ZmenText(&prosty, QStringLiteral("Jiný stav"));
    QCOMPARE(prosty.text(), QStringLiteral("Jiný stav"));
  }

  // The window opens in the record list, and a reader hears its current row, not only
  // the table.
  void theWindowOpensInTheRecordListOnItsCurrentRow() {
    fokusy.clear();
    fokusyDeti.clear();
    Okno o;
    o.okno.activateWindow();
    QTRY_VERIFY(o.okno.isActiveWindow());
    QWidget* seznam = o.okno.Seznam();
    QTRY_COMPARE(QApplication::focusWidget(), seznam);
    QCOMPARE(o.okno.Seznam()->AktualniRadek(), 0);
    QTRY_VERIFY([&] {
      for (int i = 0; i < fokusy.size(); ++i) {
        if (fokusy[i] == seznam && fokusyDeti[i] >= 0) return true;
      }
      return false;
    }());
  }

  void f10OpensTheMenu() {
    Okno o;
    o.okno.activateWindow();
    QTRY_VERIFY(o.okno.isActiveWindow());
    QTest::keyClick(&o.okno, Qt::Key_F10);
    QTRY_COMPARE(o.okno.menuBar()->activeAction(), o.okno.menuBar()->actions().first());
    QTest::keyClick(o.okno.menuBar()->activeAction()->menu(), Qt::Key_Escape);
  }

  void theSortMenuSortsByTheChosenColumn() {
    Okno o;
    auto* menu = o.okno.findChild<QMenu*>(QStringLiteral("mnuSeraditPodle"));
    QVERIFY(menu != nullptr);
    emit menu->aboutToShow();
    QVERIFY(!menu->actions().isEmpty());
    // The checked item is the sort column; another item makes its column the sort column.
    QAction* jina = nullptr;
    for (QAction* a : menu->actions()) {
      if (!a->isChecked()) jina = a;
    }
    QVERIFY(jina != nullptr);
    QString titulek = jina->text();
    titulek.remove(QLatin1Char('&'));
    jina->trigger();
    const QHeaderView* h = o.okno.Hlavicka();
    QStringList razene;
    for (int i = 0; i < h->count(); ++i) {
      const QString t = h->model()->headerData(i, Qt::Horizontal).toString();
      if (t.endsWith(QLatin1Char('+')) || t.endsWith(QLatin1Char('-'))) razene << t.chopped(1);
    }
    QCOMPARE(razene, QStringList{titulek});
    emit menu->aboutToShow();
    for (QAction* a : menu->actions())
      QCOMPARE(a->isChecked(), a->text().remove('&') == titulek);
  }

  void ctrlTabSwitchesTheSheetsFromAnyField() {
    DialogProstredi p;
    bool videno = false;
    p.otevri(
        QStringLiteral("ZaznamAudioVideoKniha"),
        [&](TfrmUnidlg& d) {
          videno = true;
          auto& s = *static_cast<StrankaZaznam*>(d.stranka());
          QTabWidget* listy = s.page15Zaznam;
          QCOMPARE(listy->currentIndex(), 0);
          // The dialog opens in the upper band, outside the sheets.
          QWidget* nazev = s.horni->edit15Nazev;
          QTRY_VERIFY(nazev->hasFocus());
          // Each switch takes the focus into the new sheet, and a screen reader hears of it
          // by the field's focus event.
          const auto prepni = [&](QWidget* odkud, Qt::Key k, Qt::KeyboardModifiers m, int list) {
            fokusy.clear();
            QTest::keyClick(odkud, k, m);
            QCOMPARE(listy->currentIndex(), list);
            QWidget* pole = QApplication::focusWidget();
            QVERIFY2(pole && listy->currentWidget()->isAncestorOf(pole),
                     qPrintable(pole ? pole->objectName() : QStringLiteral("(nic)")));
            QVERIFY(fokusy.contains(pole));
          };
          prepni(nazev, Qt::Key_Tab, Qt::ControlModifier, 1);
          prepni(QApplication::focusWidget(), Qt::Key_Backtab,
                 Qt::ControlModifier | Qt::ShiftModifier, 0);
          // Round the start to the last sheet, from a field of a sheet.
          QWidget* jazyk = s.tab15ZakladniUdaje->edit15Jazyk;
          jazyk->setFocus();
          prepni(jazyk, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
                 listy->count() - 1);
        },
        -1, 2);
    QVERIFY(videno);
  }

  void enterInAFieldSavesANewContact() {
    DialogProstredi p;
    p.otevri(
        QStringLiteral("NovyKontakt"),
        [&](TfrmUnidlg& d) {
          auto& s = *static_cast<StrankaNovyKontakt*>(d.stranka());
          s.edit7CeleJmeno->setText(QStringLiteral("Eva Malá"));
          QTest::keyClick(s.edit7CeleJmeno, Qt::Key_Return);
          QVERIFY(!d.isVisible());
        },
        -1);
    QCOMPARE(p.program.kontakty.Pocet(), 1);
  }

  // The flat sidebar buttons and the preview look different with the focus.
  void theFocusIsSeenOnFlatButtonsAndThePreview() {
    Okno o;
    o.okno.activateWindow();
    QTRY_VERIFY(o.okno.isActiveWindow());
    QList<QWidget*> cile;
    for (QPushButton* b : o.okno.findChildren<QPushButton*>()) {
      if (b->isFlat() && b->isVisible() && b->isEnabled()) cile << b;
    }
    cile << o.okno.findChild<QWidget*>(QStringLiteral("p2Detail"));
    QVERIFY(cile.size() > 2);
    for (QWidget* w : cile) {
      o.okno.Seznam()->setFocus();
      QTRY_VERIFY(!w->hasFocus());
      const QImage bez = w->grab().toImage();
      w->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY(w->hasFocus());
      QVERIFY2(w->grab().toImage() != bez, qPrintable(w->objectName()));
    }
  }

  void everyTabStopOfTheMainWindowCanBeSeen() {
    Okno o;
    QStringList neviditelne;
    QWidget* w = &o.okno;
    do {
      w = w->nextInFocusChain();
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&o.okno) && w->isEnabled() &&
          (w->width() <= 1 || w->height() <= 1))
        neviditelne << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
    } while (w != &o.okno);
    QVERIFY2(neviditelne.isEmpty(), qPrintable(neviditelne.join(QStringLiteral(", "))));
  }
};

QTEST_MAIN(KlavesyTest)
#include "KlavesyTest.moc"
