// THledani: the search thread. It waits for a request, marks every record that contains
// the search text in the chosen field (VyhovujeHledani), then hands the showing of the
// " Hledání " tab to the user-interface thread and waits until that is done.
//
// Records are read and their flags written under the database's lock, one record at a
// time, so the user may keep working during a run. A request made during a run is
// kept and runs next; the running scan uses its own copy of text and field.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class TNMediaList;

class THledani {
 public:
  enum Stav { Necinny = 0, Pozadovano = 1, Bezi = 2 };

  // What the user interface does with the progress; each is called on the
  // user-interface thread through `naUI`.
  struct Udalosti {
    std::function<void(int maximum)> zacatek;
    std::function<void(int pozice)> prubeh;
    // Tab 3 is ready: show it and focus the list.
    std::function<void()> konec;
  };
  // Hands a piece of work to the user-interface thread (it may also run it at once).
  using NaUI = std::function<void(std::function<void()>)>;

  THledani(TNMediaList& db, NaUI naUI, Udalosti udalosti);
  ~THledani();

  void Spust();
  // Sets the closing flag and waits for the thread.
  void Zastav();
  // A new request; the text is Windows-1250 bytes.
  void Pozadej(const std::string& text, int pole);
  int AktualniStav() const { return stav_; }
  // The thread ended after an error; the clock timer starts a new one.
  bool PotrebujeRestart() const { return restart_; }
  void Restartuj();

 private:
  void smycka();
  void beh(const std::string& text, int pole);
  // Posts work that runs only while this object still searches.
  void posli(std::function<void()> prace);

  TNMediaList& db_;
  NaUI naUI_;
  Udalosti udalosti_;
  std::thread vlakno_;
  std::mutex mutex_;
  std::condition_variable cekani_;
  std::string text_;
  int pole_ = 0;
  std::atomic<int> stav_{Necinny};
  std::atomic<bool> zavrit_{false};
  std::atomic<bool> restart_{false};
  std::shared_ptr<std::atomic<bool>> zije_ = std::make_shared<std::atomic<bool>>(true);
};
