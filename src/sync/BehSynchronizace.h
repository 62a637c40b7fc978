// BehSynchronizace: a sync run of the open database in the background. The steps that
// talk to the server run on a thread of the run; the steps that change the database run
// on the user-interface thread through `naUI`, so the window never waits for the
// network and never sees a record half changed. One run at a time.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class OchranaDat;
class TNMediaList;
class WebKlient;

class BehSynchronizace {
 public:
  using NaUI = std::function<void(std::function<void()>)>;
  struct Vysledek {
    bool ok = false;
    bool bezSpojeni = false;
    bool neprihlaseno = false;  // the server no longer knows this computer's token
    QString chyba;
    QStringList oznameni;
    int stazeno = 0, odeslano = 0, rozporu = 0;
  };

  explicit BehSynchronizace(NaUI naUI) : naUI_(std::move(naUI)) {}
  ~BehSynchronizace();
  BehSynchronizace(const BehSynchronizace&) = delete;
  BehSynchronizace& operator=(const BehSynchronizace&) = delete;

  // Starts a run of the database bound to `soubor` (user-interface thread): `uloz` saves
  // it, `prubeh` and `hotovo` are called on the user-interface thread. False when a
  // run is going on already.
  bool Spust(TNMediaList& db, const QString& soubor, const WebKlient& web,
             const OchranaDat& ochrana, std::function<bool()> uloz,
             std::function<void(const QString&)> prubeh, std::function<void(Vysledek)> hotovo);
  bool Bezi() const { return bezi_; }

 private:
  struct Beh;
  bool naUI(const std::function<void()>& prace);

  NaUI naUI_;
  std::atomic<bool> bezi_{false};
  std::atomic<bool> konec_{false};
  std::thread vlakno_;
};
