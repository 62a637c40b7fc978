// TAktualizace: the update thread. Created at most once per run by the login step when
// the server has a newer version; it asks "aktualizace.php" for the version's files,
// downloads them (TNUpdate) and then queues the "downloaded" entry. Messages and
// window work go to the user-interface thread through naUI.
#pragma once

#include <functional>
#include <thread>

#include "SpojeniSeServerem.h"
#include "TNUpdate.h"

class Dialogy;
class TNFrontaInformaci;
class WebKlient;

class TAktualizace {
 public:
  using NaUI = std::function<void(std::function<void()>)>;

  TAktualizace(WebKlient& web, TNUpdate& update, SpojeniSeServerem& spojeni,
               TNFrontaInformaci& fronta, Dialogy& dialogy, NaUI naUI,
               std::function<void(int index)> zobrazInformaci);
  ~TAktualizace();
  TAktualizace(const TAktualizace&) = delete;
  TAktualizace& operator=(const TAktualizace&) = delete;

  void Spust();
  // Waits for the thread (the closing flag stops a download at its next portion).
  void Pockej();

  bool ZkontrolujAktualizaci();

  static constexpr const char* kTitulekChyby = "Chyba Automatické aktualizace";

 private:
  WebKlient& web_;
  TNUpdate& update_;
  SpojeniSeServerem& spojeni_;
  TNFrontaInformaci& fronta_;
  Dialogy& dialogy_;
  NaUI naUI_;
  std::function<void(int)> zobrazInformaci_;
  std::thread vlakno_;
};

// The update's access to the server and the window for a TNUpdate: requests through the
// web client, the "*" and the kind 0 notice handed to the user-interface thread.
TNUpdate::Okoli OkoliAktualizace(WebKlient& web, SpojeniSeServerem& spojeni,
                                 TNFrontaInformaci& fronta, TAktualizace::NaUI naUI,
                                 std::function<void(bool)> hvezdicka,
                                 std::function<void(int)> zobrazInformaci);
