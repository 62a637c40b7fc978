// The main window's sync commands: "Synchronizovat" in the menu and the toolbar, the
// set-up and conflict windows, and the runs after a save and at start when the database
// asks for them. A run goes in the background with its progress in the status bar.
#include <QFileInfo>
#include <QMenu>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "listview/ui/TfrmMain.h"
#include "sync/BehSynchronizace.h"
#include "sync/StavSynchronizace.h"
#include "sync/Synchronizace.h"
#include "sync/UcetSynchronizace.h"
#include "sync/ui/OknoKonfliktu.h"
#include "sync/ui/OknoSynchronizace.h"

QString TfrmMain::souborDatabaze() const {
  const QString soubor = qs(p_.databaze.CestaSouboru);
  return soubor.isEmpty() ? QString() : QFileInfo(soubor).absoluteFilePath();
}

void TfrmMain::vytvorMenuSynchronizace(QMenu* soubor) {
  const auto u = [](const char* t) { return QString::fromUtf8(t); };
  const QList<QAction*> polozky = soubor->actions();
  const qsizetype konec = polozky.indexOf(Akce(QStringLiteral("mnuKonec")));
  QAction* pred = konec > 0 ? polozky[konec - 1] : nullptr;
  soubor->insertSeparator(pred);
  QAction* sync = akce(QStringLiteral("mnuSynchronizovat"), u("Synchronizovat"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y));
  soubor->insertAction(pred, sync);
  connect(sync, &QAction::triggered, this, [this] { synchronizovat(false); });
  QAction* nastaveni =
      akce(QStringLiteral("mnuNastaveniSynchronizace"), u("Nastavení synchronizace..."));
  soubor->insertAction(pred, nastaveni);
  connect(nastaveni, &QAction::triggered, this, [this] {
    const QString dtb = souborDatabaze();
    if (dtb.isEmpty()) {
      p_.dialogy.Chyba(cz("Databázi nejprve uložte do souboru."));
      return;
    }
    OknoSynchronizace okno(this, p_.kontext, p_.web, p_.ochrana, dtb);
    okno.exec();
  });
  QAction* konflikty =
      akce(QStringLiteral("mnuKonfliktySynchronizace"), u("Konflikty s&ynchronizace..."));
  soubor->insertAction(pred, konflikty);
  connect(konflikty, &QAction::triggered, this, [this] {
    OknoKonfliktu okno(this, p_.kontext, p_.databaze, souborDatabaze());
    okno.exec();
    ObnovSeznam();
  });
}

void TfrmMain::poUlozeni() {
  const QString dtb = souborDatabaze();
  if (dtb.isEmpty() || p_.databaze.NeulozeneZmeny || !StavSynchronizace::Existuje(dtb)) return;
  StavSynchronizace stav;
  if (stav.Otevri(StavSynchronizace::SouborStavu(dtb), false) &&
      stav.Hodnota("po_ulozeni") == QLatin1String("1"))
    synchronizovat(true);
}

void TfrmMain::synchronizovat(bool samo) {
  const QString dtb = souborDatabaze();
  if (dtb.isEmpty()) {
    if (!samo) p_.dialogy.Chyba(cz("Databázi nejprve uložte do souboru."));
    return;
  }
  if (!StavSynchronizace::Existuje(dtb)) {
    if (samo) return;
    OknoSynchronizace okno(this, p_.kontext, p_.web, p_.ochrana, dtb);
    if (okno.exec() != QDialog::Accepted) return;
  }
  if (synchronizace_ && synchronizace_->Bezi()) return;
  {
    StavSynchronizace stav;
    if (!stav.Otevri(StavSynchronizace::SouborStavu(dtb), false)) return;
    if (ucet_synchronizace::JePrvniSMistnimiZaznamy(stav, p_.databaze)) {
      if (samo) return;  // the question waits for the user's own sync
      const std::optional<bool> sloucit = ucet_synchronizace::ZeptejSeNaSlouceni(p_.dialogy);
      if (!sloucit) return;
      if (!*sloucit) Synchronizace::NahraditMistni(p_.databaze);
    }
  }
  if (!synchronizace_) synchronizace_ = std::make_unique<BehSynchronizace>(naUI());
  NastavStatusText(QStringLiteral("Synchronizace…"));
  synchronizace_->Spust(
      p_.databaze, dtb, p_.web, p_.ochrana,
      [this, dtb] { return p_.databaze.UlozDatabazi(dtb, true, true); },
      [this](const QString& text) { NastavStatusText(text); },
      [this, samo](BehSynchronizace::Vysledek v) { poSynchronizaci(v, samo); });
}

// A run the user started answers in a message when it failed or has something to tell;
// a run after a save or at start only writes the status bar, so that no window opens by
// itself while the user is typing.
void TfrmMain::poSynchronizaci(const BehSynchronizace::Vysledek& v, bool samo) {
  ObnovSeznam();
  ZobrazSouhrn();
  QString stav;
  if (v.ok) {
    stav = v.rozporu > 0 ? QStringLiteral("Synchronizace dokončena, konflikty: %1").arg(v.rozporu)
                         : QStringLiteral("Synchronizace dokončena");
  } else if (v.bezSpojeni) {
    stav = QStringLiteral("Server synchronizace neodpovídá, změny počkají na příští synchronizaci");
  } else {
    stav = QStringLiteral("Synchronizace se nezdařila: ") + v.chyba;
  }
  if (samo && !v.oznameni.isEmpty()) stav += QStringLiteral(". ") + v.oznameni.join(' ');
  NastavStatusText(stav);
  if (samo) return;
  if (!v.ok && !v.bezSpojeni) {
    QString text = QStringLiteral("Synchronizace se nezdařila.\n") + v.chyba;
    if (v.neprihlaseno)
      text +=
          QStringLiteral("\nPřihlaste tento počítač znovu v okně „Nastavení synchronizace...“.");
    p_.dialogy.Chyba(tn(text));
  }
  if (!v.oznameni.isEmpty())
    p_.dialogy.Zprava(tn(v.oznameni.join('\n')), cz("Synchronizace"), Ikona::Informace);
}
