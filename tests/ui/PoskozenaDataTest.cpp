// The main window on damaged and unusual data: cover thumbnails that do not decode,
// texts of extreme lengths and markup, odd column sets, thousands of lookup entries.
// Painting must never open a dialog, every row must be painted inside its cells, and
// a bad thumbnail is reported once, after the paint.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "GeneratorDatabaze.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "media/SkladObalu.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"
#include "users/ui/GuiDialogy.h"

namespace {

// Compared byte for byte as UTF-8 by pocet() and as a QString in the last test, so the line break
// and the final full stop count too.
const char* kChybaJpg = "Chyba při načítání obrázku!\nObrázek není v podporovaném formátu JPG.";
const char* kRezimy[] = {"mnuZobrZakladni", "mnuZobrBezNahledu", "mnuZobrPujcovna",
                         "mnuZobrVlastni"};

// Records every message and counts those that came while the record list was painting.
class HlidaneDialogy : public FakeDialogy {
 public:
  // Stays null until the window exists. Until then messages are still recorded, but none can be
  // counted as raised during a paint.
  QWidget* seznam = nullptr;
  int priKresleni = 0;
  void Zprava(const TNString& text, const TNString& titulek, Ikona ikona) override {
    // Qt sets this attribute on the very widget whose paintEvent is running. For a scrolling list
    // that is the viewport, so the viewport has to be stored in seznam, not the list itself.
    if (seznam != nullptr && seznam->testAttribute(Qt::WA_WState_InPaintEvent)) ++priKresleni;
    FakeDialogy::Zprava(text, titulek, ikona);
  }
  int pocet(const char* text) const {
    return static_cast<int>(std::count_if(zpravy.begin(), zpravy.end(), [&](const ZaznamZpravy& z) {
      return z.text.utf8() == text;
    }));
  }
};

// The shared recipe for damaged data: the tests vary only the record count, and the odd column
// sets stay off unless a test turns them on. The column lookups by name elsewhere rely on the
// ordinary set.
VolbyGeneratoru poskozena(int pocet) {
  VolbyGeneratoru v{pocet, 11, true};
  v.vadneNahledy = 40;
  v.extremniTexty = true;
  v.divneSloupce = false;
  v.polozekCiselniku = 2000;
  return v;
}

// A window on its own data folder, with a generated database opened from the menu.
struct Okno {
  // The order of these members matters. Each is built from the ones above it and destroyed before
  // them, so the window goes before the program, and the program before the dialogs and the
  // temporary folders.
  TestProstredi env;
  HlidaneDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  TfrmMain okno{program};

  Okno() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.resize(900, 600);
    okno.show();
    dialogy.seznam = okno.Seznam()->viewport();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
  }
  // The change flag is cleared first so that closing has nothing to ask about. The program folder
  // lives in a singleton that outlasts this object, so it is reset before env is destroyed.
  ~Okno() {
    program.databaze.NeulozeneZmeny = false;
    okno.close();
    TNCommon::instance().NastavSlozkuProgramu({});
  }
  // The data is generated in a separate list, saved to a file and then read back through the menu
  // action, so the window gets it by the same path as a user's file. The file name is placed in
  // dialogy.soubory beforehand because the action asks for one.
  void otevri(const VolbyGeneratoru& volby) {
    TNMediaPujcky pujcky;
    TNMediaList db(program.kontext, pujcky);
    const QString soubor = env.tmp.path() + "/poskozena.dtb";
    db.CestaSouboru = tn(soubor);
    GenerujDatabazi(db, volby);
    QVERIFY(db.UlozDatabazi(soubor, true, true));
    program.databaze.NeulozeneZmeny = false;
    dialogy.soubory = {soubor};
    okno.Akce("mnuOtevrit")->trigger();
    QCOMPARE(program.databaze.Pocet(), volby.pocet);
  }
  // Pages through the whole list, painting every page at once.
  void prolistuj() {
    SeznamZaznamu* s = okno.Seznam();
    QScrollBar* b = s->verticalScrollBar();
    // With a maximum of 25 and a page step of 10 this visits 0, 10 and 20; the End key below
    // covers the very end. The lower bound of 1 keeps the loop moving if the page step is 0.
    for (int v = 0; v <= b->maximum(); v += std::max(1, b->pageStep())) {
      b->setValue(v);
      // repaint() paints before it returns, whereas update() could merge several pages into one
      // paint.
      s->viewport()->repaint();
    }
    QTest::keyClick(s, Qt::Key_End);
    QTest::keyClick(s, Qt::Key_Home);
    QTest::keyClick(s, Qt::Key_PageDown);
    QApplication::processEvents();
  }
  // Left edge and width of a visible column of the active set, or {-1, 0}.
  std::pair<int, int> bunka(std::string_view jmeno) {
    // Hidden columns take no room, so only visible widths are added: widths 30, 200 and 12 put the
    // third column at 230. No horizontal scroll offset is subtracted.
    TNSloupce& s = okno.AktivniSloupce();
    int x = 0;
    for (int i = 0; i < s.Pocet(); ++i) {
      if (!s[i].Viditelny) continue;
      if (s[i].Jmeno == jmeno) return {x, s[i].Sirka};
      x += s[i].Sirka;
    }
    return {-1, 0};
  }
};

// Bad means that the first cover has thumbnail data which does not decode. A record without
// covers, or with an empty thumbnail, is not bad; later covers are not looked at.
bool jeVadny(const TNMediaItem& z) {
  return z.Obaly.Pocet() > 0 && !z.Obaly[0].Nahled.empty() &&
         !obaly::ObrazekNahledu(z.Obaly[0].Nahled.view(), obaly::kMaly);
}
bool jeDobry(const TNMediaItem& z) {
  return z.Obaly.Pocet() > 0 && obaly::ObrazekNahledu(z.Obaly[0].Nahled.view(), obaly::kMaly);
}

// The first row of the current tab whose record passes `podminka`, or -1.
int radek(Program& p, const std::function<bool(const TNMediaItem&)>& podminka) {
  // Rows are positions in the filter of the current tab, and each entry's Index leads to the
  // record. The returned number is therefore a list row, usable with NastavPrvniRadek, and not a
  // database index.
  const TNFiltr& f = p.databaze.Filtry[static_cast<size_t>(p.databaze.Zalozka)];
  for (int r = 0; r < f.Pocet(); ++r) {
    const TNMediaItem& z = p.databaze[f.Polozky[static_cast<size_t>(r)].Index];
    // Records without a title are passed over because the caller goes on to look for ink in the
    // title cell.
    if (!z.Nazev.empty() && podminka(z)) return r;
  }
  return -1;
}

// Compares every pixel with the top left one. The colour is written to barva only when the whole
// area matches, so a caller must not use it after false. The rectangle must lie inside the image.
bool jednolita(const QImage& img, const QRect& r, QRgb* barva = nullptr) {
  const QRgb prvni = img.pixel(r.topLeft());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (img.pixel(x, y) != prvni) return false;
    }
  }
  if (barva != nullptr) *barva = prvni;
  return true;
}

// Ink is any pixel with a grey value under 100. The blue 0x316AC5 comes to (49*11 + 106*16 +
// 197*5) / 32 = 100, so a blue background just misses being ink; raising the limit even by one
// would break that.
bool maInkoust(const QImage& img, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (qGray(img.pixel(x, y)) < 100) return true;
    }
  }
  return false;
}

}  // namespace

// Every slot builds its own window, program and temporary folders, so the tests do not depend on
// their order.
class PoskozenaDataTest : public QObject {
  Q_OBJECT
 private slots:
  void damagedThumbnailsNeverStopTheWindow() {
    Okno o;
    o.otevri(poskozena(400));
    for (const char* rezim : kRezimy) {
      o.okno.Akce(rezim)->trigger();
      // The return to tab 0 paints its rows a second time, when a repeated report of the same
      // thumbnails would show up.
      for (int zalozka : {0, 1, 2, 0}) {
        o.okno.Zalozky()->setCurrentIndex(zalozka);
        o.prolistuj();
      }
    }
    // Every preview too: each row selected in turn.
    o.okno.Akce("mnuZobrZakladni")->trigger();
    // Takes rows 0, 7, 14 and so on, a sample that keeps the run short. The signal is emitted by
    // hand so that its listeners run for each of them.
    for (int r = 0; r < o.okno.Seznam()->PocetRadku(); r += 7) {
      o.okno.Seznam()->VyberRadek(r);
      emit o.okno.Seznam()->vyberZmenen();
    }
    // A report put off until after the paint needs the event loop to be delivered, so this comes
    // before the counts.
    QApplication::processEvents();

    QVERIFY(o.okno.isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(o.dialogy.priKresleni, 0);
    QCOMPARE(o.dialogy.pocet(kChybaJpg), 1);  // once, after the paint
    // Together with the check above, this rules out a message of any other kind.
    QCOMPARE(o.dialogy.zpravy.size(), size_t{1});
  }

  void aDamagedRowPaintsAsARowWithoutCover() {
    Okno o;
    o.otevri(poskozena(200));
    o.okno.Akce("mnuZobrZakladni")->trigger();
    const auto [x, sirka] = o.bunka("slNahled");
    const auto [xNazev, sirkaNazvu] = o.bunka("slNazev");
    QVERIFY(x >= 0 && xNazev >= 0);
    SeznamZaznamu* s = o.okno.Seznam();
    const int vyska = s->VyskaRadku();
    const auto obrazekRadku = [&](int r) {
      s->VyberRadek(-1);
      s->NastavPrvniRadek(r);
      s->viewport()->repaint();
      const QImage img = s->viewport()->grab().toImage();
      // Near the end of the list the wanted row may not become the first one, so its position is
      // taken from the actual first row: row 198 with first row 190 lies 8 row heights down.
      const int top = (r - s->PrvniRadek()) * vyska;
      return std::tuple{img, QRect(x, top, sirka, vyska - 1),
                        QRect(xNazev, top, sirkaNazvu, vyska - 1)};
    };

    const int vadny = radek(o.program, jeVadny);
    QVERIFY(vadny >= 0);
    const auto [img, nahled, nazev] = obrazekRadku(vadny);
    QVERIFY2(jednolita(img, nahled), "a bad thumbnail painted something");
    QVERIFY2(maInkoust(img, nazev), "the damaged row's title was not painted");

    // The same check sees a good cover.
    const int dobry = radek(o.program, jeDobry);
    QVERIFY(dobry >= 0);
    const auto [img2, nahled2, nazev2] = obrazekRadku(dobry);
    QVERIFY(!jednolita(img2, nahled2));
    QApplication::processEvents();
    QCOMPARE(o.dialogy.priKresleni, 0);
  }

  void cellTextsStayInsideTheirCells() {
    Okno o;
    VolbyGeneratoru v{60, 3, false};
    v.extremniTexty = true;
    o.otevri(v);
    // A narrow bold title, an empty column, then a right-aligned price too wide for its
    // cell: neither may paint into the empty column.
    TNSloupce& sada = o.okno.AktivniSloupce();
    sada.Vymaz();
    sada.PridejSloupec(TNString("slNazev"), cz("Název"), {}, 30, true, false, true, 0, 1, true);
    sada.PridejSloupec(TNString("slNeznamy"), cz("Prázdný"), {}, 200, true, true, true, 0, 1,
                       false);
    sada.PridejSloupec(TNString("slPorizovaciCena"), cz("Cena"), {}, 12, true, false, false, 0, 1,
                       true);
    sada.NastavTrideni("slNazev");
    o.program.databaze.OznacZmeny(true, false);
    o.okno.ObnovSeznam();
    const auto [xPrazdny, sirkaPrazdneho] = o.bunka("slNeznamy");
    const auto [xCena, sirkaCeny] = o.bunka("slPorizovaciCena");
    // The title column is 30 wide, so the empty one must start exactly there. Its width is only
    // checked loosely, as enough room to notice an overrun.
    QCOMPARE(xPrazdny, 30);
    QVERIFY(sirkaPrazdneho > 50);

    SeznamZaznamu* s = o.okno.Seznam();
    s->viewport()->repaint();
    const QImage img = s->viewport()->grab().toImage();
    const int vyska = s->VyskaRadku();
    // A single colour alone would also pass if a cell were flooded with the wrong one, so the
    // colour must be one of these backgrounds.
    const QList<QRgb> pozadi = {qRgb(255, 255, 255), qRgb(0x31, 0x6A, 0xC5),
                                qRgb(0xEF, 0xEB, 0xD7)};
    int nazvu = 0;
    int cen = 0;
    // The integer division drops a partly visible last row, which keeps the pixel reads inside the
    // image.
    const int radku = std::min(s->PocetRadku(), img.height() / vyska);
    QVERIFY(radku >= 5);
    for (int r = 0; r < radku; ++r) {
      const int top = r * vyska;
      QRgb barva = 0;
      QVERIFY2(jednolita(img, QRect(xPrazdny, top, sirkaPrazdneho, vyska - 1), &barva),
               qPrintable(QStringLiteral("row %1: a text ran into the empty column").arg(r)));
      QVERIFY(pozadi.contains(barva));
      // Ink is counted over all rows, not demanded in each, since a generated text may leave a
      // cell without any.
      nazvu += maInkoust(img, QRect(0, top, 30, vyska - 1)) ? 1 : 0;
      cen += maInkoust(img, QRect(xCena, top, sirkaCeny, vyska - 1)) ? 1 : 0;
    }
    QVERIFY(nazvu > 0 && cen > 0);  // the cells themselves were painted
  }

  void oddColumnsAndExtremeTextsAreListed() {
    Okno o;
    VolbyGeneratoru v = poskozena(300);
    v.divneSloupce = true;
    const QSize velikost = o.okno.size();
    o.otevri(v);
    QApplication::processEvents();
    // A 255-character name and a 3000-pixel column do not widen the window.
    QCOMPARE(o.okno.size(), velikost);
    for (const char* rezim : kRezimy) {
      o.okno.Akce(rezim)->trigger();
      o.prolistuj();
      QVERIFY(o.okno.Seznam()->VyskaRadku() > 0);
      QVERIFY(o.okno.Seznam()->RadkuNaStranku() >= 1);
    }
    o.okno.resize(300, 250);  // narrower than the columns: the header squeezes
    QApplication::processEvents();
    o.prolistuj();
    QVERIFY(o.okno.isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(o.dialogy.priKresleni, 0);
  }

  // With the real message boxes: the one report comes after the paint, and the window
  // goes on after it is closed.
  void theRealMessageBoxComesAfterThePaint() {
    TestProstredi env;
    GuiDialogy dialogy;
    Program program(dialogy, {env.program, env.appData, env.keyFile});
    TfrmMain okno(program);
    dialogy.NastavRodice(&okno);
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));

    int boxu = 0;
    int priKresleni = 0;
    bool pocitat = true;
    QString text;
    QTimer hlidac;
    // An open message box runs its own event loop, in which this timer still fires. That is how
    // the box gets closed while the code that opened it is waiting.
    QObject::connect(&hlidac, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxu += pocitat ? 1 : 0;
        priKresleni += okno.Seznam()->viewport()->testAttribute(Qt::WA_WState_InPaintEvent) ? 1 : 0;
        text = box->text();
        box->done(0);
      }
    });
    hlidac.start(10);

    TNMediaPujcky pujcky;
    TNMediaList db(program.kontext, pujcky);
    const QString soubor = env.tmp.path() + "/poskozena.dtb";
    GenerujDatabazi(db, poskozena(150));
    QVERIFY(db.UlozDatabazi(soubor, true, true));
    // Opened directly and not through the menu, so no real file dialog has to be answered.
    QVERIFY(program.databaze.OtevriDatabazi(soubor, true));
    okno.Seznam()->ZahodObrazky();
    okno.ObnovSeznam();
    SeznamZaznamu* s = okno.Seznam();
    // Three passes over the same pages: a report for each pass would push the count past 1.
    for (int i = 0; i < 3; ++i) {
      for (int v = 0; v <= s->verticalScrollBar()->maximum(); v += s->RadkuNaStranku()) {
        s->NastavPrvniRadek(v);
        s->viewport()->repaint();
      }
    }
    QTRY_COMPARE_WITH_TIMEOUT(boxu, 1, 3000);
    // The wait above ends as soon as the first box is counted. These 100 ms, about ten timer
    // ticks, give a second one time to appear.
    QTest::qWait(100);
    QCOMPARE(boxu, 1);
    QCOMPARE(priKresleni, 0);
    QCOMPARE(text, QString::fromUtf8(kChybaJpg));
    QVERIFY(okno.isVisible());
    pocitat = false;  // the closing questions are answered by the watch too
    program.databaze.NeulozeneZmeny = false;
    // The watch is stopped only after this call, since a question asked while closing would
    // otherwise wait for an answer.
    okno.close();
    hlidac.stop();
    TNCommon::instance().NastavSlozkuProgramu({});
  }
};

QTEST_MAIN(PoskozenaDataTest)
#include "PoskozenaDataTest.moc"
