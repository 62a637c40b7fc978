// A database protected through the properties page, reopened with a wrong and then the
// right password at the next start, and a prompt that is closed without one.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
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
#include "users/ui/StrankaNastavitHesloDatabaze.h"
#include "users/ui/StrankaVlastnostiDatabaze.h"
#include "users/ui/StrankaZadatHesloDatabaze.h"

namespace {

// Clears the field first, so a second attempt replaces the first: "ab" followed by "Tajne42"
// leaves "Tajne42". Typing sends real key events, so the page reacts as it does to a user.
void napis(QLineEdit* pole, const QString& text) {
  pole->clear();
  for (const QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClicks(pole, QString(c));
    else
      pole->insert(QString(c));  // the test keyboard knows only ASCII
  }
}

// One run of the program on the same data.
struct Beh {
  // Declaration order matters: program is built from dialogy and okno from program, and
  // destruction runs the other way, window first.
  FakeDialogy dialogy;
  Program program;
  TfrmMain okno{program};
  explicit Beh(const TestProstredi& env)
      : program(dialogy, {env.program, env.appData, env.keyFile}) {}
  // TNCommon is one instance for the whole process, so its program folder is reset before the next
  // run is built.
  ~Beh() { TNCommon::instance().NastavSlozkuProgramu({}); }
  void spust() {
    okno.Spust();
    // Set between Spust and show, so that the value is in place when the window appears.
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
  }
};

}  // namespace

class HesloDatabazeTest : public QObject {
  Q_OBJECT
 private slots:
  // Three runs share env and therefore the files on disk. Each Beh lives in its own block, so one
  // run is fully destroyed before the next one starts.
  void aProtectedDatabaseAsksForItsPasswordAtTheNextStart() {
    TestProstredi env;
    const QString soubor =
        env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_admin/vtln1.vitrolan.dtb";
    {
      Beh b(env);
      b.spust();
      // Registered before the menu action below, because trigger does not return until the dialog
      // is closed. The password page is registered inside for the same reason.
      naDialog("VlastnostiDatabaze", [&](TfrmUnidlg& d) {
        auto& s = *static_cast<StrankaVlastnostiDatabaze*>(d.stranka());
        QVERIFY(!s.btn9NastavitHeslo->isEnabled());
        s.check9ChranitHeslem->click();
        QVERIFY(s.btn9NastavitHeslo->isEnabled());
        napis(s.edit9Nazev, QStringLiteral("Tajná sbírka"));
        naDialog("NastavitHesloDatabaze", [&](TfrmUnidlg& h) {
          auto& hs = *static_cast<StrankaNastavitHesloDatabaze*>(h.stranka());
          QVERIFY(!h.btnUlozit->isVisible());
          napis(hs.edit11NoveHeslo, "ab");
          // With "ab" typed and the second field empty, the change is refused: the page stays open
          // and the focus returns to the new password.
          hs.btn11ZmenitHeslo->click();
          QVERIFY(h.isVisible());
          QVERIFY(h.focusWidget() == hs.edit11NoveHeslo);
          napis(hs.edit11NoveHeslo, "Tajne42");
          napis(hs.edit11NoveHesloZnovu, "Tajne42");
          hs.btn11ZmenitHeslo->click();
          QVERIFY(!h.isVisible());
        });
        s.btn9NastavitHeslo->click();
        // Back from the password page, the typed name is still there.
        QCOMPARE(s.edit9Nazev->text(), QStringLiteral("Tajná sbírka"));
        d.btnUlozit->click();
      });
      b.okno.Akce("mnuDBVlastnosti")->trigger();
      QVERIFY(b.program.databaze.ChranitHeslem);
      QCOMPARE(qs(b.program.databaze.NazevDatabaze), QStringLiteral("Tajná sbírka"));
      b.dialogy.soubory = {soubor};  // the first save asks for a name
      b.okno.Akce("mnuUlozit")->trigger();
      QVERIFY(QFile::exists(soubor));
      b.okno.close();
    }
    {
      Beh b(env);
      // Set inside the action and checked outside it, so the test also fails if the prompt never
      // opened or the action stopped early.
      bool spatne = false;
      naDialog("ZadatHesloDatabaze", [&](TfrmUnidlg& d) {
        auto& s = *static_cast<StrankaZadatHesloDatabaze*>(d.stranka());
        // While the prompt is open, no record of the protected database may be loaded.
        QCOMPARE(b.program.databaze.Pocet(), 0);
        QVERIFY(d.focusWidget() == s.edit12Heslo);
        napis(s.edit12Heslo, "tajne42");  // another case
        d.btnUlozit->click();
        spatne = d.isVisible();
        QCOMPARE(QString::fromStdString(b.dialogy.posledni()),
                 QStringLiteral("Zadali jste nesprávné heslo!"));
        napis(s.edit12Heslo, "Tajne42");
        d.btnUlozit->click();
        QVERIFY(!d.isVisible());
      });
      b.spust();
      // Loading goes on through the event loop after the prompt closes, so the test polls instead
      // of checking at once. The list's row count is polled too.
      QTRY_VERIFY(b.program.cekaniNaHeslo.prijato);
      QVERIFY(spatne);
      QCOMPARE(b.program.databaze.Pocet(), 3);
      QCOMPARE(qs(b.program.databaze.NazevDatabaze), QStringLiteral("Tajná sbírka"));
      QCOMPARE(qs(b.program.databaze.CestaSouboru), soubor);
      QTRY_COMPARE(b.okno.Seznam()->PocetRadku(), 3);
      b.okno.close();
    }
    {
      // Closing the prompt: asked first, then a new empty database; the file stays.
      const std::string predtim = readBytes(soubor);
      Beh b(env);
      b.dialogy.odpovedi = {Odpoved::Ano};
      bool zavreno = false;
      naDialog("ZadatHesloDatabaze", [&](TfrmUnidlg& d) {
        d.btnZavrit->click();
        zavreno = !d.isVisible();
      });
      // The new database brings up its properties page; closing it without saving leaves the
      // default name checked below.
      naDialog("VlastnostiDatabaze", [&](TfrmUnidlg& d) { d.btnZavrit->click(); });
      b.spust();
      QTRY_VERIFY(zavreno);
      QTRY_VERIFY(b.program.databaze.NazevDatabaze == cz("Moje multimediální databáze"));
      QCOMPARE(b.program.databaze.Pocet(), 0);
      // With no path, the new database is not tied to the protected file, so saving it cannot
      // overwrite that file unnoticed.
      QVERIFY(b.program.databaze.CestaSouboru.empty());
      // The first record is compared, not the last, so messages that follow the question do not
      // matter.
      QCOMPARE(b.dialogy.zpravy.front().titulek.utf8(), std::string("Heslo nezadáno"));
      b.okno.close();
      // Compared after the window has closed, so a write made on closing would be noticed as well.
      QCOMPARE(readBytes(soubor), predtim);
    }
  }
};

QTEST_MAIN(HesloDatabazeTest)
#include "HesloDatabazeTest.moc"
