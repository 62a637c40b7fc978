/*
 * Plays requested sounds from a thread of its own. Spust loads the sound file on that thread and
 * then calls Pruchod after every pause, until Zastav sets ukoncit_ and joins. Other threads
 * communicate with it through atomics.
 */
#include "TZvuk.h"

#include <QFile>
#include <chrono>

namespace {
// A sound file is a short notice; anything larger is no sound of ours.
constexpr qint64 kNejvetsiZvuk = 4 << 20;
}  // namespace

TZvuk::TZvuk(QString slozkaProgramu, Prehraj prehraj)
    : slozka_(std::move(slozkaProgramu)), prehraj_(std::move(prehraj)) {
  for (auto& p : PovolenyZvuk)
    p = true;
}

TZvuk::~TZvuk() {
  Zastav();
}

void TZvuk::Spust() {
  if (vlakno_.joinable()) return;
  ukoncit_ = false;
  vlakno_ = std::thread([this] {
    NactiZvuky();
    while (!ukoncit_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPauzaMs));
      if (ukoncit_) break;
      Pruchod();
    }
    // Drops a request still waiting at the end, so a later Spust does not play it.
    PozadovanyZvuk = -1;
  });
}

void TZvuk::Zastav() {
  ukoncit_ = true;
  if (vlakno_.joinable()) vlakno_.join();
}

void TZvuk::NactiZvuky() {
  QFile f(slozka_ + QStringLiteral("Sounds/info.wav"));
  zvuky_[0].clear();
  if (!f.open(QIODevice::ReadOnly) || f.size() > kNejvetsiZvuk) return;
  const QByteArray data = f.readAll();
  if (data.size() == f.size()) zvuky_[0] = data;  // a file read in part stays silent
}

void TZvuk::Pruchod() {
  const int n = PozadovanyZvuk;
  // Keeps n inside the slot arrays: 0 to 9 pass.
  if (n < 0 || n >= kPocetZvuku) return;
  if (MaZvuk(n) && Povoleno && PovolenyZvuk[static_cast<size_t>(n)] && prehraj_)
    prehraj_(n, zvuky_[static_cast<size_t>(n)]);
  // Cleared even when the sound was muted or its slot empty, so switching sounds on later does not
  // play an old request.
  PozadovanyZvuk = -1;
}
