// The program under a dark desktop palette: its windows are dark, and every text reads at
// 4.5:1 or more against what is really painted behind it. Each text is found by drawing
// the window's picture of the widget twice, with its text and without it: the pixels that
// differ are the text, the second picture is its background. The owner-drawn lists are
// measured cell by cell.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "GeneratorDatabaze.h"
#include "contacts/TNKontakty.h"
#include "contacts/ui/TitulekSeStinem.h"
#include "listview/ui/Ikony.h"
#include "listview/ui/OwnerDrawnList.h"
#include "listview/ui/TfrmMain.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"
#include "ui/DialogTestSupport.h"
#include "users/ui/NadpisDialogu.h"
#include "users/ui/ObrysZaskrtavatek.h"

namespace {

constexpr double kNejmene = 4.5;

// How many texts and list cells were measured: a check that measured nothing proves nothing.
int zmereno = 0;

double jas(QRgb c) {
  const auto s = [](int v) {
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * s(qRed(c)) + 0.7152 * s(qGreen(c)) + 0.0722 * s(qBlue(c));
}

double kontrast(QRgb a, QRgb b) {
  const double x = jas(a);
  const double y = jas(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Dark: no lighter than a mid-dark grey (#5F5F5F); the light look's panels are near 0.8.
bool tmava(QRgb c) {
  return jas(c) < 0.12;
}

// A dark desktop palette as the common dark themes give it: its link is a mid blue that
// does not read on a dark window by itself.
QPalette tmavaPaleta() {
  QPalette p(QColor(0xEE, 0xEE, 0xEC), QColor(0x35, 0x35, 0x35), QColor(0x4A, 0x4A, 0x4A),
             QColor(0x1E, 0x1E, 0x1E), QColor(0x2A, 0x2A, 0x2A), QColor(0xEE, 0xEE, 0xEC),
             Qt::white, QColor(0x2D, 0x2D, 0x2D), QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEC));
  p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x1B, 0x6A, 0xCB));
  p.setColor(QPalette::PlaceholderText, QColor(0x9A, 0x9A, 0x9A));
  return p;
}

// What the window shows of a widget: the part of it that is not scrolled away or covered.
QImage obraz(QWidget* okno, QWidget* w) {
  const QRect r = w->visibleRegion().boundingRect();
  return okno->grab(r.translated(w->mapTo(okno, QPoint()))).toImage();
}

// Removes a widget's text for a moment; the returned function puts it back. No text to
// remove: nothing to measure.
std::function<void()> bezTextu(QWidget* w) {
  if (auto* n = qobject_cast<NadpisDialogu*>(w)) {
    const QString a = n->Nadpis();
    const QString b = n->Podnadpis();
    if (a.isEmpty() && b.isEmpty()) return {};
    n->NastavTexty({}, {});
    return [n, a, b] { n->NastavTexty(a, b); };
  }
  if (auto* t = dynamic_cast<TitulekSeStinem*>(w)) {
    const QString a = t->Text();
    if (a.isEmpty()) return {};
    t->NastavText({});
    return [t, a] { t->NastavText(a); };
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    const QString a = e->text();
    const QString h = e->placeholderText();
    if (a.trimmed().isEmpty()) return {};
    e->setPlaceholderText({});
    e->setText({});
    return [e, a, h] {
      e->setText(a);
      e->setPlaceholderText(h);
    };
  }
  const auto* l = qobject_cast<QLabel*>(w);
  const auto* b = qobject_cast<QAbstractButton*>(w);
  if (l == nullptr && b == nullptr) return {};
  if (const auto* t = qobject_cast<QToolButton*>(w);
      t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
    return {};  // its text is for readers and tooltips
  const QString a = w->property("text").toString();
  if (QString(a).remove(QLatin1Char('&')).trimmed().isEmpty()) return {};
  w->setProperty("text", QString());
  return [w, a] { w->setProperty("text", a); };
}

// The text's contrast: its strongest pixel against the background under each of its
// pixels, the worst of them. 1 when the text does not show at all.
double kontrastTextu(const QImage& s, const QImage& bez) {
  QRgb inkoust = 0;
  double nejsilnejsi = 0;
  std::vector<QRgb> pod;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const QRgb a = s.pixel(x, y);
      const QRgb b = bez.pixel(x, y);
      if (a == b) continue;
      pod.push_back(b);
      if (kontrast(a, b) > nejsilnejsi) {
        nejsilnejsi = kontrast(a, b);
        inkoust = a;
      }
    }
  double nejhorsi = pod.empty() ? 1 : 21;
  for (const QRgb b : pod)
    nejhorsi = std::min(nejhorsi, kontrast(inkoust, b));
  return nejhorsi;
}

QString nazev(const QWidget* w) {
  return QStringLiteral("%1 %2 \"%3\"")
      .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
           w->property("text").toString().left(40));
}

// Each cell of the rows on screen whose reader text is not empty: its most frequent colour
// is the background, the pixel that stands out most its text (the row's closing line left
// out).
void zmerSeznam(QWidget* okno, OwnerDrawnList* s, QStringList& vysledek) {
  const QImage o = obraz(okno, s->viewport());
  const int radku = std::min(s->PocetRadku() - s->PrvniRadek(), s->RadkuNaStranku());
  for (int r = 0; r < radku; ++r)
    for (int c = 0; c < s->columnCount(); ++c) {
      if (s->cellText(s->PrvniRadek() + r, c).trimmed().isEmpty()) continue;
      const auto [x, sirka] = s->columnSpan(c);
      const QRect bunka =
          QRect(x, r * s->rowHeight(), sirka, s->rowHeight() - 1).intersected(o.rect());
      if (bunka.width() < 4) continue;
      ++zmereno;
      QHash<QRgb, int> pocty;
      for (int y = bunka.top(); y <= bunka.bottom(); ++y)
        for (int xx = bunka.left(); xx <= bunka.right(); ++xx)
          ++pocty[o.pixel(xx, y)];
      QRgb pozadi = 0;
      int nejvic = -1;
      double k = 1;
      for (auto it = pocty.cbegin(); it != pocty.cend(); ++it)
        if (it.value() > nejvic) {
          nejvic = it.value();
          pozadi = it.key();
        }
      for (auto it = pocty.cbegin(); it != pocty.cend(); ++it)
        k = std::max(k, kontrast(pozadi, it.key()));
      if (k < kNejmene)
        vysledek << QStringLiteral("%1 row %2 column %3 %4:1")
                        .arg(s->objectName())
                        .arg(r)
                        .arg(c)
                        .arg(k, 0, 'f', 1);
    }
}

// Every visible, enabled text of the window that reads below 4.5:1.
QStringList necitelne(QWidget* okno) {
  QStringList vysledek;
  for (QWidget* w : okno->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || w->visibleRegion().boundingRect().width() < 4 ||
        w->visibleRegion().boundingRect().height() < 4)
      continue;
    if (w->objectName().contains(QLatin1String("Stin"))) continue;  // a caption's shadow
    if (auto* s = qobject_cast<OwnerDrawnList*>(w)) {
      zmerSeznam(okno, s, vysledek);
      continue;
    }
    const QImage s = obraz(okno, w);
    const auto vrat = bezTextu(w);
    if (!vrat) continue;
    const QImage bez = obraz(okno, w);
    vrat();
    const double k = kontrastTextu(s, bez);
    ++zmereno;
    if (k < kNejmene) vysledek << nazev(w) + QStringLiteral(" %1:1").arg(k, 0, 'f', 1);
  }
  return vysledek;
}

// The backgrounds that must be dark: the window, every list and every panel of its own.
QStringList svetlaPozadi(QWidget* okno) {
  QStringList vysledek;
  const QImage o = okno->grab().toImage();
  const auto zkontroluj = [&](QWidget* w, QPoint kde) {
    if (!w->isVisible()) return;
    const QPoint bod = w->mapTo(okno, kde);
    if (!o.rect().contains(bod) || tmava(o.pixel(bod))) return;
    vysledek << nazev(w) + QStringLiteral(" %1").arg(QColor(o.pixel(bod)).name());
  };
  zkontroluj(okno, {2, okno->height() - 2});
  for (OwnerDrawnList* s : okno->findChildren<OwnerDrawnList*>())
    zkontroluj(s->viewport(), {s->viewport()->width() - 2, s->viewport()->height() - 2});
  for (QWidget* w : okno->findChildren<QWidget*>())
    if (!w->styleSheet().isEmpty() && w->height() >= 8) zkontroluj(w, {w->width() - 2, 2});
  return vysledek;
}

// Names each fault on its own line (a failed check's message is cut short).
bool bezVad(const QStringList& v) {
  for (const QString& vada : v)
    qWarning("%s", qPrintable(vada));
  return v.isEmpty();
}

// The window's light backgrounds and unreadable texts, named.
QStringList vady(QWidget* okno, const QString& jmeno) {
  QStringList v;
  for (const QString& s : svetlaPozadi(okno) + necitelne(okno))
    v << jmeno + QStringLiteral(": ") + s;
  return v;
}

// A generated database with covers and loans, opened in the window with records chosen in
// its list, and two contacts in the address book.
bool pripravData(DialogProstredi& p, TfrmMain& okno) {
  TNMediaPujcky pujcky;
  TNMediaList db(p.program.kontext, pujcky);
  GenerujDatabazi(db, {.pocet = 40, .seed = 7, .obaly = true});
  const QString soubor = p.env.tmp.path() + "/barvy.dtb";
  db.UlozDatabazi(soubor, true, true);
  p.program.databaze.NeulozeneZmeny = false;
  p.dialogy.soubory = {soubor};
  okno.Akce("mnuOtevrit")->trigger();
  TNKontakty& k = p.program.kontakty;
  for (const char* jmeno : {"Adam Beneš", "Eva Malá"})
    k.PridejKontakt(cz(jmeno));
  const QString kontakty = p.env.tmp.path() + "/kontakty.dat";
  if (!k.Uloz(kontakty, true) || !k.Otevri(kontakty, true)) return false;
  auto* seznam = okno.findChild<OwnerDrawnList*>(QStringLiteral("list2Seznam"));
  seznam->setFocus();
  QTest::mouseClick(seznam->viewport(), Qt::LeftButton, {}, {60, seznam->rowHeight() / 2});
  return seznam->PocetRadku() > 0;
}

// Every sheet of a tabbed page, one after another.
QStringList vsechnyListy(TfrmUnidlg& d, const QString& jmeno) {
  QStringList v;
  const auto listy = d.findChildren<QTabWidget*>();
  if (listy.isEmpty()) return vady(&d, jmeno);
  for (QTabWidget* t : listy)
    for (int i = 0; i < t->count(); ++i) {
      t->setCurrentIndex(i);
      v += vady(&d, jmeno + QLatin1Char('/') + t->tabText(i));
    }
  return v;
}

// The main window with records chosen in its list, and the dialogs of the brief.
QStringList vadyProgramu() {
  DialogProstredi p;
  TfrmMain okno(p.program);
  okno.Spust();
  p.program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
  okno.resize(1000, 700);
  okno.show();
  if (!QTest::qWaitForWindowExposed(&okno)) return {QStringLiteral("no main window")};
  if (!pripravData(p, okno)) return {QStringLiteral("no records")};
  QStringList v = vady(&okno, QStringLiteral("main window"));
  for (int varianta = 1; varianta <= 3; ++varianta)
    p.otevri(
        QStringLiteral("ZaznamAudioVideoKniha"),
        [&](TfrmUnidlg& d) { v += vsechnyListy(d, QStringLiteral("record %1").arg(varianta)); }, -1,
        varianta);
  p.otevri(
      QStringLiteral("ZaznamAudioVideoKniha"),
      [&](TfrmUnidlg& d) { v += vsechnyListy(d, QStringLiteral("record")); }, 0, 0);
  for (const char* druh : {"Pujcky", "Adresar", "NastaveniUzivatele", "Proxy", "OnlineSluzby"})
    p.otevri(QString::fromLatin1(druh),
             [&](TfrmUnidlg& d) { v += vsechnyListy(d, QString::fromLatin1(druh)); });
  okno.close();
  return v;
}

}  // namespace

class KontrastTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { QApplication::setPalette(puvodni_); }

  // Under a dark desktop palette the program is dark and each of its texts reads.
  void darkPaletteMakesADarkReadableProgram() {
    QApplication::setPalette(tmavaPaleta());
    zmereno = 0;
    const QStringList v = vadyProgramu();
    QVERIFY(bezVad(v));
    qInfo() << zmereno << "texts measured";
    QVERIFY(zmereno > 400);
  }

  // The program's own light look keeps its texts readable too.
  void lightPaletteKeepsTextsReadable() {
    QStringList v;
    {
      DialogProstredi p;
      TfrmMain okno(p.program);
      okno.Spust();
      p.program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
      okno.show();
      QVERIFY(QTest::qWaitForWindowExposed(&okno));
      QVERIFY(pripravData(p, okno));
      v = necitelne(&okno);
      for (int varianta = 1; varianta <= 3; ++varianta)
        p.otevri(
            QStringLiteral("ZaznamAudioVideoKniha"),
            [&](TfrmUnidlg& d) {
              for (QTabWidget* t : d.findChildren<QTabWidget*>())
                for (int i = 0; i < t->count(); ++i) {
                  t->setCurrentIndex(i);
                  v += necitelne(&d);
                }
            },
            -1, varianta);
      okno.close();
    }
    QVERIFY(bezVad(v));
  }

  // A window that is open when the desktop turns dark turns dark with it.
  void paletteChangeWhileRunningRecolours() {
    DialogProstredi p;
    TfrmMain okno(p.program);
    okno.Spust();
    p.program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.resize(1000, 700);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    QVERIFY(pripravData(p, okno));
    QApplication::setPalette(tmavaPaleta());
    QApplication::processEvents();
    const QStringList v = vady(&okno, QStringLiteral("main window"));
    QVERIFY(bezVad(v));
  }

  // Check boxes, radio buttons and a list's check boxes keep a visible frame under a dark
  // palette (3:1 against the field around them, as for any control's outline).
  void darkPaletteKeepsCheckBoxesVisible() {
    QApplication::setPalette(tmavaPaleta());
    ObrysZaskrtavatek styl(QStringLiteral("fusion"));
    QWidget okno;
    okno.setStyle(&styl);
    auto* l = new QVBoxLayout(&okno);
    auto* box = new QCheckBox(QStringLiteral("Upozorňovat na narozeniny"));
    auto* volba = new QRadioButton(QStringLiteral("Kopie"));
    auto* seznam = new QListWidget;
    auto* polozka = new QListWidgetItem(QStringLiteral("Rodina"), seznam);
    polozka->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    polozka->setCheckState(Qt::Unchecked);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(volba),
                       static_cast<QWidget*>(seznam)}) {
      w->setStyle(&styl);
      l->addWidget(w);
    }
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    const auto ramecek = [&](QWidget* w, QRect r) {
      const QImage i = obraz(&okno, w).copy(r);
      const QRgb pole = i.pixel(r.width() / 2, r.height() / 2);
      double k = 1;
      for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
          k = std::max(k, kontrast(pole, i.pixel(x, y)));
      return k;
    };
    QStyleOptionButton o;
    o.initFrom(box);
    const QRect znacka = styl.subElementRect(QStyle::SE_CheckBoxIndicator, &o, box);
    o.initFrom(volba);
    const QRect kolecko = styl.subElementRect(QStyle::SE_RadioButtonIndicator, &o, volba);
    const QRect radek = seznam->visualItemRect(polozka);
    const QRect vSeznamu(seznam->viewport()->mapTo(seznam, radek.topLeft()),
                         QSize(radek.height(), radek.height()));
    QVERIFY2(ramecek(box, znacka) >= 3, "check box");
    QVERIFY2(ramecek(volba, kolecko) >= 3, "radio button");
    QVERIFY2(ramecek(seznam, vSeznamu) >= 3, "list check box");
  }

  // The type letters A, V, K on their squares, the same in both palettes.
  void typeLettersRead() {
    for (int typ = 1; typ <= 3; ++typ) {
      const QImage i = ikony::Typ(typ).toImage();
      const QRgb ctverec = i.pixel(3, 3);
      double k = 1;
      for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
          if (qAlpha(i.pixel(x, y)) == 255) k = std::max(k, kontrast(ctverec, i.pixel(x, y)));
      QVERIFY2(k >= kNejmene, qPrintable(QString::number(typ)));
    }
  }

 private:
  const QPalette puvodni_ = QApplication::palette();
};

QTEST_MAIN(KontrastTest)
#include "KontrastTest.moc"
