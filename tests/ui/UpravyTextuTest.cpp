/*
 * Drives the edit commands (undo, copy, cut, paste, delete, select all, copy all, web search)
 * against a real window and checks the control's content and the clipboard afterwards. The
 * commands receive the window and not a control, so a test first gives the focus to the control it
 * means. Every test builds its own window and waits until it is exposed, but the clipboard is
 * shared by all of them and carries text from one step to the next. The last two tests also need a
 * program with recorded dialogs, for the search address, the error messages and the popup menu.
 */
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "DialogTestSupport.h"
#include "core/TNDatumCas.h"
#include "users/ui/TextovaNabidka.h"
#include "users/ui/UpravyTextu.h"

namespace {

// Expected when the focused control yields nothing to search for; it is compared as UTF-8 bytes,
// so even the line break has to match.
const char* kNeniText =
    "Není zadán text k vyhledání!\nNejprve vepište do pole libovolný text, který může být "
    "použit celý (nebo jeho označená část) pro hledání.";

// Reads the clipboard anew on each call, so a comparison sees what the latest command left there.
QString schranka() {
  return QGuiApplication::clipboard()->text();
}

// A window with one control of every kind the commands know, and one they do not.
struct Okno : QWidget {
  // The controls are children of the window, which deletes them with itself, so a test may keep
  // plain pointers to them only while its Okno lives.
  QLineEdit* edit = new QLineEdit(this);
  QLineEdit* heslo = new QLineEdit(this);
  QTextEdit* memo = new QTextEdit(this);
  QPlainTextEdit* jenCteni = new QPlainTextEdit(this);
  QComboBox* kombo = new QComboBox(this);
  QSpinBox* cislo = new QSpinBox(this);
  // Fixed values, so that the copied text can be compared with a known date and time.
  QDateEdit* datum = new QDateEdit(QDate(2024, 3, 5), this);
  QTimeEdit* cas = new QTimeEdit(QTime(13, 45), this);
  QListWidget* seznam = new QListWidget(this);
  // The kind of control that the commands must leave alone.
  QPushButton* tlacitko = new QPushButton(QStringLiteral("OK"), this);

  Okno() {
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, heslo, memo, jenCteni, kombo, cislo,
                                                      datum, cas, seznam, tlacitko})
      l->addWidget(w);
    heslo->setEchoMode(QLineEdit::Password);
    jenCteni->setReadOnly(true);
    // Only an editable combo box has an inner line edit; without this, setEditText would have no
    // effect and lineEdit() would return null.
    kombo->setEditable(true);
    // The default single selection could not hold all the rows that "select all" is expected to
    // mark.
    seznam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Enough rows that the list has to scroll, which the test of the scroll position relies on.
    for (int i = 0; i < 200; ++i)
      seznam->addItem(QString::number(i));
    show();
    // A child gets the real keyboard focus only while its window is active.
    activateWindow();
  }
  // Processes events until the window is exposed and returns false on a timeout, which ends the
  // calling test through QVERIFY.
  bool pripraveno() { return QTest::qWaitForWindowExposed(this); }
};

}  // namespace

class UpravyTextuTest : public QObject {
  Q_OBJECT
 private slots:
  void lineEditCommands() {
    Okno o;
    QVERIFY(o.pripraveno());
    o.edit->setFocus();
    o.edit->setText(QStringLiteral("Dobrý den"));
    // "Dobrý " takes positions 0 to 5, so three characters from position 6 are "den".
    o.edit->setSelection(6, 3);
    UpravyKopirovat(&o);
    QCOMPARE(schranka(), QStringLiteral("den"));
    UpravyVyjmout(&o);
    QCOMPARE(o.edit->text(), QStringLiteral("Dobrý "));
    // The cursor decides where the paste lands: at 0 the text "den" goes before "Dobrý ".
    o.edit->setCursorPosition(0);
    UpravyVlozit(&o);
    QCOMPARE(o.edit->text(), QStringLiteral("denDobrý "));
    // Takes back the paste alone; the earlier cut stays done.
    UpravyZpet(&o);
    QCOMPARE(o.edit->text(), QStringLiteral("Dobrý "));
    // "Odstranit" deletes only a selection, never the character at the cursor.
    o.edit->setCursorPosition(0);
    UpravyOdstranit(&o);
    QCOMPARE(o.edit->text(), QStringLiteral("Dobrý "));
    // The same delete command that did nothing a moment ago now has a selection, so it empties the
    // field.
    UpravyVybratVse(&o);
    QCOMPARE(o.edit->selectedText(), QStringLiteral("Dobrý "));
    UpravyOdstranit(&o);
    QCOMPARE(o.edit->text(), QString());
  }

  void memoCommandsAndReadOnlyMemos() {
    Okno o;
    QVERIFY(o.pripraveno());
    o.memo->setPlainText(QStringLiteral("první\ndruhý"));
    o.memo->setFocus();
    // "Copy all" also leaves the whole text selected: the cut that follows empties the memo though
    // the test selects nothing itself.
    UpravyKopirovatVse(&o);
    QCOMPARE(schranka(), QStringLiteral("první\ndruhý"));
    UpravyVyjmout(&o);
    QCOMPARE(o.memo->toPlainText(), QString());
    // After the first paste nothing is selected and the cursor stands behind the new text, so the
    // second paste appends instead of replacing.
    UpravyVlozit(&o);
    UpravyVlozit(&o);
    QCOMPARE(o.memo->toPlainText(), QStringLiteral("první\ndruhýprvní\ndruhý"));

    o.jenCteni->setPlainText(QStringLiteral("popis"));
    o.jenCteni->setFocus();
    // Selects everything first, so a cut, delete or paste that ignored the read-only flag would
    // visibly change the text.
    UpravyVybratVse(&o);
    UpravyVyjmout(&o);
    UpravyOdstranit(&o);
    UpravyVlozit(&o);
    QCOMPARE(o.jenCteni->toPlainText(), QStringLiteral("popis"));
    // The selection has outlived the three refused commands, so a plain copy still takes all of
    // "popis".
    UpravyKopirovat(&o);
    QCOMPARE(schranka(), QStringLiteral("popis"));
  }

  void comboBoxCommandsHaveNoUndo() {
    Okno o;
    QVERIFY(o.pripraveno());
    o.kombo->setEditText(QStringLiteral("Rock"));
    o.kombo->setFocus();
    UpravyKopirovatVse(&o);
    QCOMPARE(schranka(), QStringLiteral("Rock"));
    UpravyVyjmout(&o);
    QCOMPARE(o.kombo->currentText(), QString());
    // In a line edit this command brings text back; in the combo box the cut text must stay gone.
    UpravyZpet(&o);
    QCOMPARE(o.kombo->currentText(), QString());
    UpravyVlozit(&o);
    UpravyVlozit(&o);
    QCOMPARE(o.kombo->currentText(), QStringLiteral("RockRock"));
  }

  void datePickersCopyTheirDateAndTakeNoPaste() {
    Okno o;
    QVERIFY(o.pripraveno());
    const QLocale loc = QLocale::system();
    o.datum->setFocus();
    UpravyKopirovat(&o);
    // The text is parsed back with the program's own short format, because its look depends on the
    // system's settings.
    QCOMPARE(QDate::fromString(schranka(), KratkyFormatData()), QDate(2024, 3, 5));
    // Requires a year written with four digits.
    QVERIFY(schranka().contains(QLatin1String("2024")));
    // A date other than the one shown, so an accepted paste would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.1.2000"));
    UpravyVlozit(&o);
    QCOMPARE(o.datum->date(), QDate(2024, 3, 5));
    o.cas->setFocus();
    // On a time field "cut" works as a copy: the clipboard gets the time and the field keeps it.
    UpravyVyjmout(&o);
    QCOMPARE(schranka(), loc.toString(QTime(13, 45), QLocale::ShortFormat));
    QCOMPARE(o.cas->time(), QTime(13, 45));
  }

  void selectAllInAListKeepsTheCurrentItemAndTheScroll() {
    Okno o;
    QVERIFY(o.pripraveno());
    QListWidget* l = o.seznam;
    l->setFocus();
    // NoUpdate makes row 150 current without selecting it, and row 3 is selected next; the
    // expected count of 2 takes in both rows.
    l->setCurrentRow(150, QItemSelectionModel::NoUpdate);
    l->item(3)->setSelected(true);
    QCOMPARE(PocetVybranych(l), 2);
    // Making row 150 current has scrolled the list, so a jump back to the top would change this
    // value.
    const int posun = l->verticalScrollBar()->value();
    QVERIFY(posun > 0);
    // For a list "copy all" means selecting every row. The current row and the scroll position
    // must come through unchanged, which a selection made by moving through the rows would not
    // ensure.
    UpravyKopirovatVse(&o);
    QCOMPARE(PocetVybranych(l), 200);
    QCOMPARE(l->selectedItems().size(), 200);
    QCOMPARE(l->currentRow(), 150);
    QCOMPARE(l->verticalScrollBar()->value(), posun);
  }

  void otherControlsAreLeftAlone() {
    Okno o;
    QVERIFY(o.pripraveno());
    o.tlacitko->setFocus();
    // A known text, so that any write to the clipboard would show up in the comparisons.
    QGuiApplication::clipboard()->setText(QStringLiteral("beze změny"));
    UpravyKopirovatVse(&o);
    UpravyVyjmout(&o);
    QCOMPARE(schranka(), QStringLiteral("beze změny"));
    // A null window is accepted and leaves the clipboard as it was.
    UpravyKopirovat(nullptr);
    QCOMPARE(schranka(), QStringLiteral("beze změny"));
  }

  void webSearchTakesTheSingleLineEditsText() {
    DialogProstredi p;
    Okno o;
    QVERIFY(o.pripraveno());
    o.edit->setText(QStringLiteral("Žena a muž!"));
    o.edit->setFocus();
    VyhledatGooglem(&o, p.program);
    // Without a selection the whole text was searched for; now positions 7 to 9 of "Žena a muž!"
    // limit it to "muž".
    o.edit->setSelection(7, 3);
    VyhledatGooglem(&o, p.program);
    QCOMPARE(schranka(), QStringLiteral("muž"));  // it copies first, like "Kopírovat"
    // The text goes into the address as percent-encoded UTF-8: "Ž" becomes %C5%BD, a space becomes
    // "+" and "!" becomes %21.
    QCOMPARE(p.dialogy.adresy,
             (std::vector<QString>{
                 QStringLiteral("https://www.google.cz/search?hl=cs&q=%C5%BDena+a+mu%C5%BE%21&lr="),
                 QStringLiteral("https://www.google.cz/search?hl=cs&q=mu%C5%BE&lr=")}));
    QVERIFY(p.dialogy.zpravy.empty());
    // The engine is a setting.
    p.program.setup.NastavText("AdresaVyhledavani", TNString("http://127.0.0.1:8080"), typ::Str16);
    // "muž" is still selected, so only the part of the address before "/search" differs from the
    // previous one.
    VyhledatGooglem(&o, p.program);
    QCOMPARE(p.dialogy.adresy.back(),
             QStringLiteral("http://127.0.0.1:8080/search?hl=cs&q=mu%C5%BE&lr="));

    // A memo, a combo box, a password and an empty edit supply no text.
    o.memo->setPlainText(QStringLiteral("text"));
    o.kombo->setEditText(QStringLiteral("text"));
    o.heslo->setText(QStringLiteral("tajné"));
    o.edit->clear();
    // Each of the four controls must add one message and open no address. The edit is the right
    // kind of control but has just been cleared.
    for (QWidget* w : std::initializer_list<QWidget*>{o.memo, o.kombo, o.heslo, o.edit}) {
      w->setFocus();
      VyhledatGooglem(&o, p.program);
    }
    QCOMPARE(p.dialogy.adresy.size(), size_t(3));  // nothing more was opened
    QCOMPARE(p.dialogy.zpravy.size(), size_t(4));
    for (const ZaznamZpravy& z : p.dialogy.zpravy) {
      QCOMPARE(z.text.utf8(), std::string(kNeniText));
      QCOMPARE(z.titulek.utf8(), std::string("Chyba"));
      QCOMPARE(z.ikona, Ikona::Chyba);
    }
  }

  void thePopupMenuServesTextControlsAndFocusesTheOneItOpensOn() {
    DialogProstredi p;
    Okno o;
    QVERIFY(o.pripraveno());
    TextovaNabidka popup(p.program, &o);
    // Attaching walks down to the controls in the window: text controls switch to a custom context
    // menu, while the button and the list keep their default.
    popup.Pripoj(&o);
    for (QWidget* w : std::initializer_list<QWidget*>{o.edit, o.memo, o.jenCteni, o.kombo,
                                                      o.kombo->lineEdit(), o.cislo, o.datum})
      QCOMPARE(w->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(o.tlacitko->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(o.seznam->contextMenuPolicy(), Qt::DefaultContextMenu);
    // The order of the commands and the places of the separators, written as "-", are compared as
    // one list.
    QStringList polozky;
    for (QAction* a : popup.actions())
      polozky << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(polozky, (QStringList{"Zpět", "-", "Kopírovat", "Vyjmout", "Vložit", "Odstranit", "-",
                                   "Vybrat vše", "Kopírovat vše", "-", "Vyhledat Googlem..."}));

    o.edit->setFocus();
    o.memo->setPlainText(QStringLiteral("z poznámky"));
    // OtevriNad returns only after the menu has closed, so the click is queued beforehand and runs
    // in the menu's event loop. Without the close() call the test would hang there.
    QTimer::singleShot(0, &popup, [&popup] {
      popup.pmnuKopirovatVse->trigger();
      popup.close();
    });
    popup.OtevriNad(o.memo, o.memo->mapToGlobal(QPoint(5, 5)));
    // The focus was on the edit. It had to move to the memo before the command ran, or "copy all"
    // would have taken the edit's text.
    QVERIFY(o.focusWidget() == o.memo);
    QCOMPARE(schranka(), QStringLiteral("z poznámky"));
  }
};

QTEST_MAIN(UpravyTextuTest)
#include "UpravyTextuTest.moc"
