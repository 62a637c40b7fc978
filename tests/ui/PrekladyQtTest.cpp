/*
 * Checks that Qt's own widgets show Czech texts once preklady_qt::Nacti has loaded the
 * translations into the application. The load happens once, before the tests, and each test then
 * builds a widget and reads its texts without showing it.
 */
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/PrekladyQt.h"

// Run under LANG=C: Qt's own dialogs still speak Czech.
class PrekladyQtTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // A skip here skips the whole class, so a machine without the translations reports no
    // failures.
    if (!QFile::exists(preklady_qt::Slozka() + QStringLiteral("/qtbase_cs.qm")))
      QSKIP("Qt's Czech translations (qt6-translations-l10n) are not installed");
    QVERIFY(preklady_qt::Nacti(*QCoreApplication::instance()));
  }

  void fileDialogSpeaksCzech() {
    QFileDialog d(nullptr, QStringLiteral("Otevřít"));
    // A native dialog would leave no child labels and buttons to read.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList texty;
    for (const QLabel* l : d.findChildren<QLabel*>())
      texty << l->text();
    const auto* tlacitka = d.findChild<QDialogButtonBox*>();
    QVERIFY(tlacitka != nullptr);
    for (const QAbstractButton* b : tlacitka->buttons())
      texty << b->text();
    const QString vse = texty.join(QLatin1Char('|'));
    // All texts are joined into one string, so a failure prints everything the dialog says.
    for (const char* anglicky : {"Look in", "File name", "Files of type", "Cancel", "Open"})
      QVERIFY2(!vse.contains(QLatin1String(anglicky)), qPrintable(vse));
    QVERIFY2(vse.contains(QStringLiteral("Zrušit")), qPrintable(vse));
  }

  void standardButtonsAndTheCalendarSpeakCzech() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Otázka"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    // The button text may carry a mnemonic ampersand, which is dropped before comparing.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ano"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Ne"));
    // The genitive form, as used inside a date; the standalone name would be "leden".
    QCOMPARE(QLocale().monthName(1, QLocale::LongFormat), QStringLiteral("ledna"));
    QCalendarWidget kalendar;
    QCOMPARE(kalendar.firstDayOfWeek(), Qt::Monday);
  }

  void editContextMenuSpeaksCzech() {
    QLineEdit e;
    // The caller owns the menu that createStandardContextMenu returns.
    std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
    QStringList texty;
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) texty << a->text();
    const QString vse = texty.join(QLatin1Char('|'));
    QVERIFY2(!vse.contains(QLatin1String("Copy")) && !vse.contains(QLatin1String("Paste")),
             qPrintable(vse));
  }
};

QTEST_MAIN(PrekladyQtTest)
#include "PrekladyQtTest.moc"
