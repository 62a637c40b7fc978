/*
 * Shows and stores a record's simple fields and presents its loan, which is changed on a separate
 * page. Zobraz fills the simple fields and Uloz writes them back, so edits here reach the record
 * only when Uloz runs. The release date is set apart from them through NastavDatumVydani and
 * stored through the record's editor. ZobrazPujcku looks up the loan and remembers its number for
 * the button, whose handler opens the loan page and then shows the result.
 */
#include "ListOstatni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Ovladace.h"
#include "app/Program.h"
#include "editor/EditorZaznamu.h"
#include "editor/PujckaZaznamu.h"
#include "editor/TextyZaznamu.h"
#include "media/TNMediaItem.h"
#include "media/TabulkyKodu.h"
#include "users/ui/Mnemoniky.h"
#include "users/ui/StrankaDialogu.h"
#include "users/ui/TfrmUnidlg.h"

using namespace ovladace;

namespace {
// The same page name serves both the test whether the loan page exists and the call that opens it,
// so the two cannot drift apart.
const QString kPujcka = QStringLiteral("Pujcka");
}

ListOstatni::ListOstatni(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "tab15Ostatni", rodic) {
  edit15EAN = Edit(this, "edit15EAN", 128);
  combo15Original = Combo(this, "combo15Original", PolozkyComba(TabulkaKodu::Original));
  date15DatumVydani = VyberData(this, "date15DatumVydani");
  label15MamShlednuto = Popisek(this, "Poslech:");
  check15MamShlednuto = Zaskrtavatko(this, "check15MamShlednuto", "Mám poslechnuto");
  edit15Umisteni = Edit(this, "edit15Umisteni", 255);
  edit15Umisteni->setToolTip(QStringLiteral("Místo, kde se médium fyzicky nachází"));

  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(3);
  int r = 0;
  // The row number grows in the second addWidget, so a label and its field share a row. The first
  // five calls fill rows 0 to 4, the loan heading takes row 5, the loan fields 6 to 9 and the
  // button 10; row 11 then stretches and keeps everything at the top.
  const auto radek = [&](QWidget* popisek, QWidget* w, int sloupcu = 1) {
    g->addWidget(popisek, r, 0);
    g->addWidget(w, r++, 1, 1, sloupcu);
  };
  radek(Popisek(this, "Čárový kód EAN:"), edit15EAN, 2);
  radek(Popisek(this, "Originál / Kopie:"), combo15Original);
  radek(Popisek(this, "Datum vydání:"), date15DatumVydani);
  radek(label15MamShlednuto, check15MamShlednuto);
  radek(Popisek(this, "Umístění:"), edit15Umisteni, 2);

  g->addWidget(Nadpis(this, " Půjčka:"), r++, 0, 1, 3);
  edit15Pujceno = Edit(this, "edit15Pujceno", 255);
  edit15Pujceno->setReadOnly(true);
  edit15Pujceno->setFixedWidth(50);
  // The loan is changed only on the loan page: these fields show it.
  edit15Pujcujici = Edit(this, "edit15Pujcujici", 255);
  edit15Pujcujici->setReadOnly(true);
  date15PujcenoDne = VyberData(this, "date15PujcenoDne");
  date15MaVratitDne = VyberData(this, "date15MaVratitDne");
  for (QDateEdit* d : {date15PujcenoDne, date15MaVratitDne}) {
    d->setReadOnly(true);
    d->setCalendarPopup(false);
    d->setButtonSymbols(QAbstractSpinBox::NoButtons);
  }
  label15PujcenoDne = Popisek(this, "Půjčeno dne:");
  label15MaVratitDne = Popisek(this, "Má vrátit dne:");
  btn15UpravitPujcku = Tlacitko(this, "btn15UpravitPujcku", "Upravit půjčku");
  radek(Popisek(this, "Půjčeno:"), edit15Pujceno);
  radek(Popisek(this, "Půjčující:"), edit15Pujcujici, 2);
  radek(label15PujcenoDne, date15PujcenoDne);
  radek(label15MaVratitDne, date15MaVratitDne);
  g->addWidget(btn15UpravitPujcku, r++, 1, Qt::AlignLeft);
  g->setRowStretch(r, 1);
  g->setColumnStretch(2, 1);

  // The picker's signal is passed on as the sheet's own. Whatever sets the date from code has to
  // block it, as NastavDatumVydani does.
  connect(date15DatumVydani, &QDateEdit::dateChanged, this, &ListOstatni::datumVydaniZmeneno);
  connect(btn15UpravitPujcku, &QPushButton::clicked, this, &ListOstatni::btn15UpravitPujckuClick);
}

// The label and the check box start with the wording for listening; this replaces both with the
// texts of the given record type.
void ListOstatni::NastavTyp(int typ) {
  const TextyZaznamu& t = TextyTypu(typ);
  mnemoniky::ZmenText(label15MamShlednuto, QString::fromUtf8(t.popisekShlednuti));
  mnemoniky::ZmenText(check15MamShlednuto, QString::fromUtf8(t.textShlednuti));
}

// The release date and the loan are not filled here: they have their own methods, which must be
// called as well to show a whole record.
void ListOstatni::Zobraz() {
  const TNMediaItem& z = zaznam();
  NastavText(edit15EAN, z.EAN);
  NastavKod(combo15Original, z.Original);
  check15MamShlednuto->setChecked(z.MamShlednuto);
  NastavText(edit15Umisteni, z.Umisteni);
}

void ListOstatni::Uloz() {
  TNMediaItem& z = zaznam();
  z.EAN = Text(edit15EAN);
  z.Original = Kod(combo15Original, z.Original);
  z.MamShlednuto = check15MamShlednuto->isChecked();
  z.Umisteni = Text(edit15Umisteni);
  k_.editor.UlozDatumVydani(ZVyberu(date15DatumVydani));
}

void ListOstatni::NastavDatumVydani(const TNDatumCas& d) {
  // setDate would emit dateChanged, and the sheet would report a user's change that did not
  // happen.
  const QSignalBlocker ticho(date15DatumVydani);
  date15DatumVydani->setDate(Datum(d));
}

void ListOstatni::ZobrazPujcku() {
  const StavPujcky s = ZjistiPujcku(k_.program.databaze, zaznam(), k_.editor.Index());
  edit15Pujceno->setText(s.pujceno ? QStringLiteral("ANO") : QStringLiteral("NE"));
  // Kept for the button's handler, which uses the loan found here instead of searching again.
  // After the record's loan changes, this method must run before the button is used.
  pujckaNalezena_ = s.pujceno && s.nalezena();
  idPujcky_ = s.idPujcky;
  if (s.pujceno) {
    if (s.nalezena()) {
      NastavText(edit15Pujcujici, s.jmeno);
      date15PujcenoDne->setDate(Datum(s.pujcenoDne));
      date15MaVratitDne->setDate(Datum(s.maVratitDne));
    }
  } else {
    edit15Pujcujici->clear();
  }
  for (QWidget* w :
       {static_cast<QWidget*>(label15PujcenoDne), static_cast<QWidget*>(date15PujcenoDne),
        static_cast<QWidget*>(label15MaVratitDne), static_cast<QWidget*>(date15MaVratitDne),
        static_cast<QWidget*>(btn15UpravitPujcku)}) {
    w->setVisible(s.pujceno);
    w->setEnabled(s.pujceno);
  }
  // The button works only for a loan that is found and while the loan page exists.
  btn15UpravitPujcku->setEnabled(pujckaNalezena_ && stranky_dialogu::Najdi(kPujcka) != nullptr);
}

void ListOstatni::btn15UpravitPujckuClick() {
  // The flag dates from the last ZobrazPujcku, so the record's own mark is checked again at the
  // click.
  if (!pujckaNalezena_ || !zaznam().Pujceno) return;
  k_.okno.UniDialog(kPujcka, static_cast<int32_t>(idPujcky_), -1);
  // Once the page returns, the record is brought in line with the loan first, and ZobrazPujcku
  // then reads the updated state.
  PoUpravePujcky(k_.program.databaze, zaznam(), idPujcky_);
  ZobrazPujcku();
}
