// A record with every field set to its own non-default value and every list of its
// part filled, for round trips and copies.
#pragma once

#include "media/TNMediaItem.h"

// Sets only the date; the time keeps the defaults of TNDatumCas. The parts are narrowed to 16
// bits, so callers must pass values from 0 to 65535.
inline TNDatumCas datum(int den, int mesic, int rok) {
  TNDatumCas d;
  d.Den = static_cast<uint16_t>(den);
  d.Mesic = static_cast<uint16_t>(mesic);
  d.Rok = static_cast<uint16_t>(rok);
  return d;
}

// Fills whichever part the record already has and creates none. VytvorCast must run first; for
// types 0 and 7 this does nothing.
inline void naplnCast(TNMediaItem& z) {
  if (z.AudioInfo) {
    TNMediaAudio& a = *z.AudioInfo;
    a.Vydavatel = cz("Vydavatelství");
    a.WwwStrankyVydavatele = TNString("www.vydavatel.cz");
    a.OSA = TNString("OSA-1");
    a.OchranaProtiKopirovani = true;
    a.Rezerva1 = TNString("r1");
    a.Rezerva2 = TNString("r2");
    for (int m = 0; m < 2; ++m) {
      // Pridej returns the index of the new item, which is used to set the rest of its fields. The
      // result is two discs with three tracks each.
      const int i = a.Media.Pridej(TNString(m ? "CD 2" : "CD 1"));
      a.Media[i].Typ = 1 + m;
      a.Media[i].Oznaceni = TNString("label");
      for (int t = 0; t < 3; ++t) {
        const int k = a.Media[i].Stopy.Pridej(cz("Skladba"));
        a.Media[i].Stopy[k].Cislo = t + 1;
        a.Media[i].Stopy[k].DelkaSekundy = 10 + t;
        a.Media[i].Stopy[k].Popis = TNString("popis");
      }
    }
  }
  if (z.VideoInfo) {
    TNMediaVideo& v = *z.VideoInfo;
    v.Distributor = TNString("Distributor");
    v.Namet = cz("Námět");
    v.WwwStrankyIMDB = TNString("imdb");
    v.OchranaProtiKopirovani = true;
    v.Delka = 142;
    // A new video part has both flags set, so false is the value that shows whether they were
    // really stored or copied.
    v.Barevny = false;
    v.ObsahujeMenu = false;
    v.NormaObrazu = 1;
    v.FormatObrazu = 2;
    v.KvalitaObrazu = 3;
    v.Regiony = {2, 8};
    v.Zvuky = {1, 4, 7};
    v.Titulky = {3};
    for (int p = 0; p < 2; ++p) {
      const int i = v.Postavy.Pridej();
      v.Postavy[i].Herec = TNString(p ? "B" : "A");
      v.Postavy[i].TypPostavy = 8 + p;
      v.Postavy[i].HlavniRole = p == 0;
    }
    const int m = v.Media.Pridej(TNString("DVD"));
    v.Media[m].Stopy.Pridej(TNString("Film"));
    v.Media[m].Stopy[0].VelikostSouboru = 4300;
  }
  if (z.KnihaInfo) {
    TNMediaKniha& k = *z.KnihaInfo;
    k.TypKnihy = 2;
    k.NarodnostAutora = cz("česká");
    k.DatumNarozeniAutora = datum(3, 4, 1890);
    // 3000 characters do not fit a 1-byte length, so the text tests the 2-byte one.
    k.UdajeOAutorovi = TNString(std::string(3000, 'u'));
    k.ISBN = TNString("80-123-4567-8");
    k.CisloVydani = 3;
    k.DatumVydaniOriginalu = datum(5, 6, 1920);
    k.PocetStran = 321;
    k.Desky = 1;
    k.Vazba = 2;
    k.Papir = 3;
    k.Zalozka = true;
    k.PocetSvazku = 2;
    k.ObsahujeObrazky = 5;
    k.KnihaJeBarevna = true;
    k.StavKnihy = 4;
    for (int c = 0; c < 3; ++c) {
      const int i = k.Kapitoly.Pridej(TNString("Kapitola"));
      k.Kapitoly[i].Cislo = c + 1;
      // The three chapters start on pages 1, 11 and 21.
      k.Kapitoly[i].OdStranky = 10 * c + 1;
    }
  }
}

inline TNMediaItem plnyZaznam(int typ) {
  TNMediaItem z;
  z.ID = 4711;
  z.Smazano = true;
  z.NaSeznamuPrani = true;
  z.Vytvoreno = datum(2, 3, 2004);
  z.Vytvoreno.Hodina = 13;
  z.Vytvoreno.Minuta = 14;
  z.Vytvoreno.Sekunda = 15;
  z.Zmeneno = datum(6, 7, 2008);
  // Sets Typ and creates the matching blank part. It has to come before naplnCast, which looks for
  // that part.
  z.VytvorCast(typ);
  z.MamShlednuto = true;
  z.Kod = TNString("K-001");
  z.Barva.Nastav(10, 20, 30);
  z.Nazev = cz("Název");
  z.PuvodniNazev = TNString("Original title");
  z.Interpret = cz("Interpret Žluťoučký");
  z.DatumPorizeni = datum(9, 10, 2011);
  // Above 32767, so reading the 2-byte price as signed would give a negative number.
  z.PorizovaciCena = 45678;
  z.DatumVydani = datum(1, 12, 1999);
  z.Jazyk = cz("čeština");
  z.ZemePuvodu = TNString("CZ");
  z.Poznamka = TNString(std::string(1000, 'p'));
  // Long enough that losing the high byte of the length is noticed. Tests that read a record many
  // times replace it with a short text.
  z.Popis = TNString(std::string(20000, 'q'));
  z.EAN = TNString("8590000000001");
  z.Original = 2;
  z.Rezerva1 = true;
  z.PovolitOdeslani = false;
  z.Hodnoceni = 85;
  z.Rezerva2 = 7;
  z.IDZaznamu = -2;
  z.Odeslano = 1234567890;
  z.Rezerva3 = -5;
  z.Kategorie = {3, 1, 77};
  z.Keywords = {5};
  z.Pujceno = true;
  z.IDPujcky = 12;
  z.Pujcovne = 2500;
  z.Obaly.Pridej();
  z.Obaly[0].Soubor = TNString("obal.jpg");
  // The explicit length 4 keeps the zero byte and the one after it.
  z.Obaly[0].Nahled = TNString(std::string("\xFF\xD8\x00\x10", 4));
  z.Obaly[0].Nazev = cz("Název obalu");
  z.Homepage = TNString("http://example.cz");
  z.FanClubHomepage = TNString("http://fans.example.cz");
  z.Umisteni = cz("Polička 3");
  naplnCast(z);
  return z;
}
