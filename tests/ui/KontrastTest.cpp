#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "ui/DialogTestSupport.h"
#include "users/ui/SvetlaPaleta.h"

namespace {

QPalette tmava() {
  const QColor okno(0x2D, 0x2D, 0x2D);
  QPalette p(QColor(0xF0, 0xF0, 0xF0), QColor(0x3A, 0x3A, 0x3A), QColor(0x50, 0x50, 0x50),
             QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30), QColor(0xF0, 0xF0, 0xF0),
             Qt::white, QColor(0x1E, 0x1E, 0x1E), okno);
  p.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
  return p;
}

// The most frequent colour of a widget's picture is its background; the pixel that stands out
// from it most is its text. Shadows (a white copy of a caption beside it) are decoration.
double kontrastTextu(QWidget* w) {
  const QImage obraz = w->grab().toImage();
  QHash<QRgb, int> pocty;
  for (int y = 0; y < obraz.height(); ++y)
    for (int x = 0; x < obraz.width(); ++x)
      ++pocty[obraz.pixel(x, y)];
  QRgb pozadi = 0;
  int nejvic = -1;
  for (auto it = pocty.cbegin(); it != pocty.cend(); ++it)
    if (it.value() > nejvic) {
      nejvic = it.value();
      pozadi = it.key();
    }
  double nejlepsi = 1;
  for (auto it = pocty.cbegin(); it != pocty.cend(); ++it)
    nejlepsi = std::max(nejlepsi, svetla_paleta::Kontrast(QColor(pozadi), QColor(it.key())));
  return nejlepsi;
}

bool maText(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    return !b->text().trimmed().isEmpty() && b->icon().isNull();
  return false;
}

// Every visible, enabled caption and button text of the window against its background.
QStringList necitelne(QWidget& okno) {
  QStringList vysledek;
  for (QWidget* w : okno.findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || w->width() < 4 || w->height() < 4) continue;
    if (w->objectName().contains(QLatin1String("Stin"))) continue;
    const auto* s = qobject_cast<SeznamZaznamu*>(w);
    const bool seznam = s != nullptr && s->PocetRadku() > 0;
    if (!seznam && !maText(w)) continue;
    const double k = kontrastTextu(w);
    if (k < 4.5)
      vysledek << QStringLiteral("%1 \"%2\" %3:1")
                      .arg(w->objectName(), w->property("text").toString())
                      .arg(k, 0, 'f', 1);
  }
  return vysledek;
}

}  // namespace

class KontrastTest : public QObject {
  Q_OBJECT
 private slots:
  // Under a dark desktop theme the texts of the main window, the record editor and the loan
  // overview stay readable on the program's own light backgrounds: at least 4.5:1.
  void darkPaletteKeepsTextsReadable() {
    const QPalette puvodni = QApplication::palette();
    QApplication::setPalette(tmava());
    DialogProstredi p;
    TfrmMain okno(p.program);
    okno.Spust();
    p.program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    const QStringList hlavni = necitelne(okno);
    QStringList editor, pujcky;
    p.otevri(
        QStringLiteral("ZaznamAudioVideoKniha"), [&](TfrmUnidlg& d) { editor = necitelne(d); }, -1,
        2);
    p.otevri(QStringLiteral("Pujcky"), [&](TfrmUnidlg& d) { pujcky = necitelne(d); });
    okno.close();
    QApplication::setPalette(puvodni);
    QVERIFY2(hlavni.isEmpty(), qPrintable(hlavni.join(QStringLiteral("; "))));
    QVERIFY2(editor.isEmpty(), qPrintable(editor.join(QStringLiteral("; "))));
    QVERIFY2(pujcky.isEmpty(), qPrintable(pujcky.join(QStringLiteral("; "))));
  }

  void contrastOfColours() {
    QCOMPARE(svetla_paleta::Kontrast(Qt::black, Qt::white), 21.0);
    QCOMPARE(svetla_paleta::Kontrast(Qt::white, Qt::white), 1.0);
    QVERIFY(svetla_paleta::JeTmava(tmava()));
    QVERIFY(!svetla_paleta::JeTmava(svetla_paleta::Svetla()));
  }
};

QTEST_MAIN(KontrastTest)
#include "KontrastTest.moc"
