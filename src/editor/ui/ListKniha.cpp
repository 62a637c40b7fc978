/*
 * Shows and edits the book part of a record. The constructor creates the controls, limits the
 * three counts and arranges everything in a grid of two halves. Zobraz copies the record into the
 * controls and Uloz copies them back, field by field, so a new field has to be added to both.
 * Between them stands Zkontroluj, which has to succeed before Uloz, because Uloz stores the counts
 * without testing their range.
 */
#include "ListKniha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>

#include "HlidaniMeze.h"
#include "Ovladace.h"
#include "editor/CiselnyVstup.h"
#include "editor/EditorZaznamu.h"
#include "media/TNMediaItem.h"
#include "media/TabulkyKodu.h"

using namespace ovladace;

ListKniha::ListKniha(KontextZaznamu& k, QWidget* rodic) : CastZaznamu(k, "tab15Kniha", rodic) {
  combo15KnihaTypKnihy = Combo(this, "combo15KnihaTypKnihy", PolozkyComba(TabulkaKodu::TypKnihy));
  edit15KnihaWwwStrankyAutora = Edit(this, "edit15KnihaWwwStrankyAutora", 255);
  btn15KnihaWwwStrankyAutora = WebTlacitko(this, "btn15KnihaWwwStrankyAutora", ">");
  edit15KnihaNarodnostAutora = Edit(this, "edit15KnihaNarodnostAutora", 255);
  date15KnihaDatumNarozeniAutora = VyberData(this, "date15KnihaDatumNarozeniAutora");
  edit15KnihaMistoNarozeniAutora = Edit(this, "edit15KnihaMistoNarozeniAutora", 255);
  edit15KnihaPrekladatel = Edit(this, "edit15KnihaPrekladatel", 255);
  edit15KnihaIlustrator = Edit(this, "edit15KnihaIlustrator", 255);
  edit15KnihaNakladatelstvi = Edit(this, "edit15KnihaNakladatelstvi", 255);
  edit15KnihaWwwStrankyNakladatelstvi = Edit(this, "edit15KnihaWwwStrankyNakladatelstvi", 255);
  btn15KnihaWwwStrankyNakladatelstvi = WebTlacitko(this, "btn15KnihaWwwStrankyNakladatelstvi", ">");
  edit15KnihaISBN = Edit(this, "edit15KnihaISBN", 255);
  edit15KnihaCisloVydani = Edit(this, "edit15KnihaCisloVydani", 6);
  date15KnihaDatumVydaniOriginalu = VyberData(this, "date15KnihaDatumVydaniOriginalu");
  edit15KnihaFormatKnihy = Edit(this, "edit15KnihaFormatKnihy", 255);
  edit15KnihaPocetStran = Edit(this, "edit15KnihaPocetStran", 6);
  combo15KnihaDesky = Combo(this, "combo15KnihaDesky", PolozkyComba(TabulkaKodu::Desky));
  combo15KnihaVazba = Combo(this, "combo15KnihaVazba", PolozkyComba(TabulkaKodu::Vazba));
  combo15KnihaPapir = Combo(this, "combo15KnihaPapir", PolozkyComba(TabulkaKodu::Papir));
  check15KnihaPapirovaObalka = Zaskrtavatko(this, "check15KnihaPapirovaObalka", "Papírová obálka");
  check15KnihaZalozka = Zaskrtavatko(this, "check15KnihaZalozka", "Záložka");
  check15KnihaVicesvazkovaKniha =
      Zaskrtavatko(this, "check15KnihaVicesvazkovaKniha", "Vícesvazková kniha");
  edit15KnihaPocetSvazku = Edit(this, "edit15KnihaPocetSvazku", 6);
  combo15KnihaObrazky =
      Combo(this, "combo15KnihaObrazky", PolozkyComba(TabulkaKodu::ObsahujeObrazky));
  check15KnihaBarevna = Zaskrtavatko(this, "check15KnihaBarevna", "Kniha je barevná");
  combo15KnihaStavKnihy =
      Combo(this, "combo15KnihaStavKnihy", PolozkyComba(TabulkaKodu::StavKnihy));
  // The three counts take any text (their digits make the value), but the file keeps
  // them in two bytes: more is refused as it is typed.
  for (const auto& [e, nazev] : pocty()) {
    e->setFixedWidth(56);
    // The validator is a child of its field and is destroyed with it. The name passed with the
    // limit is the same one Zkontroluj uses for that field.
    auto* hlidani = new HlidaniMeze(e, false);
    hlidani->NastavMez({nazev, limity::kNejvic16});
    e->setValidator(hlidani);
  }

  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 6, 8, 4);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(2);
  // Two halves: the author and the translation on the left, the edition and the
  // physical book on the right.
  int a = 0;
  // Adds a caption and a control to the left half and moves the row counter a on. The headings and
  // the colour check box advance the same counter by hand, so the rows follow the order of the
  // calls.
  const auto vlevo = [&](const char* popisek, QWidget* w) {
    g->addWidget(Popisek(this, popisek), a, 0);
    g->addWidget(w, a++, 1);
  };
  vlevo("Typ knihy:", combo15KnihaTypKnihy);
  g->addWidget(Nadpis(this, " Autor knihy:"), a++, 0, 1, 2);
  // The address field and its button are wrapped in one widget, because a grid cell of this half
  // takes a single control.
  vlevo("Www stránky:",
        SWebTlacitkem(this, edit15KnihaWwwStrankyAutora, btn15KnihaWwwStrankyAutora));
  vlevo("Národnost:", edit15KnihaNarodnostAutora);
  vlevo("Datum narození:", date15KnihaDatumNarozeniAutora);
  vlevo("Místo narození:", edit15KnihaMistoNarozeniAutora);
  g->addWidget(Nadpis(this, " Překlad, ilustrace, nakladatelství:"), a++, 0, 1, 2);
  vlevo("Překladatel:", edit15KnihaPrekladatel);
  vlevo("Ilistrátor:", edit15KnihaIlustrator);
  vlevo("Nakladatelství:", edit15KnihaNakladatelstvi);
  vlevo("Www stránky:", SWebTlacitkem(this, edit15KnihaWwwStrankyNakladatelstvi,
                                      btn15KnihaWwwStrankyNakladatelstvi));

  int b = 0;
  // The right half works the same way with its own counter b in columns 2 and 3. The halves share
  // the grid's rows, so a tall control on one side also raises the row on the other.
  const auto vpravo = [&](const char* popisek, QWidget* w) {
    g->addWidget(Popisek(this, popisek), b, 2);
    g->addWidget(w, b++, 3);
  };
  // Puts several controls side by side in a holder without margins, so they line up with the rest
  // of the grid. The controls become children of the holder, and the stretch at its end keeps them
  // together on the left.
  const auto radek = [this](std::initializer_list<QWidget*> prvky) {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (QWidget* p : prvky) {
      p->setParent(w);
      h->addWidget(p);
    }
    h->addStretch(1);
    return w;
  };
  vpravo("ISBN:", edit15KnihaISBN);
  vpravo("Číslo vydání:", edit15KnihaCisloVydani);
  vpravo("Počet stran:", edit15KnihaPocetStran);
  vpravo("Datum vydání originálu:", date15KnihaDatumVydaniOriginalu);
  vpravo("Formát knihy:", edit15KnihaFormatKnihy);
  vpravo("Desky:", combo15KnihaDesky);
  vpravo("Vazba:", combo15KnihaVazba);
  vpravo("Druh papíru:", combo15KnihaPapir);
  vpravo("Obrázky:", combo15KnihaObrazky);
  vpravo("Stav knihy:", combo15KnihaStavKnihy);
  g->addWidget(radek({check15KnihaPapirovaObalka, check15KnihaZalozka}), b++, 2, 1, 2);
  g->addWidget(radek({check15KnihaVicesvazkovaKniha, Popisek(this, "Počet svazků:"),
                      edit15KnihaPocetSvazku}),
               b++, 2, 1, 2);
  // The left half has used rows 0 to 10 by now, so this box lands in row 11, beside the volume
  // count on the right. It has no caption and goes straight to the control column.
  g->addWidget(check15KnihaBarevna, a++, 1);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  // Both counters end at 12 here, so the stretch goes to the empty row 12 and pushes the form to
  // the top. Taking the larger counter keeps this true when one half grows.
  g->setRowStretch(std::max(a, b), 1);

  // The handler passes the field and not its text, so the address is the one present at the time
  // of the click, including edits not yet saved.
  connect(btn15KnihaWwwStrankyAutora, &QPushButton::clicked, this,
          [this] { otevriAdresu(edit15KnihaWwwStrankyAutora); });
  connect(btn15KnihaWwwStrankyNakladatelstvi, &QPushButton::clicked, this,
          [this] { otevriAdresu(edit15KnihaWwwStrankyNakladatelstvi); });
}

void ListKniha::Zobraz() {
  // Without book data the controls keep what they showed before. Uloz has the same condition, so
  // those leftovers are not written anywhere.
  if (!zaznam().KnihaInfo) return;
  // A reference and not a copy, because reading the dates below may change the record.
  TNMediaKniha& b = *zaznam().KnihaInfo;
  NastavKod(combo15KnihaTypKnihy, b.TypKnihy);
  NastavText(edit15KnihaWwwStrankyAutora, b.WwwStrankyAutora);
  NastavText(edit15KnihaNarodnostAutora, b.NarodnostAutora);
  // Both dates are repaired in the record as the pickers show them.
  date15KnihaDatumNarozeniAutora->setDate(b.DatumNarozeniAutora.DatumJakoHodnota());
  NastavText(edit15KnihaMistoNarozeniAutora, b.MistoNarozeniAutora);
  NastavText(edit15KnihaPrekladatel, b.JmenoPrekladatele);
  NastavText(edit15KnihaIlustrator, b.JmenoIlustratora);
  NastavText(edit15KnihaNakladatelstvi, b.Nakladatelstvi);
  NastavText(edit15KnihaWwwStrankyNakladatelstvi, b.WwwStrankyNakladatelstvi);
  NastavText(edit15KnihaISBN, b.ISBN);
  // The counts are shown as plain decimal numbers, so zero appears as "0" and not as an empty
  // field.
  edit15KnihaCisloVydani->setText(QString::number(b.CisloVydani));
  date15KnihaDatumVydaniOriginalu->setDate(b.DatumVydaniOriginalu.DatumJakoHodnota());
  NastavText(edit15KnihaFormatKnihy, b.FormatKnihy);
  edit15KnihaPocetStran->setText(QString::number(b.PocetStran));
  NastavKod(combo15KnihaDesky, b.Desky);
  NastavKod(combo15KnihaVazba, b.Vazba);
  NastavKod(combo15KnihaPapir, b.Papir);
  check15KnihaPapirovaObalka->setChecked(b.PapirovaObalka);
  check15KnihaZalozka->setChecked(b.Zalozka);
  check15KnihaVicesvazkovaKniha->setChecked(b.ViceSvazkovaKniha);
  // The volume count is shown and saved whatever the multi-volume box says; neither control
  // depends on the other.
  edit15KnihaPocetSvazku->setText(QString::number(b.PocetSvazku));
  NastavKod(combo15KnihaObrazky, b.ObsahujeObrazky);
  check15KnihaBarevna->setChecked(b.KnihaJeBarevna);
  NastavKod(combo15KnihaStavKnihy, b.StavKnihy);
}

// Keeps the list of counts in one place for the constructor and Zkontroluj. The outer braces are
// for std::array and the array inside it, the inner ones for the pairs. A further count needs the
// size 3 raised here and in the declaration, and its own lines in Zobraz and Uloz.
std::array<std::pair<QLineEdit*, const char*>, 3> ListKniha::pocty() const {
  return {{{edit15KnihaCisloVydani, "Číslo vydání"},
           {edit15KnihaPocetStran, "Počet stran"},
           {edit15KnihaPocetSvazku, "Počet svazků"}}};
}

bool ListKniha::Zkontroluj() {
  // Typing cannot pass the limit, but a count shown from elsewhere (the server) can.
  for (const auto& [edit, nazev] : pocty()) {
    // Uses the same conversion as Uloz, so the number tested is exactly the number that would be
    // stored.
    const int32_t n = CiselnyVstup::Hodnota(edit->text().toStdString());
    // This limit is EditorZaznamu::kNejvyssiPocet, while the validators use limity::kNejvic16; a
    // change to one calls for a look at the other.
    if (!k_.editor.ZkontrolujRozsah(n, EditorZaznamu::kNejvyssiPocet, nazev, false)) {
      // The check stops at the first count refused, in the order of pocty(), and puts the focus
      // there so that the user can correct it at once. Later counts are tested only on the next
      // attempt.
      edit->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

void ListKniha::Uloz() {
  if (!zaznam().KnihaInfo) return;
  TNMediaKniha& b = *zaznam().KnihaInfo;
  // Kod is also given the code stored in the record, so b must still hold its old values at this
  // point; clearing the book data before saving would take them away. The other code fields below
  // follow the same pattern.
  b.TypKnihy = Kod(combo15KnihaTypKnihy, b.TypKnihy);
  b.WwwStrankyAutora = Text(edit15KnihaWwwStrankyAutora);
  b.NarodnostAutora = Text(edit15KnihaNarodnostAutora);
  // The date is written into the record's existing date object through NastavDatum, the
  // counterpart of DatumJakoHodnota in Zobraz.
  NastavDatum(b.DatumNarozeniAutora, date15KnihaDatumNarozeniAutora->date());
  b.MistoNarozeniAutora = Text(edit15KnihaMistoNarozeniAutora);
  b.JmenoPrekladatele = Text(edit15KnihaPrekladatel);
  b.JmenoIlustratora = Text(edit15KnihaIlustrator);
  b.Nakladatelstvi = Text(edit15KnihaNakladatelstvi);
  b.WwwStrankyNakladatelstvi = Text(edit15KnihaWwwStrankyNakladatelstvi);
  b.ISBN = Text(edit15KnihaISBN);
  b.CisloVydani = CiselnyVstup::Hodnota(edit15KnihaCisloVydani->text().toStdString());
  NastavDatum(b.DatumVydaniOriginalu, date15KnihaDatumVydaniOriginalu->date());
  b.FormatKnihy = Text(edit15KnihaFormatKnihy);
  b.PocetStran = CiselnyVstup::Hodnota(edit15KnihaPocetStran->text().toStdString());
  b.Desky = Kod(combo15KnihaDesky, b.Desky);
  b.Vazba = Kod(combo15KnihaVazba, b.Vazba);
  b.Papir = Kod(combo15KnihaPapir, b.Papir);
  b.PapirovaObalka = check15KnihaPapirovaObalka->isChecked();
  b.Zalozka = check15KnihaZalozka->isChecked();
  b.ViceSvazkovaKniha = check15KnihaVicesvazkovaKniha->isChecked();
  b.PocetSvazku = CiselnyVstup::Hodnota(edit15KnihaPocetSvazku->text().toStdString());
  b.ObsahujeObrazky = Kod(combo15KnihaObrazky, b.ObsahujeObrazky);
  b.KnihaJeBarevna = check15KnihaBarevna->isChecked();
  b.StavKnihy = Kod(combo15KnihaStavKnihy, b.StavKnihy);
}
