// The background upload of records, against the real stand-in server on loopback.
#include "online/OdesilaniZaznamu.h"

#include "TestServers.h"
#include "online/TNWebData.h"
#include "online/WebAdresy.h"
#include "online/WebKlient.h"
#include "support/DatabazeFixture.h"

namespace {

using V = OdesilaniZaznamu::Vysledek;

class Odesilani : public DatabazeFixture {
 protected:
  Odesilani() {
    db.SeznamKategorii.NastavVychozi();
    // Until spustServer() is called the address points to port 1 on loopback, so a test that needs
    // no server can't reach one by accident.
    web.NastavZakladniAdresu(TNString("http://127.0.0.1:1/"));
  }
  // The address of the started process replaces the initial one. An ASSERT here leaves only this
  // function, but the failure is still recorded for the test.
  void spustServer() {
    ASSERT_TRUE(server.start(env.tmp.path() + "/server"));
    web.NastavZakladniAdresu(server.base());
  }
  int pridej(int typ, std::string_view nazev) {
    const int i = db.PridejZaznam(typ);
    db[i].Nazev = cz(nazev);
    return i;
  }
  // Gives -1 when no category has the name. The tests look numbers up by name so that they don't
  // depend on the numbering of the default list.
  int32_t idKategorie(std::string_view nazev) const {
    for (int i = 0; i < db.SeznamKategorii.Pocet(); ++i)
      if (db.SeznamKategorii[i].Nazev == cz(nazev)) return db.SeznamKategorii[i].ID;
    return -1;
  }
  // Sets the counter to the full pause first, so the step does its work at once and does not
  // answer Pauza.
  V krok() {
    o.Pauza = OdesilaniZaznamu::kPauzaKroku;
    return o.Krok();
  }
  // What another installation's auto-fill finds by a title.
  TNWebData najdi(std::string_view nazev, int typ) const {
    // The query uses installation 99 while the upload uses 12, so a hit shows that the record is
    // available to others. Only the title needs encoding; the remaining parts are plain ASCII.
    TNWebData d;
    web.HttpSend(server.base() +
                     TNString("automaticky-vyplnit.php?idinst=99&OdPozice=-1&Typ=" +
                              std::to_string(typ) + "&Nazev=") +
                     ZakodujUrl(cz(nazev)) +
                     TNString("&PuvodniNazev=&Interpret=&appid=4&appprefix=vtln1&idinst=99"
                              "&verze=111"),
                 false, true, &d);
    return d;
  }

  ServerProcess server;
  WebKlient web{dialogy};
  // The function supplies the installation number, which appears as idinst=12 in the requests. The
  // object is built from db and web, so it has to come after web.
  OdesilaniZaznamu o{db, web, [] { return 12; }};
};

TEST_F(Odesilani, RequestHoldsOnlyTheNamedFieldsInTheirOrder) {
  TNMediaItem& z = db[pridej(2, "Pelíšky")];
  z.Interpret = cz("Jan Hřebejk");
  z.DatumVydani.Den = 1;
  z.DatumVydani.Mesic = 2;
  z.DatumVydani.Rok = 1999;
  z.Jazyk = cz("čeština");
  z.ZemePuvodu = TNString("CZ");
  z.Popis = cz("Vánoce 1967");
  z.Homepage = TNString("http://x.cz/a b");
  // The number 9999 belongs to no category and must be left out silently. The other two are sent
  // by name in the order of the record, each followed by a semicolon: "Komedie;Drama;".
  z.Kategorie = {idKategorie("Komedie"), 9999, idKategorie("Drama")};
  z.VideoInfo->Distributor = TNString("Falcon");
  z.VideoInfo->Delka = 115;
  z.VideoInfo->Barevny = true;
  // Never sent: the code, prices, rating, EAN, place, sub-lists, picture settings.
  z.Kod = TNString("K1");
  z.PorizovaciCena = 100;
  z.Hodnoceni = 80;
  z.EAN = TNString("859");
  z.Umisteni = TNString("police");
  z.VideoInfo->FormatObrazu = 2;
  z.VideoInfo->Regiony = {1};
  // A record the server hasn't numbered yet goes out with -1, encoded as %2D1. Texts are encoded
  // from Windows-1250 bytes, so "š" is the single byte %9A. Empty texts still send their key.
  EXPECT_EQ(OdesilaniZaznamu::Pozadavek(db, z, 12).bytes(),
            "uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=12&verze=111&IDZaznamu=%2D1"
            "&Typ=2&Nazev=Pel%ED%9Aky&PuvodniNazev=&Interpret=Jan+H%F8ebejk&DatumVydaniDen=1"
            "&DatumVydaniMesic=2&DatumVydaniRok=1999&Jazyk=%E8e%9Atina&ZemePuvodu=CZ"
            "&Poznamka=&Popis=V%E1noce+1967&Homepage=http%3A%2F%2Fx%2Ecz%2Fa+b"
            "&FanClubHomepage=&Kategorie=Komedie%3BDrama%3B&Keywords=&Distributor=Falcon"
            "&WwwStrankyDistributora=&Producent=&Namet=&Scenar=&Kamera=&Hudba=&Zvuk=&OSA="
            "&WwwStrankyIMDB=&Delka=115&Barevny=1");
}

// The keys after Keywords depend on the type. The whole tail is compared, so a value set on the
// record but absent from that list, such as MistoNarozeniAutora or StavKnihy below, is shown not
// to be sent there.
TEST_F(Odesilani, EachTypeSendsItsOwnKeys) {
  const int ia = pridej(1, "A");
  const int ib = pridej(3, "B");
  // Both records are added before any reference is taken, so adding the second can't affect a
  // reference to the first.
  TNMediaItem& a = db[ia];
  a.IDZaznamu = 57;
  TNMediaItem& b = db[ib];
  b.KnihaInfo->MistoNarozeniAutora = TNString("Praha");
  b.KnihaInfo->StavKnihy = 2;
  const std::string qa = OdesilaniZaznamu::Pozadavek(db, a, 12).bytes();
  const std::string qb = OdesilaniZaznamu::Pozadavek(db, b, 12).bytes();
  EXPECT_NE(qa.find("&IDZaznamu=57&Typ=1&"), std::string::npos);
  EXPECT_TRUE(qa.ends_with("&Keywords=&Vydavatel=&WwwStrankyVydavatele=&OSA=")) << qa;
  EXPECT_TRUE(qb.ends_with(
      "&Keywords=&TypKnihy=0&WwwStrankyAutora=&NarodnostAutora=&DatumNarozeniAutoraDen=1"
      "&DatumNarozeniAutoraMesic=1&DatumNarozeniAutoraRok=1980&UdajeOAutorovi="
      "&JmenoPrekladatele=&JmenoIlustratora=&Nakladatelstvi=&WwwStrankyNakladatelstvi=&ISBN="
      "&CisloVydani=1&DatumVydaniOriginaluDen=1&DatumVydaniOriginaluMesic=1"
      "&DatumVydaniOriginaluRok=1980&FormatKnihy=&PocetStran=0&Desky=0&Vazba=0&Papir=0"
      "&PapirovaObalka=0&Zalozka=0&ViceSvazkovaKniha=0&PocetSvazku=1&ObsahujeObrazky=0"
      "&KnihaJeBarevna=0"))
      << qb;
  // A record without its type part has no request.
  db[0].VytvorCast(0);
  // Typ names a type here while the part belonging to it is not there. The request must come out
  // empty, not be built from the common fields alone.
  db[0].Typ = 1;
  EXPECT_TRUE(OdesilaniZaznamu::Pozadavek(db, db[0], 12).empty());
}

// Pauza is both a clock and a lock. At 0 a step is running: Tik() leaves it there and Krok()
// refuses to start another. From 1 upwards each tick adds one until the limit of 15, where a step
// may run.
TEST_F(Odesilani, StepsWaitForThePauseCounter) {
  o.Pauza = 0;
  EXPECT_EQ(o.Krok(), V::Pauza);
  o.Tik();  // 0: a step is under way, the clock leaves it alone
  EXPECT_EQ(o.Pauza, 0);
  o.Pauza = 1;
  // Fourteen ticks lead from 1 to 15; the other six show that the counter stops there.
  for (int i = 0; i < 20; ++i)
    o.Tik();
  EXPECT_EQ(o.Pauza, 15);
  // The database is empty, so the step finds nothing to send and needs no server. It still starts
  // the pause over.
  EXPECT_EQ(o.Krok(), V::Nic);
  EXPECT_EQ(o.Pauza, 1);  // about 14 seconds to the next step
}

// The first four records are each excluded for a different reason: deleted, not permitted, marked
// with -2 as never to be sent, or already sent. In Odeslano the value 1 means waiting, and a much
// larger value replaces it once the server has accepted the record.
TEST_F(Odesilani, AllowedRecordsGoOnePerStepAndAreKeptWithTheDatabase) {
  spustServer();
  db[pridej(1, "Smazany")].Smazano = true;
  db[pridej(1, "Nepovoleny")].PovolitOdeslani = false;
  db[pridej(1, "Nikdy")].IDZaznamu = -2;
  db[pridej(1, "Odeslany")].Odeslano = 1700000000;
  const int prvni = pridej(2, "Pelíšky");
  db[prvni].Popis = cz("Vánoce");
  const int druhy = pridej(3, "Krakatit");
  // Clears the mark for unsaved changes, so that finding it set later proves the accepted upload
  // set it.
  db.OznacUlozeno();

  EXPECT_EQ(krok(), V::Prijato);
  const int32_t id = db[prvni].IDZaznamu;
  EXPECT_GT(id, 0);
  EXPECT_GT(db[prvni].Odeslano, 1700000000);
  EXPECT_TRUE(db.NeulozeneZmeny);
  EXPECT_EQ(db[druhy].Odeslano, 1);  // one record per step
  EXPECT_EQ(krok(), V::Prijato);
  EXPECT_GT(db[druhy].IDZaznamu, id);
  EXPECT_EQ(krok(), V::Nic);
  // Index 2 is the record marked -2; the other three skipped records must still have -1, since no
  // step gave them a number.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(db[i].IDZaznamu, i == 2 ? -2 : -1) << i;

  // Saved again in the dialog: sent again under the server's number, which updates it.
  db[prvni].Popis = cz("Nový popis");
  // Value 1 puts the record back among the waiting ones, while IDZaznamu keeps the server's
  // number.
  db[prvni].Odeslano = 1;
  EXPECT_EQ(krok(), V::Prijato);
  EXPECT_EQ(db[prvni].IDZaznamu, id);
  // The title is found without diacritics and in lower case. A count of 1 proves that the second
  // upload replaced the first and did not add another record.
  const TNWebData d = najdi("pelisky", 2);
  EXPECT_EQ(d.NajdiPolozku("PocetNalezenych")->Cislo, 1);
  EXPECT_EQ(d.NajdiPolozku("Popis")->Hodnota, cz("Nový popis"));

  ASSERT_TRUE(db.UlozDatabazi(file(), false, true));
  TNMediaPujcky pujcky2;
  // A fresh list reads the file, so the values compared below come from the saved database and not
  // from memory.
  TNMediaList znovu(kontext, pujcky2);
  ASSERT_TRUE(znovu.OtevriDatabazi(file(), true));
  EXPECT_EQ(znovu[prvni].IDZaznamu, id);
  EXPECT_EQ(znovu[prvni].Odeslano, db[prvni].Odeslano);
}

TEST_F(Odesilani, ASendRepeatedAfterALostAnswerIsStoredOnce) {
  spustServer();
  const int i = pridej(2, "Pelíšky");
  EXPECT_EQ(krok(), V::Prijato);
  const int32_t id = db[i].IDZaznamu;
  // The answer was lost on the way: the record has no server number and still waits.
  db[i].IDZaznamu = -1;
  db[i].Odeslano = 1;
  EXPECT_EQ(krok(), V::Prijato);
  EXPECT_EQ(db[i].IDZaznamu, id);
  EXPECT_EQ(najdi("pelisky", 2).NajdiPolozku("PocetNalezenych")->Cislo, 1);
  // A second record alike is a record of its own on the server.
  const int j = pridej(2, "Pelíšky");
  EXPECT_EQ(krok(), V::Prijato);
  EXPECT_GT(db[j].IDZaznamu, id);
  EXPECT_EQ(najdi("pelisky", 2).NajdiPolozku("PocetNalezenych")->Cislo, 2);
}

// A refused record keeps Odeslano at 1, so that value alone would have it chosen again at every
// step and the good record would never get its turn. The refusal must therefore be remembered
// separately, until the record changes.
TEST_F(Odesilani, RefusedRecordsDoNotBlockTheOthers) {
  spustServer();
  const int dlouhy = pridej(1, "Dlouhy");
  // Each byte E8 is encoded as three characters, "%E8", so 400,000 of them make 1,200,000.
  db[dlouhy].Popis = TNString(std::string(400000, '\xE8'));  // over 1 MB encoded
  const int chybny = pridej(1, "Chybny");
  // The length 3 has to be given; otherwise the string would end at the zero byte and hold just
  // "a".
  db[chybny].Popis = TNString(std::string("a\0b", 3));  // the server takes no zero byte
  const int dobry = pridej(1, "Dobry");

  EXPECT_EQ(krok(), V::Odmitnuto);
  EXPECT_EQ(krok(), V::Odmitnuto);
  EXPECT_EQ(krok(), V::Prijato);
  EXPECT_GT(db[dobry].IDZaznamu, 0);
  EXPECT_EQ(krok(), V::Nic);
  EXPECT_EQ(db[dlouhy].Odeslano, 1);
  EXPECT_EQ(db[chybny].Odeslano, 1);

  // A changed record is offered again.
  db[chybny].Popis = TNString("ab");
  // Only the text was changed, Odeslano was 1 all along. The overlong record is unchanged and
  // stays out, so the step after this one finds nothing.
  EXPECT_EQ(krok(), V::Prijato);
  EXPECT_GT(db[chybny].IDZaznamu, 0);
  EXPECT_EQ(krok(), V::Nic);
}

// Every text at the width the file stores, a long category and keyword list: the
// longest record a user makes goes through whole.
TEST_F(Odesilani, LongestRecordGoesThrough) {
  spustServer();
  TNMediaItem& z = db[pridej(3, "")];
  // These are the longest texts whose length fits in one byte and in two bytes.
  const TNString s8(std::string(255, '\xE8')), s16(std::string(65535, '\xE8'));
  z.Nazev = cz("Největší");
  for (TNString* t :
       {&z.PuvodniNazev, &z.Interpret, &z.Jazyk, &z.ZemePuvodu, &z.Homepage, &z.FanClubHomepage})
    *t = s8;
  z.Poznamka = z.Popis = s16;
  TNMediaKniha& b = *z.KnihaInfo;
  for (TNString* t : {&b.WwwStrankyAutora, &b.NarodnostAutora, &b.JmenoPrekladatele,
                      &b.JmenoIlustratora, &b.Nakladatelstvi, &b.ISBN, &b.FormatKnihy})
    *t = s8;
  b.UdajeOAutorovi = b.WwwStrankyNakladatelstvi = s16;
  TNString kategorie;
  for (int i = 0; i < 300; ++i) {
    const TNString nazev = TNString(std::string(60, '\xF8')) + TNString(std::to_string(i));
    // Collects the category text expected back from the server: each name with a semicolon after
    // it, in the order added. The first 100 names serve as keywords too.
    kategorie += nazev + TNString(";");
    z.Kategorie.push_back(db.SeznamKategorii[db.SeznamKategorii.Pridej(nazev)].ID);
    if (i < 100)
      z.Keywords.push_back(db.SeznamKlicovychSlov[db.SeznamKlicovychSlov.Pridej(nazev)].ID);
  }
  // Guards the test itself against becoming too small. The four long texts alone encode to 4 ×
  // 65,535 × 3 = 786,420 characters; the short texts, categories and keywords bring the total to
  // roughly 870,000.
  ASSERT_GT(OdesilaniZaznamu::Pozadavek(db, z, 12).bytes().size(), 850000u);
  EXPECT_EQ(krok(), V::Prijato);
  const TNWebData d = najdi("nejvetsi", 3);
  ASSERT_NE(d.NajdiPolozku("Popis"), nullptr);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 65,535 characters.
  EXPECT_TRUE(d.NajdiPolozku("Popis")->Hodnota == s16);
  EXPECT_TRUE(d.NajdiPolozku("WwwStrankyNakladatelstvi")->Hodnota == s16);
  EXPECT_TRUE(d.NajdiPolozku("Kategorie")->Hodnota == kategorie);
}

// A database waiting for its password, or open read-only beside another program that
// holds it (whose own upload sends these records), sends nothing.
TEST_F(Odesilani, NothingGoesWhileTheDatabaseWaitsForItsPasswordOrIsReadOnly) {
  spustServer();
  const int i = pridej(1, "Tajny");
  for (bool* stav : {&db.CekaNaHeslo, &db.JenProCteni}) {
    db.OznacUlozeno();
    *stav = true;
    EXPECT_EQ(krok(), V::Nic);
    EXPECT_EQ(db[i].Odeslano, 1);
    EXPECT_EQ(db[i].IDZaznamu, -1);
    EXPECT_FALSE(db.NeulozeneZmeny);
    *stav = false;
  }
  EXPECT_EQ(krok(), V::Prijato);
}

}  // namespace
