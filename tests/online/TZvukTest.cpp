// The sound thread's rules: a request plays once when the slot holds a sound and
// sounds are on, a switched-off request is discarded, a missing file stays silent.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "online/TZvuk.h"
#include "support/TestFiles.h"

namespace {

struct Zvuky {
  QTemporaryDir dir;
  std::vector<int> prehrano;
  std::unique_ptr<TZvuk> zvuk(bool sSouborem) {
    if (sSouborem) writeBytes(dir.path() + "/Sounds/info.wav", std::string("RIFF....WAVE", 12));
    auto z = std::make_unique<TZvuk>(
        dir.path() + "/", [this](int slot, const QByteArray&) { prehrano.push_back(slot); });
    z->NactiZvuky();
    return z;
  }
};

}  // namespace

TEST(TZvuk, ARequestPlaysOnceAndOnlyWhileSoundsAreOn) {
  Zvuky t;
  auto z = t.zvuk(true);
  ASSERT_TRUE(z->MaZvuk(0));
  z->PozadovanyZvuk = 0;
  z->PozadovanyZvuk = 0;  // two entries within one period
  z->Pruchod();
  z->Pruchod();
  EXPECT_EQ(t.prehrano, std::vector<int>{0});
  EXPECT_EQ(z->PozadovanyZvuk, -1);
  z->Povoleno = false;
  z->PozadovanyZvuk = 0;
  z->Pruchod();
  EXPECT_EQ(z->PozadovanyZvuk, -1);  // taken and discarded
  z->Povoleno = true;
  z->PozadovanyZvuk = 0;
  z->Pruchod();
  EXPECT_EQ(t.prehrano, (std::vector<int>{0, 0}));
  // An empty slot plays nothing; a number outside the slots stays as it is.
  z->PozadovanyZvuk = 3;
  z->Pruchod();
  z->PozadovanyZvuk = 12;
  z->Pruchod();
  EXPECT_EQ(z->PozadovanyZvuk, 12);
  EXPECT_EQ(t.prehrano.size(), 2u);
}

TEST(TZvuk, WithoutTheSoundFileTheProgramIsSilent) {
  Zvuky t;
  auto z = t.zvuk(false);
  EXPECT_FALSE(z->MaZvuk(0));
  z->PozadovanyZvuk = 0;
  z->Pruchod();
  EXPECT_TRUE(t.prehrano.empty());
  EXPECT_EQ(z->PozadovanyZvuk, -1);
}

TEST(TZvuk, TheThreadTakesRequestsUntilItIsStopped) {
  Zvuky t;
  auto z = t.zvuk(true);
  std::atomic<int> n{0};
  TZvuk vlakno(t.dir.path() + "/", [&](int, const QByteArray&) { ++n; });
  vlakno.Spust();
  vlakno.PozadovanyZvuk = 0;
  for (int i = 0; i < 200 && n == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  vlakno.Zastav();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(vlakno.PozadovanyZvuk, -1);
}
