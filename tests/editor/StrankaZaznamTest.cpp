// The record dialog driven as a user would: records of each type added, one edited,
// one cancelled, with the records checked in the database and in the saved file.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/Cp1250.h"
#include "editor/ui/CiselnaEdit.h"
#include "editor/ui/HorniPasZaznamu.h"
#include "editor/ui/LevySloupecZaznamu.h"
#include "editor/ui/ListAudioPopis.h"
#include "editor/ui/ListFilm.h"
#include "editor/ui/ListKlicovaSlova.h"
#include "editor/ui/ListKniha.h"
#include "editor/ui/ListMedia.h"
#include "editor/ui/ListOstatni.h"
#include "editor/ui/ListPopis.h"
#include "editor/ui/ListZakladniUdaje.h"
#include "editor/ui/ListZvuk.h"
#include "editor/ui/MemoSLimitem.h"
#include "editor/ui/SeznamZaskrtnuti.h"
#include "editor/ui/StrankaCiselnik.h"
#include "editor/ui/StrankaPridatZaznam.h"
#include "editor/ui/StrankaZaznam.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "loans/ui/StrankaPujcka.h"
#include "online/OdesilaniZaznamu.h"
#include "online/TestServers.h"
#include "ui/DialogTestSupport.h"
#include "users/ui/OdkazPopisek.h"

namespace {

// Dialog type that the p.otevri calls below pass in. Their last two arguments are the record's
// index in the database, with -1 for a new record, and the record type: 1 audio, 2 video, 3 book.
const QString kZaznam = QStringLiteral("ZaznamAudioVideoKniha");

// The cast is unchecked, so this may be called just on a dialog opened with kZaznam. The pages of
// the category, loan and type-choice dialogs are cast to their own classes where they are used.
StrankaZaznam& stranka(TfrmUnidlg& d) {
  return *static_cast<StrankaZaznam*>(d.stranka());
}

// QTabWidget still counts hidden tabs, so the sheets that a record type doesn't use have to be
// filtered out here. The result keeps the tab order, so comparing it with an expected list checks
// the order too.
QStringList viditelneListy(StrankaZaznam& s) {
  QStringList out;
  for (int i = 0; i < s.page15Zaznam->count(); ++i) {
    if (s.page15Zaznam->isTabVisible(i)) out << s.page15Zaznam->tabText(i);
  }
  return out;
}

// Compared with the same expected list as viditelneListy: a sheet that is shown but disabled would
// drop out here and make the two results differ.
QStringList povoleneListy(StrankaZaznam& s) {
  QStringList out;
  for (int i = 0; i < s.page15Zaznam->count(); ++i) {
    if (s.page15Zaznam->isTabVisible(i) && s.page15Zaznam->isTabEnabled(i))
      out << s.page15Zaznam->tabText(i);
  }
  return out;
}

// Types into a field as a user does: focus it, replace its text by keys.
void pis(QLineEdit* e, const QString& text) {
  // Keys are used instead of setText because QLineEdit emits textEdited for user input, not for
  // setText, and a field's validation of typed keys would be passed by as well.
  e->setFocus(Qt::TabFocusReason);
  e->selectAll();
  // Deletes the selection, so an empty text simply clears the field. Several tests use that to
  // remove a title or a year.
  QTest::keyClick(e, Qt::Key_Delete);
  // Key by key; letters beyond ASCII go as the text of their key event.
  for (const QChar c : text) {
    // Characters below 0x80 can be turned into a key from their Latin-1 code. In "Pelíšky" the "í"
    // (U+00ED) and "š" (U+0161) take the other branch, where the key is unknown and the text of
    // the event carries the letter.
    if (c.unicode() < 0x80)
      QTest::keyClick(e, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The focus leaves a field for another, as a click or Tab does.
void opust(QWidget* pole, QWidget* dalsi) {
  // The field has to hold the focus first, otherwise there is nothing for it to lose and the
  // checks that run on leaving it would not start. Focus events also need an active window, which
  // the caller arranges.
  pole->setFocus(Qt::TabFocusReason);
  dalsi->setFocus(Qt::TabFocusReason);
}

// Runs akce in the next modal dialog the main window opens; closes it if akce did not.
void vDalsimDialogu(std::function<void(TfrmUnidlg&)> akce) {
  // Must be called before the action that opens the dialog. That action blocks in the dialog's own
  // event loop, and it is this loop that runs the zero timer. akce is copied into the timer
  // because it outlives this call; what akce itself captures by reference must live until the
  // dialog closes.
  QTimer::singleShot(0, [akce] {
    auto* d = qobject_cast<TfrmUnidlg*>(QApplication::activeModalWidget());
    // With no modal TfrmUnidlg open, akce is skipped without a failure. A test that depends on
    // akce having run has to check that itself, by a flag or by what akce changed.
    if (!d) return;
    akce(*d);
    // A dialog left open would keep the caller blocked in its event loop, so it is ended here with
    // a rejected result.
    if (d->isVisible()) {
      d->ZavreniPotvrzeno = true;
      d->done(QDialog::Rejected);
    }
  });
}

// QCOMPARE wants the same type on both sides; with this a stored string can be compared with a
// UTF-8 literal held in a std::string.
std::string utf8(const TNString& s) {
  return s.utf8();
}

}  // namespace

// The tests open a dialog, act on it in a lambda that runs while it is open, and then check the
// database. Each test builds its own environment, so records don't carry over from one to the
// next. A failing QCOMPARE or QVERIFY inside a lambda returns from that lambda alone: the test is
// marked failed, but the code after the dialog still runs and may report further failures.
class StrankaZaznamTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before each test function and each data row, so a window left active by the
  // previous one doesn't count as active in the next.
  void init() { QApplication::setActiveWindow(nullptr); }

  void eachTypeShowsItsSheetsTextsAndCaption_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("autor");
    QTest::addColumn<QString>("shlednuti");
    // The sheets are listed in tab order, because the comparison is of whole lists.
    QTest::addColumn<QStringList>("listy");
    QTest::newRow("audio") << 1 << "Přidat nový audio záznam"
                           << "AUDIO"
                           << "Interpret: "
                           << "Mám poslechnuto"
                           << QStringList{"Základní údaje", "Popis",         "Média",  "Stopy",
                                          "Obaly",          "Klíčová slova", "Ostatní"};
    // Video has the longest row, ten sheets against seven for audio and for books. It shares the
    // media and track sheets with audio, while the film, sound and character sheets appear in this
    // row alone.
    QTest::newRow("video") << 2 << "Přidat nový video záznam"
                           << "VIDEO"
                           << "Režie: "
                           << "Mám shlédnuto"
                           << QStringList{"Základní údaje", "Popis",  "Film",  "Zvuk",
                                          "Postavy",        "Média",  "Stopy", "Obaly",
                                          "Klíčová slova",  "Ostatní"};
    QTest::newRow("kniha") << 3 << "Přidat novou knihu"
                           << "KNIHA"
                           << "Autor: "
                           << "Mám přečteno"
                           << QStringList{"Základní údaje", "Popis",         "Kniha",  "Kapitoly",
                                          "Obaly",          "Klíčová slova", "Ostatní"};
  }
  void eachTypeShowsItsSheetsTextsAndCaption() {
    QFETCH(int, typ);
    QFETCH(QString, titulek);
    QFETCH(QString, banner);
    QFETCH(QString, autor);
    QFETCH(QString, shlednuti);
    QFETCH(QStringList, listy);
    DialogProstredi p;
    // Set inside the lambda and checked at the end; without it the test would pass even if the
    // dialog had not opened and none of the comparisons had run.
    bool bylo = false;
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          bylo = true;
          StrankaZaznam& s = stranka(d);
          QCOMPARE(d.windowTitle(), titulek);
          QCOMPARE(s.levy->label15Typ->text(), banner);
          // Two labels carry the banner text, so both have to follow the record type.
          QCOMPARE(s.levy->label15TypStin->text(), banner);
          // Captions carry their Alt+letter ("&").
          QCOMPARE(QString(s.horni->label15Autor->text()).remove('&'), autor);
          QCOMPARE(QString(s.tab15Ostatni->check15MamShlednuto->text()).remove('&'), shlednuti);
          QCOMPARE(viditelneListy(s), listy);
          // A dialog starts on the basic data sheet with the focus in the title, so the user can
          // type at once.
          QCOMPARE(s.page15Zaznam->currentWidget(), s.tab15ZakladniUdaje);
          QCOMPARE(d.focusWidget(), s.horni->edit15Nazev);
          // Every sheet of the type can be used.
          QCOMPARE(povoleneListy(s), listy);
          QVERIFY(s.horni->btn15AutomatickyVyplnit->isEnabled());
          // The tooltip is built from the window title, so a changed title has to show up here
          // too.
          QCOMPARE(d.btnUlozit->toolTip(), "Uloží provedené změny a zavře okno " + titulek);
          // A new record's date of acquisition is today; it has no release year.
          QCOMPARE(s.tab15ZakladniUdaje->date15DatumPorizeni->date(), QDate::currentDate());
          // A missing year is shown as an empty field, not as 0.
          QCOMPARE(s.tab15ZakladniUdaje->edit15RokVydani->text(), QString());
          QVERIFY(s.tab15ZakladniUdaje->check15PovolitOdeslaniNaInternet->isChecked());
          QCOMPARE(s.tab15Ostatni->edit15Pujceno->text(), QStringLiteral("NE"));
          // isHidden tells whether the button itself was hidden. isVisible would be false for
          // anything on a sheet that is not in front, so it would prove nothing here.
          QVERIFY(s.tab15Ostatni->btn15UpravitPujcku->isHidden());
        },
        -1, typ);
    QVERIFY(bylo);
  }

  // Enters three records through the dialog, saves the database and loads it into a second list.
  // The field checks read that second list, so they cover the dialog, the writer and the reader
  // together.
  void addsOneRecordOfEachTypeAndTheFileReadsThemBack() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    // Count and next ID are taken before anything is added: the new records must land at the
    // indexes pred, pred + 1 and pred + 2, and the first two are checked to get id and id + 1.
    const int pred = db.Pocet();
    const int32_t id = db.DalsiID;
    // The check list is ticked by position, but a record stores category IDs, so the ID at
    // position 3 is remembered for the comparison.
    const int32_t kategorie = db.SeznamKategorii[3].ID;
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Modré z nebe"));
          pis(s.horni->edit15Autor, QStringLiteral("Jana Kirschner"));
          pis(s.levy->edit15Kod, QStringLiteral("CD-001"));
          s.levy->chlist15Kategorie->Zaskrtni(3, true);
          pis(s.tab15ZakladniUdaje->edit15PorizovaciCena, QStringLiteral("299"));
          // Crowns and hellers are separate fields that make one number in hellers: 299 * 100 + 5
          // = 29905. A single "5" means five hellers, not fifty.
          pis(s.tab15ZakladniUdaje->edit15PorizovaciCenaHalere, QStringLiteral("5"));
          pis(s.tab15ZakladniUdaje->edit15RokVydani, QStringLiteral("2004"));
          pis(s.tab15ZakladniUdaje->edit15Hodnoceni, QStringLiteral("85"));
          // The editor separates lines with a bare line feed, while the stored note is expected
          // with a carriage return and line feed.
          s.tab15ZakladniUdaje->memo15Poznamka->setPlainText(QStringLiteral("první\ndruhý"));
          pis(s.tab15AudioPopis->edit15AudioVydavatel, QStringLiteral("Sony"));
          s.tab15AudioPopis->memo15AudioPopis->setPlainText(QStringLiteral("Album"));
          s.tab15Ostatni->combo15Original->setCurrentIndex(1);
          d.btnUlozit->click();
          QVERIFY(!d.isVisible());
        },
        -1, 1);
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Pelíšky"));
          pis(s.horni->edit15Autor, QStringLiteral("Jan Hřebejk"));
          // The length field takes free text; the stored value is expected to be the number 116.
          pis(s.tab15Video->edit15VideoDelka, QStringLiteral("116 min"));
          s.tab15Video->combo15VideoNormaObrazu->setCurrentIndex(1);
          // Unticked on purpose: the menu flag, left alone, is expected to come back true, so the
          // checks cover both a changed box and an untouched one.
          s.tab15Video->check15VideoBarevny->setChecked(false);
          s.tab15VideoZvuk->chlist15VideoZvuky->Zaskrtni(1, true);
          s.tab15VideoZvuk->chlist15VideoTitulky->Zaskrtni(0, true);
          s.tab15Popis->memo15Popis->setPlainText(QStringLiteral("Vánoce 1967"));
          d.btnUlozit->click();
        },
        -1, 2);
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          // This record has no author and still saves, so the title is the one text this dialog
          // insists on here.
          pis(s.horni->edit15Nazev, QStringLiteral("Babička"));
          pis(s.tab15Kniha->edit15KnihaPocetStran, QStringLiteral("256"));
          pis(s.tab15Kniha->edit15KnihaISBN, QStringLiteral("80-00-00000-0"));
          s.tab15Kniha->combo15KnihaVazba->setCurrentIndex(1);
          s.tab15Kniha->check15KnihaZalozka->setChecked(true);
          d.btnUlozit->click();
        },
        -1, 3);
    // Checked after the three dialogs, so a message from any of the three saves would show up
    // here.
    QVERIFY(p.dialogy.zpravy.empty());
    QCOMPARE(db.Pocet(), pred + 3);
    QVERIFY(db.NeulozeneZmeny);
    // Holds the index of the record saved last. With pred records before, the third new one is at
    // pred + 2.
    QCOMPARE(p.program.UlozenyZaznam, pred + 2);

    const QString soubor = p.env.tmp.path() + "/nove.dtb";
    QVERIFY(db.UlozDatabazi(soubor, true, true));
    TNMediaPujcky pujcky;
    // A separate list with its own loans, so what is compared below came from the file and not
    // from the objects the dialog filled.
    TNMediaList znovu(p.program.kontext, pujcky);
    QVERIFY(znovu.OtevriDatabazi(soubor, true));
    QCOMPARE(znovu.Pocet(), pred + 3);
    const TNMediaItem& a = znovu[pred];
    QCOMPARE(a.ID, id);
    QCOMPARE(a.Typ, 1);
    QCOMPARE(utf8(a.Nazev), std::string("Modré z nebe"));
    QCOMPARE(utf8(a.Interpret), std::string("Jana Kirschner"));
    QCOMPARE(utf8(a.Kod), std::string("CD-001"));
    QCOMPARE(a.Kategorie, std::vector<int32_t>{kategorie});
    QCOMPARE(a.PorizovaciCena, 29905);
    QCOMPARE(a.DatumVydani.Rok, 2004);
    QCOMPARE(a.Hodnoceni, 85);
    QCOMPARE(utf8(a.Poznamka), std::string("první\r\ndruhý"));
    QCOMPARE(utf8(a.Popis), std::string("Album"));
    QCOMPARE(utf8(a.AudioInfo->Vydavatel), std::string("Sony"));
    QCOMPARE(a.Original, 1);
    QCOMPARE(a.Odeslano, 1);
    const TNMediaItem& v = znovu[pred + 1];
    QCOMPARE(v.ID, id + 1);
    QCOMPARE(v.VideoInfo->Delka, 116);
    QCOMPARE(v.VideoInfo->NormaObrazu, 1);
    QVERIFY(!v.VideoInfo->Barevny);
    QVERIFY(v.VideoInfo->ObsahujeMenu);
    // Positions 1 and 0 were ticked in the dialog. The expected IDs are looked up in the lists
    // read from the file, so the record and the saved lists must agree with each other.
    QCOMPARE(v.VideoInfo->Zvuky, std::vector<int32_t>{znovu.SeznamZvuku[1].ID});
    QCOMPARE(v.VideoInfo->Titulky, std::vector<int32_t>{znovu.SeznamTitulku[0].ID});
    QCOMPARE(utf8(v.Popis), std::string("Vánoce 1967"));
    // No year was typed for this record; a release date that is not known is stored with the year
    // 0.
    QCOMPARE(v.DatumVydani.Rok, 0);
    const TNMediaItem& k = znovu[pred + 2];
    QCOMPARE(k.KnihaInfo->PocetStran, 256);
    QCOMPARE(k.KnihaInfo->Vazba, 1);
    QVERIFY(k.KnihaInfo->Zalozka);
    // The edition number was not touched in the dialog, so 1 is what a new book starts with.
    QCOMPARE(k.KnihaInfo->CisloVydani, 1);
    QCOMPARE(utf8(k.KnihaInfo->ISBN), std::string("80-00-00000-0"));
  }

  void editsARecordAndKeepsItsIdentity() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    // Index 1 is edited below, so the prepared database needs at least two records.
    QVERIFY(db.Pocet() >= 2);
    const int i = 1;
    const int32_t id = db[i].ID;
    const int typ = db[i].Typ;
    // 1205 hellers must be split into "12" and "05" for the two price fields. The leading zero
    // matters: "5" beside "12" would be easy to read as 12.50.
    db[i].PorizovaciCena = 1205;
    db[i].DatumVydani.Rok = 1999;
    // Clears the mark of unsaved changes after the direct edits above, so that finding it set at
    // the end must come from the dialog's save.
    db.OznacUlozeno();
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          QCOMPARE(s.horni->edit15Nazev->text(), qs(db[i].Nazev));
          QCOMPARE(s.tab15ZakladniUdaje->edit15PorizovaciCena->text(), QStringLiteral("12"));
          QCOMPARE(s.tab15ZakladniUdaje->edit15PorizovaciCenaHalere->text(), QStringLiteral("05"));
          QCOMPARE(s.tab15ZakladniUdaje->edit15RokVydani->text(), QStringLiteral("1999"));
          // The year is shown on two sheets, in the year field and in the date picker, and both
          // must agree when the record is opened.
          QCOMPARE(s.tab15Ostatni->date15DatumVydani->date().year(), 1999);
          QCOMPARE(d.windowTitle().startsWith(QStringLiteral("Upravit")), true);
          pis(s.horni->edit15Nazev, QStringLiteral("Nový název"));
          pis(s.tab15ZakladniUdaje->edit15RokVydani, QString());  // no release date any more
          // A date picker can't be empty, so without a release date it shows the year 1980. The
          // stored year is 0 all the same, as checked after the dialog; the picker's 1980 must not
          // leak into the record.
          QCOMPARE(s.tab15Ostatni->date15DatumVydani->date().year(), 1980);
          d.btnUlozit->click();
        },
        i, typ);
    // Editing keeps the record in its place with its old ID. Loans and other data refer to records
    // by ID, so a new one would break such links.
    QCOMPARE(db[i].ID, id);
    QCOMPARE(utf8(db[i].Nazev), std::string("Nový název"));
    QCOMPARE(db[i].DatumVydani.Rok, 0);
    // The price was split into two fields and joined again on saving: 12 * 100 + 5 gives the same
    // 1205.
    QCOMPARE(db[i].PorizovaciCena, 1205);
    QVERIFY(db.NeulozeneZmeny);
    QCOMPARE(p.program.UlozenyZaznam, i);
  }

  void closingWithoutSavingLeavesTheDatabaseUntouched() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    const int pocet = db.Pocet();
    // Copies, not references: a reference to db[0] would be compared with itself at the end and
    // the check could not fail.
    const TNMediaItem puvodni = db[0];
    const TNMediaKategorie kategorie = db.SeznamKategorii;
    db.OznacUlozeno();
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Jiný"));
          // The changes touch a text, a category tick, a number and the release year, since each
          // takes its own way from the control to the record being edited.
          s.levy->chlist15Kategorie->Zaskrtni(0, true);
          pis(s.tab15ZakladniUdaje->edit15Hodnoceni, QStringLiteral("7"));
          pis(s.tab15ZakladniUdaje->edit15RokVydani, QStringLiteral("1850"));
          // The answer has to be ready before the click, because the question is asked and
          // answered while the click is still being handled.
          p.dialogy.odpovedi = {Odpoved::Ne};  // "Záznam byl změněn..." answered No
          d.btnZavrit->click();
          QVERIFY(!d.isVisible());
        },
        0, db[0].Typ);
    // The same with a new record and Escape: a discarded new record must not leave an empty entry
    // behind, which the count below would show.
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          pis(stranka(d).horni->edit15Nazev, "Nový");
          p.dialogy.odpovedi = {Odpoved::Ne};
          QTest::keyClick(&d, Qt::Key_Escape);
          QVERIFY(!d.isVisible());
        },
        -1, 2);
    // One question for each of the two dialogs, so neither closed silently nor asked twice.
    QCOMPARE(p.dialogy.zpravy.size(), size_t{2});
    QCOMPARE(p.dialogy.neocekavane, 0);
    QCOMPARE(db.Pocet(), pocet);
    // The casts choose the comparison of TNMediaItemPole, so what TNMediaItem holds beyond it is
    // not compared here.
    QVERIFY(static_cast<const TNMediaItemPole&>(db[0]) ==
            static_cast<const TNMediaItemPole&>(puvodni));
    QVERIFY(db.SeznamKategorii == kategorie);
    QVERIFY(!db.NeulozeneZmeny);
    // Discarding must also leave the program's saved-record flag unset, since the code that opened
    // the dialog could otherwise act on a save that did not happen.
    QVERIFY(!p.program.ZaznamUlozen);
  }

  // "Zavřít", Escape and the close box: an unchanged record closes at once; a changed
  // one asks, and Storno stays, Ne discards, Ano saves as the save button does.
  void closingAChangedRecordAsksToSave_data() {
    // The number selects the way of closing in the zavri lambda of the test: 0 clicks the button,
    // 1 presses Escape, 2 closes the window.
    QTest::addColumn<int>("zpusob");
    QTest::newRow("Zavřít") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void closingAChangedRecordAsksToSave() {
    QFETCH(int, zpusob);
    const auto zavri = [zpusob](TfrmUnidlg& d) {
      if (zpusob == 0) d.btnZavrit->click();
      if (zpusob == 1) QTest::keyClick(&d, Qt::Key_Escape);
      // QWidget::close sends a close event, the same one that the box in the title bar leads to.
      if (zpusob == 2) d.close();
    };
    const std::string otazka = "Záznam byl změněn. Přejete si změny uložit?";
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    db.OznacUlozeno();
    const int pocet = db.Pocet();
    // Kept as a copy, because the title is cleared in the dialog further down and the stored one
    // must still match after Ne.
    const TNString nazev = db[0].Nazev;
    // Shown and closed without a change: no question, whatever the record holds.
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          zavri(d);
          QVERIFY(!d.isVisible());
        },
        0, db[0].Typ);
    // Filling the controls on opening must not count as a change. If it did, merely looking at a
    // record would bring up the question.
    QVERIFY(p.dialogy.zpravy.empty());

    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          // One changed field, and not the title, is enough to bring up the question.
          pis(s.tab15ZakladniUdaje->edit15Jazyk, QStringLiteral("česky"));
          // Storno must keep both the dialog and the text typed so far.
          p.dialogy.odpovedi = {Odpoved::Zrusit};
          zavri(d);
          QVERIFY(d.isVisible());
          QCOMPARE(p.dialogy.posledni(), otazka);
          QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Uložení záznamu"));
          QCOMPARE(s.tab15ZakladniUdaje->edit15Jazyk->text(), QStringLiteral("česky"));
          // Ano with a check that fails: its message, and the dialog stays.
          pis(s.horni->edit15Nazev, QString());
          p.dialogy.odpovedi = {Odpoved::Ano};
          zavri(d);
          QVERIFY(d.isVisible());
          QCOMPARE(p.dialogy.posledni(), std::string("Není vyplněn název záznamu!"));
          QCOMPARE(d.focusWidget(), s.horni->edit15Nazev);
          // The failed save left the changes unsaved, so closing asks again and needs an answer of
          // its own.
          p.dialogy.odpovedi = {Odpoved::Ne};
          zavri(d);
          QVERIFY(!d.isVisible());
        },
        0, db[0].Typ);
    QCOMPARE(db[0].Nazev, nazev);
    QVERIFY(!db.NeulozeneZmeny);
    QVERIFY(!p.program.ZaznamUlozen);

    // A new record with a medium only: Ano saves it as the save button does.
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Uložit při zavření"));
          // Adds a medium without filling it in. The medium must be saved along with the record,
          // as the count of one below checks.
          s.tab15AudioMedia->btnPridat->click();
          p.dialogy.odpovedi = {Odpoved::Ano};
          zavri(d);
          QVERIFY(!d.isVisible());
          // The caller learns from the result that something was saved, so closing with Ano has to
          // give the same result as the save button.
          QCOMPARE(d.result(), int(QDialog::Accepted));
        },
        -1, 1);
    QCOMPARE(db.Pocet(), pocet + 1);
    QCOMPARE(utf8(db[pocet].Nazev), std::string("Uložit při zavření"));
    QCOMPARE(db[pocet].AudioInfo->Media.Pocet(), 1);
    QVERIFY(p.program.ZaznamUlozen);
    // The new record is appended, so its index equals the count from before.
    QCOMPARE(p.program.UlozenyZaznam, pocet);
    QCOMPARE(p.dialogy.neocekavane, 0);
  }

  void anEmptyTitleOrAUsedCodeKeepsTheDialogOpen() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    // Gives an existing record the code that the new record will try to use.
    db[0].Kod = TNString("A-1");
    const int pocet = db.Pocet();
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          // The checks come one after another: with the title empty, the title message is shown.
          // The code is reached only after the title has been filled in.
          d.btnUlozit->click();
          QVERIFY(d.isVisible());
          QCOMPARE(p.dialogy.posledni(), std::string("Není vyplněn název záznamu!"));
          QCOMPARE(d.focusWidget(), s.horni->edit15Nazev);
          pis(s.horni->edit15Nazev, QStringLiteral("  "));  // spaces count as a title
          pis(s.levy->edit15Kod, QStringLiteral("A-1"));
          d.btnUlozit->click();
          QVERIFY(d.isVisible());
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Označení záznamu se již v databázi nachází!\nPoložka Označení "
                               "musí být unikátní nebo prázdná."));
          QCOMPARE(d.focusWidget(), s.levy->edit15Kod);
          // The refused saves must not have added anything; a record appended before the checks
          // would be counted here.
          QCOMPARE(db.Pocet(), pocet);
          pis(s.levy->edit15Kod, QStringLiteral("a-1"));  // another case is another code
          d.btnUlozit->click();
          QVERIFY(!d.isVisible());
        },
        -1, 1);
    // Save was clicked three times, but just the last click was accepted, so a single record is
    // added.
    QCOMPARE(db.Pocet(), pocet + 1);
  }

  void digitFieldsRefuseLettersAndCheckTheirRange() {
    DialogProstredi p;
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          // Focus events reach the fields only in an active window, and the checks made on leaving
          // a field depend on them.
          d.activateWindow();
          QVERIFY(QTest::qWaitForWindowActive(&d));
          ListZakladniUdaje& z = *stranka(d).tab15ZakladniUdaje;
          pis(z.edit15PorizovaciCena, QStringLiteral("12"));
          // Moves the cursor from behind "12" to between the digits. After the refused "x" it must
          // still be at 1; a field that accepted the letter and then restored its text would put
          // the cursor at the end.
          QTest::keyClick(z.edit15PorizovaciCena, Qt::Key_Left);
          QTest::keyClicks(z.edit15PorizovaciCena, QStringLiteral("x"));
          QCOMPARE(z.edit15PorizovaciCena->text(), QStringLiteral("12"));
          QCOMPARE(z.edit15PorizovaciCena->cursorPosition(), 1);
          pis(z.edit15PorizovaciCenaHalere, QStringLiteral("5"));
          // The zero is added on leaving the field, not while typing, so that a second digit can
          // still follow the "5".
          opust(z.edit15PorizovaciCenaHalere, z.edit15Jazyk);
          QCOMPARE(z.edit15PorizovaciCenaHalere->text(), QStringLiteral("05"));

          // A rating above 100 can be typed and goes into the record being edited straight away.
          // The range is checked on leaving the field, which then sets both the field and the
          // record to 0.
          pis(z.edit15Hodnoceni, QStringLiteral("150"));
          QCOMPARE(p.program.databaze.AktivniZaznam.Hodnoceni, 150);  // written at once
          opust(z.edit15Hodnoceni, z.edit15Jazyk);
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Hodnota položky Hodnocení musí být mezi 0 a 100!\nHodnota bude "
                               "automaticky nastavena na 0."));
          QCOMPARE(z.edit15Hodnoceni->text(), QStringLiteral("0"));
          QCOMPARE(p.program.databaze.AktivniZaznam.Hodnoceni, 0);
          // The focus may return to the field only after the current event has been handled, so
          // the comparison is repeated until it holds or times out.
          QTRY_COMPARE(d.focusWidget(), z.edit15Hodnoceni);

          pis(z.edit15RokVydani, QStringLiteral("1999"));
          QTest::keyClicks(z.edit15RokVydani, QStringLiteral("a"));
          QCOMPARE(z.edit15RokVydani->text(), QStringLiteral("1999"));
          // Leaving the field with a valid year must not change it.
          opust(z.edit15RokVydani, z.edit15Jazyk);
          QCOMPARE(z.edit15RokVydani->text(), QStringLiteral("1999"));
        },
        -1, 2);
  }

  // Numbers the file keeps in one or two bytes: a typed value beyond the limit is
  // refused at once, with the limit's message under the field; the hint names it.
  void numbersBeyondTheFilesLimitAreRefusedAsTyped_data() {
    // Each row types text into pole key by key and expects zustane to be left, the longest
    // beginning that still fits the limit mez. Where tlacitka or predem is filled, the buttons are
    // clicked and the other field is typed before that.
    QTest::addColumn<int>("typ");
    QTest::addColumn<QStringList>("tlacitka");  // clicked first: a medium, a track...
    QTest::addColumn<QString>("predem");        // "field=text" typed first
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("zustane");
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("mez");
    // Prices are held in hellers in two bytes, so the limit is 65535. "7" and "70" make 700 and
    // 7000, while "700" would make 70000, so the last zero is refused.
    QTest::newRow("price") << 1 << QStringList() << QString() << "edit15PorizovaciCena"
                           << "700"
                           << "70"
                           << "Pořizovací cena"
                           << "655,35 Kč";
    // The limit is on both fields together. With 655 crowns, "3" gives 65503 and fits, but "36"
    // gives 65536, one too many.
    QTest::newRow("fee's hellers") << 2 << QStringList() << "edit15Pujcovne=655"
                                   << "edit15PujcovneHalere"
                                   << "36"
                                   << "3"
                                   << "Půjčovné"
                                   << "655,35 Kč";
    // The other way round: the hellers are there first. 65 * 100 + 99 = 6599 fits, 655 * 100 + 99
    // = 65599 does not, although 655 crowns alone would.
    QTest::newRow("fee's crowns with hellers") << 2 << QStringList() << "edit15PujcovneHalere=99"
                                               << "edit15Pujcovne"
                                               << "655"
                                               << "65"
                                               << "Půjčovné"
                                               << "655,35 Kč";
    QTest::newRow("pages") << 3 << QStringList() << QString() << "edit15KnihaPocetStran"
                           << "70000"
                           << "7000"
                           << "Počet stran"
                           << "65535";
    // This field takes free text, and the space doesn't split the number: "7 000" counts as 7000
    // and is accepted, the next zero would make 70000.
    QTest::newRow("volumes, any text")
        << 3 << QStringList() << QString() << "edit15KnihaPocetSvazku"
        << "7 0000"
        << "7 000"
        << "Počet svazků"
        << "65535";
    // One above the limit: 6553 fits and the final 6 would make 65536. The field belongs to a
    // chapter, so a chapter is added first.
    QTest::newRow("chapter's pages") << 3 << QStringList{"label15KnihaKapitolyPridat"} << QString()
                                     << "edit15KnihaKapitolyPocetStran"
                                     << "65536"
                                     << "6553"
                                     << "Počet stran"
                                     << "65535";
    // A track's fields need a track and a track needs a medium, so the buttons are listed in that
    // order.
    QTest::newRow("track number") << 1
                                  << QStringList{"btn15AudioPridatMedium", "btn15AudioPridatStopu"}
                                  << QString() << "edit15AudioStopyCislo"
                                  << "99999"
                                  << "9999"
                                  << "Číslo stopy"
                                  << "65535";
    // One byte here: 30 fits, 300 is above 255.
    QTest::newRow("track minutes")
        << 1 << QStringList{"btn15AudioPridatMedium", "btn15AudioPridatStopu"} << QString()
        << "edit15AudioStopyDelkaMinuty"
        << "300"
        << "30"
        << "Délka stopy - minuty"
        << "255";
    // The smallest value over one byte: 25 stays and the 6 that would make 256 is refused.
    QTest::newRow("video track length")
        << 2 << QStringList{"btn15VideoPridatMedium", "btn15VideoPridatStopu"} << QString()
        << "edit15VideoStopyDelka"
        << "256"
        << "25"
        << "Délka stopy"
        << "255";
  }
  void numbersBeyondTheFilesLimitAreRefusedAsTyped() {
    QFETCH(int, typ);
    QFETCH(QStringList, tlacitka);
    QFETCH(QString, predem);
    QFETCH(QString, pole);
    QFETCH(QString, text);
    QFETCH(QString, zustane);
    QFETCH(QString, nazev);
    QFETCH(QString, mez);
    DialogProstredi p;
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          d.activateWindow();
          QVERIFY(QTest::qWaitForWindowActive(&d));
          StrankaZaznam& s = stranka(d);
          // Finds a field by its object name and walks up its parents until one of them is a sheet
          // of the tab widget. A field on a sheet in the background could not take the focus. An
          // unknown name gives null and the loop is skipped.
          const auto najdi = [&](const QString& jmeno) {
            auto* e = s.findChild<QLineEdit*>(jmeno);
            // The field's sheet comes forward, as the user would open it.
            for (QWidget* w = e; w; w = w->parentWidget()) {
              if (s.page15Zaznam->indexOf(w) >= 0) s.page15Zaznam->setCurrentWidget(w);
            }
            return e;
          };
          for (const QString& t : tlacitka)
            s.findChild<QPushButton*>(t)->click();
          // Splits at the first "=": "edit15Pujcovne=655" gives the field edit15Pujcovne and the
          // text 655.
          if (!predem.isEmpty()) pis(najdi(predem.section('=', 0, 0)), predem.section('=', 1));
          QLineEdit* e = najdi(pole);
          // Catches a field name in the data rows that matches nothing, before the pointer is
          // used.
          QVERIFY(e);
          QCOMPARE(e->toolTip(), "Nejvýše " + mez);
          pis(e, text);
          QCOMPARE(e->text(), zustane);
          // The refused key must leave the cursor behind the remaining text, so that typing can
          // simply go on.
          QCOMPARE(e->cursorPosition(), zustane.size());
          QCOMPARE(d.focusWidget(), e);
          // The message shows under the field, in a window of its own that takes no focus.
          auto* zprava = e->findChild<QLabel*>(QStringLiteral("upozorneniMeze"));
          QVERIFY(zprava && zprava->isVisible());
          QCOMPARE(zprava->text(), "Hodnota položky " + nazev + " může být nejvýše " + mez +
                                       ".\nVětší hodnotu soubor databáze neumí uložit.");
          // The two widgets are in different windows, so their positions can be compared only in
          // screen coordinates. The top of the message must not be above the bottom edge of the
          // field.
          QVERIFY(zprava->mapToGlobal(QPoint()).y() >= e->mapToGlobal(QPoint(0, e->height())).y());
          // No message box while typing; an accepted key takes the message away.
          QVERIFY(p.dialogy.zpravy.empty());
          QTest::keyClick(e, Qt::Key_Backspace);
          // The pointer is still used after the key, so the message has to be hidden here and not
          // deleted.
          QVERIFY(!zprava->isVisible());
        },
        -1, typ);
  }

  void enterInARatingAboveTheRangeDoesNotStoreIt() {
    DialogProstredi p;
    const int pocet = p.program.databaze.Pocet();
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Test"));
          pis(s.tab15ZakladniUdaje->edit15Hodnoceni, QStringLiteral("150"));
          // Enter saves while the focus is still in the rating field, so the check made on leaving
          // the field has not run. The save itself has to catch the 150, reset it and stay open.
          QTest::keyClick(s.tab15ZakladniUdaje->edit15Hodnoceni, Qt::Key_Return);
          QVERIFY(d.isVisible());
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Hodnota položky Hodnocení musí být mezi 0 a 100!\nHodnota bude "
                               "automaticky nastavena na 0."));
          QCOMPARE(s.tab15ZakladniUdaje->edit15Hodnoceni->text(), QStringLiteral("0"));
          // A price the file cannot hold (typing stops below it, a value shown from
          // elsewhere may not) is refused at save with its own message.
          s.tab15ZakladniUdaje->edit15PorizovaciCena->NastavHodnotu(700);
          QTest::keyClick(s.horni->edit15Nazev, Qt::Key_Return);
          QVERIFY(d.isVisible());
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Hodnota položky Pořizovací cena může být nejvýše 655,35 Kč.\n"
                               "Větší hodnotu soubor databáze neumí uložit."));
          // 655 crowns with no hellers give 65500, which fits and is the price expected after the
          // save.
          pis(s.tab15ZakladniUdaje->edit15PorizovaciCena, QStringLiteral("655"));
          // Enter in a single-line field saves.
          QTest::keyClick(s.horni->edit15Nazev, Qt::Key_Return);
          QVERIFY(!d.isVisible());
        },
        -1, 1);
    QCOMPARE(p.program.databaze.Pocet(), pocet + 1);
    // The rating that was put back to 0 is stored, not the 150 typed first.
    QCOMPARE(p.program.databaze[pocet].Hodnoceni, 0);
    QCOMPARE(p.program.databaze[pocet].PorizovaciCena, 65500);
  }

  void releaseDateFollowsTheYearAndThePicker() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Datum"));
          // Sets a day and month that must outlast the typing of the year.
          s.tab15Ostatni->date15DatumVydani->setDate(QDate(1980, 6, 15));
          // The year arrives digit by digit, so the picker also sees "2", "20" and "200" on the
          // way. The 15th of June has to survive these to give 15 June 2003.
          pis(s.tab15ZakladniUdaje->edit15RokVydani, QStringLiteral("2003"));
          QCOMPARE(s.tab15Ostatni->date15DatumVydani->date(), QDate(2003, 6, 15));
          // The opposite direction: picking a date rewrites the year field. The two update one
          // another, so a change in one must not come back and alter the other.
          s.tab15Ostatni->date15DatumVydani->setDate(QDate(2005, 1, 2));
          QCOMPARE(s.tab15ZakladniUdaje->edit15RokVydani->text(), QStringLiteral("2005"));
          d.btnUlozit->click();
        },
        -1, 3);
    // The saved record takes the day and month from the picker, not just the year.
    QCOMPARE(db[db.Pocet() - 1].DatumVydani.Rok, 2005);
    QCOMPARE(db[db.Pocet() - 1].DatumVydani.Mesic, 1);
    QCOMPARE(db[db.Pocet() - 1].DatumVydani.Den, 2);
  }

  void aSameTitleIsNamedQuietlyAndDoesNotBlock() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    // Prepares a film that the new record will resemble. The returned index is used to fill it in.
    const int i = db.PridejZaznam(2);
    db[i].Nazev = cz("Pelíšky");
    db[i].DatumVydani.Rok = 1999;
    const int pocet = db.Pocet();
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          QCOMPARE(s.horni->label15Podobny->text(), QString());
          // Matches "Pelíšky" although the case and the diacritics differ. No year has been typed
          // yet, and the title alone is enough for the notice.
          pis(s.horni->edit15Nazev, QStringLiteral("pelisky"));
          QCOMPARE(s.horni->label15Podobny->text(),
                   QStringLiteral("Už v databázi je: „Pelíšky“ (1999)"));
          // A different year means a different work, so the notice goes away; with 1999 typed
          // again it returns.
          pis(s.tab15ZakladniUdaje->edit15RokVydani, QStringLiteral("2000"));
          QCOMPARE(s.horni->label15Podobny->text(), QString());
          pis(s.tab15ZakladniUdaje->edit15RokVydani, QStringLiteral("1999"));
          QVERIFY(!s.horni->label15Podobny->text().isEmpty());
          // Saved while the notice is showing: it informs and doesn't ask, so the second record is
          // added and no message is recorded.
          d.btnUlozit->click();
          QVERIFY(!d.isVisible());
        },
        -1, 2);
    QCOMPARE(db.Pocet(), pocet + 1);
    QVERIFY(p.dialogy.zpravy.empty());
    // An audio record of that title is no twin of the film.
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          pis(stranka(d).horni->edit15Nazev, QStringLiteral("Pelíšky"));
          QCOMPARE(stranka(d).horni->label15Podobny->text(), QString());
        },
        -1, 1);
  }

  void webButtonsAndTheSearchLink() {
    DialogProstredi p;
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          ListZakladniUdaje& z = *s.tab15ZakladniUdaje;
          // With the address empty nothing is opened; the message is followed by the focus moving
          // to the field to be filled in.
          z.btn15Homepage->click();
          QCOMPARE(p.dialogy.posledni(), std::string("Adresa www stránek není vyplněna!"));
          QCOMPARE(d.focusWidget(), z.edit15Homepage);
          pis(z.edit15Homepage, QStringLiteral("www.example.cz"));
          z.btn15Homepage->click();
          QCOMPARE(p.dialogy.adresy.size(), size_t{1});
          QCOMPARE(p.dialogy.adresy.back(), QStringLiteral("http://www.example.cz"));
          pis(z.edit15FanClubHomepage, QStringLiteral("file:///etc/passwd"));
          z.btn15FanClubHomepage->click();
          QCOMPARE(p.dialogy.adresy.size(), size_t{1});  // only web pages are opened
          pis(s.tab15Kniha->edit15KnihaWwwStrankyAutora, QStringLiteral("https://a.cz/x"));
          s.tab15Kniha->btn15KnihaWwwStrankyAutora->click();
          QCOMPARE(p.dialogy.adresy.back(), QStringLiteral("https://a.cz/x"));

          // The label's signal is emitted directly, so this covers what the page does on it and
          // not the mouse handling of the label.
          emit s.horni->label15VyhledatAutoraGooglem->klik();
          QCOMPARE(p.dialogy.posledni(), std::string("Autor není vyplněn!"));
          QCOMPARE(d.focusWidget(), s.horni->edit15Autor);
          pis(s.horni->edit15Autor, QStringLiteral("Božena Němcová"));
          emit s.horni->label15VyhledatAutoraGooglem->klik();
          // The name is sent as percent-encoded UTF-8 with a plus for the space: "ž" becomes
          // %C5%BE, "ě" becomes %C4%9B and "á" becomes %C3%A1.
          QCOMPARE(p.dialogy.adresy.back(),
                   QStringLiteral("https://www.google.cz/search?hl=cs&q=Bo%C5%BEena+N%C4%9Bmcov%C3%"
                                  "A1&lr="));
        },
        -1, 3);
  }

  void aCategoryAddedInItsEditorCanBeCheckedAndSurvivesTheFile() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    // Entries are numbered from 0, so the old count is also the position that the new category
    // gets.
    const int pocetKategorii = db.SeznamKategorii.Pocet();
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("S kategorií"));
          // Prepared before the click, which doesn't return until the category editor has closed.
          p.vDialogu([&](TfrmUnidlg& vnoreny) {
            QCOMPARE(vnoreny.TypDialogu, QStringLiteral("Kategorie"));
            auto& c = *static_cast<StrankaCiselnik*>(vnoreny.stranka());
            pis(c.edit40Novy, QStringLiteral("Audiokniha"));
            c.btn40Pridat->click();
            vnoreny.btnUlozit->click();
          });
          s.levy->btn15UpravitKategorie->click();
          // Back in the record dialog: the title typed before stays.
          QCOMPARE(s.horni->edit15Nazev->text(), QStringLiteral("S kategorií"));
          // The check list must be refilled after the editor closes, without losing what was
          // entered in the rest of the record.
          QCOMPARE(s.levy->chlist15Kategorie->Pocet(), pocetKategorii + 1);
          s.levy->chlist15Kategorie->Zaskrtni(pocetKategorii, true);
          d.btnUlozit->click();
        },
        -1, 1);
    const int32_t nove = db.SeznamKategorii[pocetKategorii].ID;
    QCOMPARE(db[db.Pocet() - 1].Kategorie, std::vector<int32_t>{nove});
    const QString soubor = p.env.tmp.path() + "/kat.dtb";
    QVERIFY(db.UlozDatabazi(soubor, true, true));
    TNMediaPujcky pujcky;
    TNMediaList znovu(p.program.kontext, pujcky);
    QVERIFY(znovu.OtevriDatabazi(soubor, true));
    // Turns the ID stored in the record back into a position in the list read from the file. A
    // negative result would mean that the record points to a category the file doesn't contain.
    const int k = znovu.SeznamKategorii.IndexID(znovu[znovu.Pocet() - 1].Kategorie.at(0));
    QVERIFY(k >= 0);
    QCOMPARE(utf8(znovu.SeznamKategorii[k].Nazev), std::string("Audiokniha"));
  }

  // Saving an untouched record must not write back what the controls show, because some stored
  // values don't fit them: a cut text or an unselected combo box would replace good data.
  void storedValuesTheControlsCannotHoldAreKept() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    const int i = db.PridejZaznam(2);
    db[i].Nazev = TNString("X");
    // Longer than the edits take (from an older file or the server).
    db[i].Kod = TNString(std::string(200, 'K'));
    db[i].Poznamka = TNString(std::string(3000, 'p') + "\r\nkonec");
    db[i].VideoInfo->KvalitaObrazu = 40;  // as the server may send it
    db[i].Kategorie = {9999};             // an id without an entry
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          // No entry matches 40, so nothing is selected. This -1 must not end up in the record.
          QCOMPARE(s.tab15Video->combo15VideoKvalitaObrazu->currentIndex(), -1);
          d.btnUlozit->click();
        },
        i, 2);
    QCOMPARE(db[i].VideoInfo->KvalitaObrazu, 40);
    QCOMPARE(db[i].Kod.Delka(), 200);
    // 3000 letters, two characters for the line break and five for "konec" make 3007.
    QCOMPARE(db[i].Poznamka.Delka(), 3000 + 7);
    QCOMPARE(db[i].Kategorie, std::vector<int32_t>{9999});
  }

  void theLoanSectionShowsTheBorrower() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    TNMediaPujcky& pujcky = p.program.pujcky;
    const int n = pujcky.Pridej();
    pujcky[n].CeleJmeno = cz("Petr Svoboda");
    pujcky[n].PujcenoDne.NastavDatum(QDate(2024, 3, 1));
    pujcky[n].MaVratitDne.NastavDatum(QDate(2024, 3, 15));
    db[0].Pujceno = true;
    // The record refers to its loan by ID, not by the index n that Pridej returned, since indexes
    // shift when loans are removed.
    db[0].IDPujcky = static_cast<int32_t>(pujcky[n].ID);
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          ListOstatni& o = *stranka(d).tab15Ostatni;
          QCOMPARE(o.edit15Pujceno->text(), QStringLiteral("ANO"));
          // The loan state is for reading here; it is changed through the loan page.
          QVERIFY(o.edit15Pujceno->isReadOnly());
          QCOMPARE(o.edit15Pujcujici->text(), QStringLiteral("Petr Svoboda"));
          QCOMPARE(o.date15PujcenoDne->date(), QDate(2024, 3, 1));
          QCOMPARE(o.date15MaVratitDne->date(), QDate(2024, 3, 15));
          // As this sheet is not in front, isHidden is asked for the state of the widgets
          // themselves.
          QVERIFY(!o.date15MaVratitDne->isHidden());
          QVERIFY(!o.btn15UpravitPujcku->isHidden());
        },
        0, db[0].Typ);
  }

  // "Upravit půjčku" opens the loan page in front of the record dialog; a return saved
  // there frees the record being edited, and saving the record keeps it free.
  void theLoanButtonOpensTheLoanPageAndTheRecordFollowsTheReturn() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    TNMediaPujcky& pujcky = p.program.pujcky;
    const int n = pujcky.Pridej();
    pujcky[n].CeleJmeno = cz("Petr Svoboda");
    pujcky[n].Nazev = db[0].Nazev;
    pujcky[n].PujcenoDne.NastavDatum(QDate(2024, 3, 1));
    pujcky[n].MaVratitDne.NastavDatum(QDate(2024, 3, 15));
    // The return date is filled in beforehand, while the loan is still marked as lent. Ticking the
    // box on the loan page is what completes the return.
    pujcky[n].VracenoDne.NastavDatum(QDate(2024, 3, 10));
    db[0].Pujceno = true;
    db[0].IDPujcky = static_cast<int32_t>(pujcky[n].ID);
    // vDalsimDialogu passes silently when no dialog appears, so this flag shows that the loan page
    // was really opened.
    bool stranka_pujcky = false;
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          ListOstatni& o = *stranka(d).tab15Ostatni;
          vDalsimDialogu([&](TfrmUnidlg& pujcka) {
            stranka_pujcky = pujcka.TypDialogu == QStringLiteral("Pujcka");
            auto* s = static_cast<StrankaPujcka*>(pujcka.stranka());
            QCOMPARE(s->edit21CeleJmeno->text(), QStringLiteral("Petr Svoboda"));
            s->check21Vraceno->click();
            QVERIFY(pujcka.btnUlozit->isEnabled());
            pujcka.btnUlozit->click();
            QVERIFY(!pujcka.isVisible());
          });
          o.btn15UpravitPujcku->click();
          // The loan was closed in another dialog, yet the field of the open record must already
          // show the new state.
          QCOMPARE(o.edit15Pujceno->text(), QStringLiteral("NE"));
          // Saves the record after the return. The dialog was opened while the record was lent, so
          // writing back the state from then would mark it as lent again.
          d.btnUlozit->click();
        },
        0, db[0].Typ);
    QVERIFY(stranka_pujcky);
    QVERIFY(pujcky[n].Vraceno);
    QVERIFY(!db[0].Pujceno);
  }

  // Another installation's record on the server fills a new record in one click; what
  // the user typed elsewhere stays.
  void autoFillFillsANewRecordFromTheServer() {
    DialogProstredi p;
    ServerProcess server;
    QVERIFY(server.start(p.env.tmp.path() + "/server"));
    TNMediaPujcky pujckyA;
    // Plays the other installation: a second list with its own loans and its own web client,
    // filled and sent before the dialog opens.
    TNMediaList a(p.program.kontext, pujckyA);
    a.SeznamKategorii.NastavVychozi();
    const int i = a.PridejZaznam(2);
    a[i].Nazev = cz("Pelíšky");
    a[i].Interpret = cz("Jan Hřebejk");
    a[i].Popis = cz("Vánoce roku 1967.");
    a[i].Kategorie = {a.SeznamKategorii[0].ID};
    WebKlient webA(p.dialogy);
    webA.NastavZakladniAdresu(server.base());
    OdesilaniZaznamu(a, webA, [] { return 1; }).Krok();
    // The positive ID shows that the upload went through; without it the search below would have
    // nothing to find.
    QVERIFY(a[i].IDZaznamu > 0);

    TNMediaList& db = p.program.databaze;
    // Points the program at the same local server that received the record.
    p.program.web.NastavZakladniAdresu(server.base());
    QString souhrn;
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          QVERIFY(s.horni->btn15AutomatickyVyplnit->isEnabled());
          // Typed before the fill and absent from the sent record, so it must still be there
          // afterwards.
          pis(s.levy->edit15Kod, QStringLiteral("V-7"));
          // Differs from the sent title in case and in one accent, and must still find it. The
          // fill then replaces it with the server's spelling.
          pis(s.horni->edit15Nazev, QStringLiteral("PELIŠKY"));
          // Brings another sheet forward, so that the check after the fill can show the return to
          // the basic data sheet.
          s.page15Zaznam->setCurrentWidget(s.tab15Video);
          p.vDialogu([&](TfrmUnidlg& vnoreny) {
            QCOMPARE(vnoreny.TypDialogu, QStringLiteral("AutomatickyZaznam"));
            QCOMPARE(vnoreny.windowTitle(),
                     QStringLiteral("Byl nalezen záznam v internetové databázi"));
            QCOMPARE(QString(vnoreny.btnUlozit->text()).remove('&'), QStringLiteral("Použít"));
            auto* memo = vnoreny.findChild<QPlainTextEdit*>(QStringLiteral("memo22Text"));
            QVERIFY(memo && memo->isReadOnly());
            // Copied out because the memo belongs to the nested dialog; the text is examined after
            // both dialogs have closed.
            souhrn = memo->toPlainText();
            vnoreny.btnUlozit->click();
          });
          s.horni->btn15AutomatickyVyplnit->click();
          QCOMPARE(s.horni->edit15Nazev->text(), QStringLiteral("Pelíšky"));
          QCOMPARE(s.horni->edit15Autor->text(), QStringLiteral("Jan Hřebejk"));
          QCOMPARE(s.tab15Popis->memo15Popis->toPlainText(), QStringLiteral("Vánoce roku 1967."));
          QCOMPARE(s.levy->edit15Kod->text(), QStringLiteral("V-7"));
          QCOMPARE(s.page15Zaznam->currentWidget(), s.tab15ZakladniUdaje);
          d.btnUlozit->click();
        },
        -1, 2);
    // The record has not been approved on the server, so the summary must open with the warning
    // before the user accepts it.
    QVERIFY(souhrn.startsWith(QStringLiteral("POZOR, TENTO ZÁZNAM NENÍ SCHVÁLEN!")));
    QVERIFY(souhrn.contains(QStringLiteral("\nRežie: Jan Hřebejk\n")));
    const TNMediaItem& z = db[db.Pocet() - 1];
    QCOMPARE(utf8(z.Popis), std::string("Vánoce roku 1967."));
    QCOMPARE(utf8(z.Kod), std::string("V-7"));
    // The one category sent with the record arrives as one category here.
    QCOMPARE(z.Kategorie.size(), size_t{1});
    QVERIFY(p.dialogy.zpravy.empty());
  }

  void theMainWindowShowsAndSelectsTheSavedRecord() {
    TestProstredi env;
    FakeDialogy dialogy;
    // Built by hand because this test needs the real main window, with its list and menu actions,
    // and not a record dialog on its own.
    Program program{dialogy, {env.program, env.appData, env.keyFile}};
    TfrmMain okno{program};
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
    TNMediaList& db = program.databaze;
    const int pocet = db.Pocet();
    // The list is sorted, so a row number is not a database index. This translates the current row
    // each time it is called, after the list may have been reordered.
    const auto vybrany = [&] { return prikazy::ZaznamRadku(db, okno.Seznam()->AktualniRadek()); };

    // "Přidat nový záznam..." asks for the type first.
    vDalsimDialogu([&](TfrmUnidlg& d) {
      QCOMPARE(d.TypDialogu, QStringLiteral("PridatZaznam"));
      // Queued from inside the first dialog and before the button is clicked, because that click
      // leads on to the editor.
      vDalsimDialogu([&](TfrmUnidlg& editor) {
        QCOMPARE(editor.windowTitle(), QStringLiteral("Přidat novou knihu"));
        pis(stranka(editor).horni->edit15Nazev, QStringLiteral("Zzz kniha"));
        editor.btnUlozit->click();
      });
      static_cast<StrankaPridatZaznam*>(d.stranka())->btnKniha->click();
    });
    okno.Akce("mnuDBNovyZaznam")->trigger();
    QCOMPARE(db.Pocet(), pocet + 1);
    QCOMPARE(db[pocet].Typ, 3);
    // The new record is last in the database, and the list must have moved its selection to it
    // after the save.
    QCOMPARE(vybrany(), pocet);
    QCOMPARE(okno.Seznam()->PocetRadku(), pocet + 1);
    QVERIFY(db.NeulozeneZmeny);

    // Closing the type choice adds nothing.
    vDalsimDialogu([](TfrmUnidlg& d) { d.btnZavrit->click(); });
    okno.Akce("mnuDBNovyZaznam")->trigger();
    QCOMPARE(db.Pocet(), pocet + 1);

    // Editing moves the record to the top of the title order; the selection follows it.
    vDalsimDialogu([&](TfrmUnidlg& d) {
      pis(stranka(d).horni->edit15Nazev, QStringLiteral("Aaa kniha"));
      d.btnUlozit->click();
    });
    okno.Akce("mnuDBUpravit")->trigger();
    // Only the row has changed; the record keeps its index in the database, so a selection that
    // stayed on the old row would give another index.
    QCOMPARE(vybrany(), pocet);
    QCOMPARE(utf8(db[pocet].Nazev), std::string("Aaa kniha"));

    // A record put on the wish list leaves the database tab: nothing to select there.
    vDalsimDialogu([&](TfrmUnidlg& d) {
      pis(stranka(d).horni->edit15Nazev, QStringLiteral("Přání"));
      stranka(d).levy->check15NaSeznamuPrani->setChecked(true);
      d.btnUlozit->click();
    });
    okno.Akce("mnuDBPrimo2")->trigger();
    QCOMPARE(db.Pocet(), pocet + 2);
    // The database has two more records than at the start, but the list just one more row, since
    // the wish is not shown on this tab.
    QCOMPARE(okno.Seznam()->PocetRadku(), pocet + 1);
    // The database still has unsaved changes, so an answer is ready in case closing the window
    // asks about them.
    dialogy.odpovedi = {Odpoved::Ne};
    okno.close();
  }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(StrankaZaznamTest)
#include "StrankaZaznamTest.moc"
