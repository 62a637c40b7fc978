/*
 * Carries out editing commands on whichever control has the focus in a window, and builds web
 * searches from its text. Each public command passes through proved, which finds the control,
 * determines its type and hands over to the helper for that type. The search takes its text by way
 * of the copy command, so it also changes the clipboard.
 */
#include "UpravyTextu.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/TNDatumCas.h"
#include "online/WebAdresy.h"
#include "online/WebKlient.h"

namespace {

enum class Prikaz { Zpet, Kopirovat, Vyjmout, Vlozit, Odstranit, VybratVse };

// The line edit inside a combo box or a spin box stands for its owner.
QWidget* ovladac(QWidget* okno) {
  // Null when there is no window or nothing in it has the focus; proved then does nothing.
  QWidget* w = okno ? okno->focusWidget() : nullptr;
  if (qobject_cast<QLineEdit*>(w) && w->parentWidget() &&
      (qobject_cast<QComboBox*>(w->parentWidget()) ||
       qobject_cast<QAbstractSpinBox*>(w->parentWidget()))) {
    return w->parentWidget();
  }
  return w;
}

void doSchranky(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

void radek(QLineEdit* e, Prikaz p) {
  const bool zapis = !e->isReadOnly();
  switch (p) {
    case Prikaz::Zpet:
      if (zapis) e->undo();
      break;
    case Prikaz::Kopirovat:
      e->copy();  // refuses password fields by itself
      break;
    case Prikaz::Vyjmout:
      if (zapis) e->cut();
      break;
    case Prikaz::Vlozit:
      if (zapis) e->paste();
      break;
    case Prikaz::Odstranit:
      // Without a selection, del would remove the character after the cursor.
      if (zapis && e->hasSelectedText()) e->del();
      break;
    case Prikaz::VybratVse:
      e->selectAll();
      break;
  }
}

// A template because QTextEdit and QPlainTextEdit offer the same calls but share no base class
// that declares them.
template <class Memo>
void memo(Memo* e, Prikaz p) {
  const bool zapis = !e->isReadOnly();
  switch (p) {
    case Prikaz::Zpet:
      if (zapis) e->undo();
      break;
    case Prikaz::Kopirovat:
      e->copy();
      break;
    case Prikaz::Vyjmout:
      if (zapis) e->cut();
      break;
    case Prikaz::Vlozit:
      if (zapis) e->paste();
      break;
    case Prikaz::Odstranit:
      // Does nothing without a selection, so no check is needed as in radek. The cursor is a copy,
      // yet it edits the document itself.
      if (zapis) e->textCursor().removeSelectedText();
      break;
    case Prikaz::VybratVse:
      e->selectAll();
      break;
  }
}

void kombo(QComboBox* c, Prikaz p) {
  QLineEdit* e = c->lineEdit();  // a list-only combo box has no text to edit
  if (!e) return;
  const bool vyber = e->hasSelectedText();
  switch (p) {
    case Prikaz::Zpet:
      break;
    case Prikaz::Kopirovat:
      if (vyber) doSchranky(e->selectedText());
      break;
    case Prikaz::Vyjmout:
      if (vyber) {
        // Copy first: del removes the selected text.
        doSchranky(e->selectedText());
        e->del();
      }
      break;
    case Prikaz::Vlozit:
      // insert replaces a selection if there is one, as pasting does.
      e->insert(QGuiApplication::clipboard()->text());
      break;
    case Prikaz::Odstranit:
      if (vyber) e->del();
      break;
    case Prikaz::VybratVse:
      e->selectAll();
      break;
  }
}

void datum(QDateTimeEdit* d, Prikaz p) {
  // Cut behaves as copy here: the date stays in the control, and the other commands are ignored.
  if (p != Prikaz::Kopirovat && p != Prikaz::Vyjmout) return;
  const QLocale loc = QLocale::system();
  // One visible date section is enough to copy the date alone, even if the time is shown too; a
  // pure time control gives the system's short time.
  if (d->displayedSections() & QDateTimeEdit::DateSections_Mask)
    doSchranky(KratkyTextData(d->date()));
  else
    doSchranky(loc.toString(d->time(), QLocale::ShortFormat));
}

void seznam(QWidget* w, Prikaz p) {
  if (p != Prikaz::VybratVse) return;
  // Asked first, so a view that brings its own selection logic uses that instead of selectAll.
  if (auto* vlastni = dynamic_cast<SeznamSVyberem*>(w)) {
    vlastni->VybratVse();
  } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
    // Selecting keeps the current item and the scroll position; one repaint follows.
    v->setUpdatesEnabled(false);
    v->selectAll();
    v->setUpdatesEnabled(true);
  }
}

void proved(QWidget* okno, Prikaz p) {
  QWidget* w = ovladac(okno);
  if (!w) return;
  // Must precede the spin box test: QDateTimeEdit derives from QAbstractSpinBox and would be
  // treated as plain text.
  if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
    datum(d, p);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    radek(e, p);
  } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
    // The spin box's own lineEdit() is protected, so the inner field is looked up as a child.
    if (auto* e2 = s->findChild<QLineEdit*>()) radek(e2, p);
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    memo(t, p);
  } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
    memo(pt, p);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    kombo(c, p);
  } else {
    seznam(w, p);
  }
}

}  // namespace

void UpravyZpet(QWidget* okno) {
  proved(okno, Prikaz::Zpet);
}
void UpravyKopirovat(QWidget* okno) {
  proved(okno, Prikaz::Kopirovat);
}
void UpravyVyjmout(QWidget* okno) {
  proved(okno, Prikaz::Vyjmout);
}
void UpravyVlozit(QWidget* okno) {
  proved(okno, Prikaz::Vlozit);
}
void UpravyOdstranit(QWidget* okno) {
  proved(okno, Prikaz::Odstranit);
}
void UpravyVybratVse(QWidget* okno) {
  proved(okno, Prikaz::VybratVse);
}

void UpravyKopirovatVse(QWidget* okno) {
  // The copy works on the selection this step makes, and the text stays selected afterwards.
  UpravyVybratVse(okno);
  UpravyKopirovat(okno);
}

QString VybranyText(QWidget* okno) {
  // Puts the selection on the clipboard as a side effect. Only a line edit standing on its own
  // yields text below; for a combo box or spin box ovladac returns the owner and the result is
  // empty.
  UpravyKopirovat(okno);
  auto* e = qobject_cast<QLineEdit*>(ovladac(okno));
  // A password never leaves its field.
  if (!e || e->echoMode() != QLineEdit::Normal) return {};
  // A selection narrows the query; otherwise the whole field counts, cut to 65536 characters.
  const QString text = e->hasSelectedText() ? e->selectedText() : e->text();
  return text.left(65536);
}

int PocetVybranych(const QAbstractItemView* seznam) {
  const QAbstractItemModel* model = seznam ? seznam->model() : nullptr;
  if (!model) return 0;
  const QItemSelectionModel* vyber = seznam->selectionModel();
  const QModelIndex koren = seznam->rootIndex();
  // -1 matches no row, so without a current item only selected rows count.
  const int aktualni = seznam->currentIndex().isValid() ? seznam->currentIndex().row() : -1;
  int pocet = 0;
  for (int r = 0; r < model->rowCount(koren); ++r) {
    // The current row counts even when unselected, but just once: rows 2 and 5 selected give 3
    // with row 7 current and 2 with row 5 current.
    if (r == aktualni || (vyber && vyber->isRowSelected(r, koren))) ++pocet;
  }
  return pocet;
}

int PocetVybranych(const QWidget* seznam) {
  // A null pointer passes both casts as null and ends as 0.
  if (auto* vlastni = dynamic_cast<const SeznamSVyberem*>(seznam)) return vlastni->PocetVybranych();
  return PocetVybranych(qobject_cast<const QAbstractItemView*>(seznam));
}

QString AdresaHledani(const QString& text, const QString& vyhledavac) {
  // The query is encoded from UTF-8, the form the search page reads.
  const QByteArray utf8 = text.toUtf8();
  // The length goes along with the pointer, so the bytes are taken without relying on a
  // terminator. The result is pure ASCII after encoding, hence fromLatin1 below.
  const TNString kod = ZakodujUrl(TNString(std::string_view(utf8.constData(), utf8.size())));
  return vyhledavac + QStringLiteral("/search?hl=cs&q=") +
         QString::fromLatin1(kod.Data(), kod.Delka()) + QStringLiteral("&lr=");
}

QString VyhledavaciStroj(Program& program) {
  // An empty setting is filled with the default and stays filled, so this getter can change the
  // settings; an address already there is left alone.
  if (program.setup.DelkaTextu("AdresaVyhledavani") == 0) {
    program.setup.NastavText("AdresaVyhledavani", TNString("https://www.google.cz"), typ::Str16);
  }
  return qs(program.setup.Text("AdresaVyhledavani"));
}

void VyhledatGooglem(QWidget* okno, Program& program) {
  Dialogy& dialogy = program.dialogy;
  // Comes before the text check, so the default engine is stored even if the search ends with the
  // error message.
  const QString stroj = VyhledavaciStroj(program);
  const QString text = VybranyText(okno);
  // Password fields and controls other than a line edit end here too, since VybranyText gives
  // nothing for them.
  if (text.isEmpty()) {
    dialogy.Chyba(
        cz("Není zadán text k vyhledání!\nNejprve vepište do pole libovolný text, který "
           "může být použit celý (nebo jeho označená část) pro hledání."));
    return;
  }
  program.web.OtevriWeb(tn(AdresaHledani(text, stroj)), false);
}
