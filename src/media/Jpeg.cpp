/*
 * Turns JPEG bytes into RGB pixels and back through libjpeg, with a size calculation and a scaler
 * between the two. A thumbnail passes from the header's size through the target size, a decode
 * shrunk roughly by the decoder, an exact averaging and the encoder. No state is kept between
 * calls: each one builds its own libjpeg object and destroys it on both the normal and the error
 * path. A libjpeg error leaves by longjmp to the setjmp of the running function, which returns
 * nothing or an empty string, so no exception or message comes from here.
 */
#include "Jpeg.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace jpeg {
namespace {

// A real picture has a handful of scans; a file with thousands keeps the decoder busy
// for minutes while it holds the whole picture's coefficients.
constexpr int kMaxSkenu = 200;
// The decoder's own working memory (progressive pictures keep every coefficient).
constexpr long kMaxPametiDekoderu = 512L * 1024 * 1024;

// libjpeg knows only the address of mgr, and priChybe casts it back to the whole structure, so mgr
// must stay the first member.
struct ChybaJpeg {
  jpeg_error_mgr mgr;
  std::jmp_buf skok;
};

struct Prubeh {
  jpeg_progress_mgr mgr;
};

// libjpeg calls this repeatedly while it works. Leaving through error_exit makes scan 201 end like
// any other decoding error.
void hlidejSkeny(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxSkenu) cinfo->err->error_exit(cinfo);
}

// libjpeg requires that error_exit does not return. The jump skips destructors, so objects that
// own memory have to be declared before the setjmp in the calling function.
void priChybe(j_common_ptr cinfo) {
  auto* chyba = reinterpret_cast<ChybaJpeg*>(cinfo->err);
  std::longjmp(chyba->skok, 1);
}

// Warnings about damaged data that can still be decoded are dropped; the decoder carries on and
// the picture is returned.
void tiseVarovani(j_common_ptr, int) {}

// Decoding errors jump back to the caller's setjmp instead of ending the process.
void nastavChyby(jpeg_decompress_struct& cinfo, ChybaJpeg& chyba) {
  cinfo.err = jpeg_std_error(&chyba.mgr);
  chyba.mgr.error_exit = priChybe;
  chyba.mgr.emit_message = tiseVarovani;
}

// After jpeg_create_decompress: the limits of scans and of the decoder's memory.
void nastavLimity(jpeg_decompress_struct& cinfo, Prubeh& prubeh) {
  // Creating the decompressor clears the structure and sets up its memory manager. Set any
  // earlier, progress would be wiped and mem would not exist yet.
  prubeh.mgr.progress_monitor = hlidejSkeny;
  cinfo.progress = &prubeh.mgr;
  cinfo.mem->max_memory_to_use = kMaxPametiDekoderu;
}

// CMYK pictures (as some scanners write them) are stored inverted by Adobe's convention.
void cmykNaRgb(const unsigned char* in, unsigned char* out, int pixelu) {
  // Inverted storage means 255 is no ink, so a colour is simply scaled by the black channel: 200
  // with k = 128 gives 200 * 128 / 255 = 100, and k = 0 gives black.
  for (int i = 0; i < pixelu; ++i, in += 4, out += 3) {
    const int k = in[3];
    out[0] = static_cast<unsigned char>(in[0] * k / 255);
    out[1] = static_cast<unsigned char>(in[1] * k / 255);
    out[2] = static_cast<unsigned char>(in[2] * k / 255);
  }
}

}  // namespace

// For 1600 x 1200 and 135 the height is 135 * 0.75 = 101.25, cut to 101. A very narrow picture
// such as 1 x 1000 would get width 0, so the shorter side is raised to at least 1. Sizes that are
// not positive give 0 x 0.
Rozmer CilovyRozmer(int w, int h, int velikost) {
  if (w <= 0 || h <= 0) return {};
  if (w < h) {
    int sirka = static_cast<int>(static_cast<float>(velikost) *
                                 (static_cast<float>(w) / static_cast<float>(h)));
    return {std::min(std::max(sirka, 1), velikost), velikost};
  }
  int vyska = static_cast<int>(static_cast<float>(velikost) *
                               (static_cast<float>(h) / static_cast<float>(w)));
  return {velikost, std::min(std::max(vyska, 1), velikost)};
}

std::optional<Rozmer> RozmerObrazku(std::string_view data) {
  jpeg_decompress_struct cinfo{};
  ChybaJpeg chyba{};
  nastavChyby(cinfo, chyba);
  // Has to be armed before the first libjpeg call that can fail. The zeroed cinfo lets the destroy
  // call work even when creation itself failed.
  if (setjmp(chyba.skok)) {
    jpeg_destroy_decompress(&cinfo);
    return std::nullopt;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  jpeg_read_header(&cinfo, TRUE);
  const Rozmer r{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
  jpeg_destroy_decompress(&cinfo);
  return r;
}

std::optional<Obrazek> Dekoduj(std::string_view data, Rozmer minimum, uint64_t maxPixelu) {
  if (data.size() < 4) return std::nullopt;
  jpeg_decompress_struct cinfo{};
  ChybaJpeg chyba{};
  Prubeh prubeh{};
  // The picture and the row buffer stand before setjmp, so a jump back does not pass over their
  // construction and they are freed by the normal return.
  Obrazek out;
  std::string radek;
  nastavChyby(cinfo, chyba);
  if (setjmp(chyba.skok)) {
    jpeg_destroy_decompress(&cinfo);
    return std::nullopt;
  }
  jpeg_create_decompress(&cinfo);
  nastavLimity(cinfo, prubeh);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  jpeg_read_header(&cinfo, TRUE);
  // Only the header has been read here, so an oversized picture is refused before the decoder or
  // the output takes memory for its pixels.
  if (static_cast<uint64_t>(cinfo.image_width) * cinfo.image_height > maxPixelu) {
    jpeg_destroy_decompress(&cinfo);
    return std::nullopt;
  }
  // libjpeg does not convert CMYK or YCCK to RGB. It is asked for CMYK, and each row is converted
  // below.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  // Tries 1/8, 1/4 and 1/2 and takes the strongest reduction that still covers the minimum. With a
  // minimum of 135 x 101, 1600 x 1200 is decoded at 1/8 as 200 x 150, while 800 x 600 fails at 1/8
  // (100 wide) and takes 1/4. When none fits, the picture keeps its full size.
  for (unsigned denom = 8; denom > 1 && minimum.sirka > 0; denom /= 2) {
    if (cinfo.image_width / denom >= static_cast<unsigned>(minimum.sirka) &&
        cinfo.image_height / denom >= static_cast<unsigned>(minimum.vyska)) {
      cinfo.scale_num = 1;
      cinfo.scale_denom = denom;
      break;
    }
  }
  // The output size and component count, with the scaling applied, are final only after this call,
  // so the buffers are sized below it.
  jpeg_start_decompress(&cinfo);
  out.sirka = static_cast<int>(cinfo.output_width);
  out.vyska = static_cast<int>(cinfo.output_height);
  out.rgb.resize(static_cast<size_t>(out.sirka) * out.vyska * 3);
  radek.resize(static_cast<size_t>(out.sirka) * cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    auto* r = reinterpret_cast<unsigned char*>(radek.data());
    jpeg_read_scanlines(&cinfo, &r, 1);
    // Reading has already advanced output_scanline, so the row just read is one less.
    auto* cil = reinterpret_cast<unsigned char*>(out.rgb.data()) +
                static_cast<size_t>(cinfo.output_scanline - 1) * out.sirka * 3;
    if (cmyk) {
      cmykNaRgb(r, cil, out.sirka);
    } else {
      std::copy(r, r + static_cast<size_t>(out.sirka) * 3, cil);
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return out;
}

Obrazek Zmensi(const Obrazek& zdroj, Rozmer cil) {
  // Area averaging: each target pixel is the mean of the source pixels it covers.
  Obrazek out;
  out.sirka = std::max(cil.sirka, 1);
  out.vyska = std::max(cil.vyska, 1);
  out.rgb.resize(static_cast<size_t>(out.sirka) * out.vyska * 3);
  // An empty source leaves the target filled with zeros, a black picture of the asked size.
  if (zdroj.sirka <= 0 || zdroj.vyska <= 0) return out;
  for (int y = 0; y < out.vyska; ++y) {
    // Neighbouring ranges meet without gaps: 5 source rows into 2 give rows 0-1 and 2-4. When
    // enlarging, a range could be empty, so y1 is at least y0 + 1 and source rows repeat; this
    // also keeps the divisor n above zero.
    const int y0 = static_cast<int>(static_cast<int64_t>(y) * zdroj.vyska / out.vyska);
    const int y1 =
        std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * zdroj.vyska / out.vyska));
    for (int x = 0; x < out.sirka; ++x) {
      const int x0 = static_cast<int>(static_cast<int64_t>(x) * zdroj.sirka / out.sirka);
      const int x1 =
          std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(x + 1) * zdroj.sirka / out.sirka));
      uint64_t sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const auto* p = reinterpret_cast<const unsigned char*>(zdroj.rgb.data()) +
                        (static_cast<size_t>(sy) * zdroj.sirka + x0) * 3;
        for (int sx = x0; sx < x1; ++sx, p += 3) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      }
      const uint64_t n = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
      char* d = out.rgb.data() + (static_cast<size_t>(y) * out.sirka + x) * 3;
      // Adding n / 2 rounds to the nearest value instead of down: a sum of 7 over 2 pixels gives
      // 4, not 3.
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<char>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

// Expects rgb to hold sirka * vyska * 3 bytes. An empty string means that encoding failed.
std::string Koduj(const Obrazek& obrazek, int kvalita) {
  jpeg_compress_struct cinfo{};
  ChybaJpeg chyba{};
  unsigned char* buffer = nullptr;
  unsigned long velikost = 0;
  cinfo.err = jpeg_std_error(&chyba.mgr);
  chyba.mgr.error_exit = priChybe;
  if (setjmp(chyba.skok)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&cinfo);
  // libjpeg allocates the output with malloc and replaces it as it grows. The address and the
  // length are valid only after jpeg_finish_compress, and the caller has to free the memory.
  jpeg_mem_dest(&cinfo, &buffer, &velikost);
  cinfo.image_width = static_cast<JDIMENSION>(obrazek.sirka);
  cinfo.image_height = static_cast<JDIMENSION>(obrazek.vyska);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, which must be set before, and they load their own
  // quality tables, so the quality has to follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kvalita, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    auto* r = reinterpret_cast<unsigned char*>(const_cast<char*>(obrazek.rgb.data())) +
              static_cast<size_t>(cinfo.next_scanline) * obrazek.sirka * 3;
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), velikost);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

}  // namespace jpeg
