// PrehravacZvuku: plays the sound thread's WAVE files through Qt Multimedia on the
// user-interface thread, without waiting; a new sound cuts off the one still playing.
// A machine without an audio output plays nothing and says nothing.
#pragma once

#include <QByteArray>
#include <QObject>
#include <array>
#include <memory>

class QSoundEffect;
class QTemporaryFile;

class PrehravacZvuku : public QObject {
 public:
  explicit PrehravacZvuku(QObject* parent = nullptr);
  ~PrehravacZvuku() override;

  void Prehraj(int slot, const QByteArray& wav);
  // Whether the machine has an audio output at all (looked up once).
  static bool MaVystup();
  // How many sounds were started (tests read it).
  int Spusteno() const { return spusteno_; }

 private:
  struct Slot {
    std::unique_ptr<QTemporaryFile> soubor;
    QSoundEffect* efekt = nullptr;
    QByteArray data;
  };
  std::array<Slot, 10> sloty_;
  int spusteno_ = 0;
};
