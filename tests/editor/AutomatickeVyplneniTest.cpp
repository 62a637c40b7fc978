/*
 * Checks how a record is filled in from a web server: the request text, the reading of the answer
 * and the copying into the edited record. Rozeber turns an answer into db.NalezenyZaznam and a
 * readable summary, and Pouzij then copies from that found record, so Rozeber has to run first.
 * Most tests give Rozeber a literal answer and need no network, while the last one sends Vyhledej
 * to a real server process. Reading an answer also changes the database, because unknown names
 * join its lists.
 */
#include "editor/AutomatickeVyplneni.h"

#include "online/OdesilaniZaznamu.h"
#include "online/TNWebData.h"
#include "online/TestServers.h"
#include "online/WebKlient.h"
#include "support/DatabazeFixture.h"

namespace {

// Takes the answer as a readable UTF-8 literal; cz converts it to the program's own text before
// the parser sees it.
TNWebData odpoved(std::string_view utf8) {
  TNWebData d;
  d.Rozeber(cz(utf8));
  return d;
}

// Gives the names in the order of the ids and keeps repeats, so a comparison also checks order and
// duplicates. Each id must have an entry in c, because the index found is used directly.
std::vector<std::string> nazvy(const TNCiselnik& c, const std::vector<int32_t>& ids) {
  std::vector<std::string> out;
  for (int32_t id : ids)
    out.push_back(c[c.IndexID(id)].Nazev.utf8());
  return out;
}

class Vyplneni : public DatabazeFixture {
 protected:
  // With the default categories loaded, "Komedie" is a known name, and a test can tell it from one
  // that has to be added.
  Vyplneni() { db.SeznamKategorii.NastavVychozi(); }
  TNString souhrn;
};

TEST(VyplneniPozadavek, CzechTextIsFormEncodedInTheScriptsOrder) {
  // The values go to idinst, Typ, Nazev, PuvodniNazev and Interpret in this order. Accented
  // letters are sent as single Windows-1250 bytes, so "š" becomes %9A, not the two bytes of UTF-8.
  // The empty original title keeps its place in the request.
  const HledanyZaznam h{12, 2, cz("Pelíšky 2"), TNString(), cz("Jan Hřebejk & spol.")};
  EXPECT_EQ(vyplneni::Pozadavek(h).bytes(),
            "automaticky-vyplnit.php?idinst=12&OdPozice=-1&Typ=2&Nazev=Pel%ED%9Aky+2"
            "&PuvodniNazev=&Interpret=Jan+H%F8ebejk+%26+spol%2E&appid=4&appprefix=vtln1"
            "&idinst=12&verze=111");
}

// The lengths are not added together: "a", "b" and "c" are refused, while "ab" alone will do in
// whichever of the three fields it stands.
TEST(VyplneniPozadavek, OneTextOfTwoBytesIsEnough) {
  const struct {
    const char *nazev, *puvodni, *interpret;
    bool lze;
  } pripady[] = {
      {"", "", "", false},
      {"a", "b", "c", false},
      {"", "ab", "", true},
      {"", "", "Xy", true},
  };
  for (const auto& p : pripady) {
    const HledanyZaznam h{1, 1, TNString(p.nazev), TNString(p.puvodni), TNString(p.interpret)};
    EXPECT_EQ(vyplneni::LzeHledat(h), p.lze) << p.nazev << "|" << p.puvodni << "|" << p.interpret;
  }
}

TEST_F(Vyplneni, TooShortTextsShowTheMessageAndSendNothing) {
  WebKlient web(dialogy);
  web.NastavZakladniAdresu(TNString("http://127.0.0.1:1/"));
  // One character in each text fails the length rule, so the search ends with the message and no
  // server has to run for this test.
  const HledanyZaznam h{1, 1, TNString("a"), TNString("b"), TNString("c")};
  EXPECT_EQ(vyplneni::Vyhledej(dialogy, web, db, h, souhrn), vyplneni::kNicKZobrazeni);
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.zpravy[0].text,
            cz("Pro Automatické vyplnění je nutné vyplnit minimálně jedno z následujících polí: "
               "Název, Původní název či Interpret (Režie, Autor).\nMinimální délka textu je dva "
               "znaky!"));
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Chyba"));
  EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Chyba);
  EXPECT_EQ(dialogy.hodiny, 0);
}

TEST_F(Vyplneni, VideoAnswerFillsTheFoundRecordAndTheSummary) {
  const int pocetKategorii = db.SeznamKategorii.Pocet();
  // Each item is [name:value:], and brackets inside a value are escaped with a backslash. The
  // category list holds an empty name, a repeat and an unfinished last name.
  const TNWebData d = odpoved(
      "[PocetNalezenych:1:][Schvaleno:1:][HledanoPodle:Název:][Nazev:Pelíšky:]"
      "[Interpret:Jan Hřebejk:][DatumVydaniRok:1999:][Popis:Vánoce \\[1967\\]:]"
      "[Hodnoceni:85:][Delka:115:][Barevny:1:][Vydavatel:nepatří:][OSA:Ochranný svaz:]"
      "[Kategorie:Komedie;Nová kategorie;;Komedie;zbytek:][Keywords:Vánoce;:]");
  EXPECT_EQ(vyplneni::Rozeber(d, 2, db, souhrn), vyplneni::kSchvaleny);
  // Each listed name is followed by ", ", the last one too, and the empty name between ";;" is
  // left out. For type 2 the Interpret value is labelled "Režie"; type 1 uses "Interpret" and type
  // 3 "Autor".
  EXPECT_EQ(souhrn, cz("TENTO ZÁZNAM JE SCHVÁLEN ADMINISTRÁTORY SERVERU.\r\n"
                       "Nalezeno podle položky: Název\r\n"
                       "Název: Pelíšky\r\nRežie: Jan Hřebejk\r\n\r\n"
                       "Rok vydání: 1999\r\nPopis: Vánoce [1967]\r\nHodnocení: 85%\r\n\r\n"
                       "OSA: Ochranný svaz\r\nDélka: 115 minut\r\nBarevný: ANO\r\n"
                       "\r\nKategorie: Komedie, Nová kategorie, Komedie, \r\n"
                       "\r\nKlíčová slova: Vánoce, \r\n"));
  const TNMediaItem& z = db.NalezenyZaznam;
  EXPECT_EQ(z.Nazev, cz("Pelíšky"));
  EXPECT_EQ(z.DatumVydani.Rok, 1999);
  // The answer names only the year, and a missing day stays 0.
  EXPECT_EQ(z.DatumVydani.Den, 0);
  EXPECT_EQ(z.Hodnoceni, 85);
  ASSERT_TRUE(z.VideoInfo);
  EXPECT_EQ(z.VideoInfo->Delka, 115);
  EXPECT_TRUE(z.VideoInfo->Barevny);
  // The value "nepatří" counts as no publisher: the field stays empty and the summary has no line
  // for it.
  EXPECT_TRUE(z.VideoInfo->Distributor.empty());
  EXPECT_EQ(nazvy(db.SeznamKategorii, z.Kategorie),
            (std::vector<std::string>{"Komedie", "Nová kategorie", "Komedie"}));
  // The unknown name joined the database's list at once; "zbytek" had no ";".
  EXPECT_EQ(db.SeznamKategorii.Pocet(), pocetKategorii + 1);
  EXPECT_EQ(nazvy(db.SeznamKlicovychSlov, z.Keywords), std::vector<std::string>{"Vánoce"});
}

// Schvaleno has three outcomes: 1 gives kSchvaleny, 0 gives kNeschvaleny with a warning at the
// top, and a missing item gives kNicKZobrazeni.
TEST_F(Vyplneni, ApprovalDecidesWhatIsShown) {
  EXPECT_EQ(vyplneni::Rozeber(odpoved("[Schvaleno:0:][Nazev:Ab:]"), 1, db, souhrn),
            vyplneni::kNeschvaleny);
  EXPECT_EQ(souhrn, cz("POZOR, TENTO ZÁZNAM NENÍ SCHVÁLEN! Záznam nemusí obsahovat korektní "
                       "informace!\r\nNázev: Ab\r\n\r\n\r\n"));
  // Emptied so that the second comparison can't contain text from the first answer.
  souhrn = TNString();
  // Without "Schvaleno" nothing is shown, though the found record is filled.
  EXPECT_EQ(vyplneni::Rozeber(odpoved("[Nazev:Cd:][Interpret:Ef:][Vydavatel:Gh:]"), 1, db, souhrn),
            vyplneni::kNicKZobrazeni);
  EXPECT_EQ(db.NalezenyZaznam.Nazev, TNString("Cd"));
  ASSERT_TRUE(db.NalezenyZaznam.AudioInfo);
  EXPECT_EQ(db.NalezenyZaznam.AudioInfo->Vydavatel, TNString("Gh"));
  EXPECT_EQ(souhrn, cz("Název: Cd\r\nInterpret: Ef\r\n\r\n\r\nVydavatel: Gh\r\n"));
}

// Codes become words, such as Vazba 2 to "Lepená". The unknown TypKnihy 99 still gets its line,
// with nothing after the label, and ObsahujeObrazky 2 reads as "ANO".
TEST_F(Vyplneni, BookLinesNameTheirCodes) {
  const TNWebData d = odpoved(
      "[Schvaleno:1:][Interpret:Karel Čapek:][TypKnihy:99:][DatumNarozeniAutoraDen:9:]"
      "[DatumNarozeniAutoraRok:1890:][Nakladatelstvi:Aventinum:][Desky:1:][Vazba:2:][Papir:6:]"
      "[PapirovaObalka:0:][Zalozka:1:][ViceSvazkovaKniha:5:][ObsahujeObrazky:2:]"
      "[KnihaJeBarevna:0:]");
  EXPECT_EQ(vyplneni::Rozeber(d, 3, db, souhrn), vyplneni::kSchvaleny);
  EXPECT_EQ(souhrn, cz("TENTO ZÁZNAM JE SCHVÁLEN ADMINISTRÁTORY SERVERU.\r\n"
                       "Autor: Karel Čapek\r\n\r\n\r\n"
                       "Typ knihy: \r\nDen narození autora: 9.\r\nRok narození autora: 1890\r\n"
                       "Nakladatelstí: Aventinum\r\nDesky: Tvrdé\r\nVazba: Lepená\r\n"
                       "Papír: Jiný\r\nPapírová obálka: NE\r\nZáložka: ANO\r\n"
                       "Obsahuje obrázky: ANO\r\nKniha je barevná: NE\r\n"));
  const TNMediaKniha& b = *db.NalezenyZaznam.KnihaInfo;
  EXPECT_TRUE(b.ViceSvazkovaKniha);  // set, though no line names a value of 5
  EXPECT_EQ(b.DatumNarozeniAutora.Mesic, 0);
  EXPECT_EQ(b.CisloVydani, 0);
}

TEST_F(Vyplneni, UseCopiesOnlyFilledValues) {
  TNMediaItem a;
  a.Vymaz();
  // The book part must exist before its fields are set below and before Pouzij fills them.
  a.VytvorCast(3);
  a.Popis = TNString("moje");
  a.Nazev = TNString("stary");
  a.Kategorie = {1, 2, 3};
  a.DatumVydani.Den = 5;
  a.DatumVydani.Mesic = 6;
  a.KnihaInfo->KnihaJeBarevna = true;
  a.KnihaInfo->CisloVydani = 4;
  // Starts the birth date from the default value, so the day checked below does not come from this
  // test's own data.
  a.KnihaInfo->DatumNarozeniAutora = TNDatumCas();
  a.KnihaInfo->ISBN = TNString("111");
  vyplneni::Rozeber(odpoved("[Schvaleno:1:][Nazev:Nový:][Popis::][DatumVydaniRok:2001:]"
                            "[KnihaJeBarevna:0:][PocetStran:320:][ISBN:978:][Kategorie:Drama;:]"
                            "[DatumNarozeniAutoraRok:1890:]"),
                    3, db, souhrn);
  vyplneni::Pouzij(db.NalezenyZaznam, a);
  EXPECT_EQ(a.Nazev, cz("Nový"));
  EXPECT_EQ(a.Popis, TNString("moje"));  // an empty found text keeps the record's own
  // Dates are merged part by part: the found day and month are missing, so 5 and 6 stay, and only
  // the year changes to 2001.
  EXPECT_EQ(a.DatumVydani.Den, 5);
  EXPECT_EQ(a.DatumVydani.Mesic, 6);
  EXPECT_EQ(a.DatumVydani.Rok, 2001);
  EXPECT_TRUE(a.KnihaInfo->KnihaJeBarevna);  // a found 0 never clears a flag
  EXPECT_EQ(a.KnihaInfo->PocetStran, 320);
  EXPECT_EQ(a.KnihaInfo->CisloVydani, 4);  // not in the answer
  EXPECT_EQ(a.KnihaInfo->ISBN, TNString("978"));
  // Only the birth year was found, yet the day is 1 and not the 0 that marks a missing part in a
  // found record.
  EXPECT_EQ(a.KnihaInfo->DatumNarozeniAutora.Den, 1);
  EXPECT_EQ(a.KnihaInfo->DatumNarozeniAutora.Rok, 1890);
  // A found list replaces the old ids 1, 2 and 3 as a whole; it is not added to them.
  EXPECT_EQ(nazvy(db.SeznamKategorii, a.Kategorie), std::vector<std::string>{"Drama"});

  // A found colour flag of 0 keeps a set one; an empty found list keeps the record's.
  TNMediaItem v;
  v.Vymaz();
  v.VytvorCast(2);
  v.Keywords = {7};
  vyplneni::Rozeber(odpoved("[Schvaleno:1:][Barevny:0:]"), 2, db, souhrn);
  vyplneni::Pouzij(db.NalezenyZaznam, v);
  // The test never sets this flag, so it also relies on a new video part starting with the flag
  // on.
  EXPECT_TRUE(v.VideoInfo->Barevny);
  EXPECT_EQ(v.Keywords, std::vector<int32_t>{7});
}

// Two installations on one server: A uploads its records in the background, B finds
// A's description by the title typed in another case and without accents.
TEST_F(Vyplneni, AnotherInstallationFillsARecordFromTheServer) {
  ServerProcess server;
  ASSERT_TRUE(server.start(env.tmp.path() + "/server"));
  TNMediaPujcky pujckyA;
  TNMediaList a(kontext, pujckyA);
  a.SeznamKategorii.NastavVychozi();
  const int i = a.PridejZaznam(2);
  a[i].Nazev = cz("Pelíšky");
  a[i].Interpret = cz("Jan Hřebejk");
  a[i].Popis = cz("Vánoce roku 1967.");
  a[i].VideoInfo->Delka = 115;
  a[i].Kategorie = {a.SeznamKategorii[0].ID};
  WebKlient webA(dialogy);
  webA.NastavZakladniAdresu(server.base());
  OdesilaniZaznamu odesilani(a, webA, [] { return 1; });
  // One step is run directly and must be accepted, so the record is on the server before B asks
  // for it.
  ASSERT_EQ(odesilani.Krok(), OdesilaniZaznamu::Vysledek::Prijato);

  WebKlient web(dialogy);
  web.NastavZakladniAdresu(server.base());
  const HledanyZaznam h{2, 2, cz("PELIŠKY"), TNString(), TNString()};
  // A freshly uploaded record is not approved yet, but it is still found and can be used.
  EXPECT_EQ(vyplneni::Vyhledej(dialogy, web, db, h, souhrn), vyplneni::kNeschvaleny);
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_EQ(dialogy.hodiny, 0);  // shown during the request, and gone again
  TNMediaItem novy;
  novy.Vymaz();
  novy.VytvorCast(2);
  vyplneni::Pouzij(db.NalezenyZaznam, novy);
  EXPECT_EQ(novy.Nazev, cz("Pelíšky"));
  EXPECT_EQ(novy.Interpret, cz("Jan Hřebejk"));
  EXPECT_EQ(novy.Popis, cz("Vánoce roku 1967."));
  EXPECT_EQ(novy.VideoInfo->Delka, 115);
  // Names are compared, not ids, because each database numbers its own list.
  EXPECT_EQ(nazvy(db.SeznamKategorii, novy.Kategorie),
            std::vector<std::string>{a.SeznamKategorii[0].Nazev.utf8()});

  // Nothing of that title: the message, and the request kept for the server's keeper.
  const HledanyZaznam nic{2, 2, TNString("xy"), TNString(), TNString()};
  EXPECT_EQ(vyplneni::Vyhledej(dialogy, web, db, nic, souhrn), vyplneni::kNicKZobrazeni);
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.zpravy[0].text, cz(vyplneni::kNenalezeno));
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Informace nebyla nalezena"));
  EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Chyba);

  // Without a server the button ends silently.
  server.stop();
  // The same search succeeded above. The count of 1 below is the message left from the search for
  // "xy".
  EXPECT_EQ(vyplneni::Vyhledej(dialogy, web, db, h, souhrn), vyplneni::kNicKZobrazeni);
  EXPECT_EQ(dialogy.zpravy.size(), 1u);
}

}  // namespace
