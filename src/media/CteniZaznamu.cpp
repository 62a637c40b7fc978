#include "CteniZaznamu.h"

#include <atomic>
#include <new>
#include <system_error>
#include <thread>

#include "core/Binary.h"
#include "core/LargeBuffer.h"
#include "core/TextArena.h"

namespace cteni_zaznamu {
namespace {

// Below this many records a second thread costs more than it saves.
constexpr size_t kNaDvaPrahy = 2000;
// The first thread's share, in percent. The second checks that share before decoding
// its own; checking costs about half of decoding, and with this share the two end about
// together (measured; 70 % was no faster and left the open database 2 % larger).
constexpr size_t kPodilPrvniho = 60;

enum Zaznamy : int { kStavi, kPostaveny, kNelze };

bool nactiUsek(ByteReader& in, int verze, std::vector<TNMediaItem>& zaznamy, size_t od, size_t po) {
  for (size_t i = od; i < po; ++i) {
    if (!zaznamy[i].Nacti(in, verze)) return false;
  }
  return true;
}

// Checks pocet records, publishing in prosel how far it has read: the other thread
// packs texts only behind that.
bool preskoc(ByteReader& in, int verze, size_t pocet, const char* zacatek,
             std::atomic<const char*>& prosel) {
  in.setCheckOnly(true);
  TNMediaItem zaznam;
  bool ok = true;
  for (size_t i = 0; ok && i < pocet; ++i) {
    ok = zaznam.Nacti(in, verze);
    if (ok && zacatek != nullptr) prosel.store(zacatek + in.pos(), std::memory_order_release);
  }
  in.setCheckOnly(false);
  return ok;
}

// pocet default records; the pages of those from od on were set up by the other thread.
bool postav(std::vector<TNMediaItem>& zaznamy, size_t pocet, size_t od, std::atomic<int>& stav) {
  try {
    prefaultPages(zaznamy.data(), od * sizeof(TNMediaItem));
    zaznamy.resize(pocet);
    stav = kPostaveny;
  } catch (const std::bad_alloc&) {
    stav = kNelze;
  }
  stav.notify_one();
  return stav == kPostaveny;
}

}  // namespace

bool NactiZaznamy(ByteReader& in, int verze, size_t n, std::vector<TNMediaItem>& zaznamy,
                  TextArena& texty, char* buffer) {
  zaznamy.clear();
  const auto jednimVlaknem = [&] {
    zaznamy.resize(n);
    if (buffer != nullptr) texty.packInPlace(buffer + in.pos());
    in.setTexts(&texty);
    const bool ok = nactiUsek(in, verze, zaznamy, 0, n);
    in.setTexts(nullptr);
    return ok;
  };
  if (n < kNaDvaPrahy || std::thread::hardware_concurrency() < 2) return jednimVlaknem();
  zaznamy.reserve(n);
  const size_t deleni = n * kPodilPrvniho / 100;
  ByteReader druhy = in;
  TextArena druheTexty(buffer != nullptr ? 0 : in.remaining());
  std::atomic<bool> druhyOk = false;
  std::atomic<const char*> prosel = buffer != nullptr ? buffer + in.pos() : nullptr;
  std::atomic<int> stav = kStavi;
  {
    std::jthread vlakno;
    try {
      vlakno = std::jthread([&] {
        try {
          // The records' memory is set up on both cores: here the pages of this share.
          prefaultPages(zaznamy.data() + deleni, (n - deleni) * sizeof(TNMediaItem));
          if (!preskoc(druhy, verze, deleni, buffer, prosel)) return;
          stav.wait(kStavi);
          if (stav != kPostaveny) return;
          if (buffer != nullptr) druheTexty.packInPlace(buffer + druhy.pos());
          druhy.setTexts(&druheTexty);
          druhyOk = nactiUsek(druhy, verze, zaznamy, deleni, n);
          druhy.setTexts(nullptr);
        } catch (const std::bad_alloc&) {
          druhyOk = false;
        }
      });
    } catch (const std::system_error&) {
      return jednimVlaknem();  // the system gives no second thread now
    }
    if (!postav(zaznamy, n, deleni, stav)) throw std::bad_alloc();
    if (buffer != nullptr) texty.packInPlace(buffer + in.pos(), &prosel);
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
