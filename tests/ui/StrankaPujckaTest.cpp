/*
 * Opens the single-loan page in its dialog, works it with clicks, keys and field values, then
 * checks the loan list and the lent record. Each test builds its own Pujcovna, so no state passes
 * between tests. otevri runs the given lambda while the dialog is open. Its last two numbers are
 * the loan's ID, or -1 for a new loan, and the index of the record. Inside the lambda the checks
 * read widgets; after otevri returns they read the stored data, so the lambda has to save or close
 * the dialog first.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "DialogTestSupport.h"
#include "contacts/ui/SeznamKontaktu.h"
#include "contacts/ui/StrankaAdresar.h"
#include "core/Cp1250.h"
#include "loans/Pujcovani.h"
#include "loans/ui/StrankaPujcka.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/CiselnePole.h"
#include "users/ui/NadpisDialogu.h"

namespace {

// The cast is unchecked, so call this only for a dialog opened as "Pujcka"; the address book
// dialog nested in it has a page of another type.
StrankaPujcka& pujcka(TfrmUnidlg& d) {
  return *static_cast<StrankaPujcka*>(d.stranka());
}

// A record to lend and two contacts to lend it to.
struct Pujcovna : DialogProstredi {
  // Index into program.databaze, not an ID. It stays -1 until the constructor adds the record.
  int zaznam = -1;

  Pujcovna() {
    TNMediaList& db = program.databaze;
    zaznam = db.PridejZaznam(2);
    db[zaznam].Nazev = cz("Pelíšky");
    db[zaznam].Interpret = cz("Hřebejk, Jan");
    // Amounts are stored in hellers: 2550 appears on the page as "25" and "50" in two boxes.
    db[zaznam].Pujcovne = 2550;
    TNKontakty& k = program.kontakty;
    TNKontakt& eva = k[k.PridejKontakt(cz("Eva Malá"))];
    eva.Ulice = cz("Dlouhá 5");
    eva.Obec = TNString("Praha");
    eva.MobilniTelefon = TNString("777123456");
    eva.Email = TNString("eva@example.cz");
    eva.CisloPrukazu = TNString("OP123");
    k.PridejKontakt(cz("Adam Novák"));
    // Eva is added first, but sorting by name moves her behind Adam. The tests rely on the result:
    // row 0 is Adam, row 1 is Eva.
    k.Setrid(0, false);
  }

  // Goes from the record to its loan and returns null when the record has none. The pointer refers
  // to an element of program.pujcky, so fetch it again after the list changes.
  const TNMediaPujcka* pujckaZaznamu() {
    const int i = program.databaze.NajdiPujckuZaznamu(program.databaze[zaznam]);
    return i < 0 ? nullptr : &program.pujcky[i];
  }
};

}  // namespace

class StrankaPujckaTest : public QObject {
  Q_OBJECT
 private slots:
  void enterInAFieldLendsTheRecord() {
    Pujcovna p;
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          StrankaPujcka& s = pujcka(d);
          s.edit21CeleJmeno->setText(QStringLiteral("Eva Malá"));
          QTest::keyClick(s.edit21CeleJmeno, Qt::Key_Return);
          QVERIFY(!d.isVisible());
        },
        -1, p.zaznam);
    // A failed QVERIFY inside the lambda returns only from the lambda, so the test still gets
    // here. The stored result therefore needs its own check.
    QVERIFY(p.pujckaZaznamu() != nullptr);
  }

  void lendsARecordToAContactChosenInTheAddressBook() {
    Pujcovna p;
    const QDate dnes = QDate::currentDate();
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          StrankaPujcka& s = pujcka(d);
          QCOMPARE(d.windowTitle(), QStringLiteral("Nová půjčka"));
          QCOMPARE(s.nav21Typ->text(), QStringLiteral(" Půjčené video:"));
          // The '&' that marks the keyboard shortcut is removed, so the shortcut's letter can
          // change without failing the test.
          QCOMPARE(QString(s.label21Interpret->text()).remove('&'), QStringLiteral("Režie:"));
          QCOMPARE(s.edit21Nazev->text(), QStringLiteral("Pelíšky"));
          QCOMPARE(s.edit21Pujcovne->text(), QStringLiteral("25"));
          QCOMPARE(s.edit21PujcovneHalere->text(), QStringLiteral("50"));
          QCOMPARE(s.date21PujcenoDne->date(), dnes);
          // A new loan shows neither the morale nor the lent state. The state label appears below
          // once a due date is set, before anything is saved.
          QVERIFY(!s.label21Moralka->isVisible());
          QVERIFY(!s.label21Pujceno->isVisible());
          QVERIFY(d.focusWidget() == s.edit21CeleJmeno);
          // Typed before the address book opens, to prove that taking over a contact leaves the
          // note alone.
          s.memo21Poznamka->setPlainText(QStringLiteral("vrátí v pátek"));

          // In the address book, the second row is "Eva Malá" (sorted by name).
          p.vDialogu([&](TfrmUnidlg& a) {
            // This handler must be registered before the click that opens the address book,
            // because the checks right after that click already use the chosen contact.
            auto& adresar = *static_cast<StrankaAdresar*>(a.stranka());
            QVERIFY(!a.btnUlozit->isEnabled());
            // One row height plus 10 px falls inside the second row, index 1. The OK button is
            // disabled until this click chooses a contact.
            QTest::mouseClick(adresar.list30Kontakty->viewport(), Qt::LeftButton, {},
                              QPoint(20, SeznamKontaktu::kVyskaRadku + 10));
            QCOMPARE(p.program.kontakty.VybranyKontakt, 1);
            QVERIFY(a.btnUlozit->isEnabled());
            a.btnUlozit->click();
          });
          s.btn21NajitVAdresari->click();
          QCOMPARE(s.edit21CeleJmeno->text(), QStringLiteral("Eva Malá"));
          QCOMPARE(s.edit21Ulice->text(), QStringLiteral("Dlouhá 5"));
          QCOMPARE(s.edit21Telefon->text(), QStringLiteral("777123456"));
          QCOMPARE(s.edit21CisloPrukazu->text(), QStringLiteral("OP123"));
          QCOMPARE(s.memo21Poznamka->toPlainText(), QStringLiteral("vrátí v pátek"));
          QCOMPARE(s.edit21Nazev->text(), QStringLiteral("Pelíšky"));  // still the page's

          s.date21MaVratitDne->setDate(dnes.addDays(14));
          QVERIFY(s.label21Pujceno->isVisible());
          QCOMPARE(s.label21Pujceno->text(), QStringLiteral("PŮJČENO"));
          d.btnUlozit->click();
          QVERIFY(!d.isVisible());
        },
        -1, p.zaznam);
    const TNMediaPujcka* l = p.pujckaZaznamu();
    QVERIFY(l != nullptr);
    QVERIFY(p.program.databaze[p.zaznam].Pujceno);
    QCOMPARE(qs(l->CeleJmeno), QStringLiteral("Eva Malá"));
    QCOMPARE(qs(l->Poznamka), QStringLiteral("vrátí v pátek"));
    QCOMPARE(l->Pujcovne, 2550);
    // The stored date is three separate numbers, so a QDate is built from them for the comparison.
    QCOMPARE(QDate(l->MaVratitDne.Rok, l->MaVratitDne.Mesic, l->MaVratitDne.Den), dnes.addDays(14));
    QVERIFY(p.program.databaze.NeulozeneZmeny);
    QCOMPARE(p.program.kontakty.VybranyKontakt, 1);
    QVERIFY(p.dialogy.zpravy.empty());

    // The saved database holds the loan and the lent record.
    const QString soubor = p.env.tmp.path() + "/pujcky.dtb";
    QVERIFY(p.program.databaze.UlozDatabazi(soubor, true, true));
    // db2 is built on pujcky2, and opening the file fills both. pujcky2 has to be declared first,
    // which also makes it outlive db2.
    TNMediaPujcky pujcky2;
    TNMediaList db2{p.program.kontext, pujcky2};
    QVERIFY(db2.OtevriDatabazi(soubor, true));
    QCOMPARE(pujcky2.Pocet(), 1);
    QCOMPARE(qs(pujcky2[0].CeleJmeno), QStringLiteral("Eva Malá"));
    // The record is found by its ID, which the file keeps, and not by its old index. The loan must
    // be at 0, being the only one.
    const int z = db2.NajdiZaznam(p.program.databaze[p.zaznam].ID);
    QVERIFY(z >= 0 && db2[z].Pujceno && db2.NajdiPujckuZaznamu(db2[z]) == 0);
  }

  void returningLateShowsBadMoraleAndFreesTheRecord() {
    Pujcovna p;
    // Creates the loan without the page: PripravNovou sets up the working loan Pracovni, the name
    // goes into it, and UlozAktivniPujcku stores it, with -1 meaning a new loan.
    pujcovani::PripravNovou(p.program.databaze, p.zaznam);
    p.program.pujcky.Pracovni.CeleJmeno = cz("Eva Malá");
    QCOMPARE(pujcovani::UlozAktivniPujcku(p.program.databaze, -1, p.zaznam),
             pujcovani::Ulozeni::Ulozeno);
    // Passing this number to otevri opens the page for editing instead of for a new loan.
    const int32_t cislo = p.program.databaze[p.zaznam].IDPujcky;
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          StrankaPujcka& s = pujcka(d);
          QCOMPARE(d.windowTitle(), QStringLiteral("Upravit půjčku"));
          QCOMPARE(d.pNadpis->Podnadpis(),
                   QStringLiteral("Upravte údaje půjčky, které chcete změnit"));
          QCOMPARE(s.edit21CeleJmeno->text(), QStringLiteral("Eva Malá"));
          s.check21Vraceno->click();
          QVERIFY(s.label21Moralka->isVisible() && s.date21VracenoDne->isEnabled());
          QCOMPARE(s.label21Pujceno->text(), QStringLiteral("VRÁCENO"));
          // Due on 10 March: back on the 11th is late, back on the 10th itself is still good. The
          // last date set, the 12th, is late again, and that is the one saved.
          s.date21MaVratitDne->setDate(QDate(2026, 3, 10));
          s.date21VracenoDne->setDate(QDate(2026, 3, 11));
          QCOMPARE(s.label21Moralka->text(), QStringLiteral("ŠPATNÁ, vráceno pozdě"));
          // The colour is read from the program's current palette, so the test doesn't depend on
          // one fixed set of colours.
          QVERIFY(s.label21Moralka->styleSheet().contains(barvy::Css(barvy::Programu().varovani)));
          s.date21VracenoDne->setDate(QDate(2026, 3, 10));
          QCOMPARE(s.label21Moralka->text(), QStringLiteral("DOBRÁ"));
          QVERIFY(s.label21Moralka->styleSheet().contains(barvy::Css(barvy::Programu().dobre)));
          s.date21VracenoDne->setDate(QDate(2026, 3, 12));
          d.btnUlozit->click();
        },
        cislo, p.zaznam);
    const TNMediaPujcka* l = p.pujckaZaznamu();
    QVERIFY(l != nullptr);
    QVERIFY(l->Vraceno && l->VracenoPozde());
    // Still one loan, so saving changed the existing one and added no second. The record is free
    // again but keeps the loan's number, through which pujckaZaznamu still finds it.
    QCOMPARE(p.program.pujcky.Pocet(), 1);
    QVERIFY(!p.program.databaze[p.zaznam].Pujceno);
    QCOMPARE(p.program.databaze[p.zaznam].IDPujcky, cislo);
  }

  void amountBoxesTakeDigitsOnlyAndCorrectValuesOutOfRange() {
    Pujcovna p;
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          StrankaPujcka& s = pujcka(d);
          d.activateWindow();
          // Keyboard focus works only in an active window, and the range check depends on a box
          // losing focus.
          QVERIFY(QTest::qWaitForWindowActive(&d));
          CiselnePole* kc = s.edit21Splaceno;
          kc->setFocus();
          kc->clear();
          QTest::keyClicks(kc, QStringLiteral("12"));
          // With the cursor between "1" and "2", a refused key must change neither the text nor
          // the cursor position.
          kc->setCursorPosition(1);
          QTest::keyClicks(kc, QStringLiteral("x"));
          QCOMPARE(kc->text(), QStringLiteral("12"));
          QCOMPARE(kc->cursorPosition(), 1);

          // Leaving the hellers box with 100: the message, the box back in focus, "00".
          CiselnePole* hal = s.edit21PujcovneHalere;
          hal->setFocus();
          hal->setText(QStringLiteral("100"));
          // setText alone brings no message here; the value is checked when Tab leaves the box.
          QTest::keyClick(hal, Qt::Key_Tab);
          QCOMPARE(p.dialogy.posledni(),
                   "Hodnota položky Půjčovné - haléře musí být mezi 0 a 99!\nHodnota bude "
                   "automaticky nastavena na 0.");
          QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Chyba"));
          QCOMPARE(hal->text(), QStringLiteral("00"));
          QVERIFY(d.focusWidget() == hal);

          s.edit21SplacenoHalere->setText(QStringLiteral("5"));
          // Copies the whole fee into the paid boxes. The fee is now 25 and 00, because the
          // hellers were corrected above, so the "5" just entered is overwritten with "00".
          s.btn21SplacenoVse->click();
          QCOMPARE(s.edit21Splaceno->text(), QStringLiteral("25"));
          QCOMPARE(s.edit21SplacenoHalere->text(), QStringLiteral("00"));
          // A single "5" means five hellers, not fifty: 25 * 100 + 5 = 2505. The reopened page
          // pads it to "05".
          s.edit21PujcovneHalere->setText(QStringLiteral("5"));
          s.edit21CeleJmeno->setText(QStringLiteral("Adam Novák"));
          d.btnUlozit->click();
        },
        -1, p.zaznam);
    const TNMediaPujcka* l = p.pujckaZaznamu();
    QVERIFY(l != nullptr);
    QCOMPARE(l->Pujcovne, 2505);
    QCOMPARE(l->Splaceno, 2500);
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          QCOMPARE(pujcka(d).edit21PujcovneHalere->text(), QStringLiteral("05"));
          QCOMPARE(pujcka(d).edit21Pujcovne->text(), QStringLiteral("25"));
        },
        static_cast<int>(l->ID), p.zaznam);
  }

  void everyAmountBoxNamesItselfWhenOutOfRange() {
    Pujcovna p;
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          StrankaPujcka& s = pujcka(d);
          QCOMPARE(d.pNadpis->Nadpis(), QStringLiteral("Nová půjčka"));
          QCOMPARE(d.pNadpis->Podnadpis(), QStringLiteral("Vyplňte údaje pro přidání nové půjčky"));
          d.activateWindow();
          QVERIFY(QTest::qWaitForWindowActive(&d));
          // The table sits inside the lambda because it points to widgets of this open page. Each
          // value is one above its box's upper limit.
          const struct {
            CiselnePole* pole;
            const char* text;
            const char* vysledek;
            const char* zprava;
          } pripady[] = {
              {s.edit21Pujcovne, "100000", "0",
               "Hodnota položky Půjčovné musí být mezi 0 a 99999!\nHodnota bude automaticky "
               "nastavena na 0."},
              {s.edit21PujcovneHalere, "100", "00",
               "Hodnota položky Půjčovné - haléře musí být mezi 0 a 99!\nHodnota bude "
               "automaticky nastavena na 0."},
              {s.edit21Splaceno, "100000", "0",
               "Hodnota položky Splaceno musí být mezi 0 a 99999!\nHodnota bude automaticky "
               "nastavena na 0."},
              {s.edit21SplacenoHalere, "100", "00",
               "Hodnota položky Splaceno - haléře musí být mezi 0 a 99!\nHodnota bude "
               "automaticky nastavena na 0."},
          };
          for (const auto& c : pripady) {
            // Cleared for each box so that the count of one covers this box alone. A message
            // repeated when the focus jumps back would fail the test.
            p.dialogy.zpravy.clear();
            c.pole->setFocus();
            c.pole->setText(QString::fromLatin1(c.text));
            QTest::keyClick(c.pole, Qt::Key_Tab);
            QCOMPARE(p.dialogy.zpravy.size(), size_t{1});
            QCOMPARE(p.dialogy.posledni(), c.zprava);
            QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Chyba"));
            QCOMPARE(p.dialogy.zpravy.back().ikona, Ikona::Chyba);
            QCOMPARE(c.pole->text(), QString::fromLatin1(c.vysledek));
            QVERIFY(d.focusWidget() == c.pole);
          }
          // The largest values are taken without a word.
          p.dialogy.zpravy.clear();
          s.edit21Pujcovne->setFocus();
          s.edit21Pujcovne->setText(QStringLiteral("99999"));
          QTest::keyClick(s.edit21Pujcovne, Qt::Key_Tab);
          QVERIFY(p.dialogy.zpravy.empty());
          QCOMPARE(s.edit21Pujcovne->text(), QStringLiteral("99999"));
          d.btnZavrit->click();
        },
        -1, p.zaznam);
  }

  void savingWithoutANameOrTitleKeepsThePageOpenAndStoresNothing() {
    Pujcovna p;
    // Clears the change flag after the fixture's additions, so the last check can show that the
    // refused saves changed nothing.
    p.program.databaze.OznacUlozeno();
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          StrankaPujcka& s = pujcka(d);
          // The title is filled in from the record, so the missing name is the only reason for
          // refusal here.
          d.btnUlozit->click();
          QCOMPARE(p.dialogy.posledni(), "Zadejte jméno půjčujícího!");
          QVERIFY(d.isVisible());
          QVERIFY(d.focusWidget() == s.edit21CeleJmeno);
          s.edit21CeleJmeno->setText(QStringLiteral("Eva"));
          s.edit21Nazev->clear();
          d.btnUlozit->click();
          QCOMPARE(p.dialogy.posledni(), "Zadejte název půjčovaného média!");
          QCOMPARE(s.edit21Nazev->text(), QStringLiteral("Pelíšky"));  // refilled
          QVERIFY(d.focusWidget() == s.edit21Nazev);
          QVERIFY(d.isVisible());
          s.edit21Email->clear();
          s.btn21Email->click();
          QCOMPARE(p.dialogy.posledni(), "Zadejte e-mailovou adresu!");
          // An unescaped '?' would end the address and start the header fields of the mailto link.
          // It must arrive as %3F, part of the address.
          s.edit21Email->setText(QStringLiteral("eva@example.cz?attach=/etc/passwd"));
          s.btn21Email->click();
          QCOMPARE(p.dialogy.adresy.back(),
                   QStringLiteral("mailto:eva@example.cz%3Fattach=/etc/passwd"));
          d.btnZavrit->click();
        },
        -1, p.zaznam);
    QCOMPARE(p.program.pujcky.Pocet(), 0);
    QVERIFY(!p.program.databaze[p.zaznam].Pujceno);
    QVERIFY(!p.program.databaze.NeulozeneZmeny);
  }

  void closingTheAddressBookWithoutOkChoosesNobody() {
    Pujcovna p;
    p.otevri(
        QStringLiteral("Pujcka"),
        [&](TfrmUnidlg& d) {
          StrankaPujcka& s = pujcka(d);
          p.vDialogu([&](TfrmUnidlg& a) {
            auto& adresar = *static_cast<StrankaAdresar*>(a.stranka());
            QTest::mouseClick(adresar.list30Kontakty->viewport(), Qt::LeftButton, {},
                              QPoint(20, 10));
            // The click alone already sets the program's chosen contact, so closing without OK has
            // to put it back to -1, or the loan page would take over Adam.
            QCOMPARE(p.program.kontakty.VybranyKontakt, 0);
            a.btnZavrit->click();
          });
          s.btn21NajitVAdresari->click();
          QCOMPARE(p.program.kontakty.VybranyKontakt, -1);
          QVERIFY(s.edit21CeleJmeno->text().isEmpty());
        },
        -1, p.zaznam);
  }
};

// Supplies a main with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(StrankaPujckaTest)
#include "StrankaPujckaTest.moc"
