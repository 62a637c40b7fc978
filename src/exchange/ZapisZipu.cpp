#include "exchange/ZapisZipu.h"

#include <zip.h>

#include <QFile>

namespace vymena {
namespace {

// Deflate's fastest level: an export of a large collection is dominated by compression
// at the default level, and the file is only a little larger.
constexpr zip_uint32_t kRychlaKomprese = 1;

}  // namespace

ZapisZipu::ZapisZipu(const QString& cesta) {
  int kod = 0;
  zip_ = zip_open(QFile::encodeName(cesta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
}

ZapisZipu::~ZapisZipu() {
  if (zip_) zip_discard(zip_);
}

bool ZapisZipu::Pridej(const std::string& nazev, std::string_view data, bool komprimovat) {
  if (!zip_) return false;
  zip_source_t* s = zip_source_buffer(zip_, data.data(), data.size(), 0);
  const zip_int64_t i = s ? zip_file_add(zip_, nazev.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
  if (i < 0) {
    if (s) zip_source_free(s);
    chyba_ = true;
    return false;
  }
  const auto index = static_cast<zip_uint64_t>(i);
  const int ok = komprimovat
                     ? zip_set_file_compression(zip_, index, ZIP_CM_DEFLATE, kRychlaKomprese)
                     : zip_set_file_compression(zip_, index, ZIP_CM_STORE, 0);
  chyba_ = chyba_ || ok != 0;
  return ok == 0;
}

bool ZapisZipu::PridejSoubor(const std::string& nazev, const QString& soubor) {
  if (!zip_) return false;
  zip_source_t* s = zip_source_file(zip_, QFile::encodeName(soubor).constData(), 0, -1);
  const zip_int64_t i = s ? zip_file_add(zip_, nazev.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
  if (i < 0) {
    if (s) zip_source_free(s);
    chyba_ = true;
    return false;
  }
  const int ok = zip_set_file_compression(zip_, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  chyba_ = chyba_ || ok != 0;
  return ok == 0;
}

bool ZapisZipu::Zavri() {
  if (!zip_ || chyba_) return false;
  if (zip_close(zip_) != 0) return false;  // the archive stays open: the destructor drops it
  zip_ = nullptr;
  return true;
}

}  // namespace vymena
