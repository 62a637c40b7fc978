/*
 * Checks the stored form of a media record from both sides. Hand-built byte strings go through
 * Nacti and the resulting fields are compared one by one, while filled records go out through Uloz
 * and back in. The first path pins the layout itself, since a reader and a writer that shared a
 * mistake would still agree with each other. The remaining tests cover file versions 1 and 2,
 * refused versions, damaged or shortened input that must leave the target as it was, and numbers
 * too large for their stored width.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlnyZaznam.h"
#include "RucniBajty.h"
#include "core/Binary.h"
#include "media/TNMediaItem.h"

namespace {

// Stores a record in memory. The check inside does not stop the caller, so after a refused version
// the test goes on with whatever was written.
std::string bytesOf(const TNMediaItem& z, int verze = 2) {
  ByteWriter w;
  EXPECT_TRUE(z.Uloz(w, verze));
  return w.take();
}

// Views the record as its base, so == compares the plain fields only. AudioInfo, VideoInfo and
// KnihaInfo are outside that comparison and need checks of their own.
const TNMediaItemPole& pole(const TNMediaItem& z) {
  return z;
}

// Fields ID .. Rezerva3 of a version-2 record, by hand.
RucniBajty zacatekV2(int typ) {
  RucniBajty b;
  // Day, month and year take 1, 1 and 2 bytes and the time three more, so each datumCas adds 7
  // bytes.
  b.u32(4711).u8(1).u8(0).datumCas(2, 3, 2004, 13, 14, 15).datumCas(6, 7, 2008, 12, 0, 0);
  b.u16(typ).u8(1).str8("K-001").u8(10).u8(20).u8(30);
  b.str8("Název").str8("Original").str8("Interpret");
  b.datum(9, 10, 2011).u16(45678).datum(1, 12, 1999);
  b.str8("čeština").str8("CZ").str16("Poznámka").str16("Popis").str8("859");
  // The large constants are negative numbers in 32-bit two's complement: 0xFFFFFFFE is read back
  // as -2 and 0xFFFFFFFB as -5.
  b.u8(2).u8(1).u8(0).u8(85).u8(7).u32(0xFFFFFFFE).u32(1234567890).u32(0xFFFFFFFB);
  return b;
}

// The rest of a version-2 record after the id arrays, up to the part.
RucniBajty& zbytekV2(RucniBajty& b) {
  // The loan number 12 may stand here only because the byte before it says the item is lent. With
  // that byte 0 the record goes straight on to the 2-byte Pujcovne.
  b.u8(1).u32(12).u16(2500);
  // The thumbnail is given with its length, 3, because a plain literal would end at the zero byte.
  b.seznam(1).str16("obal.jpg").plain32(std::string("\xFF\xD8\x00", 3)).str16("Přední").str16("");
  return b.str8("http://a.cz").str8("http://fan.cz").str8("Polička 3");
}

RucniBajty celyZaznamV2(int typ) {
  RucniBajty b = zacatekV2(typ);
  // Each id array is a 4-byte count followed by that many 4-byte ids: three categories 3, 1, 77,
  // then one keyword, 5.
  b.u32(3).u32(3).u32(1).u32(77).u32(1).u32(5);
  return zbytekV2(b);
}

TEST(MediaItemStored, HandMadeVersion2RecordIsReadFieldByField) {
  RucniBajty b = celyZaznamV2(1);
  // A part starts with a presence byte. The 1 says the audio fields follow; the closing list
  // header with count 0 is an empty media list.
  b.u8(1).str8("Vydavatel").str8("www.v.cz").str8("OSA-9").u8(1).str8("r1").str8("r2").seznam(0);

  TNMediaItem z;
  ByteReader in(b.bytes());
  ASSERT_TRUE(z.Nacti(in, 2));
  // Nothing may be left over. A field read too narrow could otherwise pass unnoticed at the end of
  // the record.
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(z.ID, 4711);
  EXPECT_TRUE(z.Smazano);
  EXPECT_FALSE(z.NaSeznamuPrani);
  EXPECT_EQ(z.Vytvoreno, (TNDatumCas{2, 3, 2004, 13, 14, 15, 0}));
  EXPECT_EQ(z.Zmeneno, (TNDatumCas{6, 7, 2008, 12, 0, 0, 0}));
  EXPECT_EQ(z.Typ, 1);
  EXPECT_TRUE(z.MamShlednuto);
  EXPECT_EQ(z.Kod.utf8(), "K-001");
  EXPECT_EQ(z.Barva, (TNBarva{10, 20, 30}));
  EXPECT_EQ(z.Nazev, cz("Název"));
  EXPECT_EQ(z.PuvodniNazev.utf8(), "Original");
  EXPECT_EQ(z.Interpret.utf8(), "Interpret");
  EXPECT_EQ(z.DatumPorizeni, datum(9, 10, 2011));
  EXPECT_EQ(z.PorizovaciCena, 45678);
  EXPECT_EQ(z.DatumVydani, datum(1, 12, 1999));
  EXPECT_EQ(z.Jazyk, cz("čeština"));
  EXPECT_EQ(z.ZemePuvodu.utf8(), "CZ");
  EXPECT_EQ(z.Poznamka, cz("Poznámka"));
  EXPECT_EQ(z.Popis.utf8(), "Popis");
  EXPECT_EQ(z.EAN.utf8(), "859");
  EXPECT_EQ(z.Original, 2);
  EXPECT_TRUE(z.Rezerva1);
  EXPECT_FALSE(z.PovolitOdeslani);
  EXPECT_EQ(z.Hodnoceni, 85);
  EXPECT_EQ(z.Rezerva2, 7);
  EXPECT_EQ(z.IDZaznamu, -2);
  EXPECT_EQ(z.Odeslano, 1234567890);
  EXPECT_EQ(z.Rezerva3, -5);
  EXPECT_EQ(z.Kategorie, (std::vector<int32_t>{3, 1, 77}));
  EXPECT_EQ(z.Keywords, (std::vector<int32_t>{5}));
  EXPECT_TRUE(z.Pujceno);
  EXPECT_EQ(z.IDPujcky, 12);
  EXPECT_EQ(z.Pujcovne, 2500);
  ASSERT_EQ(z.Obaly.Pocet(), 1);
  EXPECT_EQ(z.Obaly[0].Nahled.bytes(), std::string("\xFF\xD8\x00", 3));
  EXPECT_EQ(z.Obaly[0].Nazev, cz("Přední"));
  EXPECT_EQ(z.Homepage.utf8(), "http://a.cz");
  EXPECT_EQ(z.FanClubHomepage.utf8(), "http://fan.cz");
  EXPECT_EQ(z.Umisteni, cz("Polička 3"));
  ASSERT_TRUE(z.AudioInfo);
  EXPECT_EQ(z.AudioInfo->Vydavatel.utf8(), "Vydavatel");
  EXPECT_EQ(z.AudioInfo->WwwStrankyVydavatele.utf8(), "www.v.cz");
  EXPECT_EQ(z.AudioInfo->OSA.utf8(), "OSA-9");
  EXPECT_TRUE(z.AudioInfo->OchranaProtiKopirovani);
  EXPECT_EQ(z.AudioInfo->Rezerva1.utf8(), "r1");
  EXPECT_EQ(z.AudioInfo->Rezerva2.utf8(), "r2");
  // Writing the record back must give the hand-made bytes, which ties the writer to the same
  // layout as the reader.
  EXPECT_EQ(bytesOf(z), b.bytes());
}

// Reads the two parts directly, without a record around them. Their Nacti and Uloz handle the
// presence byte themselves, which is why both fixtures begin with 1.
TEST(MediaItemStored, HandMadeVideoAndBookParts) {
  RucniBajty v;
  v.u8(1);
  for (const char* s : {"Dis", "wD", "Pro", "Nam", "Sce", "Kam", "Hud", "Zvu", "OSA", "imdb"})
    v.str8(s);
  v.u8(1).u32(142).u8(0).u8(1).u8(2).u8(3).u8(4);
  // Three id arrays in a row: two regions 8 and 1, one sound 6, and no subtitles. The order 8, 1
  // is unsorted, so a reader that sorted the ids would be noticed.
  v.u32(2).u32(8).u32(1).u32(1).u32(6).u32(0);
  v.seznam(1).u8(1).str8("Herec").str8("Role").u8(8);
  v.seznam(0);
  TNMediaVideo video;
  ByteReader in1(v.bytes());
  ASSERT_TRUE(video.Nacti(in1, 2));
  EXPECT_TRUE(in1.atEnd());
  // Listed in stored order, to match the expected texts index by index. Two swapped fields would
  // show up as two failures.
  const TNString texty[] = {video.Distributor, video.WwwStrankyDistributora,
                            video.Producent,   video.Namet,
                            video.Scenar,      video.Kamera,
                            video.Hudba,       video.Zvuk,
                            video.OSA,         video.WwwStrankyIMDB};
  const char* ocekavane[] = {"Dis", "wD", "Pro", "Nam", "Sce", "Kam", "Hud", "Zvu", "OSA", "imdb"};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(texty[i].utf8(), ocekavane[i]);
  EXPECT_TRUE(video.OchranaProtiKopirovani);
  EXPECT_EQ(video.Delka, 142);
  EXPECT_FALSE(video.Barevny);
  EXPECT_TRUE(video.ObsahujeMenu);
  EXPECT_EQ(video.NormaObrazu, 2);
  EXPECT_EQ(video.FormatObrazu, 3);
  EXPECT_EQ(video.KvalitaObrazu, 4);
  EXPECT_EQ(video.Regiony, (std::vector<int32_t>{8, 1}));
  EXPECT_EQ(video.Zvuky, (std::vector<int32_t>{6}));
  EXPECT_TRUE(video.Titulky.empty());
  ASSERT_EQ(video.Postavy.Pocet(), 1);
  EXPECT_EQ(video.Postavy[0].Postava.utf8(), "Role");
  ByteWriter w1;
  video.Uloz(w1, 2);
  EXPECT_EQ(w1.data(), v.bytes());

  RucniBajty k;
  // Most texts here have a 1-byte length, but UdajeOAutorovi and WwwStrankyNakladatelstvi have 2
  // bytes and a chapter's Popis has 4. A wrong width would shift everything behind it.
  k.u8(1).u8(11).str8("wA").str8("nA").datum(3, 4, 1890).str8("mA").str16("udaje");
  k.str8("prek").str8("ilu").str8("nakl").str16("wN").str8("isbn").u16(3).datum(5, 6, 1920);
  k.str8("A5").u16(321).u8(1).u8(2).u8(3).u8(0).u8(1).u8(0).u16(4).u8(5).u8(1).u8(6);
  k.seznam(1).u16(1).u16(2).u16(3).str8("Kap").str(4, "popis");
  TNMediaKniha kniha;
  ByteReader in2(k.bytes());
  ASSERT_TRUE(kniha.Nacti(in2, 2));
  EXPECT_TRUE(in2.atEnd());
  EXPECT_EQ(kniha.TypKnihy, 11);
  EXPECT_EQ(kniha.WwwStrankyAutora.utf8(), "wA");
  EXPECT_EQ(kniha.NarodnostAutora.utf8(), "nA");
  EXPECT_EQ(kniha.DatumNarozeniAutora, datum(3, 4, 1890));
  EXPECT_EQ(kniha.MistoNarozeniAutora.utf8(), "mA");
  EXPECT_EQ(kniha.UdajeOAutorovi.utf8(), "udaje");
  EXPECT_EQ(kniha.JmenoPrekladatele.utf8(), "prek");
  EXPECT_EQ(kniha.JmenoIlustratora.utf8(), "ilu");
  EXPECT_EQ(kniha.Nakladatelstvi.utf8(), "nakl");
  EXPECT_EQ(kniha.WwwStrankyNakladatelstvi.utf8(), "wN");
  EXPECT_EQ(kniha.ISBN.utf8(), "isbn");
  EXPECT_EQ(kniha.CisloVydani, 3);
  EXPECT_EQ(kniha.DatumVydaniOriginalu, datum(5, 6, 1920));
  EXPECT_EQ(kniha.FormatKnihy.utf8(), "A5");
  EXPECT_EQ(kniha.PocetStran, 321);
  EXPECT_EQ(std::vector<int32_t>({kniha.Desky, kniha.Vazba, kniha.Papir}),
            std::vector<int32_t>({1, 2, 3}));
  EXPECT_FALSE(kniha.PapirovaObalka);
  EXPECT_TRUE(kniha.Zalozka);
  EXPECT_FALSE(kniha.ViceSvazkovaKniha);
  EXPECT_EQ(kniha.PocetSvazku, 4);
  EXPECT_EQ(kniha.ObsahujeObrazky, 5);
  EXPECT_TRUE(kniha.KnihaJeBarevna);
  EXPECT_EQ(kniha.StavKnihy, 6);
  ASSERT_EQ(kniha.Kapitoly.Pocet(), 1);
  EXPECT_EQ(kniha.Kapitoly[0].Popis.utf8(), "popis");
  ByteWriter w2;
  kniha.Uloz(w2, 2);
  EXPECT_EQ(w2.data(), k.bytes());
}

// A version 1 record has no place for several fields. Both lent states are tried because the loan
// number is stored only when the flag is set, which moves the fields after it by 4 bytes.
TEST(MediaItemStored, Version1RecordKeepsTheListDefaults) {
  for (bool pujceno : {false, true}) {
    SCOPED_TRACE(pujceno);
    RucniBajty b;
    b.u32(5).u8(0).u8(1).datumCas(1, 2, 2003, 4, 5, 6).datumCas(7, 8, 2009, 10, 11, 12);
    b.u16(3).str8("kod").u8(1).u8(2).u8(3).str8("N").str8("PN").str8("I");
    b.datum(1, 1, 2001).datum(2, 2, 2002).str8("J").str8("Z").str16("Pozn").str8("ean");
    b.u8(1).u8(0).u8(1).u8(60).u8(0).u32(77);
    b.u32(1).u32(4).u32(0);
    b.u8(pujceno ? 1 : 0);
    if (pujceno) b.u32(33);
    b.u16(5).str8("home").str8("fan");
    b.u8(0);  // the book part: its presence byte only

    // The target starts out filled, so that a field the reader forgets to reset keeps a visible
    // old value, such as Popis with its 20000 characters.
    TNMediaItem z = plnyZaznam(1);
    ByteReader in(b.bytes());
    ASSERT_TRUE(z.Nacti(in, 1));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(z.Pujceno, pujceno);
    // Without a stored loan number the field falls back to -1 and does not keep the 12 from the
    // filled target.
    EXPECT_EQ(z.IDPujcky, pujceno ? 33 : -1);
    EXPECT_EQ(z.Pujcovne, 5);
    EXPECT_EQ(z.IDZaznamu, 77);
    EXPECT_EQ(z.Hodnoceni, 60);
    EXPECT_EQ(z.Kategorie, (std::vector<int32_t>{4}));
    EXPECT_EQ(z.FanClubHomepage.utf8(), "fan");
    // What version 1 lacks takes the list defaults, not the old values.
    EXPECT_FALSE(z.MamShlednuto);
    EXPECT_EQ(z.PorizovaciCena, 0);
    EXPECT_TRUE(z.Popis.empty());
    EXPECT_EQ(z.Odeslano, 1);
    EXPECT_EQ(z.Rezerva3, 0);
    EXPECT_EQ(z.Obaly.Pocet(), 0);
    EXPECT_TRUE(z.Umisteni.empty());
    EXPECT_FALSE(z.AudioInfo);
    // The presence byte was 0, yet the part exists: type 3 gets a blank book part, so callers can
    // use KnihaInfo after reading.
    ASSERT_TRUE(z.KnihaInfo);
    EXPECT_EQ(*z.KnihaInfo, TNMediaKniha{});
  }
}

// Writes five records into one buffer and reads them back in turn. A reader that takes one byte
// too many or too few spoils the next record. Types 0 and 7 stand for records without a part.
TEST(MediaItemStored, EveryKindRoundTripsByteForByte) {
  ByteWriter w;
  const int typy[] = {1, 2, 3, 0, 7};
  for (int typ : typy)
    ASSERT_TRUE(plnyZaznam(typ).Uloz(w, 2));
  ByteReader in(w.data());
  for (int typ : typy) {
    SCOPED_TRACE(typ);
    const TNMediaItem puvodni = plnyZaznam(typ);
    TNMediaItem z;
    ASSERT_TRUE(z.Nacti(in, 2));
    EXPECT_EQ(pole(z), pole(puvodni));
    EXPECT_EQ(bool(z.AudioInfo), typ == 1);
    EXPECT_EQ(bool(z.VideoInfo), typ == 2);
    EXPECT_EQ(bool(z.KnihaInfo), typ == 3);
    if (z.AudioInfo) {
      EXPECT_EQ(*z.AudioInfo, *puvodni.AudioInfo);
    }
    if (z.VideoInfo) {
      EXPECT_EQ(*z.VideoInfo, *puvodni.VideoInfo);
    }
    if (z.KnihaInfo) {
      EXPECT_EQ(*z.KnihaInfo, *puvodni.KnihaInfo);
    }
    EXPECT_EQ(bytesOf(z), bytesOf(puvodni));
  }
  EXPECT_TRUE(in.atEnd());
}

TEST(MediaItemStored, BlankRecordKeepsItsDefaultsThroughVersion2) {
  TNMediaItem prazdny;
  prazdny.Vymaz();
  prazdny.VytvorCast(2);
  // The target holds an audio record whose values differ from the defaults, for instance Rezerva1
  // true and PovolitOdeslani false, so the checks below prove that reading replaced them.
  TNMediaItem z = plnyZaznam(1);
  const std::string b = bytesOf(prazdny);
  ByteReader in(b);
  ASSERT_TRUE(z.Nacti(in, 2));
  EXPECT_FALSE(z.Rezerva1);
  EXPECT_TRUE(z.PovolitOdeslani);
  EXPECT_EQ(z.IDZaznamu, -1);
  EXPECT_EQ(z.Odeslano, 1);
  EXPECT_EQ(z.DatumVydani.Rok, 0);
  EXPECT_EQ(z.IDPujcky, -1);
  ASSERT_TRUE(z.VideoInfo);
  EXPECT_EQ(*z.VideoInfo, TNMediaVideo{});
}

TEST(MediaItemStored, NewVideoPartStoresColourAndMenuSet) {
  ByteWriter w;
  TNMediaVideo{}.Uloz(w, 2);
  // presence, ten empty texts, copy protection, four bytes of length, then the flags
  ASSERT_GT(w.size(), 17u);
  EXPECT_EQ(w.data()[0], 1);
  EXPECT_EQ(w.data()[16], 1);
  EXPECT_EQ(w.data()[17], 1);
}

TEST(MediaItemStored, PresenceByteZeroAndUnknownTypesReadNoFields) {
  RucniBajty video = celyZaznamV2(2);
  video.u8(0);
  RucniBajty sedm = celyZaznamV2(7);
  // A type without a part has no presence byte either. If the reader took one, this byte would be
  // gone and remaining() would be 0.
  sedm.u8(0xAA);  // not part of the record
  TNMediaItem z;
  ByteReader in1(video.bytes());
  ASSERT_TRUE(z.Nacti(in1, 2));
  EXPECT_TRUE(in1.atEnd());
  ASSERT_TRUE(z.VideoInfo);
  EXPECT_TRUE(z.VideoInfo->Barevny);

  ByteReader in2(sedm.bytes());
  // The same record is read into again, so the video part from the first read has to disappear.
  ASSERT_TRUE(z.Nacti(in2, 2));
  EXPECT_EQ(in2.remaining(), 1u);
  EXPECT_EQ(z.Typ, 7);
  EXPECT_FALSE(z.AudioInfo || z.VideoInfo || z.KnihaInfo);
}

// Takes a filled record through version 1 and lists what is lost on the way. A field missing from
// the list below has to survive unchanged.
TEST(MediaItemStored, Version1WriterLeavesOutTheNewerFields) {
  const TNMediaItem puvodni = plnyZaznam(2);
  const std::string b = bytesOf(puvodni, 1);
  TNMediaItem z;
  ByteReader in(b);
  ASSERT_TRUE(z.Nacti(in, 1));
  EXPECT_TRUE(in.atEnd());
  // Copies only the base fields of the record; those that version 1 does not carry are then set to
  // their defaults.
  TNMediaItemPole ocekavane = puvodni;
  ocekavane.MamShlednuto = false;
  ocekavane.PorizovaciCena = 0;
  ocekavane.Popis = TNString();
  ocekavane.Odeslano = 1;
  ocekavane.Rezerva3 = 0;
  ocekavane.Obaly.Vymaz();
  ocekavane.Umisteni = TNString();
  EXPECT_EQ(pole(z), ocekavane);
  // The source had a filled video part, but only a blank one returns: version 1 does not carry its
  // contents.
  EXPECT_EQ(*z.VideoInfo, TNMediaVideo{});
}

// Versions just below and just above the supported 1 and 2 are refused before any byte moves. The
// target keeps its book part and the writer stays empty.
TEST(MediaItemStored, OtherFileVersionsReadAndWriteNothing) {
  const std::string b = bytesOf(plnyZaznam(1));
  for (int verze : {0, 3}) {
    TNMediaItem z = plnyZaznam(3);
    ByteReader in(b);
    EXPECT_FALSE(z.Nacti(in, verze));
    EXPECT_EQ(in.pos(), 0u);
    EXPECT_TRUE(z.KnihaInfo);
    ByteWriter w;
    EXPECT_FALSE(z.Uloz(w, verze));
    EXPECT_EQ(w.size(), 0u);
  }
}

// Cuts a record at each possible length, from 0 to one byte short. Reading must fail at every cut,
// and the target must not be left half filled.
TEST(MediaItemStored, CutShortRecordsFailAndLeaveTheTarget) {
  for (int typ : {1, 2, 3}) {
    SCOPED_TRACE(typ);
    TNMediaItem zdroj = plnyZaznam(typ);
    // The long texts are shortened because the loop below reads the record once per byte of its
    // length.
    zdroj.Popis = TNString("kratky");
    zdroj.Poznamka = TNString("p");
    if (zdroj.KnihaInfo) zdroj.KnihaInfo->UdajeOAutorovi = TNString("u");
    const std::string b = bytesOf(zdroj);
    TNMediaItem cil = plnyZaznam(1);
    // Source and target come from the same builder and would share the ID 4711. The different ID
    // makes a partly overwritten target visible even for the audio type.
    cil.ID = 1;
    const std::string pred = bytesOf(cil);
    for (size_t n = 0; n < b.size(); ++n) {
      ByteReader in(std::string_view(b).substr(0, n));
      ASSERT_FALSE(cil.Nacti(in, 2)) << n;
    }
    EXPECT_EQ(bytesOf(cil), pred);
    // Version 1 is tested only with its last byte missing, which for these types belongs to the
    // part.
    for (int verze : {1, 2}) {
      const std::string b1 = bytesOf(zdroj, verze);
      ByteReader in(std::string_view(b1).substr(0, b1.size() - 1));
      EXPECT_FALSE(cil.Nacti(in, verze));
    }
  }
}

TEST(MediaItemStored, CountsAndListVersionsThatCannotBeTrustedFail) {
  struct Case {
    const char* what;
    RucniBajty bytes;
  };
  RucniBajty kategorie = zacatekV2(1);
  // Claims 0x40000000 ids while 12 bytes follow. At 4 bytes each that makes 0x100000000, which is
  // 0 in 32 bits, so a size check done in 32 bits would let the count through.
  kategorie.u32(0x40000000).u32(1).u32(2).u32(0);
  RucniBajty obaly = zacatekV2(1);
  // No categories, no keywords, not lent and therefore no loan number, then Pujcovne 0. The u16(2)
  // after that is the version of the cover list, where only 1 is accepted.
  obaly.u32(0).u32(0).u8(0).u16(0).u16(2).u32(0).str8("").str8("").str8("").u8(0);
  RucniBajty regiony = celyZaznamV2(2);
  regiony.u8(1);
  for (int i = 0; i < 10; ++i)
    regiony.str8("");
  // The region count 0xFFFFFFFF is -1 when taken as signed, so a check for "too large" alone could
  // miss it.
  regiony.u8(0).u32(0).u8(1).u8(1).u8(0).u8(0).u8(0).u32(0xFFFFFFFF).u32(0).u32(0);
  RucniBajty stopy = celyZaznamV2(1);
  stopy.u8(1).str8("").str8("").str8("").u8(0).str8("").str8("").seznam(1);
  // One medium whose track list promises 1000 tracks, with no bytes behind it. The failure has to
  // travel from the nested list up to the record.
  stopy.u8(1).u8(0).u8(0).u8(0).str8("").str8("").str8("").str16("").seznam(1000);
  const Case cases[] = {{"category count", kategorie},
                        {"cover list version 2", obaly},
                        {"region count", regiony},
                        {"track count", stopy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TNMediaItem z = plnyZaznam(3);
    ByteReader in(c.bytes.bytes());
    EXPECT_FALSE(z.Nacti(in, 2));
    EXPECT_EQ(z.ID, 4711);
    // The type tells the old record from the new one. The ID cannot, as the hand-made bytes also
    // carry 4711.
    EXPECT_EQ(z.Typ, 3);
    EXPECT_EQ(z.Kategorie.size(), 3u);
  }
}

// Values outside the stored width are moved to the nearest limit. Cutting off the high bits would
// instead turn 100000 into 34464, 300 into 44 and 256 into 0.
TEST(MediaItemStored, NumbersBeyondTheirWidthSaturate) {
  TNMediaItem z;
  z.PorizovaciCena = 100000;  // 1000 Kč
  z.Pujcovne = -1;
  z.Hodnoceni = 300;
  z.Original = 256;
  // Setting Typ directly leaves KnihaInfo empty, unlike VytvorCast. The writer must still produce
  // a part, or the record could not be read back.
  z.Typ = 3;  // no part created: a blank one is written
  TNMediaItem back;
  const std::string b = bytesOf(z);
  ByteReader in(b);
  ASSERT_TRUE(back.Nacti(in, 2));
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(back.PorizovaciCena, 65535);
  EXPECT_EQ(back.Pujcovne, 0);
  EXPECT_EQ(back.Hodnoceni, 255);
  EXPECT_EQ(back.Original, 255);
  ASSERT_TRUE(back.KnihaInfo);
  EXPECT_EQ(*back.KnihaInfo, TNMediaKniha{});
}

}  // namespace
