/*
 * Gathers the choices for a printed report and sends it to a PDF file or a printer. The
 * constructor fills a list with the available columns and ticks the default ones. Sestava turns
 * the state of the window into a description of the report, and both UlozPdf and Tisk start from
 * it, so the two outputs follow the same choices. Neither closes the window, which allows several
 * outputs in a row.
 */
#include "exchange/ui/OknoSestavy.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/VyberSouboru.h"
#include "exchange/ExportZaznamu.h"
#include "exchange/ui/ScopeChoice.h"
#include "media/TNMediaList.h"
#include "users/ui/Mnemoniky.h"

namespace {
QString u(const char* t) {
  return QString::fromUtf8(t);
}
}  // namespace

OknoSestavy::OknoSestavy(QWidget* rodic, Kontext& kontext, const TNMediaList& db)
    : QDialog(rodic), k_(kontext), db_(db) {
  setWindowTitle(u("Tisk / sestava"));
  auto* rozlozeni = new QVBoxLayout(this);
  celaDatabaze = addScopeChoice(this, rozlozeni);
  rozlozeni->addWidget(new QLabel(u("Sloupce sestavy:"), this));
  sloupce = new QListWidget(this);
  const auto vychozi = vymena::VychoziSloupceSestavy();
  // Rows are added in the order of SloupceSestavy, and Sestava relies on it when it turns a row
  // number back into a column. Sorting or filtering the list would break that link.
  for (const vymena::SloupecSestavy& s : vymena::SloupceSestavy()) {
    auto* polozka = new QListWidgetItem(QString::fromUtf8(s.titulek), sloupce);
    const bool zvolen = std::any_of(vychozi.begin(), vychozi.end(), [&](const auto& v) {
      // The view makes this a comparison of text, not of addresses.
      return std::string_view(v.pole) == s.pole;
    });
    polozka->setCheckState(zvolen ? Qt::Checked : Qt::Unchecked);
  }
  rozlozeni->addWidget(sloupce, 1);
  obaly = new QCheckBox(u("Náhledy obalů"), this);
  obaly->setChecked(true);
  rozlozeni->addWidget(obaly);
  auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Close, this);
  tlacitka->button(QDialogButtonBox::Close)->setText(u("Zavřít"));
  QPushButton* pdf = tlacitka->addButton(u("Uložit PDF..."), QDialogButtonBox::ActionRole);
  QPushButton* tisk = tlacitka->addButton(u("Tisknout..."), QDialogButtonBox::ActionRole);
  rozlozeni->addWidget(tlacitka);
  connect(pdf, &QPushButton::clicked, this, [this] { UlozPdf(); });
  connect(tisk, &QPushButton::clicked, this, &OknoSestavy::Tisk);
  connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
  mnemoniky::PridejOknu(this);
}

vymena::Sestava OknoSestavy::Sestava() const {
  vymena::Sestava s;
  // Evaluated at each call, so a change of scope takes effect with the next output.
  s.zaznamy = recordsInScope(db_, celaDatabaze);
  for (int i = 0; i < sloupce->count(); ++i) {
    if (sloupce->item(i)->checkState() == Qt::Checked)
      s.sloupce.push_back(vymena::SloupceSestavy()[static_cast<size_t>(i)]);
  }
  s.obaly = obaly->isChecked();
  return s;
}

int OknoSestavy::UlozPdf() {
  const vymena::Sestava s = Sestava();
  // Checked before the file dialog, so that the user does not name a file for nothing.
  if (s.sloupce.empty()) {
    k_.dialogy.Chyba(cz("Zvolte alespoň jeden sloupec sestavy."));
    return 0;
  }
  const auto soubor = VyberSouborUlozeni(k_, cz("Uložit sestavu"), cz("Dokument PDF|*.pdf"), true,
                                         QStringLiteral("sestava.pdf"), "pdf");
  if (!soubor) return 0;
  int stran = 0;
  {
    // The block ends the busy state before an error message may appear.
    PresypaciHodiny hodiny(k_.dialogy);
    stran = vymena::UlozSestavuPdf(*soubor, db_, s);
  }
  if (stran == 0) k_.dialogy.Chyba(cz("Soubor ") + tn(*soubor) + cz(" nelze zapsat."));
  return stran;
}

void OknoSestavy::Tisk() {
  const vymena::Sestava s = Sestava();
  if (s.sloupce.empty()) {
    k_.dialogy.Chyba(cz("Zvolte alespoň jeden sloupec sestavy."));
    return;
  }
  QPrinter tiskarna(QPrinter::HighResolution);
  tiskarna.setPageSize(QPageSize(QPageSize::A4));
  // Coordinates then start at the edge of the paper instead of at the printer's margins, so the
  // drawing code has the whole sheet.
  tiskarna.setFullPage(true);
  tiskarna.setDocName(vymena::NazevSestavy(db_));
  // The dialog works on `tiskarna` itself; what the user sets there applies to the drawing below.
  QPrintDialog dialog(&tiskarna, this);
  dialog.setWindowTitle(u("Tisk"));
  if (dialog.exec() != QDialog::Accepted) return;
  PresypaciHodiny hodiny(k_.dialogy);
  // No page drawn counts as a failure, as in UlozPdf.
  if (vymena::KresliSestavu(tiskarna, db_, s) == 0)
    k_.dialogy.Chyba(cz("Sestavu se nepodařilo vytisknout."));
}
