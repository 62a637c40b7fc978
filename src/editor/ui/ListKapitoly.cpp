/*
 * Edits the chapters of a book in place. The editor object holds the chapter list and the selected
 * index, the drawn list shows them, and the field bindings read and write the selected chapter. A
 * choice in the list goes to the editor first and then to vyber, which refreshes fields and
 * buttons; a button that changes the chapters leads through napln, which refills the list and ends
 * in vyber as well. The sheet has no Uloz of its own, since nothing is left to copy at saving.
 */
#include "ListKapitoly.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "KreslenySeznam.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "editor/EditorZaznamu.h"
#include "editor/LimityZaznamu.h"
#include "media/TNMediaItem.h"

using namespace ovladace;

namespace {

// Makes a number field whose upper limit is limity::kNejvic16. The limit is given twice, to the
// constructor and to NastavMez, and nazev accompanies it both times, so the two places must be
// changed together.
CiselnaEdit* cislo(KontextZaznamu& k, QWidget* rodic, const char* jmeno, const char* nazev) {
  auto* e = new CiselnaEdit(k.program.dialogy, jmeno, 6, limity::kNejvic16, nazev,
                            FormatCisla::Desitkove, rodic);
  e->NastavMez({nazev, limity::kNejvic16});
  e->setFixedWidth(64);
  return e;
}

}  // namespace

ListKapitoly::ListKapitoly(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "tab15KnihaKapitoly", rodic), editor_(k.program.dialogy) {
  header15KnihaKapitoly =
      PevnaHlavicka(this, "header15KnihaKapitoly", {{"č.", 30}, {"Kapitola", 127}, {"", 20}});
  list15KnihaKapitoly = new KreslenySeznam("list15KnihaKapitoly", 22, this);
  list15KnihaKapitoly->setAccessibleName(QStringLiteral("Kapitoly"));
  list15KnihaKapitoly->NastavKresleni(
      [this](QPainter& p, const QRect& r, int radek) { kresli(p, r, radek); });
  edit15KnihaKapitolyNazev = Edit(this, "edit15KnihaKapitolyNazev", 255);
  edit15KnihaKapitolyCislo = cislo(k, this, "edit15KnihaKapitolyCislo", "Číslo kapitoly");
  edit15KnihaKapitolyOdStranky = cislo(k, this, "edit15KnihaKapitolyOdStranky", "Od stránky");
  edit15KnihaKapitolyPocetStran = cislo(k, this, "edit15KnihaKapitolyPocetStran", "Počet stran");
  memo15KnihaKapitolyPopis = new MemoSLimitem("memo15KnihaKapitolyPopis", 32000, this);
  memo15KnihaKapitolyPopis->setLineWrapMode(QPlainTextEdit::NoWrap);
  label15KnihaKapitolyPridat = Tlacitko(this, "label15KnihaKapitolyPridat", "Přidat kapitolu");
  btn15KnihaKapitolySmazat = Tlacitko(this, "btn15KnihaKapitolySmazat", "Vymazat kapitolu");
  btn15KnihaKapitolyVys = Tlacitko(this, "btn15KnihaKapitolyVys", "O rádek výš");
  btn15KnihaKapitolyNiz = Tlacitko(this, "btn15KnihaKapitolyNiz", "O rádek níž");
  // Lays out the widgets created above, so it has to come after the last of them; it reads their
  // member pointers, which have no value before that.
  postav();

  // The target is a function and not a stored pointer, so the bindings ask the editor for the
  // selected chapter anew and need no rebinding when the selection moves or the chapters are
  // rearranged.
  pole_.cil = [this] { return editor_.Vybrana(); };
  // A repaint is enough after an edit because kresli reads the number and name from the chapter
  // itself, not from the item's text.
  pole_.poZmene = [this] { list15KnihaKapitoly->viewport()->update(); };
  pole_.Text(edit15KnihaKapitolyNazev, &TNMediaKnihaKapitola::Nazev);
  pole_.Cislo(edit15KnihaKapitolyCislo, &TNMediaKnihaKapitola::Cislo);
  pole_.Cislo(edit15KnihaKapitolyOdStranky, &TNMediaKnihaKapitola::OdStranky);
  pole_.Cislo(edit15KnihaKapitolyPocetStran, &TNMediaKnihaKapitola::PocetStran);
  pole_.Memo(memo15KnihaKapitolyPopis, &TNMediaKnihaKapitola::Popis);

  // The editor must learn the new index before vyber runs, as the fields and the button states are
  // taken from the editor.
  connect(list15KnihaKapitoly, &KreslenySeznam::vybrano, this, [this](int i) {
    editor_.Vyber(i);
    vyber();
  });
  // The editor's operations return whether anything changed; when they did not, the list and the
  // fields being edited are left alone.
  const auto poZmene = [this](bool zmena) {
    if (zmena) napln();
  };
  connect(label15KnihaKapitolyPridat, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Pridej()); });
  connect(btn15KnihaKapitolySmazat, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Smaz()); });
  connect(btn15KnihaKapitolyVys, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Posun(-1)); });
  connect(btn15KnihaKapitolyNiz, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Posun(+1)); });
}

void ListKapitoly::postav() {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(10);
  g->setVerticalSpacing(3);
  auto* seznam = new QVBoxLayout;
  seznam->setSpacing(0);
  header15KnihaKapitoly->setFixedWidth(200);
  list15KnihaKapitoly->setFixedWidth(200);
  seznam->addWidget(header15KnihaKapitoly);
  seznam->addWidget(list15KnihaKapitoly, 1);
  // The list spans 12 rows beside the form. The form uses rows 0 to 7: heading, name, three
  // numbers, description, heading and buttons; the remaining rows stay empty. Adding more than
  // four form rows would reach below the list.
  g->addLayout(seznam, 0, 0, 12, 1);
  int r = 0;
  g->addWidget(Nadpis(this, " Upravit kapitolu:"), r++, 1, 1, 2);
  // The numbers keep their width; the name takes the whole row.
  const auto radek = [&](const char* popisek, QWidget* w) {
    g->addWidget(Popisek(this, popisek), r, 1);
    // An empty alignment lets the name fill its cell, while AlignLeft keeps a number field at its
    // fixed width. The shared r then moves on to the next row.
    g->addWidget(w, r++, 2, w == edit15KnihaKapitolyNazev ? Qt::Alignment() : Qt::AlignLeft);
  };
  radek("Název:", edit15KnihaKapitolyNazev);
  // One number a row, so that the labels keep their whole text in a narrow dialog.
  radek("Číslo:", edit15KnihaKapitolyCislo);
  radek("Od stránky:", edit15KnihaKapitolyOdStranky);
  radek("Počet stran:", edit15KnihaKapitolyPocetStran);
  g->addWidget(Popisek(this, "Popis:"), r, 1, Qt::AlignTop);
  g->addWidget(memo15KnihaKapitolyPopis, r, 2);
  // Only the description's row stretches, so it takes the spare height of the dialog.
  g->setRowStretch(r++, 1);
  g->addWidget(Nadpis(this, " Další možnosti:"), r++, 1, 1, 2);
  auto* tlacitka = new QGridLayout;
  tlacitka->addWidget(label15KnihaKapitolyPridat, 0, 0);
  tlacitka->addWidget(btn15KnihaKapitolySmazat, 0, 1);
  tlacitka->addWidget(btn15KnihaKapitolyVys, 1, 0);
  tlacitka->addWidget(btn15KnihaKapitolyNiz, 1, 1);
  g->addLayout(tlacitka, r++, 1, 1, 2);
  g->setColumnStretch(2, 1);
  // Each call places the second widget right after the first, so the chain must be built in this
  // order, every call starting where the previous one ended.
  setTabOrder(edit15KnihaKapitolyNazev, edit15KnihaKapitolyCislo);
  setTabOrder(edit15KnihaKapitolyCislo, edit15KnihaKapitolyOdStranky);
  setTabOrder(edit15KnihaKapitolyOdStranky, edit15KnihaKapitolyPocetStran);
  setTabOrder(edit15KnihaKapitolyPocetStran, memo15KnihaKapitolyPopis);
  setTabOrder(memo15KnihaKapitolyPopis, label15KnihaKapitolyPridat);
}

// The editor receives the address of the chapters inside KnihaInfo, so this must run again
// whenever that object is replaced. A record without book data gives a null list, which napln
// shows as an empty one.
void ListKapitoly::Zobraz() {
  TNMediaKniha* kniha = zaznam().KnihaInfo.get();
  editor_.Nastav(kniha ? &kniha->Kapitoly : nullptr);
  napln();
}

bool ListKapitoly::Zkontroluj() {
  // A null result means that no bound number is out of range; anything else makes the check fail.
  return pole_.MimoRozsah() == nullptr;
}

void ListKapitoly::napln() {
  // The editor puts its index in order before Vybrany is read below, since the chapters may have
  // become fewer.
  editor_.Omez();
  QStringList texty;
  if (TNMediaKnihaKapitoly* s = editor_.Seznam()) {
    for (const TNMediaKnihaKapitola& kap : *s)
      texty << qs(kap.Nazev);
  }
  list15KnihaKapitoly->Napln(texty, editor_.Vybrany());
  // Napln emits no vybrano, so the fields and buttons would keep showing the previous chapter
  // without this call.
  vyber();
}

void ListKapitoly::vyber() {
  pole_.Zobraz();
  btn15KnihaKapitolySmazat->setEnabled(editor_.Platny());
  btn15KnihaKapitolyVys->setEnabled(editor_.MuzeVys());
  btn15KnihaKapitolyNiz->setEnabled(editor_.MuzeNiz());
  list15KnihaKapitoly->viewport()->update();
}

void ListKapitoly::kresli(QPainter& p, const QRect& r, int radek) {
  const TNMediaKnihaKapitoly* s = editor_.Seznam();
  // Items and chapters are separate collections and can differ in number between a change and the
  // next napln, so a row without a chapter draws nothing.
  if (!s || radek < 0 || radek >= s->Pocet()) return;
  const TNMediaKnihaKapitola& kap = (*s)[radek];
  // Neither text is clipped to its column: a long name runs to the item's end.
  const int f = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
  const int s1 = header15KnihaKapitoly->sectionSize(0);
  QFont tucne = p.font();
  tucne.setBold(true);
  p.save();
  p.setFont(tucne);
  // The texts follow the header's first section. With s1 = 30 and an item 22 high, the number gets
  // a rectangle 25 wide and 18 high starting 5 from the left, and the name starts at 35.
  p.drawText(QRect(r.left() + 5, r.top() + 4, s1 - 5, r.height() - 4), f,
             QString::number(kap.Cislo));
  // Brings back the regular font, so that only the number is bold.
  p.restore();
  // The clipping flag is removed here, so the name is cut at the item's right edge, while the
  // number above may run past its narrow column.
  p.drawText(QRect(r.left() + s1 + 5, r.top() + 4, r.width() - s1 - 5, r.height() - 4),
             f & ~Qt::TextDontClip, qs(kap.Nazev));
}
