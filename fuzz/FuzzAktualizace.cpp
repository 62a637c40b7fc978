// update.dat: any bytes are read; an accepted state writes back to bytes that read to
// the same state.
#include <cstdint>
#include <string_view>

#include "online/TNUpdateStav.h"

#define VTLN_FUZZ_PLATI(podminka)      \
  do {                                 \
    if (!(podminka)) __builtin_trap(); \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNUpdateStav s;
  if (!s.Nacti(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string zapsano = s.Uloz();
  TNUpdateStav s2;
  VTLN_FUZZ_PLATI(s2.Nacti(zapsano));
  VTLN_FUZZ_PLATI(s2.Uloz() == zapsano);
  return 0;
}
