/*
 * Checks how a media record behaves in memory: resetting, changing its type, copying, resizing its
 * id arrays and searching its texts. Typ and the three optional parts belong together, and
 * VytvorCast is the call that sets both, so several tests look at what happens when the type
 * changes or was set alone. Most tests start from a filled record, which makes leftovers visible.
 * Copies are judged by changing the source afterwards or by comparing part pointers.
 */
#include "media/TNMediaItem.h"

#include <gtest/gtest.h>

#include <QDate>

#include "PlnyZaznam.h"

namespace {

// Gives the base fields for comparison. Oznaceno and the parts are not covered by it, so the tests
// check them separately.
const TNMediaItemPole& pole(const TNMediaItem& z) {
  return z;
}

TEST(MediaItem, InicializujGivesTheListDefaults) {
  TNMediaItem z = plnyZaznam(2);
  // The filled record leaves this mark unset, so it is set here to see Inicializuj clear it.
  z.Oznaceno = true;
  z.Inicializuj();
  EXPECT_EQ(pole(z), TNMediaItemPole{});
  EXPECT_EQ(z.Barva, (TNBarva{255, 255, 255}));
  EXPECT_TRUE(z.PovolitOdeslani);
  EXPECT_EQ(z.IDZaznamu, -1);
  EXPECT_EQ(z.Odeslano, 1);
  EXPECT_EQ(z.IDPujcky, -1);
  EXPECT_EQ(z.Typ, 0);
  EXPECT_EQ(z.DatumVydani, TNDatumCas{});
  EXPECT_TRUE(z.Kategorie.empty());
  EXPECT_EQ(z.Obaly.Pocet(), 0);
  EXPECT_FALSE(z.AudioInfo || z.VideoInfo || z.KnihaInfo);
  EXPECT_FALSE(z.Oznaceno);
}

// Unlike Inicializuj, Vymaz stamps the creation and acquisition dates with today. Zmeneno and
// DatumVydani stay empty. Only the dates are compared, as the time of day moves on during the
// test.
TEST(MediaItem, VymazStartsABlankRecordNow) {
  TNMediaItem z = plnyZaznam(1);
  z.Vymaz();
  EXPECT_EQ(z.Vytvoreno.DatumJakoHodnota(), QDate::currentDate());
  EXPECT_EQ(z.DatumPorizeni.DatumJakoHodnota(), QDate::currentDate());
  EXPECT_EQ(z.Zmeneno, TNDatumCas{});
  EXPECT_EQ(z.DatumVydani.Rok, 0);
  EXPECT_TRUE(z.Nazev.empty());
  EXPECT_TRUE(z.Keywords.empty());
  EXPECT_EQ(z.Obaly.Pocet(), 0);
  EXPECT_FALSE(z.AudioInfo);
}

// Starts each case from a filled audio part. Case 1 asks for the type the record already has and
// must still get a blank part; types 0 and 7 must end with none.
TEST(MediaItem, VytvorCastKeepsExactlyThePartOfTheType) {
  struct Case {
    int typ;
    bool audio, video, kniha;
  };
  for (const Case c :
       {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true},
        Case{0, false, false, false}, Case{7, false, false, false}}) {
    SCOPED_TRACE(c.typ);
    TNMediaItem z = plnyZaznam(1);
    z.VytvorCast(c.typ);
    EXPECT_EQ(z.Typ, c.typ);
    EXPECT_EQ(bool(z.AudioInfo), c.audio);
    EXPECT_EQ(bool(z.VideoInfo), c.video);
    EXPECT_EQ(bool(z.KnihaInfo), c.kniha);
    // A fresh part, not the old one.
    if (z.AudioInfo) {
      EXPECT_EQ(*z.AudioInfo, TNMediaAudio{});
    }
  }
  TNMediaItem k;
  k.VytvorCast(3);
  EXPECT_EQ(k.KnihaInfo->CisloVydani, 1);
  EXPECT_EQ(k.KnihaInfo->PocetSvazku, 1);
  // Switching from book to video gives a part with its own defaults, both flags set.
  k.VytvorCast(2);
  EXPECT_TRUE(k.VideoInfo->Barevny);
  EXPECT_TRUE(k.VideoInfo->ObsahujeMenu);
}

// Without identity the target keeps its own ID and loan number, here 9 and -1. The Pujceno flag is
// copied either way, so the result can be marked as lent and still have loan number -1.
TEST(MediaItem, KopirujWithAndWithoutIdentity) {
  const TNMediaItem zdroj = plnyZaznam(3);  // ID 4711, lent with loan 12
  for (bool identita : {false, true}) {
    SCOPED_TRACE(identita);
    TNMediaItem cil;
    cil.ID = 9;
    cil.Pujceno = false;
    cil.IDPujcky = -1;
    cil.Oznaceno = true;
    // Gives the target a part of another type, which the copy has to remove.
    cil.VytvorCast(1);
    ASSERT_TRUE(cil.Kopiruj(zdroj, identita));
    EXPECT_EQ(cil.ID, identita ? 4711 : 9);
    EXPECT_EQ(cil.IDPujcky, identita ? 12 : -1);
    EXPECT_TRUE(cil.Pujceno);
    EXPECT_TRUE(cil.Oznaceno);  // the target's place in the list is its own
    TNMediaItemPole ocekavane = zdroj;
    // These two depend on identita and were checked above, so they are taken from the target. The
    // comparison then covers the remaining fields.
    ocekavane.ID = cil.ID;
    ocekavane.IDPujcky = cil.IDPujcky;
    EXPECT_EQ(pole(cil), ocekavane);
    EXPECT_FALSE(cil.AudioInfo);
    ASSERT_TRUE(cil.KnihaInfo);
    EXPECT_EQ(*cil.KnihaInfo, *zdroj.KnihaInfo);
    // Equal contents are not enough: a shared part would let a change in one record reach the
    // other.
    EXPECT_NE(cil.KnihaInfo.get(), zdroj.KnihaInfo.get());
  }
}

// Tests Kopiruj and the copy constructor together. The source is then changed at three depths, in
// a nested track, a cover and an id array, and neither copy may follow.
TEST(MediaItem, CopiesAreDeep) {
  TNMediaItem zdroj = plnyZaznam(1);
  TNMediaItem kopie;
  ASSERT_TRUE(kopie.Kopiruj(zdroj, true));
  const TNMediaItem druha(zdroj);
  zdroj.AudioInfo->Media[0].Stopy[0].Nazev = TNString("changed");
  zdroj.Obaly[0].Nahled = TNString("x");
  zdroj.Kategorie[0] = 99;
  for (const TNMediaItem* z : std::array<const TNMediaItem*, 2>{&kopie, &druha}) {
    EXPECT_EQ(z->AudioInfo->Media[0].Stopy[0].Nazev, cz("Skladba"));
    EXPECT_EQ(z->Obaly[0].Nahled.Delka(), 4);
    EXPECT_EQ(z->Kategorie[0], 3);
  }
}

TEST(MediaItem, KopirujCreatesAMissingPartForTheSourceType) {
  TNMediaItem zdroj;
  // Kopiruj goes by the type and not by which part the source has, so the target receives a blank
  // video part in place of its audio part.
  zdroj.Typ = 2;  // type set without its part
  TNMediaItem cil = plnyZaznam(1);
  ASSERT_TRUE(cil.Kopiruj(zdroj, false));
  EXPECT_FALSE(cil.AudioInfo);
  ASSERT_TRUE(cil.VideoInfo);
  EXPECT_EQ(*cil.VideoInfo, TNMediaVideo{});
}

// A negative count is refused and leaves the ids alone. Growing keeps the existing ids and fills
// with 0, so {4, 5} resized to 3 becomes {4, 5, 0}.
TEST(MediaItem, IdArraysResize) {
  TNMediaItem z;
  z.Kategorie = {4, 5};
  EXPECT_FALSE(z.NastavPocetKategorii(-1));
  EXPECT_EQ(z.Kategorie, (std::vector<int32_t>{4, 5}));
  ASSERT_TRUE(z.NastavPocetKategorii(3));
  EXPECT_EQ(z.Kategorie, (std::vector<int32_t>{4, 5, 0}));
  ASSERT_TRUE(z.NastavPocetKlicovychSlov(2));
  ASSERT_TRUE(z.NastavPocetKlicovychSlov(0));
  EXPECT_TRUE(z.Keywords.empty());
  EXPECT_FALSE(z.NastavPocetKlicovychSlov(-3));
}

TEST(MediaItem, ObsahujeSearchesTheChosenField) {
  TNMediaItem z;
  z.Nazev = TNString("Best of ROCK");
  z.PuvodniNazev = cz("ŠPÁLA");
  z.Interpret = TNString("Queen");
  z.Popis = TNString("live album");
  z.Poznamka = TNString("signed");
  z.Jazyk = TNString("anglicky");
  z.ZemePuvodu = TNString("Velka Britanie");
  z.Kod = TNString("hidden");
  z.EAN = TNString("123");
  struct Case {
    const char* text;
    int pole;
    bool najde;
  };
  // Letter case is ignored for plain ASCII only: "rock" finds "ROCK", but "špála" does not find
  // "ŠPÁLA". Kod and EAN are not searched even with kVsechnaPole. An empty text and field numbers
  // outside the range, such as 8 and -1, find nothing.
  const Case cases[] = {
      {"rock", TNMediaItem::kVsechnaPole, true},
      {"rock", TNMediaItem::kNazev, true},
      {"rock", TNMediaItem::kInterpret, false},
      {"špála", TNMediaItem::kVsechnaPole, false},
      {"ŠPÁLA", TNMediaItem::kPuvodniNazev, true},
      {"QUEEN", TNMediaItem::kInterpret, true},
      {"ALBUM", TNMediaItem::kPopis, true},
      {"sign", TNMediaItem::kPoznamka, true},
      {"anglicky", TNMediaItem::kJazyk, true},
      {"britanie", TNMediaItem::kZemePuvodu, true},
      {"britanie", TNMediaItem::kVsechnaPole, true},
      {"britanie", TNMediaItem::kJazyk, false},
      {"hidden", TNMediaItem::kVsechnaPole, false},
      {"123", TNMediaItem::kVsechnaPole, false},
      {"", TNMediaItem::kVsechnaPole, false},
      {"rock", 8, false},
      {"rock", -1, false},
      {"Best of ROCK!", TNMediaItem::kNazev, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in field " + std::to_string(c.pole));
    EXPECT_EQ(z.Obsahuje(cz(c.text).view(), c.pole), c.najde);
  }
}

}  // namespace
