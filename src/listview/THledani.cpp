/*
 * Runs one search at a time on a worker thread that sleeps until a request comes. The request's
 * text and field pass under mutex_, while the records have the database's own lock. Progress and
 * results go out through posli; the switch to the search tab happens inside such posted work, and
 * the worker waits for it before taking the next request.
 */
#include "THledani.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>

#include "media/TNMediaList.h"

THledani::THledani(TNMediaList& db, NaUI naUI, Udalosti udalosti)
    : db_(db), naUI_(std::move(naUI)), udalosti_(std::move(udalosti)) {}

THledani::~THledani() {
  Zastav();
}

void THledani::Spust() {
  if (vlakno_.joinable()) return;
  zavrit_ = false;
  *zije_ = true;
  restart_ = false;
  vlakno_ = std::thread([this] { smycka(); });
}

void THledani::Zastav() {
  {
    // Set under the mutex so that the worker can't test the flag, miss the notify and then go to
    // sleep.
    std::lock_guard lock(mutex_);
    zavrit_ = true;
  }
  *zije_ = false;
  cekani_.notify_all();
  if (vlakno_.joinable()) vlakno_.join();
}

void THledani::Restartuj() {
  if (vlakno_.joinable()) vlakno_.join();
  Spust();
}

void THledani::Pozadej(const std::string& text, int pole) {
  {
    std::lock_guard lock(mutex_);
    text_ = text;
    pole_ = pole;
    stav_ = Pozadovano;
  }
  cekani_.notify_all();
}

void THledani::smycka() {
  try {
    while (true) {
      std::string text;
      int pole = 0;
      {
        std::unique_lock lock(mutex_);
        cekani_.wait_for(lock, std::chrono::milliseconds(100),
                         [this] { return zavrit_ || stav_ == Pozadovano; });
        if (zavrit_) return;
        if (stav_ != Pozadovano) continue;
        // State and copies are taken under one lock: a request arriving later sets Pozadovano
        // again and is picked up after this run.
        stav_ = Bezi;
        text = text_;
        pole = pole_;
      }
      beh(text, pole);
    }
  } catch (const std::exception&) {
    restart_ = true;
  }
}

void THledani::posli(std::function<void()> prace) {
  // The flag is shared rather than read through `this`, so work still queued after the object is
  // gone can test it and do nothing.
  naUI_([zije = zije_, prace = std::move(prace)] {
    if (*zije) prace();
  });
}

void THledani::beh(const std::string& text, int pole) {
  int pocet = 0;
  {
    std::lock_guard lock(db_.Zamek);
    pocet = db_.Pocet();
  }
  posli([this, pocet] {
    if (udalosti_.zacatek) udalosti_.zacatek(pocet);
  });
  // The bar moves in about a hundred steps: a message per record would flood the window.
  const int krok = std::max(1, pocet / 100);
  for (int i = 0; i < pocet && !zavrit_; ++i) {
    {
      std::lock_guard lock(db_.Zamek);
      if (i >= db_.Pocet()) break;  // records were removed meanwhile
      TNMediaItem& z = db_[i];
      z.VyhovujeHledani = z.Obsahuje(text, pole);
    }
    // With 1000 records krok is 10 and positions 0, 10 and so on up to 990 are posted.
    if (i % krok == 0) {
      posli([this, i] {
        if (udalosti_.prubeh) udalosti_.prubeh(i);
      });
    }
  }
  // A newer request keeps its state and runs next; this run still shows its hits.
  int bezi = Bezi;
  stav_.compare_exchange_strong(bezi, Necinny);
  // std::function needs copyable captures and a promise is not copyable, hence the shared pointer.
  auto hotovo = std::make_shared<std::promise<void>>();
  std::future<void> ceka = hotovo->get_future();
  posli([this, hotovo] {
    db_.HledaniAktivni = true;
    db_.Zalozka = 3;
    db_.Filtry[3].Neplatny = true;
    if (udalosti_.konec) udalosti_.konec();
    hotovo->set_value();
  });
  // Wait for the tab to be shown, unless the program is closing meanwhile.
  while (!zavrit_ && ceka.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
  }
}
