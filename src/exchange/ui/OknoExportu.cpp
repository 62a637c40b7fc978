/*
 * Lets the user pick a scope, a format and its options, and writes the export to a chosen file.
 * The constructor ties the options to the format list, so that those without effect are disabled.
 * Exportuj sends Tellico to its own method and the other formats through a table indexed by their
 * place in the list. Each path asks for the file name, runs under a progress window that can
 * cancel, and reports a write error; the window closes only after a finished export.
 */
#include "exchange/ui/OknoExportu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/VyberSouboru.h"
#include "exchange/ExportTellico.h"
#include "exchange/ExportZaznamu.h"
#include "exchange/JsonDatabaze.h"
#include "exchange/SqliteExport.h"
#include "exchange/ui/ScopeChoice.h"
#include "media/TNMediaList.h"
#include "users/ui/Mnemoniky.h"

namespace {
QString u(const char* t) {
  return QString::fromUtf8(t);
}
}  // namespace

OknoExportu::OknoExportu(QWidget* rodic, Kontext& kontext, TNMediaList& db, TNKontakty* kontakty)
    : QDialog(rodic), k_(kontext), db_(db), kontakty_(kontakty) {
  setWindowTitle(u("Export"));
  auto* rozlozeni = new QVBoxLayout(this);
  celaDatabaze = addScopeChoice(this, rozlozeni);
  auto* formular = new QFormLayout;
  format = new QComboBox(this);
  // The order matters: a place in this list is the index into kFormaty, the value of kUplny and
  // the number Exportuj compares with (0 CSV, 1 JSON, 2 SQLite, 3 complete). Insert a format here
  // and all of these must follow.
  format->addItems({u("CSV pro tabulkové procesory (UTF-8)"), u("JSON"), u("SQLite"),
                    u("Úplný export (JSON s obrázky, beze ztrát)")});
  oddelovac = new QComboBox(this);
  oddelovac->addItems({u("Středník"), u("Čárka"), u("Tabulátor")});
  formular->addRow(u("Formát:"), format);
  formular->addRow(u("Oddělovač:"), oddelovac);
  radekNaPolozku = new QCheckBox(u("Řádek pro každou stopu a postavu"), this);
  formular->addRow(QString(), radekNaPolozku);
  connect(format, &QComboBox::currentIndexChanged, this,
          [this](int i) { radekNaPolozku->setEnabled(i == 0); });
  // Recognized by its item data, not by its index, as it has no row in kFormaty.
  format->addItem(u("Tellico (.tc)"), QStringLiteral("tellico"));
  druhTellico = new QComboBox(this);
  // The index is passed on as the kind: 0 for all, 1 to 3 for a single one.
  druhTellico->addItems({u("Všechny, každý do svého souboru"), u("Audio"), u("Video"), u("Kniha")});
  // Set by hand, because CSV was already selected when the items were added, before the handlers
  // were connected; no signal announces that first choice.
  druhTellico->setEnabled(false);
  formular->addRow(u("Druh záznamů:"), druhTellico);
  connect(format, &QComboBox::currentIndexChanged, this,
          [this] { druhTellico->setEnabled(tellico()); });
  rozlozeni->addLayout(formular);
  sKontakty = new QCheckBox(u("Včetně adresáře kontaktů"), this);
  sKontakty->setEnabled(false);
  rozlozeni->addWidget(sKontakty);
  connect(format, &QComboBox::currentIndexChanged, this, [this](int i) {
    oddelovac->setEnabled(i == 0);
    // The complete export is always of the whole database.
    if (i == kUplny) celaDatabaze->setChecked(true);
    // Reaches both the scope buttons and any other radio button in this window. Choosing another
    // format unlocks them again, but the scope stays at the whole database.
    for (QRadioButton* r : findChildren<QRadioButton*>())
      r->setEnabled(i != kUplny);
    // Without an address book there is nothing to include, so the box stays disabled.
    sKontakty->setEnabled(i == kUplny && kontakty_);
  });
  auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  tlacitka->button(QDialogButtonBox::Ok)->setText(u("Exportovat..."));
  tlacitka->button(QDialogButtonBox::Cancel)->setText(u("Zrušit"));
  rozlozeni->addWidget(tlacitka);
  // A cancelled or failed export leaves the window open with its choices, ready for another try.
  connect(tlacitka, &QDialogButtonBox::accepted, this, [this] {
    if (Exportuj()) accept();
  });
  connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
  mnemoniky::PridejOknu(this);
}

namespace {

struct Format {
  const char* filtr;
  const char* nazev;
  const char* pripona;
};
// One row for each format from 0 to kUplny, in the order of the format list: the dialog's filter,
// the offered file name and the default extension.
constexpr Format kFormaty[] = {
    {"CSV|*.csv", "export.csv", "csv"},
    {"JSON|*.json", "export.json", "json"},
    {"SQLite|*.sqlite;*.db", "export.sqlite", "sqlite"},
    {"JSON|*.json", "databaze.json", "json"},
};

}  // namespace

bool OknoExportu::tellico() const {
  return format->currentData() == QStringLiteral("tellico");
}

bool OknoExportu::exportujTellico(const std::vector<int>& zaznamy) {
  // With nothing selected the index is -1, which the clamp turns into 0, all kinds.
  const int typ = std::clamp(druhTellico->currentIndex(), 0, 3);
  const auto soubor = VyberSouborUlozeni(k_, cz("Export"), cz("Tellico|*.tc"), true,
                                         QStringLiteral("export.tc"), "tc");
  if (!soubor) return false;
  // One choice of name may give several files, so the progress total is the sum of their records.
  std::vector<vymena::SouborTellico> soubory = vymena::SouboryTellico(db_, zaznamy, *soubor, typ);
  int celkem = 0;
  for (const vymena::SouborTellico& s : soubory)
    celkem += static_cast<int>(s.zaznamy.size());
  // At least 1, since a range of 0 to 0 would make Qt show an endless busy bar.
  QProgressDialog prubeh(u("Export záznamů..."), u("Zrušit"), 0, std::max(1, celkem), this);
  prubeh.setWindowModality(Qt::WindowModal);
  prubeh.setMinimumDuration(300);
  QString chybny;
  const vymena::Vysledek v = vymena::UlozTellico(
      db_, soubory,
      [&prubeh](int hotovo, int) {
        // For a modal progress window setValue also processes events, which is how a click on the
        // cancel button gets noticed in the next line.
        prubeh.setValue(hotovo);
        return !prubeh.wasCanceled();
      },
      &chybny);
  // Hides the progress window before a message box opens.
  prubeh.reset();
  if (v == vymena::Vysledek::ChybaZapisu) {
    k_.dialogy.Chyba(cz("Soubor ") + tn(chybny) + cz(" nelze zapsat."));
    return false;
  }
  // What remains is a cancelled export, which needs no message.
  if (v != vymena::Vysledek::Hotovo) return false;
  k_.dialogy.Zprava(cz(vymena::ZpravaTellico(soubory, typ)), cz("Export"), Ikona::Informace);
  return true;
}

bool OknoExportu::Exportuj() {
  // Has to be tested first: Tellico stands at index 4, and the clamp below would turn it into 3,
  // the complete export.
  if (tellico()) return exportujTellico(recordsInScope(db_, celaDatabaze));
  const int druh = std::clamp(format->currentIndex(), 0, kUplny);
  const Format& f = kFormaty[druh];
  const auto soubor = VyberSouborUlozeni(k_, cz("Export"), cz(f.filtr), true,
                                         QString::fromLatin1(f.nazev), f.pripona);
  if (!soubor) return false;
  const std::vector<int> zaznamy = recordsInScope(db_, celaDatabaze);
  const char oddelovace[] = {';', ',', '\t'};
  // The characters follow the order of the separator list. These options reach only UlozExport;
  // the other two writers do not take them.
  const vymena::MoznostiCsv m{oddelovace[std::clamp(oddelovac->currentIndex(), 0, 2)], true,
                              radekNaPolozku->isChecked()};
  QProgressDialog prubeh(u("Export záznamů..."), u("Zrušit"), 0,
                         std::max(1, static_cast<int>(zaznamy.size())), this);
  prubeh.setWindowModality(Qt::WindowModal);
  prubeh.setMinimumDuration(300);
  const auto hlaseni = [&prubeh](int hotovo, int) {
    prubeh.setValue(hotovo);
    return !prubeh.wasCanceled();
  };
  vymena::SouhrnExportu souhrn;
  // The complete export takes no list of records, only the database, and gets the address book
  // just when the box is ticked. The last branch serves CSV and JSON, told apart by `druh == 1`.
  const vymena::Vysledek v =
      druh == kUplny ? vymena::UlozUplnyExport(*soubor, db_, souhrn, hlaseni,
                                               sKontakty->isChecked() ? kontakty_ : nullptr)
      : druh == 2    ? vymena::ExportSqlite(*soubor, db_, zaznamy, hlaseni)
                     : vymena::UlozExport(*soubor, druh == 1, db_, zaznamy, m, hlaseni);
  prubeh.reset();
  if (v == vymena::Vysledek::Hotovo && druh == kUplny)
    k_.dialogy.Zprava(cz(vymena::TextSouhrnu(souhrn)), cz("Export"), Ikona::Informace);
  if (v == vymena::Vysledek::ChybaZapisu) {
    k_.dialogy.Chyba(cz("Soubor ") + tn(*soubor) + cz(" nelze zapsat."));
    return false;
  }
  return v == vymena::Vysledek::Hotovo;
}
