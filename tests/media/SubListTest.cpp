/*
 * Checks the lists inside a media record: discs with their tracks, cast, chapters and covers. They
 * share one stored form, a 2-byte version and a 4-byte count followed by the items, and the same
 * calls for adding, removing, swapping, resizing and copying. Hand-built fixtures fix the layout,
 * while round trips cover long, binary and out-of-range values. Reading is tried both directly and
 * with an arena set on the reader, and failed reads must keep the old items. The sorting tests
 * need the character table loaded first.
 */
#include <gtest/gtest.h>

#include <string>

#include "RucniBajty.h"
#include "core/Binary.h"
#include "core/TNCommon.h"
#include "core/TextArena.h"
#include "media/TNMediaAudioMedia.h"
#include "media/TNMediaKnihaKapitoly.h"
#include "media/TNMediaObaly.h"
#include "media/TNMediaVideoMedia.h"
#include "media/TNMediaVideoPostavy.h"
#include "support/TestFiles.h"

namespace {

// Works for each list type here, since they all offer Uloz(ByteWriter&). Unlike the record, the
// lists take no file version.
template <class L>
std::string bytesOf(const L& list) {
  ByteWriter w;
  list.Uloz(w);
  return w.take();
}

TNMediaKnihaKapitoly threeChapters() {
  TNMediaKnihaKapitoly k;
  for (const char* n : {"A", "B", "C"})
    k.Pridej(TNString(n));
  return k;
}

// Joins the chapter names into one string, so that order and count can be checked together, as in
// "BC".
std::string names(const TNMediaKnihaKapitoly& k) {
  std::string s;
  for (const auto& c : k)
    s += c.Nazev.view();
  return s;
}

TEST(SubList, EmptyListIsVersionAndZeroCount) {
  // Version 1 as two little-endian bytes, then a count of 0 in four. The length 6 is given because
  // the literal contains zero bytes.
  const std::string six("\x01\x00\x00\x00\x00\x00", 6);
  EXPECT_EQ(bytesOf(TNMediaObaly{}), six);
  EXPECT_EQ(bytesOf(TNMediaVideoPostavy{}), six);

  TNMediaAudioMedia m;
  // Reading replaces the contents and does not append: the old item has to be gone.
  m.Pridej(TNString("old"));
  ByteReader in(six);
  ASSERT_TRUE(m.Nacti(in));
  EXPECT_EQ(m.Pocet(), 0);
  EXPECT_TRUE(in.atEnd());
}

TEST(SubList, SmazProhodAndOutOfRangeIndexes) {
  TNMediaKnihaKapitoly k = threeChapters();
  k.Smaz(0);
  EXPECT_EQ(names(k), "BC");
  k.Prohod(0, 1);
  EXPECT_EQ(names(k), "CB");
  // Two items are left, so 2 is the first index past the end. Out-of-range calls must change
  // nothing, and Prohod must check its second index too.
  k.Smaz(2);
  k.Smaz(-1);
  k.Prohod(0, 2);
  EXPECT_EQ(names(k), "CB");
}

TEST(SubList, ZmenPocetAndPridej) {
  TNMediaVideoPostavy p;
  EXPECT_EQ(p.Pridej(), 0);
  p[0].Herec = TNString("Kept");
  // A negative count is refused. Growing to 3 keeps the first item and adds blank ones; shrinking
  // to 1 drops items from the end.
  EXPECT_FALSE(p.ZmenPocet(-1));
  ASSERT_TRUE(p.ZmenPocet(3));
  EXPECT_EQ(p[0].Herec.utf8(), "Kept");
  EXPECT_EQ(p[2], TNMediaVideoPostava{});
  ASSERT_TRUE(p.ZmenPocet(1));
  EXPECT_EQ(p.Pocet(), 1);
  EXPECT_EQ(p[0].Herec.utf8(), "Kept");

  TNMediaVideoMedia m;
  const TNString nazev = cz("Zadejte název");
  EXPECT_EQ(m.Pridej(nazev), 0);
  // Names need not be unique; the same name again makes a second item with the next index.
  EXPECT_EQ(m.Pridej(nazev), 1);
  EXPECT_EQ(m[1].Nazev, nazev);
  EXPECT_EQ(m[1].Typ, 0);
}

TEST(SubList, KopirujCopiesTracksDeeply) {
  TNMediaAudioMedia a;
  a.Pridej(TNString("CD"));
  a[0].Stopy.Pridej(TNString("Track"));
  TNMediaAudioMedia b;
  b.Pridej(TNString("other"));
  ASSERT_TRUE(b.Kopiruj(a));
  ASSERT_EQ(b, a);
  // Changes a nested track and adds another. Both would show in the source if the copy shared its
  // track list.
  b[0].Stopy[0].Nazev = TNString("Changed");
  b[0].Stopy.Pridej(TNString("More"));
  EXPECT_EQ(a[0].Stopy.Pocet(), 1);
  EXPECT_EQ(a[0].Stopy[0].Nazev.utf8(), "Track");
}

// Two CDs, the second with Czech track names: enough to see items, nesting and texts.
TNMediaAudioMedia dvaDisky() {
  TNMediaAudioMedia a;
  a.Pridej(TNString("CD 1"));
  a[0].Stopy.Pridej(TNString("Intro"));
  a.Pridej(TNString("CD 2"));
  a[1].Stopy.Pridej(cz("Píseň o zahradě"));
  a[1].Stopy.Pridej(cz("Žalozpěv"));
  a[1].Stopy[1].DelkaMinuty = 4;
  return a;
}

// Read as the database reads: texts into an arena, lists kept stored until first used.
TEST(SubList, ListsReadIntoAnArenaDecodeWhenUsedAndSaveUnchanged) {
  const TNMediaAudioMedia a = dvaDisky();
  const std::string bytes = bytesOf(a);
  // Declared ahead of the lists that read into it, so it is destroyed after them.
  TextArena arena;
  ByteReader in(bytes);
  in.setTexts(&arena);
  TNMediaAudioMedia b;
  ASSERT_TRUE(b.Nacti(in));
  EXPECT_TRUE(in.atEnd());
  // Count and saved bytes are checked before any item is touched, while the list may still be in
  // its stored form.
  EXPECT_EQ(b.Pocet(), 2);
  EXPECT_EQ(bytesOf(b), bytes);

  // Copied before an item of b has been used, so the copy has to be able to decode the items on
  // its own.
  const TNMediaAudioMedia kopie = b;
  EXPECT_EQ(kopie, a);
  EXPECT_EQ(b, a);
  // Changes a track and then removes the first disc, so the save must write the current items and
  // not the bytes once read. The copy keeps the old track name.
  b[1].Stopy[0].Nazev = cz("Změna");
  b.Smaz(0);
  const std::string zmenene = bytesOf(b);
  ByteReader znovu(zmenene);
  TNMediaAudioMedia c;
  ASSERT_TRUE(c.Nacti(znovu));
  ASSERT_EQ(c.Pocet(), 1);
  EXPECT_EQ(c[0].Stopy[0].Nazev, cz("Změna"));
  EXPECT_EQ(kopie[1].Stopy[0].Nazev, cz("Píseň o zahradě"));
}

TEST(SubList, AnArenaReadChecksNestedListsWhole) {
  TNMediaAudioMedium prazdny;
  prazdny.Nazev = TNString("CD 1");
  ByteWriter w;
  // This medium equals the first one of dvaDisky but has no tracks, so its size shows where the
  // track list begins.
  prazdny.Uloz(w);
  // The track list of the first medium closes its stored form; damage its version.
  const size_t verzeStop = 6 + w.size() - 6;
  std::string bytes = bytesOf(dvaDisky());
  ASSERT_EQ(bytes[verzeStop], '\x01');
  bytes[verzeStop] = '\x02';
  // Losing 3 bytes cuts into the last track of the second disc, at the far end of the nested data.
  const std::string useknute = bytesOf(dvaDisky()).substr(0, bytesOf(dvaDisky()).size() - 3);
  for (const std::string& bad : {bytes, useknute}) {
    TextArena arena;
    ByteReader in(bad);
    in.setTexts(&arena);
    TNMediaAudioMedia m;
    m.Pridej(TNString("old"));
    // The damage must be reported here and not at the first use of a track, when the caller can no
    // longer refuse the file.
    EXPECT_FALSE(m.Nacti(in));
    EXPECT_FALSE(in.ok());
    ASSERT_EQ(m.Pocet(), 1);
    EXPECT_EQ(m[0].Nazev, TNString("old"));
  }
}

RucniBajty zkracenaKapitola() {
  RucniBajty b;
  // Chapter one is whole and takes 13 bytes: three 2-byte numbers, a name of 1 + 1 and a
  // description of 4 + 1. Chapter two announces 50 bytes of name and has 2.
  b.seznam(2).u16(1).u16(2).u16(3).str8("x").str(4, "y");
  b.u16(4).u16(5).u16(6).u8(50).u16(0);
  return b;
}

TEST(SubList, BadInputFailsAndKeepsTheItems) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t stopsAt;
  };
  // The expected stop shows which check failed the read: 2 is just behind the version and 6 behind
  // the count. In the last case it is 6 + 13 + 7 = 26, behind the name's length byte but before
  // its text.
  const Case cases[] = {
      {"version 2", std::string("\x02\x00\x00\x00\x00\x00", 6), 2},
      {"count beyond the bytes", RucniBajty().seznam(0xFFFFFFFF).bytes(), 6},
      // The second chapter claims a 50-byte name that is not there.
      {"second item cut short", zkracenaKapitola().bytes(), 6 + 13 + 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TNMediaKnihaKapitoly k = threeChapters();
    ByteReader in(c.bytes);
    EXPECT_FALSE(k.Nacti(in));
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.pos(), c.stopsAt);
    // The first chapter of the shortened input was readable, yet it must not appear in the list.
    EXPECT_EQ(names(k), "ABC");
  }
}

// Fixtures built by hand: every field has its own value, so a reader that takes the
// fields out of order or with the wrong width shows it. Writing back must give the
// same bytes.
TEST(SubListFixture, AudioMediumWithTrack) {
  RucniBajty b;
  b.seznam(1).u8(4).u8(5).u8(6).u8(7);
  b.str8("CD 1").str8("Největší hity").str8("Obsah").str16("Rezerva");
  // 513 is stored as the bytes 1 and 2, so swapped bytes would read as 258. The seznam before it
  // is the track list nested in the disc.
  b.seznam(1).u8(2).u16(513).u8(8).u8(3).u8(59);
  b.str8("Píseň").str8("Zpěvák").str8("Textař").str8("Skladatel").str16("Popis stopy");
  // 70000 does not fit 16 bits; a reader that took only two bytes would get 4464.
  b.u32(320).u32(70000).str8("MP3 VBR");
  TNMediaAudioMedia m;
  ByteReader in(b.bytes());
  ASSERT_TRUE(m.Nacti(in));
  EXPECT_TRUE(in.atEnd());
  ASSERT_EQ(m.Pocet(), 1);
  const TNMediaAudioMedium& d = m[0];
  EXPECT_EQ(std::vector<int32_t>({d.Typ, d.Rezerva1, d.Rezerva2, d.Rezerva3}),
            std::vector<int32_t>({4, 5, 6, 7}));
  EXPECT_EQ(d.Oznaceni.utf8(), "CD 1");
  EXPECT_EQ(d.Nazev, cz("Největší hity"));
  EXPECT_EQ(d.Obsah.utf8(), "Obsah");
  EXPECT_EQ(d.RezervaText.utf8(), "Rezerva");
  ASSERT_EQ(d.Stopy.Pocet(), 1);
  const TNMediaAudioStopa& s = d.Stopy[0];
  EXPECT_EQ(s.TypStopy, 2);
  EXPECT_EQ(s.Cislo, 513);
  EXPECT_EQ(s.Rezerva1, 8);
  EXPECT_EQ(s.DelkaMinuty, 3);
  EXPECT_EQ(s.DelkaSekundy, 59);
  EXPECT_EQ(s.Nazev, cz("Píseň"));
  EXPECT_EQ(s.Interpret, cz("Zpěvák"));
  EXPECT_EQ(s.Text, cz("Textař"));
  EXPECT_EQ(s.Hudba.utf8(), "Skladatel");
  EXPECT_EQ(s.Popis.utf8(), "Popis stopy");
  EXPECT_EQ(s.DatovyTok, 320);
  EXPECT_EQ(s.VelikostSouboru, 70000);
  EXPECT_EQ(s.Komprese.utf8(), "MP3 VBR");
  EXPECT_EQ(bytesOf(m), b.bytes());
}

TEST(SubListFixture, VideoMediumWithTrack) {
  RucniBajty b;
  b.seznam(1).u8(4).u8(1).u8(2).u8(3).str8("DVD 1").str8("Film").str8("Obsah");
  // The length 135 is above 127, so treating the byte as signed would give -121.
  b.seznam(1).u8(8).u8(135).str8("Hlavní film").str16("Popis").str8("MPEG-2").u32(9800);
  b.str8("AC3").u32(448).u32(4300).u8(2).str8("720x576");
  TNMediaVideoMedia m;
  ByteReader in(b.bytes());
  ASSERT_TRUE(m.Nacti(in));
  EXPECT_TRUE(in.atEnd());
  const TNMediaVideoMedium& d = m[0];
  EXPECT_EQ(std::vector<int32_t>({d.Typ, d.Rezerva1, d.Rezerva2, d.Rezerva3}),
            std::vector<int32_t>({4, 1, 2, 3}));
  EXPECT_EQ(d.Oznaceni.utf8(), "DVD 1");
  EXPECT_EQ(d.Nazev.utf8(), "Film");
  EXPECT_EQ(d.Obsah.utf8(), "Obsah");
  const TNMediaVideoStopa& s = d.Stopy[0];
  EXPECT_EQ(s.TypStopy, 8);
  EXPECT_EQ(s.Delka, 135);
  EXPECT_EQ(s.Nazev, cz("Hlavní film"));
  EXPECT_EQ(s.Popis.utf8(), "Popis");
  EXPECT_EQ(s.Komprese.utf8(), "MPEG-2");
  EXPECT_EQ(s.DatovyTok, 9800);
  EXPECT_EQ(s.KompreseZvuku.utf8(), "AC3");
  EXPECT_EQ(s.DatovyTokZvuku, 448);
  EXPECT_EQ(s.VelikostSouboru, 4300);
  EXPECT_EQ(s.FormatObrazu, 2);
  EXPECT_EQ(s.Rozliseni.utf8(), "720x576");
  EXPECT_EQ(bytesOf(m), b.bytes());
}

TEST(SubListFixture, CastChaptersAndCovers) {
  RucniBajty cast;
  cast.seznam(2).u8(1).str8("Herec").str8("Postava").u8(14);
  // The second role has an empty actor, stored as a length byte 0 alone, and must not shift the
  // fields behind it.
  cast.u8(0).str8("").str8("Druhá").u8(7);
  TNMediaVideoPostavy p;
  ByteReader in1(cast.bytes());
  ASSERT_TRUE(p.Nacti(in1));
  EXPECT_EQ(p[0], (TNMediaVideoPostava{true, TNString("Herec"), TNString("Postava"), 14}));
  EXPECT_EQ(p[1], (TNMediaVideoPostava{false, TNString(), cz("Druhá"), 7}));
  EXPECT_EQ(bytesOf(p), cast.bytes());

  const RucniBajty chapters =
      RucniBajty().seznam(1).u16(3).u16(41).u16(65535).str8("Kapitola").str(4, "Dlouhý popis");
  TNMediaKnihaKapitoly k;
  ByteReader in2(chapters.bytes());
  ASSERT_TRUE(k.Nacti(in2));
  EXPECT_EQ(k[0], (TNMediaKnihaKapitola{3, 41, 65535, TNString("Kapitola"), cz("Dlouhý popis")}));
  EXPECT_EQ(bytesOf(k), chapters.bytes());

  // The thumbnail is stored as it is; the other texts are complemented.
  const std::string jpeg("\xFF\xD8\x00\x01\x00", 5);
  const RucniBajty covers =
      RucniBajty().seznam(1).str16("obal1.jpg").plain32(jpeg).str16("Přední").str16("Pozn.");
  TNMediaObaly o;
  ByteReader in3(covers.bytes());
  ASSERT_TRUE(o.Nacti(in3));
  EXPECT_EQ(o[0],
            (TNMediaObal{TNString("obal1.jpg"), TNString(jpeg), cz("Přední"), TNString("Pozn.")}));
  EXPECT_EQ(bytesOf(o), covers.bytes());
}

TEST(SubList, LongTextsAndBinaryThumbnailsRoundTripWhole) {
  TNMediaKnihaKapitoly k;
  k.Pridej(TNString("K"));
  // More than the 65535 that a 2-byte length can express, so the description needs its 4-byte
  // length.
  k[0].Popis = TNString(std::string(70000, 'x'));
  TNMediaKnihaKapitoly k2;
  const std::string kb = bytesOf(k);
  ByteReader in1(kb);
  ASSERT_TRUE(k2.Nacti(in1));
  EXPECT_EQ(k2[0].Popis.Delka(), 70000);

  std::string thumb(256 * 4, '\0');
  for (size_t i = 0; i < thumb.size(); ++i)
    thumb[i] = static_cast<char>(i % 3 == 0 ? 0 : i);
  TNMediaObaly o;
  o.Pridej();
  o[0].Nahled = TNString(thumb);
  TNMediaObaly o2;
  const std::string ob = bytesOf(o);
  ByteReader in2(ob);
  ASSERT_TRUE(o2.Nacti(in2));
  EXPECT_EQ(o2[0].Nahled.bytes(), thumb);
}

TEST(SubList, TextsLongerThanTheirLengthFieldAreCut) {
  TNMediaVideoMedia m;
  // A 1-byte length holds at most 255. Both the length and the text must be cut there: with all
  // 300 characters written, the 45 extra ones would be read as the following fields.
  m.Pridej(TNString(std::string(300, 'n')));
  m[0].Obsah = TNString("after");
  TNMediaVideoMedia back;
  const std::string b = bytesOf(m);
  ByteReader in(b);
  ASSERT_TRUE(back.Nacti(in));
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(back[0].Nazev.bytes(), std::string(255, 'n'));
  EXPECT_EQ(back[0].Obsah.utf8(), "after");
}

TEST(SubList, NumbersBeyondTheirWidthSaturate) {
  TNMediaAudioStopy s;
  s.Pridej(TNString("t"));
  // Too large or negative values go to the nearest limit: 70000 becomes 65535 and not 4464, and -5
  // becomes 0 and not 251. DatovyTok has 4 bytes and keeps its -1.
  s[0].Cislo = 70000;
  s[0].DelkaSekundy = -5;
  s[0].DelkaMinuty = 300;
  s[0].DatovyTok = -1;
  TNMediaAudioStopy back;
  const std::string b = bytesOf(s);
  ByteReader in(b);
  ASSERT_TRUE(back.Nacti(in));
  EXPECT_EQ(back[0].Cislo, 65535);
  EXPECT_EQ(back[0].DelkaSekundy, 0);
  EXPECT_EQ(back[0].DelkaMinuty, 255);
  EXPECT_EQ(back[0].DatovyTok, -1);
}

// Base for the sorting tests. Before each one it loads the character table into the shared
// TNCommon instance, where the Czech order comes from.
class CastSort : public ::testing::Test {
 protected:
  void SetUp() override {
    TNCommon::instance().NastavZnaky(readBytes(QStringLiteral(VTLN_RESOURCE_DIR "/znaky.dat")));
  }
  // Builds a cast from pairs of actor and character, in the order given. That order matters for
  // the test with equal keys.
  static TNMediaVideoPostavy cast(std::initializer_list<std::pair<const char*, const char*>> p) {
    TNMediaVideoPostavy c;
    for (const auto& [herec, postava] : p) {
      const int i = c.Pridej();
      c[i].Herec = cz(herec);
      c[i].Postava = cz(postava);
    }
    return c;
  }
  static std::vector<std::string> actors(const TNMediaVideoPostavy& c) {
    std::vector<std::string> v;
    for (const auto& p : c)
      v.push_back(p.Herec.utf8());
    return v;
  }
};

TEST_F(CastSort, ByActorInCzechOrder) {
  // Č counts as a letter of its own after C, so Čapek follows Cibulka although a comes before i.
  // Ch is compared as C and h, which puts Chalupa first.
  TNMediaVideoPostavy c = cast({{"Dvořák", ""}, {"Čapek", ""}, {"Cibulka", ""}, {"Chalupa", ""}});
  c.SeradPodle(TNMediaVideoPostavy::kPodleHerce);
  EXPECT_EQ(actors(c), (std::vector<std::string>{"Chalupa", "Cibulka", "Čapek", "Dvořák"}));
}

TEST_F(CastSort, ByCharacterKeepsEqualOnesInOrder) {
  TNMediaVideoPostavy c =
      cast({{"E", "Voják"}, {"A", "Voják"}, {"D", "Král"}, {"C", "Voják"}, {"B", "Král"}});
  // Král comes before Voják. Within each character the actors keep their input order, D, B and
  // then E, A, C, so the sort has to be stable.
  c.SeradPodle(TNMediaVideoPostavy::kPodlePostavy);
  EXPECT_EQ(actors(c), (std::vector<std::string>{"D", "B", "E", "A", "C"}));
  // A key that is neither actor nor character leaves the order as it is.
  c.SeradPodle(3);
  EXPECT_EQ(actors(c), (std::vector<std::string>{"D", "B", "E", "A", "C"}));
}

}  // namespace
