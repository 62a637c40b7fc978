// JPEG thumbnails and pictures: the size from the header, the display pictures of the
// list and the preview (as painting makes them), the thumbnail of a chosen picture
// (scaled while decoding); a decoded picture encodes and decodes again at its size.
#include <cstdint>
#include <string_view>

#include "media/Jpeg.h"
#include "media/SkladObalu.h"

#define VTLN_FUZZ_PLATI(podminka)      \
  do {                                 \
    if (!(podminka)) __builtin_trap(); \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bajty(reinterpret_cast<const char*>(data), size);
  const auto rozmer = jpeg::RozmerObrazku(bajty);
  for (int velikost : {obaly::kMaly, obaly::kNahled}) {
    if (const auto o = obaly::ObrazekNahledu(bajty, velikost)) {
      VTLN_FUZZ_PLATI(std::max(o->sirka, o->vyska) == velikost);
      VTLN_FUZZ_PLATI(o->rgb.size() == static_cast<size_t>(o->sirka) * o->vyska * 3);
    }
  }
  if (!rozmer) return 0;
  const jpeg::Rozmer cil = jpeg::CilovyRozmer(rozmer->sirka, rozmer->vyska, obaly::kNahled);
  const auto obrazek = jpeg::Dekoduj(bajty, cil);
  if (!obrazek) return 0;
  VTLN_FUZZ_PLATI(obrazek->sirka <= rozmer->sirka && obrazek->vyska <= rozmer->vyska);
  const jpeg::Obrazek nahled = jpeg::Zmensi(*obrazek, cil);
  const std::string zakodovano = jpeg::Koduj(nahled, 80);
  const auto znovu = jpeg::Dekoduj(zakodovano);
  VTLN_FUZZ_PLATI(znovu && znovu->sirka == nahled.sirka && znovu->vyska == nahled.vyska);
  return 0;
}
