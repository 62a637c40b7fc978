// The record dialog's sub-list editors driven as a user would: media with tracks of an
// album, the cast of a film, the chapters of a book and covers from a JPEG, a PNG, a
// drop and the clipboard; saved, written to the file and read back. Closing without
// saving leaves the file and the covers folder as they were.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include "core/Cp1250.h"
#include "editor/ui/HorniPasZaznamu.h"
#include "editor/ui/KreslenySeznam.h"
#include "editor/ui/ListKapitoly.h"
#include "editor/ui/ListMedia.h"
#include "editor/ui/ListObaly.h"
#include "editor/ui/ListPostavy.h"
#include "editor/ui/ListStopy.h"
#include "editor/ui/ListZakladniUdaje.h"
#include "editor/ui/StrankaZaznam.h"
#include "media/Jpeg.h"
#include "media/SkladObalu.h"
#include "ui/DialogTestSupport.h"

namespace {

// Opens the record dialog on a program with its own temporary folder, works its sheets through
// their real widgets and compares three places: the record being edited, the database after
// saving, and the files on disk. File choosers and questions are answered by values put into the
// fake dialogs just before the click that needs them. Covers need a database that has been saved,
// because their folder lies beside its file, so the tests that load pictures save first. Small
// helpers type text, find fields by object name and make the picture files.
const QString kZaznam = QStringLiteral("ZaznamAudioVideoKniha");

// The cast is unchecked: it holds only for a dialog opened as kZaznam.
StrankaZaznam& stranka(TfrmUnidlg& d) {
  return *static_cast<StrankaZaznam*>(d.stranka());
}

// Replaces the content by key events alone, so the field reacts as it does to a user, which
// setText would not ensure. Deleting the selection first means an empty text simply leaves the
// field empty. Characters beyond ASCII, such as "ř", have no plain key to click, so they are sent
// as an unknown key that carries the text.
void pis(QLineEdit* e, const QString& text) {
  e->setFocus(Qt::TabFocusReason);
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(e, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Looks the widget up by object name and type, at any depth below the sheet. A missing one ends
// the whole run through qFatal: QVERIFY returns without a value and so cannot be used in a
// function that returns a pointer.
template <class T = QLineEdit>
T* pole(QWidget* list, const char* jmeno) {
  T* w = list->findChild<T*>(QString::fromLatin1(jmeno));
  if (!w) qFatal("missing %s", jmeno);
  return w;
}

// Writes a single-coloured picture, three bytes to a pixel: 600 × 300 takes 540000 bytes. The size
// is part of the file name, so pictures of different sizes can lie in one folder.
QString jpegSoubor(const QString& slozka, int w, int h) {
  jpeg::Obrazek o;
  o.sirka = w;
  o.vyska = h;
  o.rgb.assign(static_cast<size_t>(w) * h * 3, char(90));
  const QString cesta = slozka + QStringLiteral("/obal%1x%2.jpg").arg(w).arg(h);
  writeBytes(cesta, jpeg::Koduj(o, 90));
  return cesta;
}

// A tall picture, twice as high as wide, under a fixed name: a second call for the same folder
// writes over the first file.
QString pngSoubor(const QString& slozka) {
  QImage img(120, 240, QImage::Format_ARGB32);
  img.fill(QColor(20, 120, 40));
  const QString cesta = slozka + QStringLiteral("/zadni.png");
  img.save(cesta, "PNG");
  return cesta;
}

// Sorted by name, so that two listings of the folder can be compared directly. A folder that does
// not exist gives an empty list.
QStringList obrazky(const QString& slozka) {
  return QDir(slozka).entryList(QDir::Files, QDir::Name);
}

std::string utf8(const TNString& s) {
  return s.utf8();
}

}  // namespace

class PodseznamyZaznamuTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this before each test function and each data row, so none starts with a window
  // the previous one left active.
  void init() { QApplication::setActiveWindow(nullptr); }

  // Three dialogs in a row add an album, a film and a book to one database. The file is written
  // once more at the end and read into a second list, so the final checks see what the file holds
  // and not what the widgets or the first list remember.
  void anAlbumAFilmAndABookAreDescribedFullyAndReadBack() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    const QString soubor = p.env.tmp.path() + "/sbirka.dtb";
    // The database gets its file before any cover is loaded; the covers folder is named after it,
    // "obaly_" and the file name.
    QVERIFY(db.UlozDatabazi(soubor, true, true));
    const QString slozkaObalu = p.env.tmp.path() + "/obaly_sbirka.dtb";
    // The new records are expected behind those already there: the album at pred, the film at pred
    // + 1 and the book at pred + 2.
    const int pred = db.Pocet();
    const QString jpg = jpegSoubor(p.env.tmp.path(), 600, 300);
    const QString png = pngSoubor(p.env.tmp.path());

    // Index -1 asks for a new record; the last argument is its kind: 1 an album, 2 a film, 3 a
    // book. A failed check inside the lambda leaves only the lambda, so the code after this call
    // still runs.
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Modré z nebe"));
          ListAudioMedia& m = *s.tab15AudioMedia;
          ListAudioStopy& st = *s.tab15AudioStopy;
          // A track needs a medium first: the message, then the media sheet.
          s.page15Zaznam->setCurrentWidget(&st);
          st.btnPridat->click();
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Nejprve zvolte nebo přidejte médium, na které se mají stopy "
                               "přidat!"));
          QCOMPARE(s.page15Zaznam->currentWidget(), &m);
          QVERIFY(!m.btnSmazat->isEnabled());

          m.btnPridat->click();
          QCOMPARE(m.comboMedium->currentText(), QStringLiteral("1) Médium č. ???"));
          pis(m.editOznaceni, QString());
          QCOMPARE(m.comboMedium->currentText(), QStringLiteral("1) Zadejte název"));
          m.comboTyp->setCurrentIndex(4);
          QCOMPARE(m.comboMedium->currentText(), QStringLiteral("1) Zadejte název [DVD]"));
          m.comboTyp->setCurrentIndex(1);
          pis(m.editOznaceni, QStringLiteral("CD 1"));
          // The chooser on the tracks' sheet lists the same media and must follow a renaming made
          // on the media sheet.
          QCOMPARE(st.comboMedium2->currentText(), QStringLiteral("1) CD 1 [CD]"));
          m.btnPridat->click();
          pis(m.editOznaceni, QStringLiteral("CD 2"));
          // The added medium is last and selected, so it can move up but not down.
          QVERIFY(m.btnVys->isEnabled());
          QVERIFY(!m.btnNiz->isEnabled());
          // The second medium chosen on the tracks' sheet is chosen on the media sheet.
          st.comboMedium2->setCurrentIndex(0);
          // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex,
          // so the signal is sent by hand.
          emit st.comboMedium2->activated(0);
          QCOMPARE(m.comboMedium->currentIndex(), 0);
          QCOMPARE(m.editOznaceni->text(), QStringLiteral("CD 1"));

          // "CD 1" is the chosen medium now, so the three tracks below go to it and "CD 2" stays
          // empty.
          s.page15Zaznam->setCurrentWidget(&st);
          // The lengths are picked to carry over: 3:41, 4:05 and 0:09 are 221 + 245 + 9 = 475
          // seconds, which the summary must show as 7:55.
          const struct {
            const char* nazev;
            const char* minuty;
            const char* sekundy;
          } stopy[] = {{"Modré z nebe", "3", "41"}, {"Ľúbim ťa", "4", "5"}, {"Krátká", "0", "9"}};
          for (const auto& t : stopy) {
            st.btnPridat->click();
            QCOMPARE(pole(&st, "edit15AudioStopyNazev")->text(), QStringLiteral("Zadejte název"));
            QCOMPARE(pole(&st, "edit15AudioStopyDelkaSekundy")->text(), QStringLiteral("00"));
            pis(pole(&st, "edit15AudioStopyNazev"), QString::fromUtf8(t.nazev));
            pis(pole(&st, "edit15AudioStopyDelkaMinuty"), QString::fromLatin1(t.minuty));
            pis(pole(&st, "edit15AudioStopyDelkaSekundy"), QString::fromLatin1(t.sekundy));
            // All three tracks get the same number on purpose; the renumbering further down then
            // has something to put right.
            pis(pole(&st, "edit15AudioStopyCislo"), QStringLiteral("9"));
          }
          QCOMPARE(st.seznam->count(), 3);
          QCOMPARE(st.seznam->item(1)->text(), QStringLiteral("Ľúbim ťa"));
          QCOMPARE(st.labelSouhrn->text(),
                   QStringLiteral("Na médiu: 3 stopy, 7:55. Celkem: 3 stopy, 7:55."));
          // Seconds beyond 59: the message when the field is left, then "00".
          d.activateWindow();
          // Focus events are delivered only in the active window. Without this wait, leaving the
          // field below would not set off its range check.
          QVERIFY(QTest::qWaitForWindowActive(&d));
          auto* sekundy = pole<CiselnaEdit>(&st, "edit15AudioStopyDelkaSekundy");
          pis(sekundy, QStringLiteral("75"));
          sekundy->setFocus(Qt::TabFocusReason);
          // Moving the focus away is what has the value checked; typing 75 alone brings no
          // message.
          pole(&st, "edit15AudioStopyNazev")->setFocus(Qt::TabFocusReason);
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Hodnota položky Délka stopy - sekundy musí být mezi 0 a 59!\n"
                               "Hodnota bude automaticky nastavena na 0."));
          QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Chyba"));
          QCOMPARE(sekundy->text(), QStringLiteral("00"));
          // The refused field gets the focus back. This may happen only once events are processed,
          // so the check waits instead of looking once.
          QTRY_COMPARE(d.focusWidget(), sekundy);
          // The third track is still the selected one, so "Krátká" becomes 19 seconds long; the
          // file is checked for that value.
          pis(sekundy, QStringLiteral("19"));
          // The last track moves up; then every track is numbered in order.
          st.btnVys->click();
          QCOMPARE(st.seznam->currentRow(), 1);
          QCOMPARE(st.seznam->item(1)->text(), QStringLiteral("Krátká"));
          // The order is now "Modré z nebe", "Krátká", "Ľúbim ťa". The numbers 9, 9, 9 become 1,
          // 2, 3, and the selected middle track shows 2.
          st.btnPrecislovat->click();
          QCOMPARE(pole(&st, "edit15AudioStopyCislo")->text(), QStringLiteral("2"));

          // Two covers: a JPEG, then a PNG; the first is the record's thumbnail.
          ListObaly& o = *s.tab15Obaly;
          s.page15Zaznam->setCurrentWidget(&o);
          // A picture is loaded into an existing cover entry, so the button stays off until one
          // has been added.
          QVERIFY(!o.btn15VlozitObalZDisku->isEnabled());
          o.btn15PridatObal->click();
          QCOMPARE(o.list15Obaly->currentItem()->text(), QStringLiteral("Název obalu"));
          QCOMPARE(d.focusWidget(), o.edit15ObalNazev);
          // With a single cover there is nowhere to move it, so both buttons are off.
          QVERIFY(!o.btn15ObalVys->isEnabled() && !o.btn15ObalNiz->isEnabled());
          // Kept to compare with: the thumbnail on the basic sheet must change once the first
          // cover has a picture.
          const QImage bezObalu = s.tab15ZakladniUdaje->img15Obal->pixmap().toImage();
          // The answer of the file chooser has to be in place before the click that asks for it.
          p.dialogy.soubory = {jpg};
          o.btn15VlozitObalZDisku->click();
          QVERIFY(s.tab15ZakladniUdaje->img15Obal->pixmap().toImage() != bezObalu);
          pis(o.edit15ObalNazev, QStringLiteral("Přední"));
          QCOMPARE(o.list15Obaly->item(0)->text(), QStringLiteral("Přední"));
          o.memo15ObalPoznamka->setPlainText(QStringLiteral("Lesklý papír"));
          o.btn15PridatObal->click();
          // Taken after the second entry was added but before its picture is loaded, so the
          // comparison below covers just the loading.
          const QImage prvni = s.tab15ZakladniUdaje->img15Obal->pixmap().toImage();
          p.dialogy.soubory = {png};
          o.btn15VlozitObalZDisku->click();
          pis(o.edit15ObalNazev, QStringLiteral("Zadní"));
          // Loading into the second cover leaves the record's thumbnail alone.
          QCOMPARE(s.tab15ZakladniUdaje->img15Obal->pixmap().toImage(), prvni);
          d.btnUlozit->click();
          QVERIFY(!d.isVisible());
        },
        -1, 1);

    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Pelíšky"));
          ListPostavy& c = *s.tab15VideoPostavy;
          QVERIFY(!c.btn15VymazatPostavu->isEnabled());
          c.btn15PridatPostavu->click();
          QCOMPARE(c.edit15VideoHerec->text(), QStringLiteral("Zadejte jméno"));
          // One person cannot be sorted; the button comes on with the second.
          QVERIFY(!c.btn15SeraditHerce->isEnabled());
          pis(c.edit15VideoHerec, QStringLiteral("Jan Hřebejk"));
          c.combo15VideoTypPostavy->setCurrentIndex(8);
          c.check15VideoHlavniRole->click();
          c.btn15PridatPostavu->click();
          pis(c.edit15VideoHerec, QStringLiteral("Bolek Polívka"));
          pis(c.edit15VideoPostava, QStringLiteral("Šebek"));
          c.combo15VideoTypPostavy->setCurrentIndex(7);  // "-----"
          QVERIFY(c.btn15SeraditHerce->isEnabled());
          // Bolek Polívka was added second and stands first after sorting. He also stays selected,
          // so he can move down but not up.
          c.btn15SeraditHerce->click();
          QCOMPARE(c.list15VideoPostavy->currentRow(), 0);
          QCOMPARE(c.edit15VideoHerec->text(), QStringLiteral("Bolek Polívka"));
          QVERIFY(!c.btn15PostavaVys->isEnabled());
          QVERIFY(c.btn15PostavaNiz->isEnabled());
          // The video's media and tracks: one DVD with the film.
          ListVideoMedia& m = *s.tab15VideoMedia;
          ListVideoStopy& st = *s.tab15VideoStopy;
          m.btnPridat->click();
          m.comboTyp->setCurrentIndex(4);
          st.btnPridat->click();
          // A film's length is typed in minutes: 116 is one hour and 56 minutes, shown as 1:56:00.
          pis(pole(&st, "edit15VideoStopyDelka"), QStringLiteral("116"));
          pole<QComboBox>(&st, "combo15VideoStopyFormatObrazu")->setCurrentIndex(2);
          QCOMPARE(st.labelSouhrn->text(),
                   QStringLiteral("Na médiu: 1 stopa, 1:56:00. Celkem: 1 stopa, 1:56:00."));
          d.btnUlozit->click();
          QVERIFY(!d.isVisible());
        },
        -1, 2);

    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          pis(s.horni->edit15Nazev, QStringLiteral("Babička"));
          ListKapitoly& k = *s.tab15KnihaKapitoly;
          // Without a chapter the number field shows 0 and there is nothing to delete.
          QCOMPARE(k.edit15KnihaKapitolyCislo->text(), QStringLiteral("0"));
          QVERIFY(!k.btn15KnihaKapitolySmazat->isEnabled());
          k.label15KnihaKapitolyPridat->click();
          QCOMPARE(k.edit15KnihaKapitolyNazev->text(), QStringLiteral("Název kapitoly"));
          // The first chapter keeps its default name throughout. The second is selected and gets
          // all the edits below, which is why the record is checked at index 1.
          k.label15KnihaKapitolyPridat->click();
          QVERIFY(k.btn15KnihaKapitolyVys->isEnabled());
          QVERIFY(!k.btn15KnihaKapitolyNiz->isEnabled());
          pis(k.edit15KnihaKapitolyNazev, QStringLiteral("Na Starém bělidle"));
          // A number the file cannot hold: typing stops below it.
          pis(k.edit15KnihaKapitolyCislo, QStringLiteral("70000"));
          // 7, 70, 700 and 7000 fit under the limit of 65535; the last zero would make 70000 and
          // is not taken.
          QCOMPARE(k.edit15KnihaKapitolyCislo->text(), QStringLiteral("7000"));
          // Shown from elsewhere, it is refused at save, as when the field is left.
          k.edit15KnihaKapitolyCislo->NastavHodnotu(70000);
          // The refused value keeps the dialog open, and both the field and the record being
          // edited fall back to 0. Nothing is added to the database by this click.
          d.btnUlozit->click();
          QVERIFY(d.isVisible());
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Hodnota položky Číslo kapitoly musí být mezi 0 a 65535!\n"
                               "Hodnota bude automaticky nastavena na 0."));
          QCOMPARE(k.edit15KnihaKapitolyCislo->text(), QStringLiteral("0"));
          QCOMPARE(p.program.databaze.AktivniZaznam.KnihaInfo->Kapitoly[1].Cislo, 0);
          // Letters are refused: 12, x, 3 gives 123.
          pis(k.edit15KnihaKapitolyCislo, QStringLiteral("12x3"));
          QCOMPARE(k.edit15KnihaKapitolyCislo->text(), QStringLiteral("123"));
          // The typed number reaches the record being edited at once, before any save.
          QCOMPARE(p.program.databaze.AktivniZaznam.KnihaInfo->Kapitoly[1].Cislo, 123);
          pis(k.edit15KnihaKapitolyOdStranky, QStringLiteral("15"));
          k.memo15KnihaKapitolyPopis->setPlainText(QStringLiteral("Babička přijíždí"));
          // The edited chapter moves to the front, so the file must hold it at index 0 and the
          // untouched one at index 1.
          k.btn15KnihaKapitolyVys->click();
          QCOMPARE(k.list15KnihaKapitoly->currentRow(), 0);
          d.btnUlozit->click();
          QVERIFY(!d.isVisible());
        },
        -1, 3);
    QCOMPARE(p.dialogy.neocekavane, 0);
    QCOMPARE(obrazky(slozkaObalu).size(), 2);

    // Saving a dialog changes the list in memory; this call writes the three new records to the
    // file.
    QVERIFY(db.UlozDatabazi(soubor, true, true));
    // Declared before the list that is built with it, and so destroyed after it.
    TNMediaPujcky pujcky;
    TNMediaList znovu(p.program.kontext, pujcky);
    QVERIFY(znovu.OtevriDatabazi(soubor, true));
    QCOMPARE(znovu.Pocet(), pred + 3);
    const TNMediaItem& a = znovu[pred];
    const TNMediaAudioMedia& media = a.AudioInfo->Media;
    QCOMPARE(media.Pocet(), 2);
    QCOMPARE(utf8(media[0].Oznaceni), std::string("CD 1"));
    // The stored type equals the index chosen in the combo box, so reordering its entries would
    // change what saved files mean. The same goes for the kinds of persons and the picture format
    // below.
    QCOMPARE(media[0].Typ, 1);
    QCOMPARE(utf8(media[1].Oznaceni), std::string("CD 2"));
    const TNMediaAudioStopy& st = media[0].Stopy;
    QCOMPARE(st.Pocet(), 3);
    QCOMPARE(utf8(st[0].Nazev), std::string("Modré z nebe"));
    QCOMPARE(utf8(st[1].Nazev), std::string("Krátká"));
    QCOMPARE(utf8(st[2].Nazev), std::string("Ľúbim ťa"));
    QCOMPARE(st[1].DelkaSekundy, 19);
    QCOMPARE(st[2].DelkaMinuty, 4);
    for (int i = 0; i < 3; ++i)
      QCOMPARE(st[i].Cislo, i + 1);
    QCOMPARE(a.Obaly.Pocet(), 2);
    QCOMPARE(utf8(a.Obaly[0].Nazev), std::string("Přední"));
    QCOMPARE(utf8(a.Obaly[0].Poznamka), std::string("Lesklý papír"));
    QCOMPARE(utf8(a.Obaly[1].Nazev), std::string("Zadní"));
    // Thumbnails keep the proportions. The 600 × 300 cover is wide, so its height is the short
    // side, and the 120 × 240 one is tall, so its width is; both have sides in the ratio 2:1 and
    // the same short side, 67.
    QCOMPARE(jpeg::RozmerObrazku(a.Obaly[0].Nahled.view())->vyska, 67);
    QCOMPARE(jpeg::RozmerObrazku(a.Obaly[1].Nahled.view())->sirka, 67);
    // Each cover names its picture by file name within the covers folder. jpeg::RozmerObrazku must
    // find a size in both, including the one that was chosen as a PNG.
    for (const TNMediaObal& o : a.Obaly) {
      const std::string obr = readBytes(slozkaObalu + "/" + qs(o.Soubor));
      QVERIFY(jpeg::RozmerObrazku(obr).has_value());
    }
    const TNMediaItem& v = znovu[pred + 1];
    const TNMediaVideoPostavy& cast = v.VideoInfo->Postavy;
    QCOMPARE(cast.Pocet(), 2);
    QCOMPARE(utf8(cast[0].Herec), std::string("Bolek Polívka"));
    QCOMPARE(utf8(cast[0].Postava), std::string("Šebek"));
    QCOMPARE(cast[0].TypPostavy, 7);
    QCOMPARE(utf8(cast[1].Herec), std::string("Jan Hřebejk"));
    QCOMPARE(cast[1].TypPostavy, 8);
    QVERIFY(cast[1].HlavniRole);
    QCOMPARE(v.VideoInfo->Media[0].Typ, 4);
    QCOMPARE(v.VideoInfo->Media[0].Stopy[0].Delka, 116);
    QCOMPARE(v.VideoInfo->Media[0].Stopy[0].FormatObrazu, 2);
    const TNMediaKnihaKapitoly& kap = znovu[pred + 2].KnihaInfo->Kapitoly;
    QCOMPARE(kap.Pocet(), 2);
    QCOMPARE(utf8(kap[0].Nazev), std::string("Na Starém bělidle"));
    QCOMPARE(kap[0].Cislo, 123);
    QCOMPARE(kap[0].OdStranky, 15);
    QCOMPARE(utf8(kap[0].Popis), std::string("Babička přijíždí"));
    QCOMPARE(utf8(kap[1].Nazev), std::string("Název kapitoly"));
  }

  // Takes a copy of the record, the bytes of the file and a listing of the covers folder, makes
  // changes in the dialog, answers No to the question about saving and expects all three
  // unchanged.
  void closingWithoutSavingLeavesTheFileAndTheCoversFolder() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    const QString soubor = p.env.tmp.path() + "/sbirka.dtb";
    const QString slozkaObalu = p.env.tmp.path() + "/obaly_sbirka.dtb";
    // The first record has a cover already.
    int i = 0;
    // Looks for the first album, kind 1. The loop has no end check, so the starting database must
    // hold one.
    while (db[i].Typ != 1)
      ++i;
    TNMediaObal& obal = db[i].Obaly[db[i].Obaly.Pridej()];
    QVERIFY(db.UlozDatabazi(soubor, true, true));
    // The order matters: the first save gives the database its file and with it the covers folder,
    // this call puts the picture there, and the save after it writes the record that names the
    // picture.
    QVERIFY(obaly::VlozObrazek(db, obal, jpegSoubor(p.env.tmp.path(), 200, 200)));
    QVERIFY(db.UlozDatabazi(soubor, true, true));
    const TNMediaItem puvodni = db[i];
    const std::string bajty = readBytes(soubor);
    const QStringList veSlozce = obrazky(slozkaObalu);
    QCOMPARE(veSlozce.size(), 1);
    const QString png = pngSoubor(p.env.tmp.path());

    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          ListObaly& o = *s.tab15Obaly;
          QCOMPARE(o.list15Obaly->count(), 1);
          p.dialogy.soubory = {png};
          o.btn15VlozitObalZDisku->click();  // another picture for the stored cover
          o.btn15PridatObal->click();
          p.dialogy.soubory = {jpegSoubor(p.env.tmp.path(), 50, 80)};
          o.btn15VlozitObalZDisku->click();
          // The stored picture, its replacement and the picture of the second cover. The original
          // is still there while the dialog is open, which is what lets a refused save leave
          // everything as it was.
          QCOMPARE(obrazky(slozkaObalu).size(), 3);
          s.tab15AudioMedia->btnPridat->click();
          s.tab15AudioStopy->btnPridat->click();
          p.dialogy.odpovedi = {Odpoved::Ne};  // the question whether to save: No
          d.btnZavrit->click();
          QVERIFY(!d.isVisible());
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Záznam byl změněn. Přejete si změny uložit?"));
        },
        i, 1);
    // The page is gone with the dialog: the pictures no record names went with it.
    QCOMPARE(obrazky(slozkaObalu), veSlozce);
    // The cast compares just the fields of the base TNMediaItemPole. The audio part hangs on a
    // pointer and is compared by content on the next check.
    QVERIFY(static_cast<const TNMediaItemPole&>(db[i]) ==
            static_cast<const TNMediaItemPole&>(puvodni));
    QVERIFY(*db[i].AudioInfo == *puvodni.AudioInfo);
    QVERIFY(!db.NeulozeneZmeny);
    QCOMPARE(readBytes(soubor), bajty);
  }

  void aThumbnailThatDoesNotDecodeShowsAsNoCoverWithoutAMessage() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    TNMediaObal& obal = db[0].Obaly[db[0].Obaly.Pridej()];
    obal.Nazev = TNString("Poškozený");
    // The length is given explicitly: four opening bytes and the eight characters of " damaged"
    // make 12. The data begins like a JPEG but holds no picture.
    obal.Nahled = TNString(std::string("\xFF\xD8\xFF\xE0 damaged", 12));
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          ListObaly& o = *s.tab15Obaly;
          s.page15Zaznam->setCurrentWidget(&o);
          QCOMPARE(o.list15Obaly->count(), 1);
          // The expected image is the one for no cover at all, scaled with the same size and flags
          // as the preview; the comparison is by pixel, so another way of scaling would fail it.
          QCOMPARE(
              o.img15ObalNahled->pixmap().toImage(),
              ListObaly::Nahled(nullptr)
                  .scaled(o.img15ObalNahled->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                  .toImage());
          QVERIFY(o.btn15VlozitObalZDisku->isEnabled());
          // Renders the sheet into a pixmap, so that its painting also runs with the damaged
          // thumbnail before the messages are checked.
          o.grab();
        },
        0, db[0].Typ);
    QVERIFY(p.dialogy.zpravy.empty());
  }

  // A drop goes to the widget under the pointer that takes drops: on the name and the
  // note that is the field itself, elsewhere the sheet. A picture dropped anywhere on the
  // sheet of a record without covers becomes its first cover.
  void aPictureDroppedAnywhereOnTheSheetBecomesACover_data() {
    QTest::addColumn<QString>("cil");
    QTest::newRow("name") << "edit15ObalNazev";
    QTest::newRow("note") << "memo15ObalPoznamka";
    QTest::newRow("list") << "list15Obaly";
    QTest::newRow("preview") << "img15ObalNahled";
  }
  void aPictureDroppedAnywhereOnTheSheetBecomesACover() {
    QFETCH(QString, cil);
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    QVERIFY(db.UlozDatabazi(p.env.tmp.path() + "/sbirka.dtb", true, true));
    const QString png = pngSoubor(p.env.tmp.path());
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          ListObaly& o = *s.tab15Obaly;
          s.page15Zaznam->setCurrentWidget(&o);
          QWidget* w = o.findChild<QWidget*>(cil);
          // A scroll area gets its mouse and drop events through its viewport, so the search
          // starts there. It then climbs to the nearest widget that takes drops, as Qt does for a
          // real drag.
          if (auto* memo = qobject_cast<QAbstractScrollArea*>(w)) w = memo->viewport();
          while (w && !w->acceptDrops())
            w = w->parentWidget();
          QVERIFY(w);
          QMimeData soubor;
          soubor.setUrls({QUrl::fromLocalFile(png)});
          // With the text present, a field that handled the drop itself would insert the address.
          // The checks below on the name and the note make sure that neither did.
          soubor.setText(QUrl::fromLocalFile(png).toString());  // as file managers send it
          const QPoint bod = w->rect().center();
          QDragEnterEvent vstup(bod, Qt::CopyAction, &soubor, Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(w, &vstup);
          QVERIFY(vstup.isAccepted());
          // Qt lets a move over the target that took the entry drop unless it says no.
          QDragMoveEvent pohyb(bod, Qt::CopyAction, &soubor, Qt::LeftButton, Qt::NoModifier);
          pohyb.setAccepted(true);
          QApplication::sendEvent(w, &pohyb);
          QVERIFY(pohyb.isAccepted());
          QDropEvent pusteni(QPointF(bod), Qt::CopyAction, &soubor, Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(w, &pusteni);
          QVERIFY(pusteni.isAccepted());
          // Waits with the event loop running, since the cover may be added only after the drop
          // event has been handled.
          QTRY_COMPARE(o.list15Obaly->count(), 1);
          QVERIFY(!db.AktivniZaznam.Obaly[0].Nahled.empty());
          QCOMPARE(o.edit15ObalNazev->text(), QStringLiteral("Název obalu"));
          QCOMPARE(o.memo15ObalPoznamka->toPlainText(), QString());
          QVERIFY(p.dialogy.zpravy.empty());
        },
        -1, 1);
  }

  void aDroppedFileAndAPastedPictureBecomeCovers() {
    DialogProstredi p;
    TNMediaList& db = p.program.databaze;
    QVERIFY(db.UlozDatabazi(p.env.tmp.path() + "/sbirka.dtb", true, true));
    const QString png = pngSoubor(p.env.tmp.path());
    const QString spatny = p.env.tmp.path() + "/rozbity.png";
    // The file starts with the PNG signature and goes on with junk, so the message can name the
    // format and still call the picture damaged.
    writeBytes(spatny, "\x89PNG\r\n\x1a\n nonsense");
    p.otevri(
        kZaznam,
        [&](TfrmUnidlg& d) {
          StrankaZaznam& s = stranka(d);
          ListObaly& o = *s.tab15Obaly;
          s.page15Zaznam->setCurrentWidget(&o);
          // A drop without any cover makes one.
          QMimeData soubor;
          soubor.setUrls({QUrl::fromLocalFile(png)});
          // A drop reaches only the target that accepted the drag's entry.
          QDragEnterEvent vstup(QPoint(20, 20), Qt::CopyAction, &soubor, Qt::LeftButton,
                                Qt::NoModifier);
          QApplication::sendEvent(&o, &vstup);
          QVERIFY(vstup.isAccepted());
          QDropEvent pusteni(QPointF(20, 20), Qt::CopyAction, &soubor, Qt::LeftButton,
                             Qt::NoModifier);
          QApplication::sendEvent(&o, &pusteni);
          QTRY_COMPARE(o.list15Obaly->count(), 1);
          QVERIFY(!db.AktivniZaznam.Obaly[0].Nahled.empty());
          QCOMPARE(utf8(db.AktivniZaznam.Obaly[0].Nazev), std::string("Název obalu"));

          // A picture that does not decode: a message that says so, nothing added.
          const TNMediaObal pred = db.AktivniZaznam.Obaly[0];
          QMimeData rozbity;
          rozbity.setUrls({QUrl::fromLocalFile(spatny)});
          // Called directly, without a drop, to see the result: false for a picture that cannot be
          // read. The cover already there must keep its name, picture and note.
          QVERIFY(!o.VlozData(&rozbity));
          QCOMPARE(p.dialogy.posledni(),
                   std::string("Chyba při načítání obrázku!\nObrázek „rozbity.png“ (PNG) je "
                               "poškozený nebo neúplný."));
          QVERIFY(db.AktivniZaznam.Obaly[0] == pred);

          // "Vložit" with a picture in the clipboard, into a second cover.
          o.btn15PridatObal->click();
          QImage kopie(300, 100, QImage::Format_RGB32);
          kopie.fill(Qt::blue);
          QApplication::clipboard()->setImage(kopie);
          // The preview carries its commands as widget actions, with "Vložit" first. value(0)
          // gives a null pointer on an empty list, which the next check catches.
          QAction* vlozit = o.img15ObalNahled->actions().value(0);
          QVERIFY(vlozit);
          QCOMPARE(vlozit->text(), QStringLiteral("Vložit"));
          vlozit->trigger();
          QCOMPARE(o.list15Obaly->count(), 2);
          // The pasted picture is three times as wide as high, so its thumbnail is flatter than
          // those of the 2:1 pictures: 45 high.
          QCOMPARE(jpeg::RozmerObrazku(db.AktivniZaznam.Obaly[1].Nahled.view())->vyska, 45);
          // An empty clipboard says so.
          QApplication::clipboard()->clear();
          vlozit->trigger();
          QCOMPARE(p.dialogy.posledni(), std::string("Ve schránce není žádný obrázek."));
          QCOMPARE(o.list15Obaly->count(), 2);
          // A click on the preview opens the full picture with the system's program.
          o.list15Obaly->setCurrentRow(0);
          QTest::mouseClick(o.img15ObalNahled, Qt::LeftButton);
          // The fake dialogs only note the address, so no outside program starts; it must be the
          // file URL of the selected cover's full picture.
          QCOMPARE(p.dialogy.adresy.size(), 1);
          QCOMPARE(p.dialogy.adresy[0], QUrl::fromLocalFile(o.Editor().CestaObrazku()).toString());
          pis(s.horni->edit15Nazev, QStringLiteral("S obaly"));
          d.btnUlozit->click();
        },
        -1, 3);
    // The saved book is the last record. Two covers and two files also show that the unreadable
    // picture left nothing in the folder.
    QCOMPARE(db[db.Pocet() - 1].Obaly.Pocet(), 2);
    QCOMPARE(obrazky(p.env.tmp.path() + "/obaly_sbirka.dtb").size(), 2);
  }
};

QTEST_MAIN(PodseznamyZaznamuTest)
#include "PodseznamyZaznamuTest.moc"
