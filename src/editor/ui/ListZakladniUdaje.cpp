/*
 * Lays out the sheet's fields and carries values between them and the working record. Zobraz fills
 * the fields, Zkontroluj looks for values that must not be saved, and Uloz then writes to the
 * record, so the check has to come before the save. The rating is also written to the record while
 * it is being edited. A price or fee is one number of hellers in the record but two boxes on the
 * sheet, split for showing and joined again for checking and saving.
 */
#include "ListZakladniUdaje.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CiselnaEdit.h"
#include "ListObaly.h"
#include "MemoSLimitem.h"
#include "Ovladace.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "editor/EditorZaznamu.h"
#include "editor/LimityZaznamu.h"
#include "media/TNMediaItem.h"

using namespace ovladace;

namespace {

// Crowns "," hellers "Kč" in one row.
QWidget* castka(QWidget* rodic, CiselnaEdit* koruny, CiselnaEdit* halere) {
  // Adding the boxes to this layout makes them children of the new row widget, whatever parent
  // they were built with; the sheet's pointers to them stay valid.
  auto* w = new QWidget(rodic);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(3);
  koruny->setFixedWidth(56);
  halere->setFixedWidth(26);
  h->addWidget(koruny);
  h->addWidget(Popisek(w, ","));
  h->addWidget(halere);
  h->addWidget(Popisek(w, "Kč"));
  h->addStretch(1);
  return w;
}

// The file keeps a price or a fee in two bytes of hellers: each box refuses what would
// make the whole amount pass 655,35 Kč with the other box.
void mezCastky(CiselnaEdit* koruny, CiselnaEdit* halere, const char* nazev) {
  // Each lambda reads the other box when it is called, so the limit follows what stands there at
  // that moment. With 36 in the heller box, 655 crowns make 65536 hellers and are refused, while
  // 654 make 65436 and pass. Both boxes must exist before this call and live equally long, as each
  // keeps a pointer to the other.
  koruny->NastavMez({nazev, limity::kNejvyssiCastka, true,
                     [halere](int32_t k) { return int64_t{k} * 100 + halere->Hodnota(); }});
  halere->NastavMez({nazev, limity::kNejvyssiCastka, true,
                     [koruny](int32_t h) { return int64_t{koruny->Hodnota()} * 100 + h; }});
}

}  // namespace

ListZakladniUdaje::ListZakladniUdaje(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "tab15ZakladniUdaje", rodic) {
  Dialogy& d = k.program.dialogy;
  date15DatumPorizeni = VyberData(this, "date15DatumPorizeni");
  // On its own the crowns box takes five digits, up to 99999; the tighter limit on the whole
  // amount comes from mezCastky below.
  edit15PorizovaciCena = new CiselnaEdit(d, "edit15PorizovaciCena", 5, 99999, "Pořizovací cena",
                                         FormatCisla::Desitkove, this);
  edit15PorizovaciCenaHalere =
      new CiselnaEdit(d, "edit15PorizovaciCenaHalere", 2, 99, "Pořizovací cena - haléře",
                      FormatCisla::DveCislice, this);
  edit15RokVydani =
      new CiselnaEdit(d, "edit15RokVydani", 4, 9999, "Rok vydání", FormatCisla::PrazdnaNula, this);
  edit15RokVydani->setFixedWidth(56);
  edit15Jazyk = Edit(this, "edit15Jazyk", 255);
  edit15ZemePuvodu = Edit(this, "edit15ZemePuvodu", 255);
  edit15Homepage = Edit(this, "edit15Homepage", 255);
  btn15Homepage = WebTlacitko(this, "btn15Homepage", ">>>");
  edit15FanClubHomepage = Edit(this, "edit15FanClubHomepage", 255);
  btn15FanClubHomepage = WebTlacitko(this, "btn15FanClubHomepage", ">>>");
  memo15Poznamka = new MemoSLimitem("memo15Poznamka", 2048, this);
  edit15Pujcovne =
      new CiselnaEdit(d, "edit15Pujcovne", 5, 99999, "Půjčovné", FormatCisla::Desitkove, this);
  edit15PujcovneHalere = new CiselnaEdit(d, "edit15PujcovneHalere", 2, 99, "Půjčovné - haléře",
                                         FormatCisla::DveCislice, this);
  // The value 100 needs three digits, which leaves room for typing a larger number; Zkontroluj
  // therefore looks at the rating again.
  edit15Hodnoceni =
      new CiselnaEdit(d, "edit15Hodnoceni", 3, 100, "Hodnocení", FormatCisla::Desitkove, this);
  edit15Hodnoceni->setFixedWidth(40);
  mezCastky(edit15PorizovaciCena, edit15PorizovaciCenaHalere, "Pořizovací cena");
  mezCastky(edit15Pujcovne, edit15PujcovneHalere, "Půjčovné");
  check15PovolitOdeslaniNaInternet =
      Zaskrtavatko(this, "check15PovolitOdeslaniNaInternet", "Povolit odeslání");
  check15PovolitOdeslaniNaInternet->setToolTip(
      QStringLiteral("Po uložení povolit odeslání tohoto záznamu na internetový server Vitrolan, "
                     "kde může být poskytnut dalším uživatelům"));
  img15Obal = new QLabel(this);
  img15Obal->setObjectName(QStringLiteral("img15Obal"));
  img15Obal->setFixedSize(135, 135);
  img15Obal->setAlignment(Qt::AlignCenter);
  img15Obal->setFrameShape(QFrame::StyledPanel);
  img15Obal->setCursor(Qt::PointingHandCursor);
  img15Obal->setToolTip(QStringLiteral("Kliknutím otevřete sekci pro nastavení obalů..."));
  // A QLabel has no signal for a plain click, so the sheet watches the label's events in
  // eventFilter.
  img15Obal->installEventFilter(this);

  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(3);
  int r = 0;
  // r is captured by reference and goes up once per call, after the label is placed, so a label
  // and its control share a row and the next call starts a new one.
  const auto radek = [&](const char* popisek, QWidget* w) {
    g->addWidget(Popisek(this, popisek), r, 0);
    g->addWidget(w, r++, 1);
  };
  radek("Pořízeno dne:", date15DatumPorizeni);
  radek("Pořizovací cena:", castka(this, edit15PorizovaciCena, edit15PorizovaciCenaHalere));
  radek("Rok vydání:", edit15RokVydani);
  radek("Jazyk:", edit15Jazyk);
  radek("Země původu:", edit15ZemePuvodu);
  radek("Www stránky:", SWebTlacitkem(this, edit15Homepage, btn15Homepage));
  radek("Www fanklubu:", SWebTlacitkem(this, edit15FanClubHomepage, btn15FanClubHomepage));
  // Rows of one height, so that the cover column beside them leaves no gaps.
  for (int i = 0; i < r; ++i)
    g->setRowMinimumHeight(i, 27);
  // Kept apart because r moves on below. After seven calls of radek it is 7: the note's row, and
  // also the number of rows the cover column spans beside the fields, so a row added above moves
  // both.
  const int poznamka = r;
  g->addWidget(Popisek(this, "Poznámka:"), r, 0, Qt::AlignTop);
  g->addWidget(memo15Poznamka, r++, 1, 1, 2);
  g->setRowStretch(poznamka, 1);
  g->addWidget(check15PovolitOdeslaniNaInternet, r++, 1, 1, 2);

  auto* vpravo = new QGridLayout;
  vpravo->setVerticalSpacing(3);
  vpravo->addWidget(img15Obal, 0, 0, 1, 3, Qt::AlignHCenter);
  vpravo->addWidget(Popisek(this, "Půjčovné:"), 1, 0);
  vpravo->addWidget(castka(this, edit15Pujcovne, edit15PujcovneHalere), 1, 1, 1, 2);
  vpravo->addWidget(Popisek(this, "Hodnocení:"), 2, 0);
  vpravo->addWidget(edit15Hodnoceni, 2, 1);
  vpravo->addWidget(Popisek(this, "%"), 2, 2);
  vpravo->setColumnStretch(2, 1);
  g->addLayout(vpravo, 0, 2, poznamka, 1, Qt::AlignTop);
  g->setColumnStretch(1, 1);

  connect(btn15Homepage, &QPushButton::clicked, this, [this] { otevriAdresu(edit15Homepage); });
  connect(btn15FanClubHomepage, &QPushButton::clicked, this,
          [this] { otevriAdresu(edit15FanClubHomepage); });
  // Both signals store the number they carry, so the record can have the new rating before Uloz
  // runs.
  connect(edit15Hodnoceni, &CiselnaEdit::platnaZmena, this,
          [this](int32_t v) { zaznam().Hodnoceni = v; });
  connect(edit15Hodnoceni, &CiselnaEdit::opusteno, this,
          [this](int32_t v) { zaznam().Hodnoceni = v; });

  // setTabOrder links two controls at a time, so the table is walked in neighbouring pairs: 14
  // calls for 15 controls. A new field must be entered here at its place to join the chain.
  const QWidget* poradi[] = {
      date15DatumPorizeni,  edit15PorizovaciCena, edit15PorizovaciCenaHalere,
      edit15RokVydani,      edit15Jazyk,          edit15ZemePuvodu,
      edit15Homepage,       btn15Homepage,        edit15FanClubHomepage,
      btn15FanClubHomepage, memo15Poznamka,       edit15Pujcovne,
      edit15PujcovneHalere, edit15Hodnoceni,      check15PovolitOdeslaniNaInternet};
  for (size_t i = 1; i < std::size(poradi); ++i)
    setTabOrder(const_cast<QWidget*>(poradi[i - 1]), const_cast<QWidget*>(poradi[i]));
}

// Replaces what stands in the fields it fills, so texts typed since the last Uloz are lost.
void ListZakladniUdaje::Zobraz() {
  const TNMediaItem& z = zaznam();
  date15DatumPorizeni->setDate(Datum(z.DatumPorizeni));
  // The two variables serve both amounts, so the price must be in its boxes before the fee is
  // split.
  int32_t koruny = 0, halere = 0;
  TNCommon::RozdelCastku(z.PorizovaciCena, koruny, halere);
  edit15PorizovaciCena->NastavHodnotu(koruny);
  edit15PorizovaciCenaHalere->NastavHodnotu(halere);
  NastavText(edit15Jazyk, z.Jazyk);
  NastavText(edit15ZemePuvodu, z.ZemePuvodu);
  NastavText(edit15Homepage, z.Homepage);
  NastavText(edit15FanClubHomepage, z.FanClubHomepage);
  memo15Poznamka->NastavText(z.Poznamka);
  TNCommon::RozdelCastku(z.Pujcovne, koruny, halere);
  edit15Pujcovne->NastavHodnotu(koruny);
  edit15PujcovneHalere->NastavHodnotu(halere);
  edit15Hodnoceni->NastavHodnotu(z.Hodnoceni);
  check15PovolitOdeslaniNaInternet->setChecked(z.PovolitOdeslani);
  ZobrazObal();
}

// Can be called alone after the covers change; a full Zobraz would also overwrite texts not yet
// saved.
void ListZakladniUdaje::ZobrazObal() {
  // A thumbnail that cannot be decoded shows as no cover: the record list has already
  // reported it.
  const TNMediaItem& z = zaznam();
  // The count is tested first because an empty cover list has no item 0; Nahled gets nullptr then.
  const QPixmap obr = ListObaly::Nahled(z.Obaly.Pocet() > 0 ? &z.Obaly[0] : nullptr);
  // The picture may fill 131 by 131 pixels of the 135 by 135 label and keeps its proportions: 400
  // by 200 becomes 131 by 65.
  img15Obal->setPixmap(
      obr.scaled(img15Obal->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Stops at the first value that fails, puts the focus in its field and returns false; the order is
// rating, price, loan fee.
bool ListZakladniUdaje::Zkontroluj() {
  // Enter saves without leaving the field, so a rating above 100 may still stand here.
  if (edit15Hodnoceni->Hodnota() > 100) {
    edit15Hodnoceni->Opust();
    edit15Hodnoceni->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const std::pair<CiselnaEdit*, const char*> castky[] = {{edit15PorizovaciCena, "Pořizovací cena"},
                                                         {edit15Pujcovne, "Půjčovné"}};
  for (const auto& [koruny, nazev] : castky) {
    // The table names just the crowns box of each amount, so its heller box is looked up here. A
    // third amount would need its own case.
    CiselnaEdit* halere =
        koruny == edit15PorizovaciCena ? edit15PorizovaciCenaHalere : edit15PujcovneHalere;
    // Joined from the box texts exactly as Uloz does it, so the number checked is the number that
    // will be stored.
    const int32_t c =
        EditorZaznamu::Castka(koruny->text().toStdString(), halere->text().toStdString());
    if (!k_.editor.ZkontrolujRozsah(c, EditorZaznamu::kNejvyssiCastka, nazev, true)) {
      koruny->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

// Call it after Zkontroluj has returned true: the amounts are joined again here without a range
// check, and more than 65535 hellers would not fit the file's two bytes.
void ListZakladniUdaje::Uloz() {
  TNMediaItem& z = zaznam();
  NastavDatum(z.DatumPorizeni, date15DatumPorizeni->date());
  z.PorizovaciCena = EditorZaznamu::Castka(edit15PorizovaciCena->text().toStdString(),
                                           edit15PorizovaciCenaHalere->text().toStdString());
  z.Jazyk = Text(edit15Jazyk);
  z.ZemePuvodu = Text(edit15ZemePuvodu);
  z.Homepage = Text(edit15Homepage);
  z.FanClubHomepage = Text(edit15FanClubHomepage);
  z.Poznamka = memo15Poznamka->Text();
  z.Pujcovne = EditorZaznamu::Castka(edit15Pujcovne->text().toStdString(),
                                     edit15PujcovneHalere->text().toStdString());
  // Written again although the signals store it too, so the record agrees with the box whichever
  // signals came.
  z.Hodnoceni = edit15Hodnoceni->Hodnota();
  k_.editor.NastavOdeslani(check15PovolitOdeslaniNaInternet->isChecked());
}

// The event is passed on to the base class after the signal, so the label still handles it as
// usual.
bool ListZakladniUdaje::eventFilter(QObject* o, QEvent* e) {
  if (o == img15Obal && e->type() == QEvent::MouseButtonRelease) emit obalKliknut();
  return CastZaznamu::eventFilter(o, e);
}
