/*
 * Opens an archive from memory once and serves members by name. A failed open leaves zip_ null,
 * and every reading method then returns false.
 */
#include "exchange/ZipArchiv.h"

#include <zip.h>

namespace vymena {

bool JeZip(std::string_view data) {
  return data.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

ZipArchiv::ZipArchiv(std::string_view data) {
  zip_error_t chyba;
  zip_error_init(&chyba);
  // The 0 tells libzip not to free the bytes, which remain the caller's.
  zip_source_t* zdroj = zip_source_buffer_create(data.data(), data.size(), 0, &chyba);
  if (zdroj) {
    zip_ = zip_open_from_source(zdroj, ZIP_RDONLY | ZIP_CHECKCONS, &chyba);
    // Only a successful open takes over the source; after a failure it must be freed here.
    if (!zip_) zip_source_free(zdroj);
  }
  zip_error_fini(&chyba);
}

ZipArchiv::~ZipArchiv() {
  if (zip_) zip_discard(zip_);
}

bool ZipArchiv::obsahuje(const std::string& nazev) const {
  return zip_ && zip_name_locate(zip_, nazev.c_str(), 0) >= 0;
}

bool ZipArchiv::cti(const std::string& nazev, std::string& out, size_t limit) const {
  out.clear();
  if (!zip_) return false;
  zip_file_t* f = zip_fopen(zip_, nazev.c_str(), 0);
  if (!f) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
    // Checked before appending, so out never grows beyond the limit.
    if (n < 0 || out.size() + static_cast<size_t>(n) > limit) {
      ok = false;
      break;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  // A member cut short or with a wrong checksum fails at its close.
  if (zip_fclose(f) != 0) ok = false;
  if (!ok) out.clear();
  return ok;
}

}  // namespace vymena
