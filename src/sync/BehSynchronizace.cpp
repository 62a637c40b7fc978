/*
 * Runs one synchronization as a chain: download, merge, upload, completion. A worker thread does
 * the first and third steps and hands the other two to the user-interface thread, waiting for each
 * through naUI. The objects of a run live in a shared Beh, kept alive by the worker's lambda.
 * bezi_ admits one run at a time, and konec_ lets the destructor end a wait.
 */
#include "BehSynchronizace.h"

#include <chrono>
#include <future>

#include "KlientSynchronizace.h"
#include "PrevodJson.h"
#include "StavSynchronizace.h"
#include "Synchronizace.h"
#include "core/OchranaDat.h"

// sync is built on the other three members, so it is declared last and therefore destroyed first.
struct BehSynchronizace::Beh {
  StavSynchronizace stav;
  std::unique_ptr<KlientSynchronizace> klient;
  PrevodJson prevod;
  std::unique_ptr<Synchronizace> sync;
};

BehSynchronizace::~BehSynchronizace() {
  // Set before the join: a worker waiting in naUI for this very thread sees it within about 100 ms
  // and gives up, where otherwise each would wait for the other. The join still lasts until a
  // network step under way returns.
  konec_ = true;
  if (vlakno_.joinable()) vlakno_.join();
}

// Runs the work on the user-interface thread and waits for it; false when the program
// closes first (the work then never runs).
bool BehSynchronizace::naUI(const std::function<void()>& prace) {
  // Shared with the queued call, because this function can return before that call has run.
  auto hotovo = std::make_shared<std::promise<void>>();
  std::future<void> f = hotovo->get_future();
  naUI_([prace, hotovo] {
    prace();
    hotovo->set_value();
  });
  while (f.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    if (konec_) return false;
  }
  return true;
}

bool BehSynchronizace::Spust(TNMediaList& db, const QString& soubor, const WebKlient& web,
                             const OchranaDat& ochrana, std::function<bool()> uloz,
                             std::function<void(const QString&)> prubeh,
                             std::function<void(Vysledek)> hotovo) {
  // The exchange tests and claims the run in one step, so two callers cannot both get through.
  if (bezi_.exchange(true)) return false;
  // The previous worker may have finished, yet its std::thread stays joinable, and assigning a new
  // thread over it would terminate the program.
  if (vlakno_.joinable()) vlakno_.join();
  auto beh = std::make_shared<Beh>();
  // When the state cannot be opened, hotovo is called before Spust returns, and the result is
  // still true: false means only that another run is going on.
  if (!beh->stav.Otevri(StavSynchronizace::SouborStavu(soubor), false)) {
    Vysledek chyba;
    chyba.chyba = beh->stav.Chyba();
    bezi_ = false;
    hotovo(chyba);
    return true;
  }
  beh->klient = std::make_unique<KlientSynchronizace>(web, beh->stav.Server());
  beh->klient->NastavToken(beh->stav.Token(ochrana));
  beh->sync = std::make_unique<Synchronizace>(beh->stav, *beh->klient, beh->prevod);
  beh->sync->UlozDatabazi = std::move(uloz);
  // Runs on the caller's thread, before the worker exists. db and web are used by reference
  // afterwards and must outlive the run.
  beh->sync->PripravObrazky(db);
  beh->sync->Prubeh = [this, prubeh](const QString& text) {
    naUI_([prubeh, text] { prubeh(text); });
  };
  vlakno_ = std::thread([this, beh, &db, hotovo] {
    Synchronizace& s = *beh->sync;
    bool ok = false;
    try {
      ok = s.Stahni();
      // Work on the user-interface thread lets no exception out there.
      const auto bezpecne = [&ok](auto krok) {
        return [&ok, krok] {
          try {
            ok = krok();
          } catch (...) {
            ok = false;
          }
        };
      };
      // A false naUI means closing, so the thread ends without calling hotovo. A failed step only
      // clears ok: the later steps are skipped and the result is still reported.
      if (ok && !naUI(bezpecne([&] { return s.Sluc(db); }))) return;
      ok = ok && s.Odesli();
      if (ok && !naUI(bezpecne([&] { return s.Dokonci(db); }))) return;
    } catch (...) {
      ok = false;  // the run is repeated next time; nothing was stored
    }
    Vysledek v;
    v.ok = ok;
    v.bezSpojeni = s.BezSpojeni();
    v.neprihlaseno = beh->klient->stav() == KlientSynchronizace::Stav::Neprihlaseno;
    v.chyba = s.Chyba();
    v.oznameni = s.Oznameni();
    v.stazeno = s.PocetStazenych();
    v.odeslano = s.PocetOdeslanych();
    v.rozporu = s.PocetRozporu();
    naUI_([this, hotovo, v] {
      // Cleared before hotovo, so that the callback can start the next run.
      bezi_ = false;
      hotovo(v);
    });
  });
  return true;
}
