// A web answer: TNWebData::Rozeber on any text, the items each script's answer is read
// by, the return-code convention with its message, the addresses the server may send
// (opened only when they are web addresses); then every value written by the server's
// own answer writer must parse back to itself.
#include <cstdint>
#include <string_view>

#include "../server/Answer.h"
#include "TicheDialogy.h"
#include "online/TNWebData.h"
#include "online/WebAdresy.h"
#include "online/WebKlient.h"

#define VTLN_FUZZ_PLATI(podminka)      \
  do {                                 \
    if (!(podminka)) __builtin_trap(); \
  } while (0)

namespace {

// The items the scripts' answers are read by.
constexpr const char* kPolozky[] = {
    "ReturnCode",    "ReturnText",      "Login",       "IDInstalace",    "Verze",
    "Homepage",      "Novinky_ID",      "Novinky_Cas", "Novinky_Nadpis", "Novinky_Text",
    "Novinky_Odkaz", "PocetNalezenych", "Schvaleno",   "HledanoPodle",   "IDZaznamu",
    "ErrorCode",     "Soubory",         "Slozky",      "Podpisy",        "ProxyTest"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TNString odpoved(std::string_view(reinterpret_cast<const char*>(data), size));
  TNWebData d;
  const int32_t n = d.Rozeber(odpoved);
  VTLN_FUZZ_PLATI(n == d.Pocet() && n >= 0);
  for (const char* nazev : kPolozky) {
    const int32_t i = d.Najdi(nazev);
    VTLN_FUZZ_PLATI(i >= -1 && i < d.Pocet());
    if (i < 0) continue;
    VTLN_FUZZ_PLATI(d.Najdi(nazev, i + 1) != i);
    const TNString& hodnota = d.Polozka(i).Hodnota;
    if (JeWebovaAdresa(hodnota)) AdresaSReferentem(hodnota, TNString("42"));
    ZakodujUrl(hodnota);
  }
  static TicheDialogy dialogy;
  WebKlient::OhlasNavratovyKod(dialogy, WebKlient::NavratovyKod(odpoved, d), d);

  // The server's writer and this reader agree on every value.
  for (int32_t i = 0; i < std::min<int32_t>(d.Pocet(), 16); ++i) {
    const TNString& hodnota = d.Polozka(i).Hodnota;
    TNWebData zpet;
    VTLN_FUZZ_PLATI(zpet.Rozeber(TNString(Answer().raw("X", hodnota.view()).body())) == 1);
    VTLN_FUZZ_PLATI(zpet.Polozka(0).Nazev == std::string_view("X"));
    VTLN_FUZZ_PLATI(zpet.Polozka(0).Hodnota == hodnota);
    VTLN_FUZZ_PLATI(zpet.Polozka(0).Cislo == TNWebData::CisloHodnoty(hodnota.view()) ||
                    hodnota.view().find_first_of("\\]") != std::string_view::npos);
  }
  return 0;
}
