#include "exchange/ZaznamyImportu.h"

#include <gtest/gtest.h>

#include <functional>

#include "media/TNMediaCasti.h"

namespace {

using vymena::PripravenyZaznam;
using vymena::ZaznamyImportu;

PripravenyZaznam zaznam(int typ, const char* nazev) {
  PripravenyZaznam p;
  p.zaznam.Vymaz();  // created now, to the millisecond
  p.zaznam.VytvorCast(typ);
  p.zaznam.Nazev = TNString::zUtf8(nazev);
  return p;
}

// Everything the import gives a record, compared field by field with what comes back.
void ocekavejStejny(const PripravenyZaznam& a, const PripravenyZaznam& b) {
  const TNMediaItem &x = a.zaznam, &y = b.zaznam;
  EXPECT_TRUE(static_cast<const TNMediaItemPole&>(x) == static_cast<const TNMediaItemPole&>(y));
  EXPECT_EQ(x.Vytvoreno.Milisekunda, y.Vytvoreno.Milisekunda);
  EXPECT_EQ(x.Nazev.utf8(), y.Nazev.utf8());
  ASSERT_EQ(!x.AudioInfo, !y.AudioInfo);
  ASSERT_EQ(!x.VideoInfo, !y.VideoInfo);
  ASSERT_EQ(!x.KnihaInfo, !y.KnihaInfo);
  EXPECT_TRUE(!x.AudioInfo || *x.AudioInfo == *y.AudioInfo);
  EXPECT_TRUE(!x.VideoInfo || *x.VideoInfo == *y.VideoInfo);
  EXPECT_TRUE(!x.KnihaInfo || *x.KnihaInfo == *y.KnihaInfo);
  EXPECT_EQ(a.kategorie, b.kategorie);
  EXPECT_EQ(a.klicovaSlova, b.klicovaSlova);
  EXPECT_EQ(a.regiony, b.regiony);
  EXPECT_EQ(a.zvuky, b.zvuky);
  EXPECT_EQ(a.titulky, b.titulky);
  EXPECT_EQ(a.obrazek, b.obrazek);
}

// A packed record comes back as it went in: with its part and its lists, the times the
// database file keeps without milliseconds or without a time of day, and what the file's
// fields cannot hold (a long title, a price past two bytes, a time of an author's birth).
TEST(ZaznamyImportu, EveryRecordComesBackWhole) {
  const struct {
    const char* jak;
    std::function<PripravenyZaznam()> zaznam;
  } pripady[] = {
      {"album with a disc and its track",
       [] {
         PripravenyZaznam p = zaznam(1, "Žluťoučký kůň");
         TNMediaAudioMedia& media = p.zaznam.AudioInfo->Media;
         TNMediaAudioStopy& stopy = media[media.Pridej(TNString::zUtf8("CD 1"))].Stopy;
         TNMediaAudioStopa& stopa = stopy[stopy.Pridej(TNString::zUtf8("Úvod"))];
         stopa.DelkaMinuty = 3;
         stopa.DelkaSekundy = 41;
         p.kategorie = {"Jazz", "Živě"};
         p.klicovaSlova = {"vinyl"};
         return p;
       }},
      {"film with its cast and lookup lists",
       [] {
         PripravenyZaznam p = zaznam(2, "Pelíšky");
         TNMediaVideoPostavy& postavy = p.zaznam.VideoInfo->Postavy;
         const int i = postavy.Pridej();
         postavy[i].Herec = TNString::zUtf8("Jiří Kodet");
         postavy[i].Postava = TNString::zUtf8("Kraus");
         p.zaznam.VideoInfo->Delka = 115;
         p.regiony = {"Region 2"};
         p.zvuky = {"čeština", "angličtina"};
         p.titulky = {""};
         p.obrazek = std::string("\xFF\xD8\xFF\0obal", 8);
         return p;
       }},
      {"book with a release date and its acquisition time",
       [] {
         PripravenyZaznam p = zaznam(3, "Saturnin");
         p.zaznam.DatumVydani.Rok = 1942;
         p.zaznam.DatumPorizeni.Hodina = 17;
         p.zaznam.DatumPorizeni.Minuta = 5;
         p.zaznam.KnihaInfo->ISBN = TNString::zUtf8("80-7203-000-0");
         p.zaznam.KnihaInfo->PocetStran = 230;
         return p;
       }},
      {"title longer than the file's field",
       [] { return zaznam(2, std::string(300, 'x').c_str()); }},
      {"price past two bytes",
       [] {
         PripravenyZaznam p = zaznam(3, "Drahá");
         p.zaznam.PorizovaciCena = 129900;
         return p;
       }},
      {"author born at a time of day",
       [] {
         PripravenyZaznam p = zaznam(3, "Babička");
         p.zaznam.KnihaInfo->DatumNarozeniAutora.Hodina = 6;
         return p;
       }},
  };
  ZaznamyImportu zaznamy;
  std::vector<PripravenyZaznam> puvodni;
  for (const auto& p : pripady) {
    puvodni.push_back(p.zaznam());
    zaznamy.Pridej(puvodni.back());
  }
  ASSERT_EQ(zaznamy.Pocet(), puvodni.size());
  for (size_t i = 0; i < puvodni.size(); ++i) {
    SCOPED_TRACE(pripady[i].jak);
    ocekavejStejny(zaznamy.Zaznam(i), puvodni[i]);
  }
}

// The counts the summary shows come without decoding; a cover given after the read
// replaces the record's, and empty bytes take it away.
TEST(ZaznamyImportu, KindsAndCoversCountedAndCoversSetLater) {
  ZaznamyImportu zaznamy;
  for (int typ : {2, 3, 2, 1}) {
    PripravenyZaznam p = zaznam(typ, "A");
    if (typ == 3) p.obrazek = "kniha";
    zaznamy.Pridej(p);
  }
  EXPECT_EQ(zaznamy.PocetDruhu(1), 1);
  EXPECT_EQ(zaznamy.PocetDruhu(2), 2);
  EXPECT_EQ(zaznamy.PocetDruhu(3), 1);
  EXPECT_EQ(zaznamy.PocetObrazku(), 1u);
  zaznamy.NastavObrazek(0, "film");
  zaznamy.NastavObrazek(1, "");
  zaznamy.NastavObrazek(9, "mimo");
  EXPECT_EQ(zaznamy.PocetObrazku(), 1u);
  EXPECT_EQ(zaznamy.Zaznam(0).obrazek, "film");
  EXPECT_TRUE(zaznamy.Zaznam(1).obrazek.empty());
  std::vector<int> typy;
  for (const PripravenyZaznam& p : zaznamy)
    typy.push_back(p.zaznam.Typ);
  EXPECT_EQ(typy, (std::vector<int>{2, 3, 2, 1}));
}

// Records go on past the first block of bytes, and one larger than a block gets its own.
TEST(ZaznamyImportu, RecordsPastOneBlock) {
  ZaznamyImportu zaznamy;
  const std::string poznamka(60000, 'p');
  for (int i = 0; i < 40; ++i) {
    PripravenyZaznam p = zaznam(1 + i % 3, std::to_string(i).c_str());
    p.zaznam.Poznamka = TNString(std::string_view(poznamka));
    p.kategorie = {std::string(i == 20 ? 2'000'000 : 1, 'k')};
    zaznamy.Pridej(p);
  }
  ASSERT_EQ(zaznamy.Pocet(), 40u);
  for (size_t i = 0; i < zaznamy.Pocet(); ++i) {
    const PripravenyZaznam p = zaznamy.Zaznam(i);
    ASSERT_EQ(p.zaznam.Nazev.utf8(), std::to_string(i));
    ASSERT_EQ(p.zaznam.Poznamka.Delka(), 60000);
    ASSERT_EQ(p.kategorie.at(0).size(), i == 20 ? 2'000'000u : 1u);
  }
}

}  // namespace
