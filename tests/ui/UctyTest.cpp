// Two people share one installation: accounts made and used through the real pages
// and the main window, each with its own data and password.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ModalniDialog.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "support/FakeDialogy.h"
#include "support/RychlaHesla.h"
#include "support/TestFiles.h"
#include "users/ui/StrankaLogin.h"
#include "users/ui/StrankaNastaveniUzivatele.h"
#include "users/ui/StrankaNovyUzivatel.h"

namespace {

QString data(const TestProstredi& env, const char* login) {
  return env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_" + login;
}

bool maZaznam(const TNMediaList& db, const char* nazev) {
  for (int i = 0; i < db.Pocet(); ++i)
    if (db[i].Nazev == cz(nazev)) return true;
  return false;
}

StrankaLogin& login(TfrmUnidlg& d) {
  return *static_cast<StrankaLogin*>(d.stranka());
}

// Types into a field as a user would.
void napis(QLineEdit* pole, const QString& text) {
  pole->clear();
  for (const QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClicks(pole, QString(c));
    else
      pole->insert(QString(c));  // the test keyboard knows only ASCII
  }
}

struct Okno {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  TfrmMain okno{program};
  Okno() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
  }
  ~Okno() { TNCommon::instance().NastavSlozkuProgramu({}); }
  int pridejZaznam(const char* nazev) {
    const int i = program.databaze.PridejZaznam(1);
    program.databaze[i].Nazev = cz(nazev);
    program.databaze.OznacZmeny(true, true);
    okno.ObnovSeznam();
    return i;
  }
};

}  // namespace

class UctyTest : public QObject {
  Q_OBJECT
 private slots:
  void twoAccountsKeepTheirOwnDataAndSwitchBack() {
    Okno o;
    Program& p = o.program;
    o.pridejZaznam("Deska admina");
    QCOMPARE(p.databaze.Pocet(), 4);  // the samples of the first start and our record

    bool prihlaseno = false;
    naDialog("Login", [&](TfrmUnidlg& d) {
      StrankaLogin& s = login(d);
      QCOMPARE(s.combo27Uzivatel->count(), 1);
      QCOMPARE(s.combo27Uzivatel->currentText(), QStringLiteral("admin"));
      QVERIFY(s.check27PamatovatHeslo->isChecked());
      QVERIFY(!s.edit27Heslo->text().isEmpty());  // the remembered password's stand-in
      naDialog("NovyUzivatel", [&](TfrmUnidlg& n) {
        auto& nova = *static_cast<StrankaNovyUzivatel*>(n.stranka());
        QVERIFY(n.focusWidget() == nova.edit28Login);
        napis(nova.edit28Login, "Admin");
        n.btnUlozit->click();  // the login exists
        QVERIFY(n.isVisible());
        QVERIFY(n.focusWidget() == nova.edit28Login);
        napis(nova.edit28Login, "Eva");
        napis(nova.edit28Jmeno, QStringLiteral("Eva Černá"));
        napis(nova.edit28Heslo, "Heslo1");
        napis(nova.edit28HesloZnovu, "Heslo2");
        n.btnUlozit->click();
        QVERIFY(n.isVisible());
        QVERIFY(n.focusWidget() == nova.edit28HesloZnovu);
        napis(nova.edit28HesloZnovu, "Heslo1");
        napis(nova.edit28Navod, QStringLiteral("jméno psa"));
        n.btnUlozit->click();
        QVERIFY(!n.isVisible());
      });
      s.btn27NovyUzivatel->click();
      // A new account is no change of the address book.
      QVERIFY(!p.kontakty.Zmeneno);
      // The page reloads with the new account selected.
      QCOMPARE(s.combo27Uzivatel->count(), 2);
      QCOMPARE(s.combo27Uzivatel->currentText(), QStringLiteral("eva"));
      QVERIFY(s.edit27Heslo->text().isEmpty());
      QCOMPARE(s.label27Navod->text(), QStringLiteral("Návodný text: jméno psa"));
      napis(s.edit27Heslo, "heslo1");
      d.btnUlozit->click();
      QVERIFY(d.isVisible());
      QCOMPARE(QString::fromStdString(o.dialogy.posledni()),
               QStringLiteral("Zadali jste špatné heslo!"));
      napis(s.edit27Heslo, "Heslo1");
      d.btnUlozit->click();
      prihlaseno = !d.isVisible();
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    QVERIFY(prihlaseno);
    QCOMPARE(o.okno.windowTitle(), QStringLiteral("Vitrolan 1.11 [eva]"));
    QCOMPARE(p.ucty.AktualniLogin(), std::string_view("eva"));
    // Her own database: the samples of a first start, nothing of admin's.
    QVERIFY(!maZaznam(p.databaze, "Deska admina"));
    QCOMPARE(p.databaze.Pocet(), 3);
    QCOMPARE(o.okno.Seznam()->PocetRadku(), 3);
    QCOMPARE(qs(p.setup.Text("SouborMediaList")), data(o.env, "eva") + "/vtln1.vitrolan.dtb");
    // Admin's data were saved before the switch.
    QVERIFY(QFile::exists(data(o.env, "admin") + "/vtln1.vitrolan.dtb"));
    QVERIFY(QFile::exists(o.env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1.users.dat"));

    o.pridejZaznam("Deska Evy");
    naDialog("Login", [&](TfrmUnidlg& d) {
      StrankaLogin& s = login(d);
      QCOMPARE(s.combo27Uzivatel->currentText(), QStringLiteral("eva"));
      s.combo27Uzivatel->setCurrentIndex(0);  // admin remembers his (empty) password
      d.btnUlozit->click();
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    QCOMPARE(o.okno.windowTitle(), QStringLiteral("Vitrolan 1.11 [admin]"));
    QVERIFY(maZaznam(p.databaze, "Deska admina"));
    QVERIFY(!maZaznam(p.databaze, "Deska Evy"));
    QCOMPARE(o.okno.Seznam()->PocetRadku(), 4);

    // And back: Eva's record was kept in her file.
    naDialog("Login", [&](TfrmUnidlg& d) {
      StrankaLogin& s = login(d);
      s.combo27Uzivatel->setCurrentIndex(1);
      QVERIFY(!s.check27PamatovatHeslo->isChecked());
      napis(s.edit27Heslo, "Heslo1");
      d.btnUlozit->click();
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    QCOMPARE(o.okno.windowTitle(), QStringLiteral("Vitrolan 1.11 [eva]"));
    QVERIFY(maZaznam(p.databaze, "Deska Evy"));
    QCOMPARE(p.databaze.Pocet(), 4);
    QVERIFY(o.dialogy.neocekavane == 0);
  }

  void aChangedStandInNeedsTheRealPassword() {
    Okno o;
    Program& p = o.program;
    p.ucty.PridejUzivatele(TNString("jan"), TNString("Jan"), TNString("Tajne7"), {}, true, true);
    bool zustalo = false;
    naDialog("Login", [&](TfrmUnidlg& d) {
      StrankaLogin& s = login(d);
      s.combo27Uzivatel->setCurrentIndex(1);
      QVERIFY(!s.edit27Heslo->text().isEmpty());
      QTest::keyClick(s.edit27Heslo, Qt::Key_Backspace);  // touched: no longer the stand-in
      d.btnUlozit->click();
      zustalo = d.isVisible();
      QVERIFY(d.focusWidget() == s.edit27Heslo);
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    QVERIFY(zustalo);
    QCOMPARE(QString::fromStdString(o.dialogy.posledni()),
             QStringLiteral("Zadali jste špatné heslo!"));
    QCOMPARE(p.ucty.AktualniLogin(), std::string_view("admin"));
  }

  void accountSettingsChangeTheHintAndRemoveAnotherAccount() {
    Okno o;
    Program& p = o.program;
    p.ucty.PridejUzivatele(TNString("jan"), TNString("Jan"), TNString("Tajne7"), cz("rok"), false,
                           true);
    naDialog("Login", [&](TfrmUnidlg& d) {
      StrankaLogin& s = login(d);
      s.combo27Uzivatel->setCurrentIndex(1);
      naDialog("NastaveniUzivatele", [&](TfrmUnidlg& n) {
        auto& st = *static_cast<StrankaNastaveniUzivatele*>(n.stranka());
        QCOMPARE(n.IndexDialogu, 1);
        QCOMPARE(st.tab29Zmeny->currentIndex(), 0);
        QCOMPARE(st.edit29Navod->text(), QStringLiteral("rok"));
        QCOMPARE(st.edit29Jmeno->text(), QStringLiteral("Jan"));
        st.tab29Zmeny->setCurrentIndex(1);
        napis(st.edit29Navod, QStringLiteral("rok narození"));
        napis(st.edit29HesloNavodu, "Tajne7");
        n.btnUlozit->click();
        QVERIFY(!n.isVisible());
      });
      s.btn27NastaveniUzivatele->click();
      QVERIFY(!p.kontakty.Zmeneno);
      QCOMPARE(s.combo27Uzivatel->currentText(), QStringLiteral("jan"));
      QCOMPARE(s.label27Navod->text(), QStringLiteral("Návodný text: rok narození"));

      o.dialogy.odpovedi = {Odpoved::Ano};
      naDialog("NastaveniUzivatele", [&](TfrmUnidlg& n) {
        auto& st = *static_cast<StrankaNastaveniUzivatele*>(n.stranka());
        st.tab29Zmeny->setCurrentIndex(3);
        napis(st.edit29HesloVymazani, "Tajne7");
        n.btnUlozit->click();
        QVERIFY(!n.isVisible());
      });
      s.btn27NastaveniUzivatele->click();
      QCOMPARE(s.combo27Uzivatel->count(), 1);
      QCOMPARE(s.combo27Uzivatel->currentText(), QStringLiteral("admin"));
      d.btnUlozit->click();
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    QCOMPARE(p.ucty.Pocet(), 1);
    QCOMPARE(QString::fromStdString(o.dialogy.posledni()),
             QStringLiteral("Lokální uživatelský účet \"Jan\" byl úspěšně vymazán."));
  }
};

QTEST_MAIN(UctyTest)
#include "UctyTest.moc"
