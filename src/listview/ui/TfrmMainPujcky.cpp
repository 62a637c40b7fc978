// The main window's lending and address-book commands, the status bar's note of
// overdue loans and the birthday reminders of the information bar.
#include <QAction>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "listview/PrikazyDatabaze.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "loans/PoTerminu.h"
#include "online/ui/InformacniPruh.h"
#include "users/ui/BarvyProgramu.h"

void TfrmMain::vytvorPujcky() {
  connect(Akce("mnuDBPujcitVratit"), &QAction::triggered, this, &TfrmMain::pujcitVratit);
  connect(Akce("mnuDBPrehledPujcek"), &QAction::triggered, this, [this] { prehledPujcek(false); });
  connect(Akce("mnuAdresar"), &QAction::triggered, this,
          [this] { otevriDialog(QStringLiteral("Adresar"), -1, -1); });
  connect(Akce("mnuPridatNovyKontakt"), &QAction::triggered, this, &TfrmMain::pridatKontakt);
  connect(Akce("mnuUpravitSkupiny"), &QAction::triggered, this,
          [this] { otevriDialog(QStringLiteral("SkupinyKontaktu")); });

  // The sidebar's "Půjčit / Vrátit", "Přehled půjček" and "Adresář kontaktů".
  const std::pair<size_t, const char*> tlacitka[] = {
      {4, "mnuDBPujcitVratit"}, {5, "mnuDBPrehledPujcek"}, {6, "mnuAdresar"}};
  for (const auto& [i, jmeno] : tlacitka) {
    QAction* a = Akce(jmeno);
    QPushButton* b = navigace_[i];
    connect(b, &QPushButton::clicked, a, &QAction::trigger);
    if (i != 4) {
      b->setEnabled(a->isEnabled());
      connect(a, &QAction::enabledChanged, b, &QPushButton::setEnabled);
    }
  }

  statusPoTerminu_ = new QLabel(this);
  statusPoTerminu_->setObjectName(QStringLiteral("labelPoTerminu"));
  statusPoTerminu_->setToolTip(QStringLiteral("Kliknutím zobrazíte půjčky po termínu"));
  statusPoTerminu_->setCursor(Qt::PointingHandCursor);
  statusPoTerminu_->hide();
  connect(statusPoTerminu_, &QLabel::linkActivated, this, [this] { prehledPujcek(true); });
  statusBar()->insertPermanentWidget(1, statusPoTerminu_);  // first after the text
  barvy::Sleduj(statusPoTerminu_, [this](const barvy::Barvy&) { ZobrazPoTerminu(); });

  connect(info_, &InformacniPruh::kliknuto, this, [this](const TNInformace& i) {
    switch (i.Typ) {
      case TNFrontaInformaci::kNarozeniny:
        otevriDialog(QStringLiteral("Narozeniny"), i.Parametr, 0);
        break;
      case TNFrontaInformaci::kNovaVerze:
        p_.web.OtevriWeb(p_.setup.Text("Homepage"), true, true);
        break;
      case TNFrontaInformaci::kNovinky:
        p_.web.OtevriWeb(p_.setup.Text("Novinky_Odkaz"), true, true);
        break;
      case TNFrontaInformaci::kAktualizace:
        p_.dialogy.Zprava(cz("Program Orbenta Vitrolan právě dokončil stahování souborů nové "
                             "verze.\nPo ukončení programu bude provedena aktualizace souborů a "
                             "příště již spustíte novou verzi."),
                          cz("Automatická aktualizace"), Ikona::Informace);
        break;
      default:
        break;
    }
  });
}

void TfrmMain::pujcitVratit() {
  TNMediaList& db = p_.databaze;
  const int i = prikazy::ZaznamRadku(db, seznam_->AktualniRadek());
  if (i < 0) return;
  const TNMediaItem& z = db[i];
  // The loan number counts only while the record is lent out: lent with IDPujcky 0 gives 0, but a
  // record not lent gives -1 even if an old number such as 7 remains in it. It is read before the
  // dialog opens, and z isn't used afterwards.
  const int cislo = z.Pujceno && z.IDPujcky >= 0 ? z.IDPujcky : -1;
  otevriDialog(QStringLiteral("Pujcka"), cislo, i);
  ObnovSeznam();
}

// The last argument selects the view: 1 limits it to overdue loans, as opened from the status bar,
// and 0 is the menu's choice. The list is refreshed afterwards because loans may have changed in
// the dialog.
void TfrmMain::prehledPujcek(bool jenPoTerminu) {
  otevriDialog(QStringLiteral("Pujcky"), 0, jenPoTerminu ? 1 : 0);
  ObnovSeznam();
}

// Checks for free room first, so the user doesn't fill in a contact that couldn't be stored.
void TfrmMain::pridatKontakt() {
  if (!p_.kontakty.KontrolaKapacity()) return;
  otevriDialog(QStringLiteral("NovyKontakt"), -1, 0);
}

void TfrmMain::ZobrazPoTerminu() {
  if (statusPoTerminu_ == nullptr) return;
  const int n = PocetPoTerminu(p_.pujcky, QDate::currentDate());
  statusPoTerminu_->setVisible(n > 0);
  if (n == 0) return;
  statusPoTerminu_->setText(
      QStringLiteral("<a href=\"#\" style=\"color: %1; font-weight: "
                     "bold; text-decoration: none;\">%2</a>")
          .arg(barvy::Css(barvy::Programu().varovani), TextPoTerminu(n).toHtmlEscaped()));
}

// Each birthday becomes a message of its own. Pridej returns its index, which the bar needs to
// show it, and n.pozice travels along as the parameter that opens the right contact on a click.
// With several birthdays on one day, each is added and shown in turn.
void TfrmMain::zkontrolujNarozeniny() {
  for (const InformaceNarozeniny& n : p_.kontakty.Narozeniny(QDate::currentDate())) {
    const int i =
        p_.informace.Pridej(n.text, n.napoveda, false, n.pozice, TNFrontaInformaci::kNarozeniny);
    info_->ZobrazInformaci(i);
  }
}
