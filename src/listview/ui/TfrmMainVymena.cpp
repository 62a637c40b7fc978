// The main window's import, export, statistics and report commands.
#include <QMenu>

#include "app/Program.h"
#include "exchange/ui/ImportZaznamu.h"
#include "exchange/ui/OknoExportu.h"
#include "exchange/ui/OknoSestavy.h"
#include "exchange/ui/OknoStatistiky.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/ui/TfrmMain.h"

void TfrmMain::vytvorMenuVymeny(QMenu* soubor, QMenu* databaze) {
  const auto u = [](const char* t) { return QString::fromUtf8(t); };
  // Import and export go above the separator before "Konec".
  const QList<QAction*> polozky = soubor->actions();
  const qsizetype konec = polozky.indexOf(Akce(QStringLiteral("mnuKonec")));
  // `pred` is the item just before "Konec", and inserting each new item before it keeps them in
  // call order. With "Konec" at index 5, they go before item 4. When it is first or not found,
  // `pred` is null and Qt appends at the end.
  QAction* pred = konec > 0 ? polozky[konec - 1] : nullptr;
  soubor->insertSeparator(pred);
  QAction* import = akce(QStringLiteral("mnuImport"), u("Import..."));
  soubor->insertAction(pred, import);
  connect(import, &QAction::triggered, this, [this] {
    // Import changes the records, so it stops here when the database may not be changed; the
    // export, statistics and report commands make no such check.
    if (!prikazy::LzeMenit(p_.databaze)) return;
    QString obnovena;
    // Runs to its end before `obnovena` is tested. OtevriSoubor puts the file off while a modal
    // window is still active.
    po(ImportZaznamu(this, p_.kontext, p_.databaze, &p_.kontakty, &obnovena));
    // A restored database opens as a file would, asking to save the open one first.
    if (!obnovena.isEmpty()) OtevriSoubor(obnovena);
  });
  QAction* export_ = akce(QStringLiteral("mnuExport"), u("Export..."));
  soubor->insertAction(pred, export_);
  connect(export_, &QAction::triggered, this, [this] {
    OknoExportu okno(this, p_.kontext, p_.databaze);
    okno.exec();
  });

  databaze->addSeparator();
  QAction* statistika = akce(QStringLiteral("mnuDBStatistika"), u("Statistika..."));
  databaze->addAction(statistika);
  connect(statistika, &QAction::triggered, this, [this] {
    OknoStatistiky okno(this, p_.kontext, p_.databaze, p_.pujcky);
    okno.exec();
  });
  QAction* sestava = akce(QStringLiteral("mnuDBSestava"), u("Tisk / sestava..."));
  databaze->addAction(sestava);
  connect(sestava, &QAction::triggered, this, [this] {
    OknoSestavy okno(this, p_.kontext, p_.databaze);
    okno.exec();
  });
}
