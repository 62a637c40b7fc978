/*
 * Runs the server connection on its own thread, driven by request flags in the shared spojeni_.
 * Each pass handles a pending login first; an accepted login raises the flags for the upload and
 * the birthday scan, which the same pass then serves. The login answer also supplies the
 * installation number, the newest version and the home page, and leads on to the news request.
 * Results reach the window only through posli, while the flags and the information queue are used
 * directly from this thread.
 */
#include "TOnline.h"

#include <chrono>
#include <exception>

#include "TNFrontaInformaci.h"
#include "TNWebData.h"
#include "WebAdresy.h"
#include "WebKlient.h"
#include "core/Identita.h"
#include "core/TNSetup.h"

namespace {

TNString cislo(int64_t n) {
  return TNString(std::to_string(n));
}

}  // namespace

TOnline::Nastaveni TOnline::Nastaveni::Z(const TNSetup& setup, bool aktualizaceMozna) {
  Nastaveni n;
  n.NovinkyID = setup.Cislo("Novinky_ID");
  n.NovinkyCas = setup.Cislo("Novinky_Cas");
  n.AutomatickaAktualizace = aktualizaceMozna && setup.JeZapnuto("PovolitAutomatickouAktualizaci");
  return n;
}

TOnline::TOnline(WebKlient& web, SpojeniSeServerem& spojeni, TNFrontaInformaci& fronta,
                 std::atomic<int32_t>& idInstalace, Nastaveni nastaveni, NaUI naUI,
                 Udalosti udalosti, Kroky kroky)
    : web_(web),
      spojeni_(spojeni),
      fronta_(fronta),
      idInstalace_(idInstalace),
      nastaveni_(nastaveni),
      naUI_(std::move(naUI)),
      udalosti_(std::move(udalosti)),
      kroky_(std::move(kroky)) {}

// The thread must be joined before the members go, because smycka uses them through this.
TOnline::~TOnline() {
  // A thread that ended after an error is only joined; a running one is stopped.
  if (vlakno_.joinable()) {
    // Zavirani is shared through spojeni_, so it is not raised for a thread that has already ended
    // by an error: a successor using the same flags would stop at its first check.
    if (bezi_) spojeni_.Zavirani = true;
    vlakno_.join();
  }
  *zije_ = false;
}

// A thread that ended by an error stays joinable until it is joined, so calling this again on the
// same object starts nothing.
void TOnline::Spust() {
  if (vlakno_.joinable()) return;
  // Set before the thread exists, so Bezi() is already true when Spust returns and the new
  // thread's own clearing cannot be overwritten.
  bezi_ = true;
  vlakno_ = std::thread([this] { smycka(); });
}

void TOnline::Zastav() {
  spojeni_.Zavirani = true;
  if (vlakno_.joinable()) vlakno_.join();
}

void TOnline::smycka() {
  try {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPauzaMs));
      if (spojeni_.Zavirani) break;
      Pruchod();
    }
  } catch (...) {
    // The step's error ends this thread; the window's clock starts a new one.
    bezi_ = false;
    // Raised after bezi_ is cleared, so code that reacts to this flag finds Bezi() false.
    spojeni_.RestartOnline = true;
  }
  bezi_ = false;
}

void TOnline::Pruchod() {
  if (spojeni_.PozadavekPrihlaseni) PrihlasNaServer();
  // The record upload step: one record per pass, paced by itself.
  if (spojeni_.PozadavekOdeslani && kroky_.odeslani) kroky_.odeslani();
  if (spojeni_.PozadavekNarozenin) {
    if (kroky_.narozeniny) kroky_.narozeniny();
    // Cleared only after the scan: if the scan throws, the request stays set for the next thread.
    spojeni_.PozadavekNarozenin = false;
  }
}

// The work carries its own reference to the zije_ flag, so the check remains valid after this
// object is destroyed. For the same reason the callers capture copies of the callbacks and values,
// not this or references to locals.
void TOnline::posli(std::function<void()> prace) const {
  if (!naUI_) return;
  naUI_([zije = zije_, prace = std::move(prace)] {
    if (*zije) prace();
  });
}

void TOnline::PrihlasNaServer() {
  posli([u = udalosti_.akce] {
    if (u) u(QStringLiteral("Přihlašuji se k serveru..."));
  });
  // Uploads pause during a login and resume only when the server accepts it.
  spojeni_.PozadavekOdeslani = false;
  const TNString adresa = web_.ZakladniAdresa() + "login.php?appid=" + cislo(identita::IDAplikace) +
                          "&appprefix=" + TNString(identita::PrefixAplikace) +
                          "&idinst=" + cislo(idInstalace_.load()) +
                          "&verze=" + cislo(identita::CisloVerze);
  TNWebData data;
  const TNString odpoved = web_.HttpSend(adresa, false, true, &data);
  auto stav = [this](bool pripojeno) {
    spojeni_.Pripojeno = pripojeno;
    posli([u = udalosti_.stav, pripojeno] {
      if (u) u(pripojeno);
    });
  };
  // An empty answer means no connection. An answer without a "Login" item leaves the connection
  // state as it was, and the request flag stays set for the retry below.
  if (odpoved.empty()) {
    stav(false);
  } else {
    if (const TNWebDataItem* login = data.NajdiPolozku("Login")) {
      // Only the number 1 is an acceptance; a value that is not all digits was parsed as 0 and
      // counts as a refusal.
      const bool prijato = login->Cislo == 1;
      stav(prijato);
      if (prijato) {
        spojeni_.PozadavekPrihlaseni = false;
        spojeni_.PozadavekOdeslani = true;
        spojeni_.PozadavekNarozenin = true;
      }
    }
    // Stored before NactiNovinky runs, so the news request already carries the number just
    // received.
    if (const TNWebDataItem* id = data.NajdiPolozku("IDInstalace")) idInstalace_ = id->Cislo;
    if (const TNWebDataItem* verze = data.NajdiPolozku("Verze")) zpracujVerzi(verze->Cislo);
    if (const TNWebDataItem* homepage = data.NajdiPolozku("Homepage")) {
      posli([u = udalosti_.nastavText, text = homepage->Hodnota] {
        if (u) u("Homepage", text, typ::Str32);
      });
    }
    NactiNovinky();
  }
  posli([u = udalosti_.akce] {
    if (u) u(QString());
  });
  // The flag is still set when the login was not accepted. Without clearing it here the next pass
  // would log in again after 100 ms instead of waiting for the timer.
  if (spojeni_.PozadavekPrihlaseni) {
    spojeni_.PozadavekPrihlaseni = false;
    posli([u = udalosti_.opakovatPrihlaseni] {
      if (u) u();
    });
  }
}

// Only a version above the running one matters: if this is 105, then 105 and 104 do nothing and
// 106 goes on. The update step is tried first, and the notice is queued when that step is
// disabled, absent or returns false.
void TOnline::zpracujVerzi(int32_t verze) {
  if (verze <= identita::CisloVerze) return;
  bool spusteno = false;
  if (nastaveni_.AutomatickaAktualizace && !spojeni_.AktualizaceSpustena &&
      kroky_.spustAktualizaci) {
    spusteno = kroky_.spustAktualizaci(verze);
    if (spusteno) spojeni_.AktualizaceSpustena = true;
  }
  // While this run's update downloads, a later retry announces nothing either.
  if (spusteno || spojeni_.AktualizaceSpustena) return;
  const int i = UpozorniNaNovouVerzi(spojeni_, fronta_);
  if (i < 0) return;
  posli([u = udalosti_.zobrazInformaci, i] {
    if (u) u(i);
  });
}

int TOnline::UpozorniNaNovouVerzi(SpojeniSeServerem& spojeni, TNFrontaInformaci& fronta) {
  // The exchange reads and sets the flag in one step, so of several calls only the first gets past
  // this line.
  if (spojeni.NovaVerzeOznamena.exchange(true)) return -1;
  return fronta.Pridej(
      cz("Na internetu je pro Vás zdarma k dispozici aktualizace aplikace. Stahujte ZDE."),
      cz("Kliknutím otevřete domovskou www stránku programu"), true, 0,
      TNFrontaInformaci::kNovaVerze);
}

bool TOnline::NactiNovinky() {
  const TNString adresa =
      web_.ZakladniAdresa() + "novinky.php?appid=" + cislo(identita::IDAplikace) +
      "&idinst=" + cislo(idInstalace_.load()) +
      "&verze=" + ZakodujUrl(TNString(identita::CisloVerzeText().toStdString())) +
      "&cas=" + cislo(nastaveni_.NovinkyCas) + "&id=" + cislo(nastaveni_.NovinkyID);
  TNWebData data;
  if (web_.HttpSend(adresa, false, true, &data).empty()) return false;
  int pocet = 0;
  const std::pair<const char*, int32_t*> cisla[] = {{"Novinky_ID", &nastaveni_.NovinkyID},
                                                    {"Novinky_Cas", &nastaveni_.NovinkyCas}};
  for (const auto& [klic, hodnota] : cisla) {
    const TNWebDataItem* p = data.NajdiPolozku(klic);
    if (p == nullptr) continue;
    ++pocet;
    *hodnota = p->Cislo;  // a retry in this run asks from the news just received
    // The number is copied because data is gone once this function returns, possibly before the
    // posted work runs.
    posli([u = udalosti_.nastavCislo, k = klic, c = p->Cislo] {
      if (u) u(k, c, typ::U32);
    });
  }
  TNString texty[3];
  const char* klice[3] = {"Novinky_Nadpis", "Novinky_Text", "Novinky_Odkaz"};
  for (int k = 0; k < 3; ++k) {
    const TNWebDataItem* p = data.NajdiPolozku(klice[k]);
    if (p == nullptr) continue;
    ++pocet;
    texty[k] = p->Hodnota;
    posli([u = udalosti_.nastavText, klic = klice[k], t = p->Hodnota, k] {
      if (u) u(klic, t, k == 0 ? typ::Str8 : typ::Str16);
    });
  }
  // Two numbers and three texts make five; with one of them absent no entry is queued. An item
  // that is present but empty still counts.
  if (pocet < 5) return false;
  // The entry shows the texts just stored as the settings Novinky_Nadpis and Novinky_Text.
  const int i = fronta_.Pridej(texty[0], texty[1], true, 0, TNFrontaInformaci::kNovinky);
  if (i >= 0) {
    posli([u = udalosti_.zobrazInformaci, i] {
      if (u) u(i);
    });
  }
  return true;
}
