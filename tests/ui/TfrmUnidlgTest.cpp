/*
 * Tests the common dialog window: its layout for the different kinds, the slots of nested windows,
 * and what saving, refusing and closing lead to. The windows are modal, so the work is done in
 * callbacks that otevri and vDialogu run once a window is open. Pages come from a registry of
 * factories keyed by the kind's name, and several tests put ZkusebniStranka there to drive the
 * window's own steps. That page is scripted through static members which the guard ZkusebniDruh
 * resets, so a test creates the guard first and sets them afterwards.
 */
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

#include "DialogTestSupport.h"
#include "core/Cp1250.h"
#include "users/ui/Kresleni.h"
#include "users/ui/NadpisDialogu.h"
#include "users/ui/OdkazPopisek.h"
#include "users/ui/StrankaDialogu.h"
#include "users/ui/StrankaKontaktNaVyrobce.h"
#include "users/ui/StrankaOProgramu.h"
#include "users/ui/StrankaViteZe.h"

namespace {

// A page of a kind whose real page comes later, to drive the host's own steps.
struct ZkusebniStranka : StrankaDialogu {
  // The window creates the page itself through the factory, so a test has no object to set up in
  // advance. Static members let it choose the results and count the loads from outside.
  static inline bool pripravit = true;
  static inline std::vector<bool> ulozeni;  // results of the next saves
  static inline int nacteni = 0;
  QLineEdit* pole;

  explicit ZkusebniStranka(TfrmUnidlg& okno) : StrankaDialogu(okno) {
    pole = new QLineEdit(this);
    auto* l = new QVBoxLayout(this);
    // A second widget that can take the focus, so that a test can move it away from pole and see
    // whether the window brings it back.
    l->addWidget(new QPushButton(QStringLiteral("Jiné"), this));
    l->addWidget(pole);
  }
  bool Priprav() override { return pripravit; }
  void Nacti() override { ++nacteni; }
  QWidget* Fokus() override { return pole; }
  // Takes one result off the front for each save; an empty list means success. With {false, true}
  // the first save is refused, the second accepted, and so is any later one. The contacts are
  // marked as changed even when the save is refused, which lets a test see that the window writes
  // the file only after an accepted one.
  bool Uloz() override {
    program_.kontakty.Zmeneno = true;
    const bool r = ulozeni.empty() || ulozeni.front();
    if (!ulozeni.empty()) ulozeni.erase(ulozeni.begin());
    return r;
  }
};

// Registers the test page for a kind for the life of the guard; the kind's own page
// (if it has one) comes back afterwards.
struct ZkusebniDruh {
  QString typ;
  // Stays empty when the kind had no page before; the destructor then removes the entry instead of
  // restoring one.
  std::optional<TovarnaStranky> puvodni;
  explicit ZkusebniDruh(const QString& t) : typ(t) {
    ZkusebniStranka::pripravit = true;
    ZkusebniStranka::ulozeni.clear();
    ZkusebniStranka::nacteni = 0;
    // The factory is copied out before Registruj replaces the entry that the pointer was found
    // under.
    if (const TovarnaStranky* tovarna = stranky_dialogu::Najdi(typ)) puvodni = *tovarna;
    stranky_dialogu::Registruj(typ, stranky_dialogu::Tovarna<ZkusebniStranka>());
  }
  // Runs also when a failed check leaves the test early, so the test page does not leak into the
  // tests that follow.
  ~ZkusebniDruh() {
    if (puvodni)
      stranky_dialogu::Registruj(typ, *puvodni);
    else
      stranky_dialogu::Odeber(typ);
  }
};

// Compared with the UTF-8 form of the recorded question, so accents and line breaks have to match
// exactly.
const char* kOtazkaHesla =
    "Zavřením tohoto okna bez zadání hesla zrušíte otevírání vybraného souboru a automaticky "
    "bude vytvořena nová databáze.\nPříkazem v menu Soubor - Otevřít budete moci také otevřít "
    "jinou databázi.\nOpravdu si přejete zavřít toto okno?";

}  // namespace

class TfrmUnidlgTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs the function of the same name without "_data" once for each row here. The values
  // of a row must follow the order and types of the columns, and the column names must match those
  // in QFETCH.
  void ownKindsOpenWithTheirCaptionsSizesAndButtons_data() {
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QString>("nadpis");
    QTest::addColumn<QString>("podnadpis");
    QTest::addColumn<QSize>("velikost");
    QTest::addColumn<bool>("ulozit");
    QTest::addColumn<QString>("napovedaZavrit");
    const QString kontakt = QStringLiteral("Kontakt na výrobce");
    const QString vite = QStringLiteral("Víte, že...");
    const QString sloupce = QStringLiteral("Sloupce zobrazení");
    QTest::newRow("OProgramu") << "OProgramu"
                               << "O programu Vitrolan"
                               << "Vitrolan"
                               << "Vytvořila společnost Halvorsk, www.halvorsk.cz"
                               << QSize(429, 286) << false << "Zavře okno O programu Vitrolan";
    QTest::newRow("KontaktNaVyrobce")
        << "KontaktNaVyrobce" << kontakt << kontakt << "Kontaktujte nás, rádi Vám pomůžeme"
        << QSize(445, 169) << false << "Zavře okno Kontakt na výrobce bez uložení změn";
    QTest::newRow("ViteZe") << "ViteZe" << vite << vite
                            << "...Orbenta Vitrolan můžete legálně šířit?" << QSize(541, 369)
                            << false << "Zavře okno Víte, že... bez uložení změn";
    QTest::newRow("Sloupce") << "Sloupce" << sloupce << sloupce
                             << "Zde nastavíte sloupce zobrazení záznamů" << QSize(398, 294) << true
                             << "Zavře okno Sloupce zobrazení bez uložení změn";
  }

  void ownKindsOpenWithTheirCaptionsSizesAndButtons() {
    QFETCH(QString, typ);
    QFETCH(QString, titulek);
    QFETCH(QString, nadpis);
    QFETCH(QString, podnadpis);
    QFETCH(QSize, velikost);
    QFETCH(bool, ulozit);
    QFETCH(QString, napovedaZavrit);
    DialogProstredi p;
    // If no window opened, the callback and all its checks would be skipped without a failure;
    // this flag catches that.
    bool videno = false;
    p.otevri(typ, [&](TfrmUnidlg& d) {
      videno = true;
      QCOMPARE(p.spravce.PocetOtevrenychDialogu, 1);
      QCOMPARE(d.SlotDialogu, 0);
      QCOMPARE(d.TypDialogu, typ);
      QVERIFY(d.isVisible());
      QVERIFY(d.isModal());
      QCOMPARE(d.windowTitle(), titulek);
      QVERIFY(d.pNadpis->isVisible());
      QCOMPARE(d.pNadpis->Nadpis(), nadpis);
      QCOMPARE(d.pNadpis->Podnadpis(), podnadpis);
      QVERIFY(!d.JvMainMenu1->isVisible());
      QCOMPARE(d.gUni->currentWidget()->size(), velikost);
      // The window is the page plus 56 for the header and 36 for the button bar: a page of 429 x
      // 286 gives a window of 429 x 378.
      QCOMPARE(d.size(), QSize(velikost.width(), velikost.height() + 56 + 36));
      QCOMPARE(d.btnUlozit->isVisible(), ulozit);
      // The ampersand marking the shortcut letter is removed, so the test does not depend on which
      // letter was chosen.
      QCOMPARE(QString(d.btnZavrit->text()).remove('&'), QStringLiteral("Zavřít"));
      QCOMPARE(d.btnZavrit->toolTip(), napovedaZavrit);
      QCOMPARE(d.btnZavrit->width(), 93);
      // The close button ends 5 pixels before the right edge. For the column page, 398 wide, it
      // starts at 398 - 5 - 93 = 300, and the save button, 3 pixels to its left, at 300 - 3 - 93 =
      // 204.
      QCOMPARE(d.btnZavrit->x(), velikost.width() - 5 - 93);
      if (ulozit) {
        QCOMPARE(QString(d.btnUlozit->text()).remove('&'), QStringLiteral("Uložit"));
        QCOMPARE(d.btnUlozit->toolTip(), "Uloží provedené změny a zavře okno " + titulek);
        QCOMPARE(d.btnUlozit->x(), d.btnZavrit->x() - 3 - 93);
      }
      d.btnZavrit->click();
      QVERIFY(!d.isVisible());
    });
    QVERIFY(videno);
    QCOMPARE(p.spravce.PocetOtevrenychDialogu, 0);
    // Closing must clear the slot as well as lower the count, otherwise a pointer to a closed
    // window would stay behind.
    QVERIFY(p.spravce.OtevreneDialogy[0] == nullptr);
    QCOMPARE(p.dialogy.hodiny, 0);
    QVERIFY(p.dialogy.zpravy.empty());
  }

  void withoutTheExtendedTitleNoHeaderIsShown() {
    DialogProstredi p;
    p.program.setup.NastavCislo("ZobrazovatRozsirenyTitulek", 0, typ::Bool);
    for (const char* typ : {"OProgramu", "Sloupce"}) {
      p.otevri(QString::fromLatin1(typ), [&](TfrmUnidlg& d) {
        QVERIFY(d.pNadpis->isHidden());
        // Without the header only the 36 of the button bar is added, so the column page gives 294
        // + 36 = 330.
        QCOMPARE(d.height(), d.gUni->currentWidget()->height() + 36);
      });
    }
  }

  void aKindWithoutAPageOpensNothing() {
    DialogProstredi p;
    // No dialog is driven here: a window would block the test in its modal loop.
    for (const char* typ : {"sloupce", "Nic", ""}) {
      // Names of kinds are case-sensitive: "sloupce" finds nothing although "Sloupce" exists. An
      // unknown kind is ignored without a message.
      p.spravce.UniDialog(QString::fromLatin1(typ), nullptr, 0, 0);
      QCOMPARE(p.spravce.PocetOtevrenychDialogu, 0);
    }
    QVERIFY(p.dialogy.zpravy.empty());
    QCOMPARE(p.dialogy.hodiny, 0);
  }

  // Builds three levels: the test page, the maker's contact page above it and the tips page on
  // top. Slots follow the depth, and a window loads its page again once the one opened from it has
  // closed.
  void nestedDialogsTakeConsecutiveSlotsAndTheOuterReloads() {
    DialogProstredi p;
    ZkusebniDruh zkusebni(QStringLiteral("SkupinyKontaktu"));
    std::vector<TfrmUnidlg*> videne;
    p.otevri(QStringLiteral("SkupinyKontaktu"), [&](TfrmUnidlg& vnejsi) {
      videne.push_back(&vnejsi);
      QCOMPARE(ZkusebniStranka::nacteni, 1);
      // Only sets the callback for the next window. It must come before the UniDialog call that
      // opens that window, because the call returns only after the window has closed.
      p.vDialogu([&](TfrmUnidlg& stredni) {
        videne.push_back(&stredni);
        p.vDialogu([&](TfrmUnidlg& vnitrni) {
          videne.push_back(&vnitrni);
          QCOMPARE(p.spravce.PocetOtevrenychDialogu, 3);
          for (int s = 0; s < 3; ++s) {
            QVERIFY(p.spravce.OtevreneDialogy[s] == videne[s]);
            QCOMPARE(videne[s]->SlotDialogu, s);
          }
          // The windows close from the inside out, each one letting the UniDialog call of the
          // level below return.
          vnitrni.btnZavrit->click();
        });
        stredni.UniDialog(QStringLiteral("ViteZe"), 0, 0);
        QCOMPARE(p.spravce.PocetOtevrenychDialogu, 2);
        stredni.btnZavrit->click();
      });
      vnejsi.UniDialog(QStringLiteral("KontaktNaVyrobce"), 0, 0);
      // Back in the outer dialog: its page has loaded again and has the focus.
      QCOMPARE(p.spravce.PocetOtevrenychDialogu, 1);
      // One load at opening and one after the return. The third window was opened from the middle
      // one, so it adds no load here.
      QCOMPARE(ZkusebniStranka::nacteni, 2);
      QVERIFY(vnejsi.focusWidget() == static_cast<ZkusebniStranka*>(vnejsi.stranka())->pole);
    });
    QCOMPARE(videne.size(), size_t(3));
    QCOMPARE(p.spravce.PocetOtevrenychDialogu, 0);
    for (TfrmUnidlg* slot : p.spravce.OtevreneDialogy)
      QVERIFY(slot == nullptr);
  }

  // Opens windows from within each other up to the limit of 32 and checks that one more is refused
  // with a single message, while those already open stay.
  void theThirtyThirdDialogIsRefused() {
    DialogProstredi p;
    int nejvic = 0;
    // A std::function rather than a plain lambda, since the body has to name itself to be used
    // again for the next window.
    std::function<void(TfrmUnidlg&)> dalsi = [&](TfrmUnidlg& d) {
      nejvic = std::max(nejvic, p.spravce.PocetOtevrenychDialogu);
      // Windows 1 to 31 prepare a callback for the one above. The 32nd must not, because the
      // window it asks for never opens and the callback would be left waiting.
      if (p.spravce.PocetOtevrenychDialogu < 32) p.vDialogu(dalsi);
      d.UniDialog(QStringLiteral("ViteZe"), 0, 0);
      // True only in the deepest callback, after its refused attempt. On the way back each window
      // sees a count already reduced to its own depth, 31 or less.
      if (p.spravce.PocetOtevrenychDialogu == 32) {
        QCOMPARE(p.dialogy.zpravy.size(), size_t(1));
        QCOMPARE(p.dialogy.posledni(), std::string("Dialogové okno se nepodařilo otevřít!"));
        QCOMPARE(p.dialogy.zpravy[0].titulek.utf8(), std::string("CHYBA"));
        QVERIFY(d.isVisible());
      }
    };
    p.otevri(QStringLiteral("ViteZe"), dalsi);
    QCOMPARE(nejvic, 32);
    // Checked again after all windows have closed, to show that the way back adds no further
    // message.
    QCOMPARE(p.dialogy.zpravy.size(), size_t(1));
    QCOMPARE(p.spravce.PocetOtevrenychDialogu, 0);
    QCOMPARE(p.dialogy.hodiny, 0);
  }

  void aPageThatCannotBePreparedIsNotShown() {
    DialogProstredi p;
    ZkusebniDruh zkusebni(QStringLiteral("Narozeniny"));
    // Must follow the guard, whose constructor sets this to true.
    ZkusebniStranka::pripravit = false;
    p.spravce.UniDialog(QStringLiteral("Narozeniny"), nullptr, 99, 0);
    QCOMPARE(p.dialogy.zpravy.size(), size_t(1));
    QCOMPARE(p.dialogy.posledni(), std::string("Chyba při inicializaci dialogového okna!"));
    QCOMPARE(p.dialogy.zpravy[0].titulek.utf8(), std::string("CHYBA"));
    // Priprav comes before Nacti: when it fails, the page is never loaded and the slot is given
    // back.
    QCOMPARE(ZkusebniStranka::nacteni, 0);
    QCOMPARE(p.spravce.PocetOtevrenychDialogu, 0);
    QCOMPARE(p.dialogy.hodiny, 0);
  }

  void closingThePasswordPageAsksFirst() {
    DialogProstredi p;
    ZkusebniDruh zkusebni(QStringLiteral("ZadatHesloDatabaze"));
    // Answers are used up in order: the first attempt to close gets No, the second Yes.
    p.dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ano};
    bool otevreno = false;
    p.otevri(QStringLiteral("ZadatHesloDatabaze"), [&](TfrmUnidlg& d) {
      QCOMPARE(QString(d.btnUlozit->text()).remove('&'), QStringLiteral("OK"));
      // Moves the focus off the field, so that the check after the refused closing proves the
      // window put it back there.
      d.stranka()->findChild<QPushButton*>()->setFocus();
      d.close();  // the close box; the answer is No
      otevreno = d.isVisible();
      QVERIFY(d.focusWidget() == static_cast<ZkusebniStranka*>(d.stranka())->pole);
      d.btnZavrit->click();  // Yes
      QVERIFY(!d.isVisible());
    });
    // Read outside the callback, so the test also fails if the window never opened.
    QVERIFY(otevreno);
    QCOMPARE(p.dialogy.zpravy.size(), size_t(2));
    // The close box and the close button must lead to the same question, so the two records are
    // alike.
    for (const ZaznamZpravy& z : p.dialogy.zpravy) {
      QVERIFY(z.otazka);
      QCOMPARE(z.text.utf8(), std::string(kOtazkaHesla));
      QCOMPARE(z.titulek.utf8(), std::string("Heslo nezadáno"));
    }
  }

  void closingTheLoginPageEndsTheProgram() {
    DialogProstredi p;
    ZkusebniDruh zkusebni(QStringLiteral("Login"));
    int konec = 0;
    // Replaces the real ending of the program with a counter; the test process has to go on.
    p.spravce.UkonciProgram = [&] { ++konec; };
    p.otevri(QStringLiteral("Login"), [&](TfrmUnidlg& d) {
      QCOMPARE(QString(d.btnUlozit->text()).remove('&'), QStringLiteral("Přihlásit"));
      QCOMPARE(d.btnUlozit->toolTip(), QStringLiteral("Provede přihlášení do aplikace"));
      QCOMPARE(QString(d.btnZavrit->text()).remove('&'), QStringLiteral("Ukončit program"));
      QCOMPARE(d.btnZavrit->width(), 140);
      // The wider button still keeps the 5 pixel margin: on a page 425 wide it starts at 280.
      QCOMPARE(d.btnZavrit->x(), 425 - 5 - 140);
      // Escape has to count as closing the login, so it ends the program just as the button does.
      QTest::keyClick(&d, Qt::Key_Escape);
      QVERIFY(!d.isVisible());
    });
    QCOMPARE(konec, 1);
  }

  void aRefusedSaveKeepsTheWindowAndAContactSaveWritesTheFile() {
    DialogProstredi p;
    ZkusebniDruh zkusebni(QStringLiteral("NovyKontakt"));
    const QString soubor = p.env.tmp.path() + "/kontakty.dat";
    // Leads the contacts to a file in the test's own folder; set before the dialog opens so that
    // the save finds it.
    p.program.setup.NastavText("SouborKontakty", tn(soubor), typ::Str16);
    ZkusebniStranka::ulozeni = {false, true};
    p.otevri(
        QStringLiteral("NovyKontakt"),
        [&](TfrmUnidlg& d) {
          QCOMPARE(d.windowTitle(), QStringLiteral("Přidat nový kontakt do adresáře"));
          QCOMPARE(d.btnUlozit->width(), 69);
          QCOMPARE(d.btnZavrit->width(), 69);
          d.btnUlozit->click();
          QVERIFY(d.isVisible());
          // The refused save has already marked the contacts as changed, yet nothing may be
          // written until the page accepts.
          QVERIFY(!QFile::exists(soubor));
          d.btnUlozit->click();
          QVERIFY(!d.isVisible());
          // Tells a window closed by a successful save from one that was merely closed.
          QVERIFY(d.ZavrenoUlozenim);
        },
        -1);
    QVERIFY(QFile::exists(soubor));
    // The page set this mark during the save; writing the file has to clear it again.
    QVERIFY(!p.program.kontakty.Zmeneno);
  }

  void savingTheProxyPageWritesEverySetting() {
    DialogProstredi p;
    ZkusebniDruh zkusebni(QStringLiteral("Proxy"));
    int ulozeno = 0;
    p.spravce.UlozVsechnaNastaveni = [&] { ++ulozeno; };
    p.otevri(QStringLiteral("Proxy"), [&](TfrmUnidlg& d) {
      // The first round closes without saving, which shows that the settings are written because
      // of the save and not because of the closing.
      d.btnZavrit->click();
      QCOMPARE(ulozeno, 0);
    });
    p.otevri(QStringLiteral("Proxy"), [&](TfrmUnidlg& d) { d.btnUlozit->click(); });
    QCOMPARE(ulozeno, 1);
  }

  void theTipsCheckBoxIsStoredAtOnce() {
    DialogProstredi p;
    TNSetup& s = p.program.setup;
    // Begins with the tips switched off, so the box has to open ticked.
    s.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    p.otevri(QStringLiteral("ViteZe"), [&](TfrmUnidlg& d) {
      auto* stranka = static_cast<StrankaViteZe*>(d.stranka());
      QVERIFY(stranka->checkNezobrazovat->isChecked());
      QVERIFY(d.focusWidget() == d.btnZavrit);
      stranka->checkNezobrazovat->click();
      QVERIFY(!s.JeZapnuto("NezobrazovatViteZe"));
      stranka->checkNezobrazovat->click();
      QVERIFY(s.JeZapnuto("NezobrazovatViteZe"));
      // The third click leaves the box unticked (1, 0, 1, 0). The window is then closed without a
      // save, and the value must still be 0 afterwards, since each click is stored at once.
      stranka->checkNezobrazovat->click();
      d.btnZavrit->click();
    });
    QVERIFY(!s.JeZapnuto("NezobrazovatViteZe"));
  }

  void linksOpenTheProductAndMakerPages() {
    DialogProstredi p;
    p.program.web.NastavKodReferenta("42");
    // Read from the settings instead of being written out here, so the test follows a change of
    // the default.
    const QString domov = qs(p.program.setup.Text("Homepage"));
    QVERIFY(domov.startsWith("http://"));
    p.otevri(QStringLiteral("OProgramu"), [&](TfrmUnidlg& d) {
      auto* stranka = static_cast<StrankaOProgramu*>(d.stranka());
      QCOMPARE(stranka->labelTitulek->text(), QStringLiteral("Vitrolan 1.11"));
      QCOMPARE(stranka->labelTitulekStin->text(), QStringLiteral("Vitrolan 1.11"));
      QCOMPARE(stranka->labelVerze->text(), QStringLiteral("  verze 1.11  "));
      // The fake dialog layer records the address instead of opening a browser.
      QTest::mouseClick(stranka->labelHomepage, Qt::LeftButton);
    });
    p.otevri(QStringLiteral("KontaktNaVyrobce"), [&](TfrmUnidlg& d) {
      QTest::mouseClick(static_cast<StrankaKontaktNaVyrobce*>(d.stranka())->labelWeb,
                        Qt::LeftButton);
    });
    // The addresses come in click order. Only the home page carries the code 42 set above; the
    // maker's page is opened as it stands.
    QCOMPARE(p.dialogy.adresy,
             (std::vector<QString>{domov + "?rf=42", QStringLiteral("http://www.halvorsk.cz")}));
  }

  void theMenuBarBelongsToTheAddressBookOnly() {
    DialogProstredi p;
    ZkusebniDruh zkusebni(QStringLiteral("Adresar"));
    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          QVERIFY(d.JvMainMenu1->isVisible());
          QVERIFY(d.pNadpis->isHidden());
          QCOMPARE(d.btnUlozit->toolTip(), QStringLiteral("Použít vybraný kontakt"));
          QCOMPARE(d.JvMainMenu1->actions().size(), 4);
          for (QAction* a : d.JvMainMenu1->actions())
            QVERIFY(a->isVisible() && a->isEnabled());
          // The menu's height is measured at run time because it depends on the style and font;
          // the page's 433 and the bar's 36 are fixed.
          QCOMPARE(d.height(), 433 + 36 + d.JvMainMenu1->height());
          // "Zavřít toto okno" closes like the close box.
          d.findChild<QAction*>(QStringLiteral("mnuKonec"))->trigger();
          QVERIFY(!d.isVisible());
        },
        -1, -1);
  }

  void aRectangleLeavesItsRightAndBottomEdgeAndThePainterAsItWas() {
    QImage obraz(12, 12, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    p.setBrush(Qt::green);
    p.setPen(Qt::black);
    // The right and bottom coordinates lie outside the shape: from 2 to 10 it covers pixels 2 to
    // 9. So (9, 9) has the border colour, while (10, 10) keeps the background.
    NakresliObdelnik(p, 2, 2, 10, 10, Qt::red, Qt::blue);
    // Checked while the painter is still active, since end() would drop the pen and brush being
    // compared.
    QCOMPARE(p.brush().color(), QColor(Qt::green));
    QCOMPARE(p.pen().color(), QColor(Qt::black));
    p.end();
    QCOMPARE(obraz.pixelColor(2, 2), QColor(Qt::blue));
    QCOMPARE(obraz.pixelColor(9, 9), QColor(Qt::blue));
    QCOMPARE(obraz.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(obraz.pixelColor(10, 10), QColor(Qt::white));
    QCOMPARE(obraz.pixelColor(1, 5), QColor(Qt::white));
  }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class.
QTEST_MAIN(TfrmUnidlgTest)
#include "TfrmUnidlgTest.moc"
