// A save killed at any moment: a child process saves a large database over a file and
// is killed at random moments during the save. The file must then read as the old
// content or the new, never damaged, and nothing may be left beside it that a later
// save trips over.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <chrono>
#include <random>
#include <thread>

#include "GeneratorDatabaze.h"
#include "support/DatabazeFixture.h"

namespace {

constexpr int kStarych = 3000;
constexpr int kNovych = 8000;

class UkladaniPriPadu : public DatabazeFixture {
 protected:
  // Starts the child saving kNovych records over `cil` and waits until it is about to
  // save; the child's process or null when it did not get there.
  std::unique_ptr<QProcess> spustDite(const QString& cil) {
    auto p = std::make_unique<QProcess>();
    p->setProgram(QStringLiteral(VTLN_UKLADANI_DITE));
    p->setArguments({env.tmp.path() + "/dite", cil, QString::number(kNovych), "2"});
    p->start();
    if (!p->waitForStarted(10000)) return nullptr;
    while (!p->canReadLine()) {
      if (!p->waitForReadyRead(30000)) return nullptr;
    }
    if (p->readLine().trimmed() != "pripraveno") return nullptr;
    return p;
  }
  // The records of a file as the program opens it; -1 when it does not open.
  int zaznamu(const QString& soubor) {
    TNMediaPujcky p;
    TNMediaList d(kontext, p);
    return d.OtevriDatabazi(soubor, true) ? d.Pocet() : -1;
  }
  QStringList vedle() const {
    return QDir(env.tmp.path() + "/data").entryList(QDir::Files | QDir::Hidden | QDir::System);
  }
};

TEST_F(UkladaniPriPadu, AKilledSaveLeavesTheOldOrTheNewFile) {
  QDir().mkpath(env.tmp.path() + "/data");
  const QString soubor = env.tmp.path() + "/data/sbirka.dtb";
  TNMediaPujcky p;
  TNMediaList stara(kontext, p);
  GenerujDatabazi(stara, {kStarych, 1, false});
  ASSERT_TRUE(stara.UlozDatabazi(soubor, true, true));
  const std::string stareBajty = readBytes(soubor);

  // How long the child's save takes when nothing stops it.
  const QString mereni = env.tmp.path() + "/mereni.dtb";
  auto dite = spustDite(mereni);
  ASSERT_TRUE(dite);
  QElapsedTimer t;
  t.start();
  ASSERT_TRUE(dite->waitForFinished(60000));
  const qint64 trvani = std::max<qint64>(t.elapsed(), 1);
  ASSERT_EQ(dite->exitCode(), 0);
  ASSERT_EQ(zaznamu(mereni), kNovych);

  std::mt19937 nahoda(12345);
  int starych = 0, novych = 0;
  QElapsedTimer celkem;
  celkem.start();
  for (int pokus = 0; pokus < 10 && celkem.elapsed() < 15000; ++pokus) {
    ASSERT_TRUE(writeBytes(soubor, stareBajty));
    auto d = spustDite(soubor);
    ASSERT_TRUE(d);
    const auto cekej = std::chrono::microseconds(nahoda() % (trvani * 1300));
    std::this_thread::sleep_for(cekej);
    d->kill();
    ASSERT_TRUE(d->waitForFinished(10000));

    const int n = zaznamu(soubor);
    ASSERT_TRUE(n == kStarych || n == kNovych)
        << "killed after " << cekej.count() << " us: " << n << " records, " << dialogy.posledni();
    (n == kStarych ? starych : novych)++;
    EXPECT_EQ(vedle(), QStringList{"sbirka.dtb"}) << "killed after " << cekej.count() << " us";
  }
  // A later save over the same file goes through and leaves nothing beside it; the
  // children have written the file since, so the save asks first.
  dialogy.odpovedi = {Odpoved::Ano};
  ASSERT_TRUE(stara.UlozDatabazi(soubor, true, true));
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Soubor byl změněn"));
  EXPECT_EQ(zaznamu(soubor), kStarych);
  EXPECT_EQ(vedle(), QStringList{"sbirka.dtb"});
  std::printf("save of %d records: %lld ms; killed runs left %d old and %d new files\n", kNovych,
              static_cast<long long>(trvani), starych, novych);
}

}  // namespace
