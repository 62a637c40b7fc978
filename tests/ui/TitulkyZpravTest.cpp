#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/Cp1250.h"
#include "users/ui/GuiDialogy.h"

namespace {

// The width of the next message box, which is then closed by its escape answer.
int sirkaDalsiZpravy(const std::function<void()>& otevri) {
  int sirka = -1;
  QTimer::singleShot(0, [&sirka] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    sirka = box->width();
    box->done(0);
  });
  otevri();
  return sirka;
}

}  // namespace

class TitulkyZpravTest : public QObject {
  Q_OBJECT
 private slots:
  // A short text with a caption of its own: the box is wide enough for the caption and
  // the program's name the window system adds to it.
  void smallBoxesShowTheirWholeCaption() {
    QApplication::setApplicationDisplayName(QStringLiteral("Orbenta Vitrolan"));
    GuiDialogy dialogy;
    const TNString titulek = tn(QStringLiteral("Vymazání konta"));
    const TNString text = tn(QStringLiteral("Hotovo."));
    QFont tucne = QApplication::font();
    tucne.setBold(true);
    const int potreba = QFontMetrics(tucne).horizontalAdvance(
                            QStringLiteral("Vymazání konta \u2014 Orbenta Vitrolan")) +
                        60;
    const int zprava = sirkaDalsiZpravy([&] { dialogy.Zprava(text, titulek, Ikona::Informace); });
    const int otazka =
        sirkaDalsiZpravy([&] { dialogy.Otazka(text, titulek, Tlacitka::AnoNe, Ikona::Otazka); });
    const int volba = sirkaDalsiZpravy([&] {
      dialogy.Volba(text, titulek, {tn(QStringLiteral("Ano")), tn(QStringLiteral("Ne"))},
                    Ikona::Otazka);
    });
    for (const int sirka : {zprava, otazka, volba})
      QVERIFY2(sirka >= potreba, qPrintable(QStringLiteral("%1 < %2").arg(sirka).arg(potreba)));
  }
};

QTEST_MAIN(TitulkyZpravTest)
#include "TitulkyZpravTest.moc"
