// The main window opens a database file handed over by a later start of the program.
#include <QApplication>
#include <QTabBar>
#include <QTimer>
#include <utility>

#include "app/Program.h"
#include "listview/OtevreniSouboru.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"

void TfrmMain::OtevriSoubor(const QString& cesta) {
  PrivedDopredu();
  cekajiciSoubor_ = cesta;  // a later request replaces one still waiting
  otevriCekajiciSoubor();
}

void TfrmMain::otevriCekajiciSoubor() {
  if (cekajiciSoubor_.isEmpty() || ukonceno_) return;
  // A modal dialog or question works on the open database: the file waits until it
  // has closed.
  if (QApplication::activeModalWidget() != nullptr || oteviraSoubor_) {
    if (!cekaNaDialog_) {
      cekaNaDialog_ = true;
      QTimer::singleShot(250, this, [this] {
        cekaNaDialog_ = false;
        otevriCekajiciSoubor();
      });
    }
    return;
  }
  const QString cesta = std::exchange(cekajiciSoubor_, QString());
  oteviraSoubor_ = true;
  const prikazy::Otevreni vysledek = prikazy::OtevritSoubor(p_.databaze, cesta, true);
  oteviraSoubor_ = false;
  if (vysledek == prikazy::Otevreni::Zustala) return;
  seznam_->ZahodObrazky();
  zalozky_->setCurrentIndex(0);
  ObnovSeznam();
  zkontrolujHeslo();  // a protected file asks for its password
}
