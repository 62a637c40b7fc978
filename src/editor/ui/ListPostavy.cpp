/*
 * Edits the cast of a video record through a list that paints its own rows and a group of fields
 * bound to the selected member. Zobraz gives the editor the record's cast, napln passes the names
 * and the selection to the list, and vyber refreshes the fields and buttons. The buttons change
 * the cast through the editor and refill the list if something changed. Painting reads the cast
 * itself, so typed text shows after a simple repaint.
 */
#include "ListPostavy.h"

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
#include "media/TNMediaItem.h"
#include "media/TabulkyKodu.h"

using namespace ovladace;

ListPostavy::ListPostavy(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "tab15VideoPostavy", rodic), editor_(k.program.dialogy) {
  header15VideoPostavy =
      PevnaHlavicka(this, "header15VideoPostavy", {{"Herec", 140}, {"Postava", 140}, {"", 20}});
  list15VideoPostavy = new KreslenySeznam("list15VideoPostavy", 38, this);
  list15VideoPostavy->setAccessibleName(QStringLiteral("Postavy"));
  // The list calls back for each row it paints; kresli gets the row number and looks the member up
  // in the editor.
  list15VideoPostavy->NastavKresleni(
      [this](QPainter& p, const QRect& r, int radek) { kresli(p, r, radek); });
  edit15VideoHerec = Edit(this, "edit15VideoHerec", 255);
  edit15VideoPostava = Edit(this, "edit15VideoPostava", 255);
  combo15VideoTypPostavy =
      Combo(this, "combo15VideoTypPostavy", PolozkyComba(TabulkaKodu::TypPostavy));
  check15VideoHlavniRole = Zaskrtavatko(this, "check15VideoHlavniRole", "Hlavní role");
  btn15PridatPostavu = Tlacitko(this, "btn15PridatPostavu", "Přidat novou postavu");
  btn15VymazatPostavu = Tlacitko(this, "btn15VymazatPostavu", "Vymazat postavu");
  btn15PostavaVys = Tlacitko(this, "btn15PostavaVys", "Posunout o rádek výš");
  btn15PostavaNiz = Tlacitko(this, "btn15PostavaNiz", "Posunout o rádek níž");
  btn15SeraditHerce = Tlacitko(this, "btn15SeraditHerce", "Herců");
  btn15SeraditPostavy = Tlacitko(this, "btn15SeraditPostavy", "Postav");
  postav();

  pole_.cil = [this] { return editor_.Vybrana(); };
  // Typing needs no refill: the bound field has already written to the member, and the repaint
  // draws from there. A refill would also run pole_.Zobraz while the user is typing.
  pole_.poZmene = [this] { list15VideoPostavy->viewport()->update(); };
  pole_.Text(edit15VideoHerec, &TNMediaVideoPostava::Herec);
  pole_.Text(edit15VideoPostava, &TNMediaVideoPostava::Postava);
  pole_.Combo(combo15VideoTypPostavy, &TNMediaVideoPostava::TypPostavy);
  pole_.Zaskrtnuti(check15VideoHlavniRole, &TNMediaVideoPostava::HlavniRole);

  // The editor takes the new row first, because vyber and the bound fields ask it for the selected
  // member.
  connect(list15VideoPostavy, &KreslenySeznam::vybrano, this, [this](int i) {
    editor_.Vyber(i);
    vyber();
  });
  // The editor's methods return whether they changed the cast. On false, such as a refused move,
  // the list and the fields stay as they are.
  const auto poZmene = [this](bool zmena) {
    if (!zmena) return;
    napln();
  };
  connect(btn15PridatPostavu, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Pridej()); });
  connect(btn15VymazatPostavu, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Smaz()); });
  connect(btn15PostavaVys, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Posun(-1)); });
  connect(btn15PostavaNiz, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Posun(+1)); });
  connect(btn15SeraditHerce, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Serad(TNMediaVideoPostavy::kPodleHerce)); });
  connect(btn15SeraditPostavy, &QPushButton::clicked, this,
          [this, poZmene] { poZmene(editor_.Serad(TNMediaVideoPostavy::kPodlePostavy)); });
}

void ListPostavy::postav() {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(10);
  g->setVerticalSpacing(3);
  auto* seznam = new QVBoxLayout;
  seznam->setSpacing(0);
  // 300 is the sum of the header's columns, 140 + 140 + 20. The list has the same width, so its
  // texts stand under their headings.
  header15VideoPostavy->setFixedWidth(300);
  list15VideoPostavy->setFixedWidth(300);
  seznam->addWidget(header15VideoPostavy);
  seznam->addWidget(list15VideoPostavy, 1);
  // Sorting sits under the list, which leaves the right side narrow enough for the
  // dialog's width.
  auto* radit = new QHBoxLayout;
  radit->setContentsMargins(0, 4, 0, 0);
  radit->addWidget(Popisek(this, "Seřadit abecedně podle:"));
  radit->addWidget(btn15SeraditHerce);
  radit->addWidget(btn15SeraditPostavy);
  seznam->addLayout(radit);
  // The list spans 12 rows, more than the right side uses: headings, fields and buttons fill rows
  // 0 to 9 and row 10 stretches. If more rows are added on the right, check that the span still
  // covers them.
  g->addLayout(seznam, 0, 0, 12, 1);
  int r = 0;
  g->addWidget(Nadpis(this, " Upravit postavu:"), r++, 1, 1, 2);
  g->addWidget(Popisek(this, "Herec:"), r, 1);
  g->addWidget(edit15VideoHerec, r++, 2);
  g->addWidget(Popisek(this, "Postava:"), r, 1);
  g->addWidget(edit15VideoPostava, r++, 2);
  g->addWidget(Popisek(this, "Typ:"), r, 1);
  g->addWidget(combo15VideoTypPostavy, r++, 2);
  g->addWidget(check15VideoHlavniRole, r++, 2);
  g->addWidget(Nadpis(this, " Další možnosti:"), r++, 1, 1, 2);
  for (QPushButton* b : {btn15PridatPostavu, btn15VymazatPostavu, btn15PostavaVys, btn15PostavaNiz})
    g->addWidget(b, r++, 1, 1, 2);
  g->setRowStretch(r, 1);
  g->setColumnStretch(2, 1);
}

void ListPostavy::Zobraz() {
  // A record without video data gives the editor a null list; napln then shows an empty list.
  TNMediaVideo* v = zaznam().VideoInfo.get();
  editor_.Nastav(v ? &v->Postavy : nullptr);
  napln();
}

void ListPostavy::napln() {
  // The selection is brought into range before it is handed to the list, since the cast may be
  // shorter than it was or belong to another record.
  editor_.Omez();
  QStringList texty;
  if (TNMediaVideoPostavy* s = editor_.Seznam()) {
    for (const TNMediaVideoPostava& p : *s)
      texty << qs(p.Herec);
  }
  list15VideoPostavy->Napln(texty, editor_.Vybrany());
  vyber();
}

void ListPostavy::vyber() {
  pole_.Zobraz();
  btn15VymazatPostavu->setEnabled(editor_.Platny());
  btn15PostavaVys->setEnabled(editor_.MuzeVys());
  btn15PostavaNiz->setEnabled(editor_.MuzeNiz());
  // Sorting needs a selected member as well as the editor's consent, so both buttons are off for
  // an empty cast.
  btn15SeraditHerce->setEnabled(editor_.Platny() && editor_.MuzeRadit());
  btn15SeraditPostavy->setEnabled(editor_.Platny() && editor_.MuzeRadit());
  list15VideoPostavy->viewport()->update();
}

void ListPostavy::kresli(QPainter& p, const QRect& r, int radek) {
  const TNMediaVideoPostavy* s = editor_.Seznam();
  // A paint request may come for a row that the cast does not have, or with no cast at all; such a
  // row stays blank.
  if (!s || radek < 0 || radek >= s->Pocet()) return;
  const TNMediaVideoPostava& postava = (*s)[radek];
  // Two lines of text must fit the row height of 38 set in the constructor. With a font 14 high, h
  // is 15: the first line starts at 4, the second at 19 and ends at 34. A font higher than 16
  // would no longer fit, as 4 + 2 × 17 is exactly 38.
  const int h = p.fontMetrics().height() + 1;
  const int s1 = header15VideoPostavy->sectionSize(0);
  const int s2 = header15VideoPostavy->sectionSize(1);
  QFont tucne = p.font();
  tucne.setBold(true);
  const int f = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
  // Bold is meant for the actor's name alone; restoring the painter returns the normal font for
  // the role and the second line.
  p.save();
  p.setFont(tucne);
  p.drawText(QRect(r.left() + 5, r.top() + 4, s1 - 10, h), f, qs(postava.Herec));
  p.restore();
  p.drawText(QRect(r.left() + s1 + 5, r.top() + 4, s1 - 10, h), f, qs(postava.Postava));
  p.drawText(QRect(r.left() + 5, r.top() + h + 4, s2 - 10, h), f,
             qs(EditorPostav::DruhyRadek(postava)));
}
