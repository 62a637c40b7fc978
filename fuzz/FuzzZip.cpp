// The zip reader behind the .tc import: any bytes as the file, opened as the import
// opens it. Every member libzip lists is found and read under a limit: a read member
// has the size the archive gives, reads again the same, and one byte less of limit
// refuses it and leaves nothing.
#include <zip.h>

#include <algorithm>
#include <optional>

#include "FuzzProstredi.h"
#include "core/FileIO.h"
#include "exchange/ZipArchiv.h"

namespace {

constexpr size_t kLimit = 16u << 20;
constexpr zip_int64_t kClenu = 64;

struct Clen {
  std::string nazev;
  std::optional<zip_uint64_t> velikost;
};

// The members with their sizes, as libzip itself lists them.
std::vector<Clen> clenyArchivu(std::string_view bajty) {
  std::vector<Clen> out;
  zip_error_t chyba;
  zip_error_init(&chyba);
  zip_source_t* zdroj = zip_source_buffer_create(bajty.data(), bajty.size(), 0, &chyba);
  zip_t* z = zdroj ? zip_open_from_source(zdroj, ZIP_RDONLY | ZIP_CHECKCONS, &chyba) : nullptr;
  if (!z && zdroj) zip_source_free(zdroj);
  zip_error_fini(&chyba);
  if (!z) return out;
  const zip_int64_t n = std::min(zip_get_num_entries(z, 0), kClenu);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name) continue;
    Clen c{st.name, std::nullopt};
    if (st.valid & ZIP_STAT_SIZE) c.velikost = st.size;
    out.push_back(std::move(c));
  }
  // A name given twice is read from its first member only.
  for (Clen& c : out) {
    const auto stejny = [&](const Clen& d) { return d.nazev == c.nazev; };
    if (std::count_if(out.begin(), out.end(), stejny) > 1) c.velikost.reset();
  }
  zip_discard(z);
  return out;
}

void ctiClen(const vymena::ZipArchiv& a, const Clen& c) {
  const std::string& nazev = c.nazev;
  VTLN_FUZZ_PLATI(a.obsahuje(nazev));
  std::string obsah;
  if (!a.cti(nazev, obsah, kLimit)) {
    VTLN_FUZZ_PLATI(obsah.empty());
    return;
  }
  VTLN_FUZZ_PLATI(obsah.size() <= kLimit && (!c.velikost || *c.velikost == obsah.size()));
  std::string znovu;
  VTLN_FUZZ_PLATI(a.cti(nazev, znovu, obsah.size()) && znovu == obsah);
  if (!obsah.empty()) {
    VTLN_FUZZ_PLATI(!a.cti(nazev, znovu, obsah.size() - 1) && znovu.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  std::string bajty;
  VTLN_FUZZ_PLATI(fileio::readWholeFile(p.zapis("vstup.zip", data, size), bajty));
  const vymena::ZipArchiv a(bajty);
  std::string obsah = "x";
  VTLN_FUZZ_PLATI(!a.cti("\x01nic", obsah, kLimit) && obsah.empty());
  if (!a.otevreny()) {
    VTLN_FUZZ_PLATI(!a.obsahuje("tellico.xml"));
    return 0;
  }
  for (const Clen& c : clenyArchivu(bajty))
    ctiClen(a, c);
  return 0;
}
