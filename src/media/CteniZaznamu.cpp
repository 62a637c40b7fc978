#include "CteniZaznamu.h"

#include <atomic>
#include <new>
#include <thread>

#include "core/Binary.h"
#include "core/TextArena.h"

namespace cteni_zaznamu {
namespace {

// Below this many records a second thread costs more than it saves.
constexpr size_t kNaDvaPrahy = 2000;

bool nactiUsek(ByteReader& in, int verze, std::vector<TNMediaItem>& zaznamy, size_t od, size_t po) {
  for (size_t i = od; i < po; ++i) {
    if (!zaznamy[i].Nacti(in, verze)) return false;
  }
  return true;
}

bool preskoc(ByteReader& in, int verze, size_t pocet) {
  in.setCheckOnly(true);
  TNMediaItem zaznam;
  bool ok = true;
  for (size_t i = 0; ok && i < pocet; ++i)
    ok = zaznam.Nacti(in, verze);
  in.setCheckOnly(false);
  return ok;
}

}  // namespace

bool NactiZaznamy(ByteReader& in, int verze, std::vector<TNMediaItem>& zaznamy, TextArena& texty) {
  const size_t n = zaznamy.size();
  if (n < kNaDvaPrahy || std::thread::hardware_concurrency() < 2) {
    in.setTexts(&texty);
    const bool ok = nactiUsek(in, verze, zaznamy, 0, n);
    in.setTexts(nullptr);
    return ok;
  }
  // Checking runs about three times as fast as decoding: with this share the second
  // thread, which checks the first part before decoding its own, ends with the first.
  const size_t deleni = n * 3 / 5;
  ByteReader druhy = in;
  TextArena druheTexty(in.remaining());
  std::atomic<bool> druhyOk = false;
  {
    std::jthread vlakno([&] {
      try {
        if (!preskoc(druhy, verze, deleni)) return;
        druhy.setTexts(&druheTexty);
        druhyOk = nactiUsek(druhy, verze, zaznamy, deleni, n);
        druhy.setTexts(nullptr);
      } catch (const std::bad_alloc&) {
        druhyOk = false;
      }
    });
    in.setTexts(&texty);
    const bool ok = nactiUsek(in, verze, zaznamy, 0, deleni);
    in.setTexts(nullptr);
    if (!ok) return false;
  }
  if (!druhyOk) return in.fail();
  texty.adopt(std::move(druheTexty));
  return in.seek(druhy.pos());
}

}  // namespace cteni_zaznamu
