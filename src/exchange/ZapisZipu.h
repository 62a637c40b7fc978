// Writing a zip archive to a file through libzip. Nothing reaches the target until
// Zavri: libzip then writes a temporary file beside it and renames it over the target,
// so a failed or abandoned write leaves the previous file as it was.
#pragma once

#include <QString>
#include <string>
#include <string_view>

struct zip;

namespace vymena {

class ZapisZipu {
 public:
  explicit ZapisZipu(const QString& cesta);
  // Without Zavri the archive is abandoned and the target stays untouched.
  ~ZapisZipu();
  ZapisZipu(const ZapisZipu&) = delete;
  ZapisZipu& operator=(const ZapisZipu&) = delete;

  bool otevreny() const { return zip_ != nullptr; }
  // A member from bytes that must live until Zavri, compressed (quickly) or stored.
  bool Pridej(const std::string& nazev, std::string_view data, bool komprimovat);
  // A member from a file on disk, stored as it is (pictures are compressed already);
  // libzip reads it only at Zavri.
  bool PridejSoubor(const std::string& nazev, const QString& soubor);
  // Writes the archive; false, with the target unchanged, when it cannot be written.
  bool Zavri();

 private:
  zip* zip_ = nullptr;
  bool chyba_ = false;
};

}  // namespace vymena
