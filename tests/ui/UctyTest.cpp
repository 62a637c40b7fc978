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

// Builds the path of an account's data folder from its login: "eva" gives the env's appData
// followed by /Halvorsk/Vitrolan 1/Users/vtln1_eva. The login has to be given in the lower-case
// form in which the accounts keep it, and the result has no trailing slash, so callers add "/" and
// a file name themselves.
QString data(const TestProstredi& env, const char* login) {
  return env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_" + login;
}

// Searches the open database from the start for an exact title. The literal goes through cz(), as
// it does in pridejZaznam, so both sides are compared in the same encoding. An empty database
// gives false.
bool maZaznam(const TNMediaList& db, const char* nazev) {
  for (int i = 0; i < db.Pocet(); ++i)
    if (db[i].Nazev == cz(nazev)) return true;
  return false;
}

// The cast is not checked at run time, so this may be called only from a handler for the "Login"
// dialog, whose page is a StrankaLogin.
StrankaLogin& login(TfrmUnidlg& d) {
  return *static_cast<StrankaLogin*>(d.stranka());
}

// Types into a field as a user would.
void napis(QLineEdit* pole, const QString& text) {
  // Clearing first lets a field be filled again after a refused attempt; otherwise the new text
  // would be appended to the old one.
  pole->clear();
  for (const QChar c : text) {
    // In "Eva Černá" the letters E, v and a go in as key presses, while Č (U+010C) and á (U+00E1)
    // are inserted at the cursor. Both ways advance the cursor, so the characters stay in order.
    if (c.unicode() < 128)
      QTest::keyClicks(pole, QString(c));
    else
      pole->insert(QString(c));  // the test keyboard knows only ASCII
  }
}

// A whole running program for one test. The members depend on each other in the order they are
// declared: program takes the dialogs and the paths from env, and the window takes program. Moving
// one up would hand out something not yet constructed. They are destroyed in reverse, so the
// window goes first and the folders last.
struct Okno {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  TfrmMain okno{program};
  Okno() {
    okno.Spust();
    // This setting belongs to the account in use after the start, admin. Other accounts have
    // settings of their own and don't inherit it, which is why the last test has to expect the
    // "ViteZe" dialog when Eva's settings are the loaded ones.
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
  }
  // TNCommon is one shared instance that outlives this struct, so its program folder is reset here
  // and the next test doesn't inherit a path into this env. The body of a destructor runs while
  // the members still exist.
  ~Okno() { TNCommon::instance().NastavSlozkuProgramu({}); }
  // Adds a record as an edit would leave it: named, marked as an unsaved change and shown in the
  // list. Nothing is written to disk here; the tests rely on the later switch of accounts to save
  // it. The returned index is the record's position in the database.
  int pridejZaznam(const char* nazev) {
    const int i = program.databaze.PridejZaznam(1);
    program.databaze[i].Nazev = cz(nazev);
    program.databaze.OznacZmeny(true, true);
    okno.ObnovSeznam();
    return i;
  }
};

}  // namespace

// QtTest runs the private slots that take no arguments as tests. Each of them builds its own Okno,
// so accounts, files and settings start afresh and no test depends on another.
class UctyTest : public QObject {
  Q_OBJECT
 private slots:
  // Goes from admin to Eva, back to admin and to Eva again, adding one record under each account
  // and checking that it shows only there. Each naDialog handler is registered before the click or
  // trigger that opens its dialog, since that call returns only after the dialog has closed. A
  // dialog opened from inside another one has its handler nested the same way.
  void twoAccountsKeepTheirOwnDataAndSwitchBack() {
    Okno o;
    Program& p = o.program;
    o.pridejZaznam("Deska admina");
    QCOMPARE(p.databaze.Pocet(), 4);  // the samples of the first start and our record

    // A failed QVERIFY or QCOMPARE inside a lambda returns from the lambda only, not from the
    // test. The flag is set by the handler's last line, so checking it after the trigger shows
    // that the handler ran to its end.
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
        // Differs from the existing "admin" only in the capital letter, so this also checks that
        // logins are compared without regard to case.
        napis(nova.edit28Login, "Admin");
        n.btnUlozit->click();  // the login exists
        QVERIFY(n.isVisible());
        QVERIFY(n.focusWidget() == nova.edit28Login);
        napis(nova.edit28Login, "Eva");
        napis(nova.edit28Jmeno, QStringLiteral("Eva Černá"));
        napis(nova.edit28Heslo, "Heslo1");
        // The two passwords differ, so the page stays open with the focus in the second field. The
        // first field keeps its text, and only the second has to be typed again below.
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
      // The login was typed as "Eva" but is kept in lower case. The folder name, the window title
      // and the later checks use this form.
      QCOMPARE(s.combo27Uzivatel->currentText(), QStringLiteral("eva"));
      QVERIFY(s.edit27Heslo->text().isEmpty());
      QCOMPARE(s.label27Navod->text(), QStringLiteral("Návodný text: jméno psa"));
      // Differs from "Heslo1" only in the first letter: unlike logins, passwords are
      // case-sensitive.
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
    // A first start makes three sample records. Admin had 3 + 1 = 4, so 3 here means that Eva's
    // database was created anew rather than copied.
    QCOMPARE(p.databaze.Pocet(), 3);
    QCOMPARE(o.okno.Seznam()->PocetRadku(), 3);
    QCOMPARE(qs(p.setup.Text("SouborMediaList")), data(o.env, "eva") + "/vtln1.vitrolan.dtb");
    // Admin's data were saved before the switch.
    QVERIFY(QFile::exists(data(o.env, "admin") + "/vtln1.vitrolan.dtb"));
    // The list of accounts lies beside the account folders in Users, not inside one of them, as it
    // is shared by all accounts.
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
      // Eva's password was not remembered at her first login, so it has to be typed again.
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
    // The first of the two flags makes the account remember its password; that is why its field is
    // filled as soon as the account is selected.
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
    // A refused login must not switch anything, so admin stays the current account.
    QCOMPARE(p.ucty.AktualniLogin(), std::string_view("admin"));
  }

  // Opens the settings of an account other than the one logged in, twice from the same login page:
  // first to change the hint, then to delete the account. The login page has to show the result at
  // once, without being reopened.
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
        // The tabs are chosen by position: 1 holds the hint and 3 the deletion. Each has its own
        // password field, so the password must go into the one on the open tab.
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

      // The answer has to be set before the deletion starts, because the question is asked and
      // answered within the click on btnUlozit.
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
    // The message quotes the display name "Jan", not the login "jan".
    QCOMPARE(QString::fromStdString(o.dialogy.posledni()),
             QStringLiteral("Lokální uživatelský účet \"Jan\" byl úspěšně vymazán."));
  }

  // Eva logs in with her password and keeps a record in her own database.
  static void prihlasEvu(Okno& o) {
    // Eva has to be the second account, at position 1. The parameter also keeps QtTest from
    // running this slot as a test of its own.
    naDialog("Login", [&](TfrmUnidlg& d) {
      login(d).combo27Uzivatel->setCurrentIndex(1);
      napis(login(d).edit27Heslo, "Heslo1");
      d.btnUlozit->click();
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    QCOMPARE(o.okno.windowTitle(), QStringLiteral("Vitrolan 1.11 [eva]"));
    // The record is only in memory when this returns. It reaches Eva's file when another account
    // logs in; one caller makes that happen, the other deletes the account before it can.
    o.pridejZaznam("Deska Evy");
  }

  // The account settings page of the login page's account at `radek`: the deletion tab,
  // a wrong password first (nothing is asked then), then the right one and "Ano".
  static void vymazUcet(Okno& o, StrankaLogin& s, int radek, const char* heslo) {
    s.combo27Uzivatel->setCurrentIndex(radek);
    naDialog("NastaveniUzivatele", [&](TfrmUnidlg& n) {
      auto& st = *static_cast<StrankaNastaveniUzivatele*>(n.stranka());
      st.tab29Zmeny->setCurrentIndex(3);
      napis(st.edit29HesloVymazani, "Spatne1");
      // The size is compared before and after the click instead of being expected as a fixed
      // number, since callers may already have messages in the list. Exactly one more means that
      // only the refusal was shown and no question.
      const size_t pred = o.dialogy.zpravy.size();
      n.btnUlozit->click();
      QCOMPARE(o.dialogy.zpravy.size(), pred + 1);
      QCOMPARE(QString::fromStdString(o.dialogy.posledni()),
               QStringLiteral("Zadali jste špatné heslo!"));
      QVERIFY(n.isVisible());
      napis(st.edit29HesloVymazani, QString::fromLatin1(heslo));
      // Set only after the refused attempt, so "Ano" is not yet waiting when the wrong password is
      // tried.
      o.dialogy.odpovedi = {Odpoved::Ano};
      n.btnUlozit->click();
      QVERIFY(!n.isVisible());
    });
    s.btn27NastaveniUzivatele->click();
  }

  // Eva's folder and registry record are first brought into being by a login and a switch back to
  // admin, then deleted with the account. A new account with the same login maps to the same
  // paths, so anything left behind would turn up in it.
  void aDeletedAccountLeavesNothingForANewOneOfTheSameName() {
    Okno o;
    Program& p = o.program;
    p.ucty.PridejUzivatele(TNString("eva"), TNString("Eva"), TNString("Heslo1"), {}, false, true);
    prihlasEvu(o);
    naDialog("Login", [&](TfrmUnidlg& d) {
      login(d).combo27Uzivatel->setCurrentIndex(0);
      d.btnUlozit->click();  // admin, who remembers his empty password
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    const QString slozka = data(o.env, "eva");
    // With its native format QSettings keeps the record as a .conf file here, one for each
    // account, with the login in brackets in its name.
    const QString zaznam = o.env.registry + "/Halvorsk/Vitrolan 1 [eva].conf";
    // Both must exist before the deletion; otherwise their absence afterwards would prove nothing.
    QVERIFY(QFile::exists(slozka + "/vtln1.vitrolan.dtb"));
    QVERIFY(QFile::exists(zaznam));

    naDialog("Login", [&](TfrmUnidlg& d) {
      StrankaLogin& s = login(d);
      vymazUcet(o, s, 1, "Heslo1");
      // The deletion leaves the question and then the success message at the end of the list, so
      // the question is the last but one.
      QVERIFY(o.dialogy.zpravy[o.dialogy.zpravy.size() - 2].otazka);
      QCOMPARE(QString::fromStdString(o.dialogy.posledni()),
               QStringLiteral("Lokální uživatelský účet \"Eva\" byl úspěšně vymazán."));
      QVERIFY(!QFileInfo::exists(slozka));
      QVERIFY(!QFile::exists(zaznam));
      // A new account of the same name starts from nothing.
      naDialog("NovyUzivatel", [&](TfrmUnidlg& n) {
        napis(static_cast<StrankaNovyUzivatel*>(n.stranka())->edit28Login, "eva");
        n.btnUlozit->click();
      });
      s.btn27NovyUzivatel->click();
      QCOMPARE(s.combo27Uzivatel->currentText(), QStringLiteral("eva"));
      // The new account was created without a password, so the empty field logs in.
      d.btnUlozit->click();
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    QCOMPARE(o.okno.windowTitle(), QStringLiteral("Vitrolan 1.11 [eva]"));
    QVERIFY(!maZaznam(p.databaze, "Deska Evy"));
    QCOMPARE(p.databaze.Pocet(), 3);  // the samples of a first start
    QCOMPARE(p.kontakty.Pocet(), 0);
    QCOMPARE(o.dialogy.neocekavane, 0);
  }

  // Deletes the account whose data are still loaded, with an unsaved record among them, and then
  // ends the program. Saving at the end must neither bring the deleted folder back nor put Eva's
  // data into admin's files.
  void theAccountLoggedInCanBeDeletedAndNothingOfItIsWrittenAgain() {
    Okno o;
    Program& p = o.program;
    p.ucty.PridejUzivatele(TNString("eva"), TNString("Eva"), TNString("Heslo1"), {}, false, true);
    prihlasEvu(o);
    const QString slozka = data(o.env, "eva");
    const QString admina = data(o.env, "admin") + "/vtln1.setup.dat";
    const std::string nastaveniAdmina = readBytes(admina);
    // Guards the comparison at the end: if nothing could be read either time, two empty strings
    // would be equal and the check would pass for no reason.
    QVERIFY(!nastaveniAdmina.empty());

    naDialog("Login", [&](TfrmUnidlg& d) {
      StrankaLogin& s = login(d);
      vymazUcet(o, s, 1, "Heslo1");
      QVERIFY(o.dialogy.zpravy[o.dialogy.zpravy.size() - 2].text.utf8().find(
                  "K tomuto účtu jste právě přihlášeni: po vymazání se přihlaste jako jiný "
                  "uživatel.") != std::string::npos);
      QVERIFY(!QFileInfo::exists(slozka));
      QCOMPARE(s.combo27Uzivatel->count(), 1);
      QCOMPARE(s.combo27Uzivatel->currentText(), QStringLiteral("admin"));
      d.btnZavrit->click();  // "Ukončit program"
    });
    o.okno.Akce("mnuPrihlasit")->trigger();
    naDialog("ViteZe", [](TfrmUnidlg&) {});  // Eva's settings still show the tips at closing
    // The window closes after the trigger has returned, so QTRY_VERIFY keeps the event loop
    // running until it is hidden or the time limit is reached.
    QTRY_VERIFY(!o.okno.isVisible());
    // Eva's data in memory went nowhere: not back into her folder, not into admin's.
    QVERIFY(!QFileInfo::exists(slozka));
    QCOMPARE(readBytes(admina), nastaveniAdmina);
    // Admin's registry record must still name his own database, not the one that was open when the
    // program ended.
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Halvorsk", "Vitrolan 1 [admin]");
    QCOMPARE(reg.value("MediaListFile").toString(), data(o.env, "admin") + "/vtln1.vitrolan.dtb");
    // A second list read from disk shows that the removal was written to the accounts file and not
    // just made in memory.
    TNUzivatele ucty;
    QVERIFY(ucty.Nacti(o.env.appData + "/Halvorsk/Vitrolan 1/Users"));
    QCOMPARE(ucty.Pocet(), 1);
    QCOMPARE(o.dialogy.neocekavane, 0);
  }
};

QTEST_MAIN(UctyTest)
#include "UctyTest.moc"
