// The main window's side of the online services: the status bar's action, online and
// update panels, the login timer, the online and update threads' start, restart and
// stop, the update's finishing step, and the recommendation link.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "app/Program.h"
#include "core/Dialogy.h"
#include "core/Instalace.h"
#include "listview/ui/TfrmMain.h"
#include "online/PodpisAktualizace.h"
#include "online/TAktualizace.h"
#include "online/TNUpdate.h"
#include "online/TOnline.h"
#include "online/TZvuk.h"
#include "online/ui/InformacniPruh.h"
#include "online/ui/PrehravacZvuku.h"
#include "users/ui/BarvyProgramu.h"

void TfrmMain::vytvorOnline() {
  statusAkce_ = new QLabel(this);
  statusAkce_->setObjectName(QStringLiteral("labelStatusAkce"));
  statusAkce_->setTextFormat(Qt::PlainText);
  statusAkce_->hide();
  statusBar()->insertPermanentWidget(1, statusAkce_);  // after the status text
  statusOnline_->setObjectName(QStringLiteral("labelStatusOnline"));
  statusUpdate_ = new QLabel(QStringLiteral("*"), this);
  statusUpdate_->setObjectName(QStringLiteral("labelStatusOnlineUpdate"));
  barvy::Styl(statusUpdate_, [](const barvy::Barvy& b) {
    return QStringLiteral("QLabel { color: %1; font-weight: bold; }")
        .arg(barvy::Css(b.aktualizace));
  });
  statusUpdate_->setToolTip(QStringLiteral("Stahuji data pro automatickou aktualizaci"));
  statusUpdate_->hide();
  statusBar()->addPermanentWidget(statusUpdate_);
  // The link at the end of the tab strip opens the same page; its pop-up can hide it.
  connect(doporucit_, &QLabel::linkActivated, this,
          [this] { otevriDialog(QStringLiteral("DoporucitProgram")); });
  doporucit_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(doporucit_, &QWidget::customContextMenuRequested, this, [this](const QPoint& kde) {
    QMenu popup(this);
    popup.addAction(Akce("mnuDoporucit"));
    popup.addAction(QStringLiteral("Skrýt"), this, [this] { Akce("mnuZobrDoporucit")->trigger(); });
    popup.exec(doporucit_->mapToGlobal(kde));
  });
  QAction* zvuk = Akce("mnuPovolitZvuk");
  zvuk->setCheckable(true);
  connect(zvuk, &QAction::triggered, this, &TfrmMain::mnuPovolitZvukClick);
  connect(info_, &InformacniPruh::zobrazeno, this, [this] {
    if (zvuk_) zvuk_->PozadovanyZvuk = 0;
  });
  timerLogin_.setSingleShot(true);
  timerLogin_.setInterval(15000);
  connect(&timerLogin_, &QTimer::timeout, this, &TfrmMain::timerLoginTimer);
}

// Makes no login itself: it only raises the request flag in p_.spojeni, the connection state that
// TOnline is also given.
void TfrmMain::timerLoginTimer() {
  timerLogin_.stop();
  p_.spojeni.PozadavekPrihlaseni = true;
}

// A second call does nothing while online_ exists, and nothing starts once zastavOnline has set
// Zavirani.
void TfrmMain::spustOnline() {
  if (online_ || p_.spojeni.Zavirani) return;
  TOnline::Udalosti u;
  // This callback and those below touch widgets and p_.setup, so they belong on the window's
  // thread; naUI(), passed to TOnline along with them, gives it the way there.
  u.akce = [this](const QString& text) {
    statusAkce_->setText(text);
    // An empty text hides the panel, so it takes no room in the status bar between actions.
    statusAkce_->setVisible(!text.isEmpty());
  };
  u.stav = [this](bool pripojeno) {
    statusOnline_->setText(pripojeno ? QStringLiteral("Připojeno") : QStringLiteral("Nepřipojeno"));
  };
  u.opakovatPrihlaseni = [this] { timerLogin_.start(); };
  u.zobrazInformaci = [this](int index) { info_->ZobrazInformaci(index); };
  u.nastavText = [this](std::string_view klic, const TNString& text, int typ) {
    p_.setup.NastavText(klic, text, typ);
  };
  u.nastavCislo = [this](std::string_view klic, int32_t cislo, int typ) {
    p_.setup.NastavCislo(klic, cislo, typ);
  };
  // Evaluated once and used for both the settings and the steps, so the two can't disagree on
  // whether an update is possible.
  const bool mozna = instalace::AutomatickaAktualizaceMozna(p_.slozky.SlozkaProgramu());
  online_ = std::make_unique<TOnline>(p_.web, p_.spojeni, p_.informace, p_.ucty.IDInstalace,
                                      TOnline::Nastaveni::Z(p_.setup, mozna), naUI(), std::move(u),
                                      krokyOnline(mozna));
  online_->Spust();
}

// The returned spustAktualizaci step stays empty when the installation can't update itself or no
// key was loaded. update_ is created even then, because dokonciAktualizaci works through it.
TOnline::Kroky TfrmMain::krokyOnline(bool aktualizaceMozna) {
  TOnline::Kroky k;
  // One record per pass while the login allows uploads; the step paces itself.
  k.odeslani = [this] { p_.odesilani.Krok(); };
  // Without the vendor's key nothing downloaded could ever be installed: the login
  // then shows the notice that invites to the web page instead.
  const QString soubor = podpis_aktualizace::SouborKlice(p_.setup, p_.slozky.SlozkaProgramu());
  const std::optional<TNUpdate::VerejnyKlic> klic = podpis_aktualizace::NactiKlic(soubor);
  if (!update_) {
    update_ = std::make_unique<TNUpdate>(
        p_.slozky.SlozkaProgramu(),
        OkoliAktualizace(
            p_.web, p_.spojeni, p_.informace, naUI(),
            [this](bool zobrazit) { statusUpdate_->setVisible(zobrazit); },
            [this](int i) { info_->ZobrazInformaci(i); }));
  }
  if (!aktualizaceMozna || !klic) return k;
  update_->Klic = klic;
  // Returning true means only that the start was queued. spustAktualizaci runs later on the
  // window's thread and may still decline, for instance when closing has begun meanwhile.
  k.spustAktualizaci = [this](int32_t) {
    QMetaObject::invokeMethod(
        this, [this] { spustAktualizaci(); }, Qt::QueuedConnection);
    return true;
  };
  return k;
}

// The queued call runs the work from the window's event loop, even when the caller is already on
// that thread. The caller therefore doesn't wait, and the work must not refer to the caller's
// local variables. Qt drops calls still queued when the window is destroyed.
TOnline::NaUI TfrmMain::naUI() {
  return [this](std::function<void()> prace) {
    QMetaObject::invokeMethod(this, std::move(prace), Qt::QueuedConnection);
  };
}

// Zavirani is tested here as well because the call arrives through the event queue and may come
// after zastavOnline. update_ must exist; krokyOnline creates it before it hands out the step that
// leads here.
void TfrmMain::spustAktualizaci() {
  if (aktualizace_ || p_.spojeni.Zavirani) return;
  aktualizace_ =
      std::make_unique<TAktualizace>(p_.web, *update_, p_.spojeni, p_.informace, p_.dialogy, naUI(),
                                     [this](int i) { info_->ZobrazInformaci(i); });
  aktualizace_->Spust();
}

// Waits for aktualizace_ first, so that Dokonci doesn't work on update_ while the download may
// still be using it.
void TfrmMain::dokonciAktualizaci() {
  if (aktualizace_) aktualizace_->Pockej();
  if (!update_ || !instalace::AutomatickaAktualizaceMozna(p_.slozky.SlozkaProgramu())) return;
  const QString titulek = windowTitle();
  // Called with true, the callback shows the hourglass and the progress title; with false it puts
  // back the title saved above. titulek is captured by reference, so the callback may be used only
  // until this method returns.
  update_->Dokonci([this, &titulek](bool zacatek) {
    p_.dialogy.PresypaciHodiny(zacatek);
    setWindowTitle(zacatek ? QStringLiteral("Dokončuji automatickou aktualizaci...") : titulek);
  });
}

// The new value is the opposite of the stored setting, not of the check mark: a stored 1 becomes 0
// and the item is unchecked. A running update is left alone, which is why the message asks for a
// restart.
void TfrmMain::mnuPovolitAutomatickouAktualizaciClick() {
  const bool zapnuto = !p_.setup.JeZapnuto("PovolitAutomatickouAktualizaci");
  p_.setup.NastavCislo("PovolitAutomatickouAktualizaci", zapnuto ? 1 : 0, typ::Bool);
  Akce("mnuPovolitAutomatickouAktualizaci")->setChecked(zapnuto);
  p_.dialogy.Zprava(cz("Změna v nastavení Automatické aktualizace se projeví až po restartu "
                       "aplikace.\nProto nyní doporučujeme program vypnout a znovu spustit."),
                    cz("Automatická aktualizace"), Ikona::Varovani);
}

// Zavirani is set before anything is stopped, because spustOnline, spustAktualizaci and spustZvuk
// test it; a start still waiting in the event queue then does nothing. aktualizace_ isn't stopped
// here; dokonciAktualizaci waits for it.
void TfrmMain::zastavOnline() {
  p_.spojeni.Zavirani = true;
  timerLogin_.stop();
  if (online_) online_->Zastav();
  if (zvuk_) zvuk_->Zastav();
}

// The player is created before TZvuk, whose callback uses it. The callback queues playback to the
// window's thread and captures wav by value, so the data is still there when the call runs.
void TfrmMain::spustZvuk() {
  if (zvuk_ || p_.spojeni.Zavirani) return;
  prehravac_ = new PrehravacZvuku(this);
  zvuk_ =
      std::make_unique<TZvuk>(p_.slozky.SlozkaProgramu(), [this](int slot, const QByteArray& wav) {
        QMetaObject::invokeMethod(
            this, [this, slot, wav] { prehravac_->Prehraj(slot, wav); }, Qt::QueuedConnection);
      });
  zvuk_->Spust();
  // Has to follow the creation of zvuk_, otherwise the stored setting would reach only the menu
  // item.
  nastavZvuk();
}

// Can be called before the sound thread exists; then only the check mark is set, and spustZvuk
// calls it again.
void TfrmMain::nastavZvuk() {
  const bool zapnuto = p_.setup.JeZapnuto("PovolitZvuk");
  Akce("mnuPovolitZvuk")->setChecked(zapnuto);
  if (zvuk_) zvuk_->Povoleno = zapnuto;
}

void TfrmMain::mnuPovolitZvukClick() {
  p_.setup.NastavCislo("PovolitZvuk", p_.setup.JeZapnuto("PovolitZvuk") ? 0 : 1, typ::Bool);
  nastavZvuk();
}
