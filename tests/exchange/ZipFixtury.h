// Zip archives for the tests of the zip reader and the Tellico import: made with libzip,
// and damaged on purpose by rewriting fields of a member's headers.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/FileIO.h"

// An archive written by libzip at `cesta` from the given members, each compressed with
// `metoda`; its bytes.
inline std::string archiv(const QString& cesta,
                          const std::vector<std::pair<std::string, std::string>>& cleny,
                          zip_int32_t metoda = ZIP_CM_DEFAULT) {
  int chyba = 0;
  zip_t* z = zip_open(cesta.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
  EXPECT_NE(z, nullptr);
  for (const auto& [nazev, data] : cleny) {
    zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
    const zip_int64_t i = zip_file_add(z, nazev.c_str(), s, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(i, 0);
    EXPECT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(i), metoda, 0), 0);
  }
  EXPECT_EQ(zip_close(z), 0);
  std::string out;
  EXPECT_TRUE(fileio::readWholeFile(cesta, out));
  return out;
}

// The 32-bit fields of a member's headers, at their offset in the local header (the
// central header has them 2 bytes further on).
enum class PoleHlavicky : size_t { Soucet = 14, Komprimovana = 18, Velikost = 22 };

// The archive with one field of the member's local and central headers set to `hodnota`,
// both alike, so that the archive still opens.
inline std::string prepis(std::string zip, const std::string& nazev, PoleHlavicky pole,
                          uint32_t hodnota) {
  const auto zapis = [&](size_t kde) {
    for (int b = 0; b < 4; ++b)
      zip.at(kde + static_cast<size_t>(b)) = static_cast<char>((hodnota >> (8 * b)) & 0xFF);
  };
  const auto cti16 = [&](size_t kde) {
    return static_cast<size_t>(static_cast<unsigned char>(zip.at(kde))) |
           static_cast<size_t>(static_cast<unsigned char>(zip.at(kde + 1))) << 8;
  };
  const size_t offset = static_cast<size_t>(pole);
  bool nalezen = false;
  for (size_t c = zip.find("PK\x01\x02"); c != std::string::npos;
       c = zip.find("PK\x01\x02", c + 4)) {
    if (zip.compare(c + 46, cti16(c + 28), nazev) != 0 || cti16(c + 28) != nazev.size()) continue;
    const size_t mistni = cti16(c + 42) | cti16(c + 44) << 16;
    zapis(c + offset + 2);
    zapis(mistni + offset);
    nalezen = true;
  }
  EXPECT_TRUE(nalezen) << nazev;
  return zip;
}
