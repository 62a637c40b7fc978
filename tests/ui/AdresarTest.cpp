/*
 * Drives the address book pages through their real widgets and checks both the contact data behind
 * them and the file they save. Each test builds its own program with three saved contacts, opens a
 * page by its kind and acts on it in a lambda that runs inside the page's modal loop. Opening
 * returns once the page is closed, so checks placed after it see the lasting result. A button that
 * opens a second page needs its action scheduled before the click, because the click blocks until
 * that page closes. Messages, questions and web addresses end in a fake that hands out prepared
 * answers and records what it was given.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTest>

#include "DialogTestSupport.h"
#include "contacts/ui/SeznamKontaktu.h"
#include "contacts/ui/StrankaAdresar.h"
#include "contacts/ui/StrankaNarozeniny.h"
#include "contacts/ui/StrankaNovyKontakt.h"
#include "contacts/ui/StrankaSkupinyKontaktu.h"
#include "contacts/ui/TitulekSeStinem.h"
#include "core/Cp1250.h"
#include "users/ui/NadpisDialogu.h"

namespace {

// The cast is unchecked, so it holds just for a dialog opened as "Adresar"; the two helpers below
// depend on the dialog's kind in the same way.
StrankaAdresar& adresar(TfrmUnidlg& d) {
  return *static_cast<StrankaAdresar*>(d.stranka());
}
// Fits the dialogs that the new and edit buttons open, which are reached through vDialogu.
StrankaNovyKontakt& kontakt(TfrmUnidlg& d) {
  return *static_cast<StrankaNovyKontakt*>(d.stranka());
}
StrankaSkupinyKontaktu& skupiny(TfrmUnidlg& d) {
  return *static_cast<StrankaSkupinyKontaktu*>(d.stranka());
}

// Clicks by pixel position on the viewport, which is where a scroll area receives its mouse
// events. The row counts from the top of the visible area, and a row past the last one lands on
// the empty space below the list.
void klikniRadek(StrankaAdresar& a, int radek) {
  QTest::mouseClick(a.list30Kontakty->viewport(), Qt::LeftButton, {},
                    QPoint(20, radek * SeznamKontaktu::kVyskaRadku + 10));
}

// Names in the order shown on screen. Each row is translated to a contact index first, because
// under a filter row 0 can be contact 1.
QStringList jmena(StrankaAdresar& a, TNKontakty& k) {
  QStringList t;
  for (int r = 0; r < a.list30Kontakty->PocetRadku(); ++r)
    t << qs(k[a.list30Kontakty->KontaktRadku(r)].CeleJmeno);
  return t;
}

// An address book of three contacts: Adam in "Přátelé" (id 1), Eva in groups 3 and 4,
// Cyril in none; its file is the program's contacts file.
struct Adresar : DialogProstredi {
  // Kept so that a test can read the file back into a second TNKontakty.
  QString soubor;

  // The contacts go in as Adam, Eva, Cyril and are then saved and reopened. Opening sorts them, so
  // the tests count on the indexes Adam 0, Cyril 1, Eva 2.
  Adresar() {
    TNKontakty& k = program.kontakty;
    k[k.PridejKontakt(cz("Adam Beneš"))].Skupiny = {1};
    TNKontakt& eva = k[k.PridejKontakt(cz("Eva Malá"))];
    eva.Skupiny = {3, 4};
    eva.MobilniTelefon = TNString("777123456");
    k.PridejKontakt(cz("Cyril Šťastný"));
    soubor = env.tmp.path() + "/kontakty.dat";
    QVERIFY(k.Uloz(soubor, true));
    QVERIFY(k.Otevri(soubor, true));
  }
};

}  // namespace

// Qt Test runs the private slots one by one in the order they are declared. As each slot builds
// its own Adresar, no contact, answer or open page carries over to the next.
class AdresarTest : public QObject {
  Q_OBJECT
 private slots:
  // Walks one open page through its filters, so each block starts from the ticks and the selection
  // that the block before it left behind.
  void groupFilterDecidesWhichContactsShow() {
    Adresar p;
    TNKontakty& k = p.program.kontakty;
    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          StrankaAdresar& a = adresar(d);
          // A failed check inside the lambda returns from the lambda alone; the dialog is then
          // closed by vDialogu, and the checks after otevri still run.
          QVERIFY(!d.pNadpis->isVisible());
          QVERIFY(d.JvMainMenu1->isVisible());
          QCOMPARE(QString(d.btnUlozit->text()).remove('&'), QStringLiteral("OK"));
          QCOMPARE(a.combo30Skupiny->currentText(), QStringLiteral("Všechny skupiny"));
          // Eight entries: "Všechny skupiny" at index 0, the five groups at 1 to 5, and the two
          // states "Nezařazené" and "Vybrané skupiny". The check list has six, the five groups and
          // "Nezařazené" at row 5, which the number in the caption below leaves out.
          QCOMPARE(a.combo30Skupiny->count(), 8);
          QCOMPARE(a.chlist30Skupiny->count(), 6);
          // Captions carry their Alt+letter ("&").
          QCOMPARE(QString(a.label30Skupiny->text()).remove('&'),
                   QStringLiteral(" Zobrazené skupiny (5):"));
          QCOMPARE(a.label30Nadpis->Text(), QStringLiteral("Kontakty (3 / 3)"));
          // The order is alphabetical, not the order in which the fixture added them.
          QCOMPARE(jmena(a, k), (QStringList{"Adam Beneš", "Cyril Šťastný", "Eva Malá"}));

          // "Nic" shows only contacts without a group, and the combo says so.
          a.btn30NevybratZadnouSkupinu->click();
          QCOMPARE(a.combo30Skupiny->currentText(), QStringLiteral("Nezařazené"));
          QCOMPARE(jmena(a, k), QStringList{"Cyril Šťastný"});
          QCOMPARE(a.label30Nadpis->Text(), QStringLiteral("Kontakty (1 / 3)"));
          // The first row under this filter is Cyril, not the first contact of the list.
          klikniRadek(a, 0);
          // VybranyKontakt is an index into the whole list, so row 0 of this filtered view gives
          // 1.
          QCOMPARE(k.VybranyKontakt, 1);
          // Scheduled before the click on purpose: the timer fires in the event loop of the dialog
          // which the click opens. Scheduled after it, the action would come too late, as the
          // click does not return while that dialog is open.
          p.vDialogu([&](TfrmUnidlg& e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Upravit kontakt"));
            QCOMPARE(kontakt(e).edit7CeleJmeno->text(), QStringLiteral("Cyril Šťastný"));
          });
          a.btn30UpravitKontakt->click();

          // Choosing "Rodina" (identifier 0) in the combo selects exactly that group.
          a.combo30Skupiny->setCurrentIndex(1);
          // Setting the index from code does not emit activated, which Qt keeps for a choice made
          // by the user, so the test emits it itself.
          emit a.combo30Skupiny->activated(1);
          QCOMPARE(a.chlist30Skupiny->item(0)->checkState(), Qt::Checked);
          // Runs to row 5 to include "Nezařazené", which has to be cleared along with the other
          // four groups.
          for (int i = 1; i < 6; ++i)
            QCOMPARE(a.chlist30Skupiny->item(i)->checkState(), Qt::Unchecked);
          // None of the three contacts is in group 0, and Cyril is hidden too, since "Nezařazené"
          // is no longer ticked.
          QVERIFY(jmena(a, k).isEmpty());
          // Ticking "Přátelé" as well: two groups are "Vybrané skupiny".
          a.chlist30Skupiny->item(1)->setCheckState(Qt::Checked);
          QCOMPARE(a.combo30Skupiny->currentText(), QStringLiteral("Vybrané skupiny"));
          // The ticked groups are now 0 and 1. Adam matches through 1, while Eva's 3 and 4 and
          // Cyril's empty set do not.
          QCOMPARE(jmena(a, k), QStringList{"Adam Beneš"});
          // "Vše" ticks "Nezařazené" too.
          a.btn30VybratVsechnySkupiny->click();
          QCOMPARE(a.combo30Skupiny->currentText(), QStringLiteral("Všechny skupiny"));
          QCOMPARE(a.chlist30Skupiny->item(5)->checkState(), Qt::Checked);
          QCOMPARE(jmena(a, k).size(), 3);

          // A click below the last row clears the choice and the commands.
          klikniRadek(a, 0);
          QVERIFY(d.btnUlozit->isEnabled());
          // With three rows shown, row 5 lies below the last one.
          klikniRadek(a, 5);
          QCOMPARE(k.VybranyKontakt, -1);
          QCOMPARE(a.VybranyRadek, -1);
          QVERIFY(!d.btnUlozit->isEnabled() && !a.btn30VymazatKontakt->isEnabled());
          a.btn30UpravitKontakt->click();  // disabled: nothing happens
          // Also proves that nothing earlier on this page raised a message.
          QVERIFY(p.dialogy.zpravy.empty());
          // Called directly, since the disabled button cannot reach it. The handler has its own
          // check for a missing choice and answers with a message.
          a.mnuUpravitKontaktClick();
          QCOMPARE(p.dialogy.posledni(),
                   "Není vybrán žádný kontakt k úpravě!\nKliknutím v okně Kontakty vyberte "
                   "kontakt a akci opakujte.");
          QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Vyberte kontakt"));
          a.mnuVymazatKontaktClick();
          QCOMPARE(p.dialogy.posledni(),
                   "Není vybrán žádný kontakt k vymazání!\nKliknutím v okně Kontakty vyberte "
                   "kontakt a akci opakujte.");

          // Enter on a row acts as "OK".
          a.list30Kontakty->setFocus();
          // No row is current after the click below the list, so Down goes to the first row, which
          // is Adam.
          QTest::keyClick(a.list30Kontakty, Qt::Key_Down);
          QTest::keyClick(a.list30Kontakty, Qt::Key_Return);
          QVERIFY(!d.isVisible());
        },
        -1, -1);
    // The choice outlives the page: contact 0 is still chosen after it has closed.
    QCOMPARE(k.VybranyKontakt, 0);
  }

  // Follows contacts from the pages into memory and then into the file. The page is opened twice
  // on the same program, so the second opening starts with the four contacts left by the first.
  void addsEditsAndDeletesContactsAndSavesTheFile() {
    Adresar p;
    TNKontakty& k = p.program.kontakty;
    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          StrankaAdresar& a = adresar(d);
          // A new contact without a name stays open with the message; with one it is added.
          p.vDialogu([&](TfrmUnidlg& e) {
            StrankaNovyKontakt& s = kontakt(e);
            QCOMPARE(e.windowTitle(), QStringLiteral("Přidat nový kontakt do adresáře"));
            QCOMPARE(s.tabs7Kontakt->currentIndex(), 0);
            QVERIFY(e.focusWidget() == s.edit7CeleJmeno);
            // The name is still empty at this point, so saving is refused and the same dialog is
            // used for the steps that follow.
            e.btnUlozit->click();
            QCOMPARE(p.dialogy.posledni(),
                     "Není vyplněna položka \"Celé jméno!\"\nTato položka je povinná.\nVyplňte "
                     "ji a opakujte uložení kontaktu.");
            QVERIFY(e.isVisible());
            s.btn7Internet->click();
            QCOMPARE(p.dialogy.posledni(), "Adresa www stránek není vyplněna!");
            QVERIFY(e.focusWidget() == s.edit7Internet);
            s.edit7Internet->setText(QStringLiteral("www.seznam.cz"));
            s.btn7Internet->click();
            QCOMPARE(p.dialogy.adresy.back(), QStringLiteral("http://www.seznam.cz"));
            s.edit7InternetFirmy->setText(QStringLiteral("file:///etc/passwd"));
            s.btn7InternetFirmy->click();
            QCOMPARE(p.dialogy.posledni(), "Adresa www stránek není platná!");
            // Still the one address from before: the "file:" address was refused with a message
            // and never handed on.
            QCOMPARE(p.dialogy.adresy.size(), size_t{1});
            s.edit7CeleJmeno->setText(QStringLiteral("Zdena Veselá"));
            s.edit7MobilniTelefon->setText(QStringLiteral("605111222"));
            s.edit7Obec->setText(QStringLiteral("Brno"));
            // Tab walks the address in reading order: street, postal code, town, district.
            QVERIFY(s.edit7Ulice->nextInFocusChain() == s.edit7PSC);
            QVERIFY(s.edit7PSC->nextInFocusChain() == s.edit7Obec);
            QVERIFY(s.edit7Obec->nextInFocusChain() == s.edit7Okres);
            // The values set from here on are compared one by one with the saved file at the end
            // of the test.
            s.edit7TitulyPred->setText(QStringLiteral("Ing."));
            s.combo7Pohlavi->setCurrentIndex(1);
            s.date7DatumNarozeni->setDate(QDate(1990, 2, 28));
            s.check7Upozornovat->setChecked(true);
            s.memo7Poznamka->setPlainText(QStringLiteral("první\ndruhý"));
            // Row 2 is stored as identifier 2, because rows and identifiers agree while the
            // default groups are unchanged.
            s.checklist7Skupiny->item(2)->setCheckState(Qt::Checked);
            e.btnUlozit->click();
          });
          // Returns when the new contact's dialog has closed, so the count below already includes
          // it.
          a.btn30NovyKontakt->click();
          QCOMPARE(k.Pocet(), 4);
          // A new contact stays at the end and is the chosen one.
          QCOMPARE(jmena(a, k).last(), QStringLiteral("Zdena Veselá"));
          QCOMPARE(k.VybranyKontakt, 3);

          // Editing Eva keeps both her groups.
          klikniRadek(a, 2);
          QCOMPARE(qs(k[k.VybranyKontakt].CeleJmeno), QStringLiteral("Eva Malá"));
          p.vDialogu([&](TfrmUnidlg& e) {
            StrankaNovyKontakt& s = kontakt(e);
            QCOMPARE(e.windowTitle(), QStringLiteral("Upravit kontakt"));
            // Eva's groups 3 and 4 appear as rows 3 and 4. Both have to be ticked on opening, or
            // saving would drop a group the user never touched.
            QCOMPARE(s.checklist7Skupiny->item(3)->checkState(), Qt::Checked);
            QCOMPARE(s.checklist7Skupiny->item(4)->checkState(), Qt::Checked);
            QCOMPARE(s.checklist7Skupiny->item(0)->checkState(), Qt::Unchecked);
            QCOMPARE(s.edit7MobilniTelefon->text(), QStringLiteral("777123456"));
            s.edit7Email->setText(QStringLiteral("eva@example.cz"));
            e.btnUlozit->click();
          });
          a.btn30UpravitKontakt->click();
          QCOMPARE(qs(k[k.VybranyKontakt].CeleJmeno), QStringLiteral("Eva Malá"));
          // A double click on a row chooses it and closes the page.
          QTest::mouseDClick(a.list30Kontakty->viewport(), Qt::LeftButton, {},
                             QPoint(20, 2 * SeznamKontaktu::kVyskaRadku + 10));
          // The page closed by itself, so vDialogu has nothing left to close and the choice
          // stands.
          QVERIFY(!d.isVisible());
        },
        -1, -1);
    QCOMPARE(qs(k[k.VybranyKontakt].CeleJmeno), QStringLiteral("Eva Malá"));

    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          StrankaAdresar& a = adresar(d);
          // Deleting asks first; No keeps the contact.
          klikniRadek(a, 0);
          // The answers are used in order: the button's question takes No, and the one raised by
          // the Delete key takes Yes.
          p.dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ano};
          a.btn30VymazatKontakt->click();
          QCOMPARE(p.dialogy.posledni(), "Opravdu si přejete vymazat kontakt Adam Beneš?");
          QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Vymazání kontaktu"));
          QCOMPARE(k.Pocet(), 4);
          // Adam is still the chosen contact after the refusal, so the key asks about him again.
          QTest::keyClick(a.list30Kontakty, Qt::Key_Delete);
          QCOMPARE(k.Pocet(), 3);
          QCOMPARE(jmena(a, k), (QStringList{"Cyril Šťastný", "Eva Malá", "Zdena Veselá"}));
          QCOMPARE(a.label30Nadpis->Text(), QStringLiteral("Kontakty (3 / 3)"));
        },
        -1, -1);
    QCOMPARE(p.dialogy.neocekavane, 0);

    // The contacts file holds what was saved with the contact pages.
    TNKontakty jine(p.program.kontext);
    QVERIFY(jine.Otevri(p.soubor, false));
    QCOMPARE(jine.Pocet(), 4);  // the deletion is saved later, with the program
    // Looked up by name, because the position depends on the sorting done at opening. The value -1
    // means not found and is ruled out before either index is used.
    int zdena = -1, eva = -1;
    for (int i = 0; i < jine.Pocet(); ++i) {
      if (qs(jine[i].CeleJmeno) == QStringLiteral("Zdena Veselá")) zdena = i;
      if (qs(jine[i].CeleJmeno) == QStringLiteral("Eva Malá")) eva = i;
    }
    QVERIFY(zdena >= 0 && eva >= 0);
    const TNKontakt& z = jine[zdena];
    // The fixture's three contacts came first, so the fourth one gets identifier 4.
    QCOMPARE(z.ID, 4);
    QCOMPARE(qs(z.MobilniTelefon), QStringLiteral("605111222"));
    QCOMPARE(qs(z.Obec), QStringLiteral("Brno"));
    QCOMPARE(qs(z.TitulyPred), QStringLiteral("Ing."));
    QCOMPARE(z.Pohlavi, 1);
    QCOMPARE(z.DatumNarozeni.Den, 28);
    QCOMPARE(z.DatumNarozeni.Mesic, 2);
    QCOMPARE(z.DatumNarozeni.Rok, 1990);
    QVERIFY(z.Upozornovat);
    QCOMPARE(qs(z.Poznamka), QStringLiteral("první\ndruhý"));
    QCOMPARE(z.Skupiny, std::vector<int32_t>{2});
    QCOMPARE(qs(jine[eva].Email), QStringLiteral("eva@example.cz"));
    // Editing the e-mail address left both groups in the file, in the same order.
    QCOMPARE(jine[eva].Skupiny, (std::vector<int32_t>{3, 4}));
    // The deletion made on the second page exists in memory alone, so the list still counts as
    // changed.
    QVERIFY(k.Zmeneno);
  }

  // Follows one new group, "Sousedé", through the editor: added at row 5, moved up to 4, and left
  // at 3 once row 1 is removed. The editor works on its own list, and the contacts' groups change
  // when the page is saved.
  void groupEditorAddsMovesRenamesAndRemovesGroups() {
    Adresar p;
    TNKontakty& k = p.program.kontakty;
    p.otevri(QStringLiteral("SkupinyKontaktu"), [&](TfrmUnidlg& d) {
      StrankaSkupinyKontaktu& s = skupiny(d);
      QCOMPARE(s.list8Skupiny->count(), 5);
      QCOMPARE(s.edit8Nazev->text(), QStringLiteral("Rodina"));
      // The first row cannot move up; further down, the new group in the last row cannot move
      // down.
      QVERIFY(!s.btn8Vys->isEnabled() && s.btn8Niz->isEnabled());
      s.btn8NovaSkupina->click();
      QCOMPARE(p.dialogy.posledni(), "Nová skupina musí být pojmenována!");
      s.edit8NovaSkupina->setText(QStringLiteral("Sousedé"));
      s.btn8NovaSkupina->click();
      QCOMPARE(s.list8Skupiny->count(), 6);
      QCOMPARE(s.list8Skupiny->currentRow(), 5);
      QCOMPARE(s.edit8Nazev->text(), QStringLiteral("Sousedé"));
      QVERIFY(s.edit8NovaSkupina->text().isEmpty());
      QVERIFY(!s.btn8Niz->isEnabled());
      s.btn8Vys->click();
      QCOMPARE(s.list8Skupiny->currentRow(), 4);
      QCOMPARE(s.list8Skupiny->item(4)->text(), QStringLiteral("Sousedé"));
      // Typing renames at once; an empty name is refused when leaving the field.
      QTest::keyClicks(s.edit8Nazev, QStringLiteral(" 2"));
      QCOMPARE(s.list8Skupiny->item(4)->text(), QStringLiteral("Sousedé 2"));
      s.edit8Popis->setText(QString());
      QTest::keyClicks(s.edit8Popis, QStringLiteral("z ulice"));
      s.edit8Nazev->selectAll();
      QTest::keyClick(s.edit8Nazev, Qt::Key_Delete);
      // The leave handler is called directly, and false means that the field may not be left while
      // it is empty.
      QVERIFY(!s.edit8NazevExit());
      QCOMPARE(p.dialogy.posledni(), "Skupina musí být pojmenována!");
      // Gives the group a name again before another row is chosen, since an empty one is refused.
      s.edit8Nazev->insert(QStringLiteral("Sousedé"));
      // Removing "Přátelé" (row 1): the row at the same position shows next.
      s.list8Skupiny->setCurrentRow(1);
      s.btn8Smazat->click();
      QCOMPARE(s.list8Skupiny->count(), 5);
      // The list was Rodina, Přátelé, Kolegové and so on, so after the removal row 1 holds
      // "Kolegové".
      QCOMPARE(s.edit8Nazev->text(), QStringLiteral("Kolegové"));
      QCOMPARE(k.Skupiny.Pocet(), 5);  // nothing changed before saving
      d.btnUlozit->click();
    });
    QCOMPARE(k.Skupiny.Pocet(), 5);
    QStringList nazvy;
    for (int i = 0; i < k.Skupiny.Pocet(); ++i)
      nazvy << qs(k.Skupiny[i].Nazev);
    // One group was added and one removed, so the count is five before and after saving. The names
    // and their order are what show that the changes arrived.
    QCOMPARE(nazvy, (QStringList{"Rodina", "Kolegové", "Zákaznící", "Sousedé", "Konkurenti"}));
    // Identifiers do not follow positions: the new group keeps 5, the next after 0 to 4, although
    // it now stands at index 3. Contacts refer to groups by identifier, so moving a group must not
    // renumber it.
    QCOMPARE(k.Skupiny[3].ID, 5);
    QCOMPARE(qs(k.Skupiny[3].Popis), QStringLiteral("z ulice"));
    QVERIFY(!k.Zmeneno);  // saved with the page
    TNKontakty jine(p.program.kontext);
    QVERIFY(jine.Otevri(p.soubor, false));
    QCOMPARE(jine.Skupiny.Pocet(), 5);
    QCOMPARE(qs(jine.Skupiny[3].Nazev), QStringLiteral("Sousedé"));

    // Adam's only group is gone: he shows under all groups, not as "Nezařazené".
    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          StrankaAdresar& a = adresar(d);
          // Entry 0 of the combo is "Všechny skupiny", so group index 3 is found at entry 4.
          QCOMPARE(a.combo30Skupiny->itemText(4), QStringLiteral("Sousedé"));
          QCOMPARE(jmena(a, k).size(), 3);
          a.btn30NevybratZadnouSkupinu->click();
          // Adam still carries the removed identifier 1, so his set of groups is not empty and he
          // does not count as unfiled.
          QCOMPARE(jmena(a, k), QStringList{"Cyril Šťastný"});
        },
        -1, -1);
  }

  // Covers two separate ways to find a contact: the search box, which hides rows, and typing in
  // the list, which moves the current row and hides nothing.
  void searchBoxFiltersAsOneTypesAndTheListTypesAhead() {
    Adresar p;
    TNKontakty& k = p.program.kontakty;
    // Positions after the open's sorting: 0 Adam, 1 Cyril, 2 Eva.
    k[0].Obec = cz("Plzeň");
    // These fields are set in memory before the page opens, one kind per contact, so that a match
    // can come from the town or the e-mail address and not just from the name.
    k[1].Email = TNString("cyril@posta.cz");
    k[2].Prijmeni = cz("Malá");
    k[2].Obec = cz("Ústí nad Labem");
    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          StrankaAdresar& a = adresar(d);
          QCOMPARE(a.edit30Hledat->placeholderText(),
                   QStringLiteral("jméno, příjmení, obec, e-mail"));
          QVERIFY(a.edit30Hledat->text().isEmpty());
          QVERIFY(d.focusWidget() == a.list30Kontakty);
          // Typing filters at once; case and accents do not count.
          a.edit30Hledat->setFocus();
          QTest::keyClicks(a.edit30Hledat, QStringLiteral("STAST"));
          QCOMPARE(jmena(a, k), QStringList{"Cyril Šťastný"});
          QCOMPARE(a.label30Nadpis->Text(), QStringLiteral("Kontakty (1 / 3)"));
          // The search leaves no contact chosen, so there is nothing for "OK" to accept yet.
          QVERIFY(!d.btnUlozit->isEnabled());
          a.edit30Hledat->setText(QStringLiteral("ústí"));
          QCOMPARE(jmena(a, k), QStringList{"Eva Malá"});
          a.edit30Hledat->setText(QStringLiteral("plzen"));
          QCOMPARE(jmena(a, k), QStringList{"Adam Beneš"});
          a.edit30Hledat->setText(QStringLiteral("@posta"));
          QCOMPARE(jmena(a, k), QStringList{"Cyril Šťastný"});
          a.edit30Hledat->setText(QStringLiteral("nikdo"));
          QVERIFY(jmena(a, k).isEmpty());
          QCOMPARE(a.label30Nadpis->Text(), QStringLiteral("Kontakty (0 / 3)"));
          // The search narrows the group filter: "Nic" leaves only Cyril to search.
          a.edit30Hledat->setText(QStringLiteral("a"));
          // All three names contain an "a", so the group filter applied next is what reduces the
          // result to one.
          QCOMPARE(jmena(a, k).size(), 3);
          a.btn30NevybratZadnouSkupinu->click();
          QCOMPARE(jmena(a, k), QStringList{"Cyril Šťastný"});
          a.btn30VybratVsechnySkupiny->click();
          // Escape empties the search before it would close the window.
          QTest::keyClick(a.edit30Hledat, Qt::Key_Escape);
          QVERIFY(d.isVisible());
          QVERIFY(a.edit30Hledat->text().isEmpty());
          QCOMPARE(jmena(a, k).size(), 3);
          // Down (or Enter) goes into the list on its first row, which is then chosen.
          QTest::keyClicks(a.edit30Hledat, QStringLiteral("mala"));
          QTest::keyClick(a.edit30Hledat, Qt::Key_Down);
          QVERIFY(d.focusWidget() == a.list30Kontakty);
          // Eva is in row 0 of the search result, yet the chosen contact is her index in the whole
          // list, 2.
          QCOMPARE(k.VybranyKontakt, 2);
          QVERIFY(d.btnUlozit->isEnabled());
          // With all contacts shown again, rows and contact indexes agree, which the checks below
          // rely on.
          a.edit30Hledat->clear();

          // Type-ahead in the list: the first shown name that starts with the letters.
          QStyleHints* hints = QGuiApplication::styleHints();
          // The interval belongs to the whole application, so it is remembered here and put back
          // at the end.
          const int interval = hints->keyboardInputInterval();
          hints->setKeyboardInputInterval(60 * 60 * 1000);  // no pause between our keys
          a.list30Kontakty->setFocus();
          // With the long interval both keys form the one prefix "ev", which leads to Eva in row
          // 2.
          QTest::keyClicks(a.list30Kontakty, QStringLiteral("ev"));
          QCOMPARE(a.list30Kontakty->AktualniRadek(), 2);
          QCOMPARE(k.VybranyKontakt, 2);
          QVERIFY(d.btnUlozit->isEnabled());
          hints->setKeyboardInputInterval(0);  // every key starts again
          // The letter travels as event text, because a plain char cannot carry "č". It finds
          // "Cyril", so accents are ignored here as well.
          QTest::sendKeyEvent(QTest::Click, a.list30Kontakty, Qt::Key_unknown, QStringLiteral("č"),
                              Qt::NoModifier);
          QCOMPARE(a.list30Kontakty->AktualniRadek(), 1);
          QTest::keyClick(a.list30Kontakty, Qt::Key_A);
          QCOMPARE(a.list30Kontakty->AktualniRadek(), 0);
          QCOMPARE(k.VybranyKontakt, 0);
          QTest::keyClick(a.list30Kontakty, Qt::Key_Q);  // no name starts so: the row stays
          QCOMPARE(a.list30Kontakty->AktualniRadek(), 0);
          hints->setKeyboardInputInterval(interval);
        },
        -1, -1);
    QCOMPARE(p.dialogy.neocekavane, 0);
  }

  void searchNarrowsAFullAddressBookAndKeepsANewContactInSight() {
    Adresar p;
    TNKontakty& k = p.program.kontakty;
    // The fixture's three contacts and kKapacita - 4 more make 4999, which leaves exactly one free
    // place for the contact added below.
    for (int i = 0; i < TNKontakty::kKapacita - 4; ++i) {
      TNKontakt& c = k[k.PridejKontakt(cz("Osoba ") + TNString(std::to_string(i)))];
      // Numbers 0 to 4995 are used and the even ones get "Praha", which gives the 2498 matches
      // expected below.
      c.Obec = cz(i % 2 == 0 ? "Praha" : "Brno");
    }
    k.Prepocitat = true;
    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          StrankaAdresar& a = adresar(d);
          QCOMPARE(a.label30Nadpis->Text(), QStringLiteral("Kontakty (4999 / 4999)"));
          a.edit30Hledat->setText(QStringLiteral("osoba 4321"));
          // No number has more than four digits, so "4321" can occur just once.
          QCOMPARE(jmena(a, k), QStringList{"Osoba 4321"});
          a.edit30Hledat->setText(QStringLiteral("praha"));
          QCOMPARE(a.label30Nadpis->Text(), QStringLiteral("Kontakty (2498 / 4999)"));
          // A contact added while a search hides it: the search gives way, it is chosen.
          p.vDialogu([&](TfrmUnidlg& e) {
            // The new contact has no town, so the search for "praha" would hide it.
            kontakt(e).edit7CeleJmeno->setText(QStringLiteral("Zuzana Nová"));
            e.btnUlozit->click();
          });
          a.btn30NovyKontakt->click();
          QVERIFY(a.edit30Hledat->text().isEmpty());
          QCOMPARE(a.label30Nadpis->Text(), QStringLiteral("Kontakty (5000 / 5000)"));
          QCOMPARE(qs(k[k.VybranyKontakt].CeleJmeno), QStringLiteral("Zuzana Nová"));
          QVERIFY(d.btnUlozit->isEnabled());
        },
        -1, -1);
  }

  void fullAddressBookRefusesTheNextContact() {
    Adresar p;
    TNKontakty& k = p.program.kontakty;
    // Brings the list to its limit by setting the count, with no need to add contacts one at a
    // time.
    QVERIFY(k.ZmenPocet(TNKontakty::kKapacita));
    p.otevri(
        QStringLiteral("Adresar"),
        [&](TfrmUnidlg& d) {
          adresar(d).btn30NovyKontakt->click();
          QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Nelze přidat další kontakty"));
          // The address book is the one dialog open: the message came instead of the new contact's
          // page. That is why no action is scheduled for a second dialog.
          QCOMPARE(p.spravce.PocetOtevrenychDialogu, 1);
        },
        -1, -1);
    QCOMPARE(k.Pocet(), TNKontakty::kKapacita);
  }

  void birthdayPageNamesTheContactAndRefusesAnIndexOutsideTheList() {
    Adresar p;
    p.otevri(
        QStringLiteral("Narozeniny"),
        [&](TfrmUnidlg& d) {
          // The page is opened with index 2, which is Eva after the sorting.
          auto& s = *static_cast<StrankaNarozeniny*>(d.stranka());
          QCOMPARE(s.label10Jmeno->text(), QStringLiteral("Eva Malá"));
          // Compares the opening words alone, so the test does not depend on what follows them.
          QVERIFY(s.label10Datum->text().startsWith(QStringLiteral("Dnes je ")));
          p.vDialogu([&](TfrmUnidlg& e) {
            kontakt(e).edit7CeleJmeno->setText(QStringLiteral("Eva Veselá"));
            e.btnUlozit->click();
          });
          s.btn10UpravitKontakt->click();
          // The page under the edit dialog has to take over the changed name once that dialog
          // closes.
          QCOMPARE(s.label10Jmeno->text(), QStringLiteral("Eva Veselá"));
        },
        2, 0);
    // Valid indexes are 0 to 2, so 3 is the first one outside. UniDialog is called directly
    // because no page appears for an action to run in.
    p.spravce.UniDialog(QStringLiteral("Narozeniny"), nullptr, 3, 0);
    QCOMPARE(p.dialogy.posledni(), "Chyba při inicializaci dialogového okna!");
    QCOMPARE(p.spravce.PocetOtevrenychDialogu, 0);
  }
};

// Supplies main with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(AdresarTest)
#include "AdresarTest.moc"
