// Picture files of any size, written row by row so that a test of an 8000 × 8000
// picture never holds it whole: PNG (8-bit RGB, with or without Adam7 interlacing) and
// JPEG. The picture is bands of two colours, 500 pixels wide and high.
#pragma once

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <zlib.h>
// clang-format on

#include <QFile>
#include <QString>
#include <span>
#include <string>

namespace velke_obrazky {

inline unsigned char slozka(int x, int y, int c) {
  const bool pruh = ((x / 500) + (y / 500)) % 2 != 0;
  static const unsigned char barvy[2][3] = {{200, 40, 60}, {30, 90, 210}};
  return barvy[pruh][c];
}

namespace detail {

inline void be32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8)
    out.push_back(static_cast<char>((v >> s) & 0xFF));
}

inline void kus(QFile& f, const char* typ, const std::string& data) {
  std::string c;
  be32(c, static_cast<uint32_t>(data.size()));
  c.append(typ, 4);
  c += data;
  const uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), static_cast<uInt>(c.size() - 4));
  be32(c, static_cast<uint32_t>(crc));
  f.write(c.data(), static_cast<qint64>(c.size()));
}

}  // namespace detail

// `jenHlavicka`: the header and no picture data, a file that only claims its size.
inline bool Png(const QString& cesta, int w, int h, bool prokladany, bool jenHlavicka = false) {
  QFile f(cesta);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  detail::be32(ihdr, static_cast<uint32_t>(w));
  detail::be32(ihdr, static_cast<uint32_t>(h));
  ihdr += std::string("\x08\x02\x00\x00", 4);
  ihdr.push_back(prokladany ? 1 : 0);
  detail::kus(f, "IHDR", ihdr);
  if (jenHlavicka) {
    // Readers look for the first data chunk before they tell the size.
    detail::kus(f, "IDAT", std::string(8, '\0'));
    detail::kus(f, "IEND", std::string());
    return true;
  }

  z_stream z{};
  deflateInit(&z, Z_BEST_SPEED);
  std::string idat;
  const auto pridej = [&](const std::string& data, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    char buf[1 << 16];
    do {
      z.next_out = reinterpret_cast<Bytef*>(buf);
      z.avail_out = sizeof buf;
      deflate(&z, flush);
      idat.append(buf, sizeof buf - z.avail_out);
    } while (z.avail_out == 0);
    if (idat.size() >= (1u << 20)) {
      detail::kus(f, "IDAT", idat);
      idat.clear();
    }
  };
  // Adam7: the seven passes of an interlaced picture, or one pass of every pixel.
  struct Pruchod {
    int x0, y0, dx, dy;
  };
  const Pruchod adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const Pruchod cely[] = {{0, 0, 1, 1}};
  for (const Pruchod& p :
       prokladany ? std::span<const Pruchod>(adam7) : std::span<const Pruchod>(cely)) {
    for (int y = p.y0; y < h; y += p.dy) {
      std::string radek(1, '\0');  // filter type 0
      for (int x = p.x0; x < w; x += p.dx)
        for (int c = 0; c < 3; ++c)
          radek.push_back(static_cast<char>(slozka(x, y, c)));
      if (radek.size() > 1) pridej(radek, Z_NO_FLUSH);
    }
  }
  pridej(std::string(), Z_FINISH);
  deflateEnd(&z);
  if (!idat.empty()) detail::kus(f, "IDAT", idat);
  detail::kus(f, "IEND", std::string());
  return f.error() == QFile::NoError;
}

inline bool Jpeg(const QString& cesta, int w, int h) {
  const QByteArray jmeno = QFile::encodeName(cesta);
  FILE* out = std::fopen(jmeno.constData(), "wb");
  if (!out) return false;
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr chyba{};
  cinfo.err = jpeg_std_error(&chyba);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::string radek(static_cast<size_t>(w) * 3, '\0');
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        radek[static_cast<size_t>(x) * 3 + c] = static_cast<char>(slozka(x, y, c));
    auto* r = reinterpret_cast<JSAMPROW>(radek.data());
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(out) == 0;
}

}  // namespace velke_obrazky
