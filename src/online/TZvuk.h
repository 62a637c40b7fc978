// TZvuk: the sound thread. Every 100 ms it takes the requested sound (PozadovanyZvuk,
// set by any thread) and, when its slot holds a sound and sounds are on, hands it to
// the player, which plays it asynchronously; several requests within one period play
// once. Slot 0 is the information sound, read from "Sounds/info.wav" in the program
// folder; a missing file or a machine without a sound device plays nothing, quietly.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <thread>

class TZvuk {
 public:
  static constexpr int kPocetZvuku = 10;
  static constexpr int kPauzaMs = 100;
  // Plays a whole WAVE file (slot, bytes) without waiting for it.
  using Prehraj = std::function<void(int slot, const QByteArray& wav)>;

  TZvuk(QString slozkaProgramu, Prehraj prehraj);
  ~TZvuk();
  TZvuk(const TZvuk&) = delete;
  TZvuk& operator=(const TZvuk&) = delete;

  void Spust();
  void Zastav();

  std::atomic<int> PozadovanyZvuk{-1};
  std::atomic<bool> Povoleno{true};
  std::array<std::atomic<bool>, kPocetZvuku> PovolenyZvuk;

  // Reads the sound files into their slots (the thread does it when it starts).
  void NactiZvuky();
  // One pass of the loop without the pause.
  void Pruchod();
  bool MaZvuk(int slot) const { return !zvuky_[static_cast<size_t>(slot)].isEmpty(); }

 private:
  QString slozka_;
  Prehraj prehraj_;
  std::array<QByteArray, kPocetZvuku> zvuky_;
  std::atomic<bool> ukoncit_{false};
  std::thread vlakno_;
};
