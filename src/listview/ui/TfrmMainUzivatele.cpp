// The main window's commands for local accounts, the database password prompt and the
// menu "Zálohování".
#include <QAction>
#include <QMenu>
#include <QTabBar>

#include "app/Program.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "users/HesloDatabaze.h"
#include "users/Zalohovani.h"

void TfrmMain::vytvorMenuZalohovani(QMenu* menu) {
  menu->setObjectName(QStringLiteral("mnuZalohovani"));
  // Creates, connects and appends one item, so the order of the calls is the order in the menu.
  // The action is returned so that the two switches can be made checkable.
  const auto polozka = [&](const char* jmeno, const char* text, auto&& prace) {
    QAction* a = akce(QString::fromLatin1(jmeno), QString::fromUtf8(text));
    connect(a, &QAction::triggered, this, prace);
    menu->addAction(a);
    return a;
  };
  polozka("mnuZalohovatDB", "Jednorázově zálohovat databázi Vitrolan...",
          [this] { zalohovani::ZalohovatDB(p_.kontext, p_.databaze); });
  polozka("mnuObnovitDB", "Obnovit databázi Vitrolan ze zálohy...", [this] { obnovitDB(); });
  polozka("mnuPovolitAutomatickeZalohovaniDB", "Povolit automatické zálohování DB Vitrolan",
          [this] { prepniAutomatickeZalohovani(0); })
      ->setCheckable(true);
  polozka("mnuNastavitAutomatickeZalohovaniDB", "Nastavení automatického zálohování DB Vitrolan...",
          [this] {
            // The number tells the dialog which copy it sets up: 0 the database, 1 the contacts.
            // The marks are read again afterwards because the dialog may have changed the setting.
            otevriDialog(QStringLiteral("AutomatickeZalohovani"), 0);
            nastavZnackyZalohovani();
          });
  menu->addSeparator();
  polozka("mnuZalohovatKontakty", "Jednorázově zálohovat databázi kontaktů...",
          [this] { zalohovani::ZalohovatKontakty(p_.kontext, p_.kontakty); });
  polozka("mnuObnovitKontakty", "Obnovit databázi kontaktů ze zálohy...",
          [this] { zalohovani::ObnovitKontakty(p_.kontext, p_.kontakty); });
  polozka("mnuPovolitAutomatickeZalohovaniKontaktu", "Povolit automatické zálohování kontaktů",
          [this] { prepniAutomatickeZalohovani(1); })
      ->setCheckable(true);
  polozka("mnuNastavitAutomatickeZalohovaniKontaktu",
          "Nastavení automatického zálohování kontaktů...", [this] {
            otevriDialog(QStringLiteral("AutomatickeZalohovani"), 1);
            nastavZnackyZalohovani();
          });
  // A failed automatic copy switches itself off during a save: the marks follow.
  connect(menu, &QMenu::aboutToShow, this, &TfrmMain::nastavZnackyZalohovani);
}

void TfrmMain::pripojUzivatele() {
  // The timer fires once, from the event loop, so the password prompt opens only after the code
  // that asked for it has returned.
  timerHeslo_.setSingleShot(true);
  timerHeslo_.setInterval(5);
  connect(&timerHeslo_, &QTimer::timeout, this, &TfrmMain::timerHesloTimer);
  connect(Akce("mnuPrihlasit"), &QAction::triggered, this, &TfrmMain::prihlasit);
  connect(Akce("mnuProxy"), &QAction::triggered, this,
          [this] { otevriDialog(QStringLiteral("Proxy")); });
  connect(Akce("mnuOnlineSluzby"), &QAction::triggered, this,
          [this] { otevriDialog(QStringLiteral("OnlineSluzby")); });
  connect(Akce("mnuDBVlastnosti"), &QAction::triggered, this, [this] {
    otevriDialog(QStringLiteral("VlastnostiDatabaze"));
    ObnovSeznam();
  });
}

// The setup values decide the marks. setChecked does not emit triggered, so this cannot start
// prepniAutomatickeZalohovani again.
void TfrmMain::nastavZnackyZalohovani() {
  Akce("mnuPovolitAutomatickeZalohovaniDB")
      ->setChecked(p_.setup.JeZapnuto(zalohovani::KlicPovoleni(0)));
  Akce("mnuPovolitAutomatickeZalohovaniKontaktu")
      ->setChecked(p_.setup.JeZapnuto(zalohovani::KlicPovoleni(1)));
}

// Qt has already flipped the item's mark when this runs. A true result means the settings dialog
// is needed; the mark is then set from the setup, whatever the user did there.
void TfrmMain::prepniAutomatickeZalohovani(int index) {
  if (zalohovani::PrepniAutomatickeZalohovani(p_.setup, index))
    otevriDialog(QStringLiteral("AutomatickeZalohovani"), index);
  nastavZnackyZalohovani();
}

// A cancelled restore leaves the window as it is. One waiting for a password goes on only if the
// prompt sets `prijato`, which is read as soon as otevriDialog returns. Success drops the list's
// images and shows the first tab.
void TfrmMain::obnovitDB() {
  using zalohovani::Obnoveni;
  const Obnoveni o = zalohovani::ObnovitDB(p_.kontext, p_.databaze, p_.cekaniNaHeslo);
  if (o == Obnoveni::Zruseno) return;
  if (o == Obnoveni::CekaNaHeslo) {
    // Nothing has changed yet: a cancelled prompt only cancels the restore.
    otevriDialog(QStringLiteral("ZadatHesloDatabaze"), 0, 1);
    if (!p_.cekaniNaHeslo.prijato) return;
  }
  seznam_->ZahodObrazky();
  zalozky_->setCurrentIndex(0);
  ObnovSeznam();
}

void TfrmMain::prihlasit() {
  // The settings are saved before the login can switch to another account.
  UlozHodnotyNastaveni();
  if (!p_.UlozPredPrihlasenim()) return;  // the user keeps the unsaved data
  // The count is compared before and after the dialog; no change means nobody logged in, and the
  // window keeps its data.
  const int pred = p_.PocetPrihlaseni;
  otevriDialog(QStringLiteral("Login"));
  if (p_.PocetPrihlaseni == pred) return;
  // Another account's data: its window settings, list, caption and password.
  seznam_->ZahodObrazky();
  AktivujNastaveni();
  Akce("mnuFlashDisk")->setChecked(p_.slozky.Rezim() == FlashDisk);
  zkontrolujHeslo();
}

void TfrmMain::zkontrolujHeslo() {
  // Starting a running timer only restarts it, so several calls in a row still bring one prompt.
  if (p_.databaze.CekaNaHeslo) timerHeslo_.start();
}

void TfrmMain::timerHesloTimer() {
  timerHeslo_.stop();
  // The database may have stopped waiting between the start of the timer and its tick.
  if (!p_.databaze.CekaNaHeslo) return;
  // Prepares the shared waiting state before the dialog opens; the dialog's answer comes back in
  // its `prijato`.
  heslo_db::PripravVyzvu(p_.kontext, p_.databaze, p_.cekaniNaHeslo);
  seznam_->ZahodObrazky();
  ObnovSeznam();
  otevriDialog(QStringLiteral("ZadatHesloDatabaze"));
  if (!p_.cekaniNaHeslo.prijato) {
    // A refused prompt ends with a new database, so the window does not stay on one that waits for
    // its password.
    novaDatabaze();
    return;
  }
  seznam_->ZahodObrazky();
  zalozky_->setCurrentIndex(0);
  ObnovSeznam();
  // If the database now open waits for a password too, the timer brings another prompt instead of
  // a nested call.
  zkontrolujHeslo();
}
