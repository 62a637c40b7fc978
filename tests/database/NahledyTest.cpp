// Display pictures from thumbnails as painting makes them: silently, and never from a
// thumbnail built to exhaust memory or time.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdlib>
#include <vector>

#include "PoskozenaData.h"
#include "media/SkladObalu.h"

namespace {

// A 32 x 32 picture; progressive with the given scan script when one is given.
std::string kresba(const std::vector<jpeg_scan_info>& skeny, bool progresivni) {
  jpeg_compress_struct c{};
  jpeg_error_mgr e{};
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long delka = 0;
  jpeg_mem_dest(&c, &buf, &delka);
  c.image_width = 32;
  c.image_height = 32;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  if (progresivni) jpeg_simple_progression(&c);
  if (!skeny.empty()) {
    c.scan_info = skeny.data();
    c.num_scans = static_cast<int>(skeny.size());
  }
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> radek(32 * 3);
  for (int y = 0; y < 32; ++y) {
    for (size_t i = 0; i < radek.size(); ++i)
      radek[i] = static_cast<unsigned char>(i * 7 + y * 5);
    unsigned char* r = radek.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::string out(reinterpret_cast<const char*>(buf), delka);
  jpeg_destroy_compress(&c);
  std::free(buf);
  return out;
}

// A valid progressive script of 380 scans: every coefficient of every component in a
// scan of its own, each first with a bit less, then refined.
std::vector<jpeg_scan_info> mnohoSkenu() {
  std::vector<jpeg_scan_info> s;
  s.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 1});
  s.push_back({3, {0, 1, 2, 0}, 0, 0, 1, 0});
  for (int ah : {0, 1}) {
    for (int slozka = 0; slozka < 3; ++slozka) {
      for (int k = 1; k < 64; ++k)
        s.push_back({1, {slozka, 0, 0, 0}, k, k, ah, ah == 0 ? 1 : 0});
    }
  }
  return s;
}

TEST(Nahledy, OrdinaryAndProgressiveThumbnailsDecodeToTheirSize) {
  for (bool progresivni : {false, true}) {
    const auto o = obaly::ObrazekNahledu(kresba({}, progresivni), obaly::kMaly);
    ASSERT_TRUE(o) << progresivni;
    EXPECT_EQ(o->sirka, 40);
    EXPECT_EQ(o->vyska, 40);
  }
}

TEST(Nahledy, EveryKindOfDamageGivesNoPicture) {
  for (int druh = 0; druh < poskozena_data::kPocetDruhu; ++druh) {
    const std::string vadny =
        poskozena_data::VadnyNahled(static_cast<poskozena_data::DruhVady>(druh), 9);
    EXPECT_FALSE(obaly::ObrazekNahledu(vadny, obaly::kMaly)) << druh;
    EXPECT_FALSE(obaly::ObrazekNahledu(vadny, obaly::kNahled)) << druh;
  }
}

TEST(Nahledy, AThumbnailOfEndlessScansIsRefused) {
  const std::string bomba = kresba(mnohoSkenu(), false);
  ASSERT_TRUE(jpeg::RozmerObrazku(bomba));  // a valid picture by its header
  EXPECT_FALSE(obaly::ObrazekNahledu(bomba, obaly::kMaly));
  EXPECT_FALSE(jpeg::Dekoduj(bomba));
}

}  // namespace
