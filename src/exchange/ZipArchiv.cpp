/*
 * Opens a zip archive from memory through libzip and reads single members out of it under a size
 * limit. The constructor leaves a null handle when the archive will not open, and the lookups then
 * report the member as absent. cti checks the declared size, reads in pieces, then compares what
 * came with what the archive states, and turns the outcome into a message for the user.
 */
#include "exchange/ZipArchiv.h"

#include <zip.h>

namespace vymena {
namespace {

// Reading stopped at the caller's limit (libzip's own codes are never negative).
constexpr int kPresLimit = -1;

std::string velikost(size_t bajty) {
  // A limit that is a whole number of megabytes reads better so: 2097152 becomes "2 MB", while
  // 1500000 stays "1500000 B".
  constexpr size_t kMB = size_t{1} << 20;
  return bajty % kMB == 0 ? std::to_string(bajty / kMB) + " MB" : std::to_string(bajty) + " B";
}

// What libzip's refusal of a member means to the user.
std::string proc(int kod) {
  switch (kod) {
    case ZIP_ER_CRC:
      return " je poškozený: nesouhlasí kontrolní součet.";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return " je zašifrovaný.";
    case ZIP_ER_COMPNOTSUPP:
      return " je zkomprimovaný metodou, kterou program nezná.";
    default:
      return " je poškozený.";
  }
}

// Reads a member into `out`: ZIP_ER_OK, libzip's error code, or kPresLimit.
int ctiClen(zip_t* z, zip_uint64_t index, std::string& out, size_t limit) {
  zip_file_t* f = zip_fopen_index(z, index, 0);
  if (!f) return zip_error_code_zip(zip_get_error(z));
  char buffer[65536];
  int kod = ZIP_ER_OK;
  for (;;) {
    const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
    if (n < 0) {
      kod = zip_error_code_zip(zip_file_get_error(f));
      break;
    }
    if (n == 0) break;
    // Tested before the append, so `out` never grows past the limit, even when the archive gives
    // no size or a false one. A member of exactly `limit` bytes passes.
    if (out.size() + static_cast<size_t>(n) > limit) {
      kod = kPresLimit;
      break;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  // A member cut short or with a wrong checksum may fail only at its close.
  const int zavreni = zip_fclose(f);
  // The first failure wins; the result of the close counts only when the reading itself went well.
  return kod != ZIP_ER_OK ? kod : zavreni;
}

}  // namespace

bool JeZip(std::string_view data) {
  return data.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

ZipArchiv::ZipArchiv(std::string_view data) {
  zip_error_t chyba;
  zip_error_init(&chyba);
  // The 0 keeps ownership of the bytes with the caller: libzip reads them in place and does not
  // free them.
  zip_source_t* zdroj = zip_source_buffer_create(data.data(), data.size(), 0, &chyba);
  if (zdroj) {
    zip_ = zip_open_from_source(zdroj, ZIP_RDONLY | ZIP_CHECKCONS, &chyba);
    // An opened archive owns its source; after a failed open it still belongs to us.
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
  std::string chyba;
  return cti(nazev, out, limit, chyba);
}

bool ZipArchiv::cti(const std::string& nazev, std::string& out, size_t limit,
                    std::string& chyba) const {
  out.clear();
  chyba.clear();
  zip_stat_t st;
  zip_stat_init(&st);
  if (!zip_ || zip_stat(zip_, nazev.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_INDEX)) {
    chyba = "Archiv neobsahuje soubor " + nazev + ".";
    return false;
  }
  const std::string soubor = "Soubor " + nazev + " v archivu";
  const bool velikostZnama = st.valid & ZIP_STAT_SIZE;
  // A declared size over the limit is refused without opening the member. Otherwise ctiClen counts
  // the real bytes.
  const int kod =
      velikostZnama && st.size > limit ? kPresLimit : ctiClen(zip_, st.index, out, limit);
  if (kod == kPresLimit) {
    chyba = soubor + " je větší než " + velikost(limit) + ".";
  } else if (kod != ZIP_ER_OK && kod != ZIP_ER_INCONS) {
    chyba = soubor + proc(kod);
  } else if (velikostZnama && out.size() != st.size) {
    chyba = soubor + " je poškozený: podle archivu má " + std::to_string(st.size) +
            " B, jeho data mají " + std::to_string(out.size()) + " B.";
  } else if (kod != ZIP_ER_OK) {
    chyba = soubor + proc(kod);
  } else if (out.empty() && (st.valid & ZIP_STAT_CRC) && st.crc != 0) {
    // libzip checks no sum for a member without bytes; the sum of nothing is 0.
    chyba = soubor + proc(ZIP_ER_CRC);
  }
  // An empty `chyba` is the sign of success; on failure the bytes already read are dropped.
  if (chyba.empty()) return true;
  out.clear();
  return false;
}

}  // namespace vymena
