// Reading members of a zip archive held in memory, through libzip. A member larger than
// the limit is refused rather than read, whatever the archive says of its size, and so is
// one whose bytes do not come to the size the archive gives it: libzip lets some of those
// through (a member stored with no bytes reads as empty, a compressed one is not measured),
// which would make a damaged member look like an empty or a good one.
#pragma once

#include <string>
#include <string_view>

struct zip;

namespace vymena {

class ZipArchiv {
 public:
  // The archive's bytes must outlive the object.
  explicit ZipArchiv(std::string_view data);
  ~ZipArchiv();
  ZipArchiv(const ZipArchiv&) = delete;
  ZipArchiv& operator=(const ZipArchiv&) = delete;

  bool otevreny() const { return zip_ != nullptr; }
  bool obsahuje(const std::string& nazev) const;
  // The member's bytes; false, with nothing in `out`, when it is missing, damaged or
  // larger than `limit`. `chyba` then says why, naming the member.
  bool cti(const std::string& nazev, std::string& out, size_t limit, std::string& chyba) const;
  bool cti(const std::string& nazev, std::string& out, size_t limit) const;

 private:
  zip* zip_ = nullptr;
};

// Whether the bytes start like a zip archive.
bool JeZip(std::string_view data);

}  // namespace vymena
