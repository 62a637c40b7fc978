// TOnline: the online thread. Every 100 ms it looks at the connection's requests: the
// server login (retried every 15 s through the window's login timer until accepted,
// which then fetches the news), the record upload step and the birthday scan.
//
// It never touches widgets nor the settings store: what the window shows and the
// settings it stores are handed to the user-interface thread through `naUI`, and the
// settings it reads are copied for it when it is created. An exception that escapes a
// step ends the thread and sets RestartOnline; the window's clock starts a new one.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "SpojeniSeServerem.h"
#include "core/TNString.h"

class TNFrontaInformaci;
class TNSetup;
class WebKlient;

class TOnline {
 public:
  using NaUI = std::function<void(std::function<void()>)>;

  // The settings the thread reads, copied on the user-interface thread.
  struct Nastaveni {
    int32_t NovinkyID = -1;
    int32_t NovinkyCas = -1;
    bool AutomatickaAktualizace = true;  // the setting and a folder the update may write
    static Nastaveni Z(const TNSetup& setup, bool aktualizaceMozna);
  };

  // User-interface work; each runs on the user-interface thread through naUI.
  struct Udalosti {
    // The status bar's action panel: a text with action icon 1, or hidden (empty text).
    std::function<void(const QString& text)> akce;
    std::function<void(bool pripojeno)> stav;
    // Starts the 15 s login timer that sets PozadavekPrihlaseni again.
    std::function<void()> opakovatPrihlaseni;
    // Shows an entry of the information queue that the thread has added.
    std::function<void(int index)> zobrazInformaci;
    std::function<void(std::string_view klic, const TNString& text, int typ)> nastavText;
    std::function<void(std::string_view klic, int32_t cislo, int typ)> nastavCislo;
  };

  // Steps that run on the online thread itself.
  struct Kroky {
    // Creates the update thread for a newer version; true when it did.
    std::function<bool(int32_t verze)> spustAktualizaci;
    // The record upload step, run on every pass while PozadavekOdeslani is set.
    std::function<void()> odeslani;
    // The birthday scan; the thread clears PozadavekNarozenin after it.
    std::function<void()> narozeniny;
  };

  TOnline(WebKlient& web, SpojeniSeServerem& spojeni, TNFrontaInformaci& fronta,
          std::atomic<int32_t>& idInstalace, Nastaveni nastaveni, NaUI naUI, Udalosti udalosti,
          Kroky kroky = {});
  ~TOnline();
  TOnline(const TOnline&) = delete;
  TOnline& operator=(const TOnline&) = delete;

  void Spust();
  // Waits for the thread; the caller has set the closing flag (or sets it here).
  void Zastav();
  bool Bezi() const { return bezi_; }

  // One pass of the loop without the pause.
  void Pruchod();
  void PrihlasNaServer();
  // True when the answer held all five news items (the entry was queued).
  bool NactiNovinky();

  static constexpr int kPauzaMs = 100;

  // Queues the kind 0 notice unless it was queued in this run; the index to show, or -1.
  static int UpozorniNaNovouVerzi(SpojeniSeServerem& spojeni, TNFrontaInformaci& fronta);

 private:
  void smycka();
  void posli(std::function<void()> prace) const;
  void zpracujVerzi(int32_t verze);

  WebKlient& web_;
  SpojeniSeServerem& spojeni_;
  TNFrontaInformaci& fronta_;
  std::atomic<int32_t>& idInstalace_;
  Nastaveni nastaveni_;
  NaUI naUI_;
  Udalosti udalosti_;
  Kroky kroky_;
  std::thread vlakno_;
  std::atomic<bool> bezi_{false};
  // Work posted by a thread object that is gone by the time it runs is dropped.
  std::shared_ptr<std::atomic<bool>> zije_ = std::make_shared<std::atomic<bool>>(true);
};
