// Every input of every page of the dialog host has a name a screen reader reads: its own
// accessible name, its text (buttons, check boxes) or a caption label that has it as its
// buddy. Combo boxes must not be named by their value alone.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>

#include "AccessibilityOn.h"
#include "DialogTestSupport.h"
#include "contacts/TNKontakty.h"
#include "contacts/ui/StrankaAdresar.h"
#include "core/Cp1250.h"
#include "listview/ui/OwnerDrawnList.h"
#include "listview/ui/TfrmMain.h"
#include "loans/ui/StrankaPujcka.h"
#include "users/ui/Mnemoniky.h"
#include "users/ui/NadpisDialogu.h"

namespace {

// Headers are read through the lists they head.
bool jeVstup(QWidget* w) {
  if (qobject_cast<QHeaderView*>(w)) return false;
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
         qobject_cast<OwnerDrawnList*>(w) || qobject_cast<QAbstractButton*>(w);
}

// Parts of another input (the line edit of a combo box or a date field).
bool jeSoucastVstupu(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return true;
  }
  return false;
}

QString jmenoVstupu(QWidget* w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  if (!i) return {};
  for (const auto& [popisek, vztah] : i->relations(QAccessible::Label)) {
    const QString t = popisek->text(QAccessible::Name).trimmed();
    if (!t.isEmpty()) return t;
  }
  if (!w->accessibleName().trimmed().isEmpty()) return w->accessibleName();
  // On Linux a combo box's own name is its value: it needs its caption.
  if (qobject_cast<QComboBox*>(w)) return {};
  return i->text(QAccessible::Name).trimmed();
}

// The inputs of a dialog that have no name, as "objectName (class)".
QStringList bezJmena(QWidget& okno) {
  QStringList out;
  for (QWidget* w : okno.findChildren<QWidget*>()) {
    if (!jeVstup(w) || jeSoucastVstupu(w) || w->isHidden()) continue;
    if (w->focusPolicy() == Qt::NoFocus && qobject_cast<QAbstractButton*>(w) &&
        !w->isVisibleTo(&okno))
      continue;
    if (jmenoVstupu(w).isEmpty())
      out << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
  }
  return out;
}

// The sheet of a tab widget a widget is on, or nullptr for the parts always shown.
QWidget* list(QWidget* w) {
  for (QWidget* a = w; a; a = a->parentWidget()) {
    QWidget* r = a->parentWidget();
    if (qobject_cast<QStackedWidget*>(r) && qobject_cast<QTabWidget*>(r->parentWidget())) return a;
  }
  return nullptr;
}

// Alt+letters shared by two captions or buttons shown together; and how many there are.
QStringList stejneKlavesy(QWidget& okno, int& pocet) {
  QMap<QWidget*, QStringList> texty;
  for (QWidget* w : okno.findChildren<QWidget*>()) {
    if (w->isHidden()) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) texty[list(w)] << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) texty[list(w)] << b->text();
  }
  QStringList out;
  pocet = 0;
  for (auto it = texty.constBegin(); it != texty.constEnd(); ++it) {
    QHash<QChar, QString> videne;
    const QStringList vsechny = it.key() ? texty.value(nullptr) + it.value() : it.value();
    for (const QString& t : vsechny) {
      const QChar c = mnemoniky::Pismeno(t);
      if (c.isNull()) continue;
      ++pocet;
      if (videne.contains(c) && videne[c] != t) out << videne[c] + QStringLiteral(" / ") + t;
      videne[c] = t;
    }
  }
  return out;
}

// The push buttons shown with a text that have no Alt+letter.
QStringList tlacitkaBezKlavesy(QWidget& okno) {
  QStringList out;
  for (QPushButton* b : okno.findChildren<QPushButton*>()) {
    const QString text = b->text();
    const bool maPismeno =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    if (b->isVisibleTo(&okno) && maPismeno && mnemoniky::Pismeno(b->text()).isNull())
      out << b->text();
  }
  return out;
}

}  // namespace

class NazvyVstupuTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(turnAccessibilityOn()); }

  void everyInputOfEveryPageHasAName_data() {
    QTest::addColumn<QString>("typ");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("varianta");
    for (const char* typ : {"OProgramu",
                            "KontaktNaVyrobce",
                            "ViteZe",
                            "Sloupce",
                            "PridatZaznam",
                            "AutomatickyZaznam",
                            "KlicovaSlova",
                            "Kategorie",
                            "SeznamRegionu",
                            "SeznamZvuku",
                            "SeznamTitulku",
                            "Login",
                            "NovyUzivatel",
                            "NastaveniUzivatele",
                            "VlastnostiDatabaze",
                            "NastavitHesloDatabaze",
                            "ZadatHesloDatabaze",
                            "AutomatickeZalohovani",
                            "Proxy",
                            "OnlineSluzby",
                            "DoporucitProgram",
                            "Pujcky",
                            "Adresar",
                            "NovyKontakt",
                            "SkupinyKontaktu",
                            "Narozeniny"})
      QTest::newRow(typ) << QString::fromLatin1(typ) << 0 << 0;
    QTest::newRow("Zaznam audio") << "ZaznamAudioVideoKniha" << -1 << 1;
    QTest::newRow("Zaznam video") << "ZaznamAudioVideoKniha" << -1 << 2;
    QTest::newRow("Zaznam kniha") << "ZaznamAudioVideoKniha" << -1 << 3;
    QTest::newRow("Pujcka") << "Pujcka" << -1 << -2;
  }

  void everyInputOfEveryPageHasAName() {
    QFETCH(QString, typ);
    QFETCH(int, index);
    QFETCH(int, varianta);
    DialogProstredi p;
    TNKontakty& k = p.program.kontakty;
    k.PridejKontakt(cz("Eva Malá"));
    if (varianta == -2) {
      varianta = p.program.databaze.PridejZaznam(2);
      p.program.databaze[varianta].Nazev = cz("Pelíšky");
    }
    bool videno = false;
    QStringList chybi, stejne, bezKlavesy;
    int klaves = 0;
    p.otevri(
        typ,
        [&](TfrmUnidlg& d) {
          videno = true;
          chybi = bezJmena(d);
          stejne = stejneKlavesy(d, klaves);
          bezKlavesy = tlacitkaBezKlavesy(d);
        },
        index, varianta);
    QVERIFY2(videno, "the dialog did not open");
    QVERIFY2(chybi.isEmpty(), qPrintable(chybi.join(QStringLiteral(", "))));
    QVERIFY2(stejne.isEmpty(), qPrintable(stejne.join(QStringLiteral(", "))));
    QVERIFY2(bezKlavesy.isEmpty(), qPrintable(bezKlavesy.join(QStringLiteral(", "))));
    if (typ.startsWith(QStringLiteral("Zaznam"))) QVERIFY(klaves > 20);
  }

  void everyInputOfTheMainWindowHasAName() {
    TestProstredi env;
    FakeDialogy dialogy;
    Program program{dialogy, {env.program, env.appData, env.keyFile}};
    {
      TfrmMain okno{program};
      okno.Spust();
      program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
      okno.show();
      QVERIFY(QTest::qWaitForWindowExposed(&okno));
      const QStringList chybi = bezJmena(okno);
      // The toolbar and the tabs are read by their Czech names, without padding.
      auto* nastroje = okno.findChild<QToolBar*>(QStringLiteral("pFast"));
      QCOMPARE(QAccessible::queryAccessibleInterface(nastroje)->text(QAccessible::Name),
               QStringLiteral("Panel nástrojů"));
      QAccessibleInterface* zalozky = QAccessible::queryAccessibleInterface(okno.Zalozky());
      QStringList nazvy;
      for (int i = 0; i < zalozky->childCount(); ++i)
        nazvy << zalozky->child(i)->text(QAccessible::Name);
      QCOMPARE(nazvy.mid(0, 4), (QStringList{"Databáze", "Seznam přání", "Smazané", "Hledání"}));
      dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ne};
      okno.close();
      QVERIFY2(chybi.isEmpty(), qPrintable(chybi.join(QStringLiteral(", "))));
    }
    TNCommon::instance().NastavSlozkuProgramu({});
  }

  // Captions set again after the page was made keep an Alt+letter of their own: the
  // loan's author caption of the record's kind, the number of groups shown.
  void captionsSetAgainKeepTheirMnemonic() {
    DialogProstredi p;
    const int zaznam = p.program.databaze.PridejZaznam(2);
    p.program.databaze[zaznam].Nazev = cz("Pelíšky");
    const auto zkontroluj = [](TfrmUnidlg& d, const QLabel* popisek, const char* text) {
      QCOMPARE(QString(popisek->text()).remove('&').trimmed(), QString::fromUtf8(text).trimmed());
      QVERIFY2(!mnemoniky::Pismeno(popisek->text()).isNull(), qPrintable(popisek->text()));
      int klaves = 0;
      const QStringList stejne = stejneKlavesy(d, klaves);
      QVERIFY2(stejne.isEmpty(), qPrintable(stejne.join(QStringLiteral(", "))));
    };
    int videno = 0;
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          ++videno;
          zkontroluj(d, static_cast<StrankaPujcka*>(d.stranka())->label21Interpret, "Režie:");
        },
        -1, zaznam);
    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          ++videno;
          auto& s = *static_cast<StrankaAdresar*>(d.stranka());
          QListWidgetItem* skupina = s.chlist30Skupiny->item(0);
          QVERIFY(skupina != nullptr);
          skupina->setCheckState(Qt::Unchecked);
          int zobrazene = 0;
          for (int i = 0; i + 1 < s.chlist30Skupiny->count(); ++i)
            zobrazene += s.chlist30Skupiny->item(i)->checkState() == Qt::Checked ? 1 : 0;
          const QByteArray text = QStringLiteral("Zobrazené skupiny (%1):").arg(zobrazene).toUtf8();
          zkontroluj(d, s.label30Skupiny, text.constData());
        },
        0, 0);
    QCOMPARE(videno, 2);
  }

  // The names are the captions, and a field with a limit describes it.
  void fieldsAreNamedByTheirCaptions() {
    DialogProstredi p;
    bool videno = false;
    p.otevri(
        QStringLiteral("ZaznamAudioVideoKniha"),
        [&](TfrmUnidlg& d) {
          videno = true;
          const std::pair<const char*, const char*> pole[] = {
              {"edit15Jazyk", "Jazyk:"},
              {"date15DatumPorizeni", "Pořízeno dne:"},
              {"edit15Homepage", "Www stránky"},
              {"edit15PorizovaciCena", "Pořizovací cena"},
              {"edit15PorizovaciCenaHalere", "Pořizovací cena - haléře"},
              {"combo15Original", "Originál / Kopie:"},
              {"chlist15Kategorie", "Kategorie"},
          };
          for (const auto& [jmeno, nazev] : pole) {
            QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(jmeno));
            QVERIFY2(w, jmeno);
            QCOMPARE(jmenoVstupu(w), QString::fromUtf8(nazev));
          }
          // The painted header is a heading with the dialog's title and subtitle.
          QAccessibleInterface* nadpis = QAccessible::queryAccessibleInterface(d.pNadpis);
          QCOMPARE(nadpis->role(), QAccessible::Heading);
          QCOMPARE(nadpis->text(QAccessible::Name), d.pNadpis->Nadpis());
          QVERIFY(!nadpis->text(QAccessible::Name).isEmpty());
          QCOMPARE(nadpis->text(QAccessible::Description), d.pNadpis->Podnadpis());
          // Each sheet is a page tab named by its tab, so a reader says the sheet as the focus
          // enters it; the stacks holding the page and the sheets are not announced.
          auto* listy = d.findChild<QTabWidget*>(QStringLiteral("page15Zaznam"));
          for (int i = 0; i < listy->count(); ++i) {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(listy->widget(i));
            QCOMPARE(list->role(), QAccessible::PageTab);
            QCOMPARE(list->text(QAccessible::Name), listy->tabText(i).trimmed());
          }
          for (QStackedWidget* z : d.findChildren<QStackedWidget*>())
            QVERIFY2(QAccessible::queryAccessibleInterface(z)->role() != QAccessible::LayeredPane,
                     qPrintable(z->objectName()));
          QWidget* rok = d.findChild<QWidget*>(QStringLiteral("edit15PorizovaciCena"));
          QVERIFY(!rok->accessibleDescription().isEmpty());
          QCOMPARE(QAccessible::queryAccessibleInterface(rok)->text(QAccessible::Description),
                   rok->toolTip());
        },
        -1, 1);
    QVERIFY(videno);
  }
};

QTEST_MAIN(NazvyVstupuTest)
#include "NazvyVstupuTest.moc"
