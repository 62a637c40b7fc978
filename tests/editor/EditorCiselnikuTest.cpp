#include "editor/EditorCiselniku.h"

#include "editor/ZaskrtnutiSeznamu.h"
#include "support/DatabazeFixture.h"

namespace {

class Ciselniky : public DatabazeFixture {
 protected:
  static std::vector<std::string> nazvy(const TNCiselnik& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.Pocet(); ++i)
      v.push_back(c[i].Nazev.utf8());
    return v;
  }
};

struct Zpravy {
  DruhCiselniku druh;
  const char* typ;
  const char* prazdnyNazev;
  const char* prazdnyNovy;
  const char* pridani;
  const char* kopie;
  const char* ulozeni;
};

// The messages of the five members, exactly as the user sees them.
const Zpravy kZpravy[] = {
    {DruhCiselniku::KlicovaSlova, "KlicovaSlova", "Klíčové slovo musí být pojmenováno!",
     "Nové klíčové slovo musí být pojmenováno!", "Nové klíčové slovo se nepodařilo přidat!",
     "Dočasný objekt seznamu klíčových slov se nepodařilo vytvořit!",
     "Klíčová slova se nepodařilo uložit!"},
    {DruhCiselniku::Kategorie, "Kategorie", "Kategorie musí být pojmenována!",
     "Nová kategorie musí být pojmenována!", "Novou kategorii se nepodařilo přidat!",
     "Dočasný objekt seznamu kategorií se nepodařilo vytvořit!",
     "Seznam kategorií se nepodařilo uložit!"},
    {DruhCiselniku::Regiony, "SeznamRegionu", "Region musí být pojmenován!",
     "Nový region musí být pojmenován!", "Nový region se nepodařilo přidat!",
     "Dočasný objekt seznamu regionů se nepodařilo vytvořit!",
     "Seznam regionů se nepodařilo uložit!"},
    {DruhCiselniku::Zvuky, "SeznamZvuku", "Zvuková stopa musí být pojmenována!",
     "Nová zvuková stopa musí být pojmenována!", "Novou zvukovou stopu se nepodařilo přidat!",
     "Dočasný objekt seznamu zvukových stop se nepodařilo vytvořit!",
     "Seznam zvukových stop se nepodařilo uložit!"},
    {DruhCiselniku::Titulky, "SeznamTitulku", "Titulky musí být pojmenovány!",
     "Titulky stopa musí být pojmenovány!", "Nové titulky stopu se nepodařilo přidat!",
     "Dočasný objekt seznamu titulků se nepodařilo vytvořit!",
     "Seznam titulků se nepodařilo uložit!"},
};

TEST_F(Ciselniky, EachMemberHasItsKindAndMessages) {
  for (const Zpravy& z : kZpravy) {
    SCOPED_TRACE(z.typ);
    EXPECT_EQ(DruhCiselnikuZTypu(QString::fromLatin1(z.typ)), z.druh);
    EditorCiselniku e(db, dialogy, z.druh);
    // The failures of memory end with the same hint in every member.
    const std::string pamet =
        "\nPravděpodobně se jedná o nedostatek paměti, který může být vyřešen tím, že "
        "ukončíte některé programy nebo restartujete počítač.";
    EXPECT_EQ(e.ZpravaPridani().utf8(), z.pridani + pamet);
    EXPECT_EQ(e.ZpravaKopie().utf8(), z.kopie + pamet);
    EXPECT_EQ(e.ZpravaUlozeni().utf8(), z.ulozeni + pamet);
    ASSERT_TRUE(e.Priprav());
    dialogy.zpravy.clear();
    EXPECT_EQ(e.Pridej(TNString()), EditorCiselniku::Pridani::PrazdnyNazev);
    EXPECT_EQ(dialogy.posledni(), z.prazdnyNovy);
    EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Chyba"));
    EXPECT_EQ(dialogy.zpravy.back().ikona, Ikona::Chyba);
    ASSERT_EQ(e.Pridej(TNString("x")), EditorCiselniku::Pridani::Pridano);
    const int posledni = e.Kopie().Pocet() - 1;
    EXPECT_TRUE(e.KontrolaNazvu(posledni, TNString("x")));
    EXPECT_FALSE(e.KontrolaNazvu(posledni, TNString()));
    EXPECT_EQ(dialogy.posledni(), z.prazdnyNazev);
    EXPECT_TRUE(e.KontrolaNazvu(-1, TNString()));  // nothing selected: nothing to name
  }
  EXPECT_FALSE(DruhCiselnikuZTypu(QStringLiteral("kategorie")).has_value());
}

TEST_F(Ciselniky, NothingReachesTheLiveListBeforeSaving) {
  for (TNFiltr& f : db.Filtry)
    f.Neplatny = false;
  EditorCiselniku e(db, dialogy, DruhCiselniku::Kategorie);
  ASSERT_TRUE(e.Priprav());
  const TNMediaKategorie puvodni = db.SeznamKategorii;
  while (e.Kopie().Pocet() > 0)
    e.Smaz(0);
  e.Pridej(cz("Nová"));
  EXPECT_EQ(db.SeznamKategorii, puvodni);  // "Zavřít": nothing copied back
  EXPECT_FALSE(db.NeulozeneZmeny);

  e.Uloz();
  EXPECT_EQ(nazvy(db.SeznamKategorii), std::vector<std::string>{"Nová"});
  EXPECT_TRUE(db.NeulozeneZmeny);
  // The tabs are not rebuilt for a list change.
  for (const TNFiltr& f : db.Filtry)
    EXPECT_FALSE(f.Neplatny);
}

TEST_F(Ciselniky, IdsComeFromTheCounterAndAreNeverReused) {
  // A stored list whose ids reach 120 with the counter at 121.
  db.SeznamKategorii.Inicializuj();
  for (int i = 0; i < 120; ++i)
    db.SeznamKategorii.Pridej(TNString("k"));
  EditorCiselniku e(db, dialogy, DruhCiselniku::Kategorie);
  ASSERT_TRUE(e.Priprav());
  e.Smaz(119);  // the entry with the highest id goes
  ASSERT_EQ(e.Pridej(TNString("nova")), EditorCiselniku::Pridani::Pridano);
  ASSERT_EQ(e.Pridej(TNString("nova")), EditorCiselniku::Pridani::Pridano);  // same name twice
  EXPECT_EQ(e.Kopie()[119].ID, 121);
  EXPECT_EQ(e.Kopie()[120].ID, 122);
  e.Uloz();
  EXPECT_EQ(db.SeznamKategorii.DalsiID(), 123);
  // A second editor session continues from the saved counter.
  EditorCiselniku e2(db, dialogy, DruhCiselniku::Kategorie);
  ASSERT_TRUE(e2.Priprav());
  e2.Pridej(TNString("dalsi"));
  EXPECT_EQ(e2.Kopie()[121].ID, 123);
}

TEST_F(Ciselniky, MovingDeletingAndSorting) {
  EditorCiselniku e(db, dialogy, DruhCiselniku::KlicovaSlova);
  ASSERT_TRUE(e.Priprav());
  for (const char* n : {"šum", "sál", "zebra", "čas", "cukr"})
    e.Pridej(cz(n));
  EXPECT_EQ(e.Posun(0, -1), 0);  // the first cannot go up
  EXPECT_EQ(e.Posun(4, 1), 4);   // the last cannot go down
  EXPECT_EQ(e.Posun(1, -1), 0);
  EXPECT_EQ(e.Posun(0, 1), 1);
  EXPECT_EQ(e.Posun(2, 1), 3);
  EXPECT_EQ(nazvy(e.Kopie()), (std::vector<std::string>{"šum", "sál", "čas", "zebra", "cukr"}));
  e.Serad();
  // The Czech alphabet, not byte order: c < č < s < š < z.
  EXPECT_EQ(nazvy(e.Kopie()), (std::vector<std::string>{"cukr", "čas", "sál", "šum", "zebra"}));
  EXPECT_EQ(dialogy.hodiny, 0);  // the hourglass was shown and taken away
  EXPECT_EQ(e.Smaz(4), 3);       // the new last one is selected
  EXPECT_EQ(e.Smaz(1), 1);       // the one that followed
  EXPECT_EQ(nazvy(e.Kopie()), (std::vector<std::string>{"cukr", "sál", "šum"}));
  EXPECT_EQ(e.Smaz(7), 7);  // nothing there
  EXPECT_EQ(e.Kopie().Pocet(), 3);
}

// Deleting an entry that records use asks with their count; saving then takes its id out
// of every record (those in the deleted tab and the working record too), so that none
// points at a removed entry. An entry no record uses goes without a question.
TEST_F(Ciselniky, DeletingAUsedEntryAsksAndSavingTakesItOutOfTheRecords) {
  const struct {
    DruhCiselniku druh;
    int pocet;
    const char* otazka;
  } pripady[] = {
      {DruhCiselniku::Kategorie, 1, "Kategorii používá 1 záznam. Opravdu ji vymazat?"},
      {DruhCiselniku::Kategorie, 2, "Kategorii používá 2 záznamy. Opravdu ji vymazat?"},
      {DruhCiselniku::Kategorie, 5, "Kategorii používá 5 záznamů. Opravdu ji vymazat?"},
      {DruhCiselniku::KlicovaSlova, 4, "Klíčové slovo používá 4 záznamy. Opravdu ho vymazat?"},
      {DruhCiselniku::Regiony, 1, "Region používá 1 záznam. Opravdu ho vymazat?"},
      {DruhCiselniku::Zvuky, 12, "Zvukovou stopu používá 12 záznamů. Opravdu ji vymazat?"},
      {DruhCiselniku::Titulky, 2, "Titulky používá 2 záznamy. Opravdu je vymazat?"},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.otazka);
    db.NovaDatabaze();
    dialogy.zpravy.clear();
    TNCiselnik& zivy = ZivySeznam(db, p.druh);
    const int32_t smazany = zivy[zivy.Pridej(TNString("pouzity"))].ID;
    const int32_t zustava = zivy[zivy.Pridej(TNString("jiny"))].ID;
    const int32_t nepouzity = zivy[zivy.Pridej(TNString("nikde"))].ID;
    for (int i = 0; i < p.pocet; ++i)
      *Clenstvi(db[db.PridejZaznam(2)], p.druh) = {zustava, smazany};
    db[0].Smazano = true;  // in the deleted tab, and still counted
    *Clenstvi(db[db.PridejZaznam(2)], p.druh) = {zustava};
    const int kniha = db.PridejZaznam(3);  // without the video lists
    db.AktivniZaznam = db[0];
    const int pocet = db.Pocet();
    db.OznacUlozeno();

    EditorCiselniku e(db, dialogy, p.druh);
    ASSERT_TRUE(e.Priprav());
    const int i = e.Kopie().IndexID(smazany);
    dialogy.odpovedi = {Odpoved::Ne};
    EXPECT_EQ(e.Smaz(i), i);
    EXPECT_EQ(e.Kopie().IndexID(smazany), i);  // kept
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_TRUE(dialogy.zpravy[0].otazka);
    EXPECT_EQ(dialogy.posledni(), p.otazka);
    EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Vymazání"));
    dialogy.odpovedi = {Odpoved::Ano};
    e.Smaz(i);
    EXPECT_EQ(e.Kopie().IndexID(smazany), -1);
    e.Smaz(e.Kopie().IndexID(nepouzity));
    EXPECT_EQ(e.Kopie().IndexID(nepouzity), -1);
    EXPECT_EQ(dialogy.zpravy.size(), 2u);  // no question for the unused entry
    EXPECT_EQ(*Clenstvi(db[0], p.druh), (std::vector<int32_t>{zustava, smazany}));  // not yet

    e.Uloz();
    ASSERT_EQ(db.Pocet(), pocet);
    for (int r = 0; r < kniha; ++r)
      EXPECT_EQ(*Clenstvi(db[r], p.druh), std::vector<int32_t>{zustava}) << r;
    const std::vector<int32_t>* knihy = Clenstvi(db[kniha], p.druh);
    EXPECT_TRUE(!knihy || knihy->empty());
    EXPECT_EQ(*Clenstvi(db.AktivniZaznam, p.druh), std::vector<int32_t>{zustava});
    EXPECT_TRUE(db.NeulozeneZmeny);
    EXPECT_EQ(dialogy.neocekavane, 0);
  }
}

TEST_F(Ciselniky, CheckListsFollowTheLiveListAndTheRecord) {
  TNMediaKategorie& k = db.SeznamKategorii;
  std::vector<int32_t> clenstvi = {k[5].ID, 9999, k[2].ID};
  std::vector<char> z = ZaskrtnutiZClenstvi(k, clenstvi);
  ASSERT_EQ(static_cast<int>(z.size()), k.Pocet());
  EXPECT_TRUE(z[2] && z[5]);
  EXPECT_EQ(std::count(z.begin(), z.end(), 1), 2);  // an id without an entry is ignored

  // A click rebuilds the membership in list order; the unknown id drops out.
  z[7] = 1;
  ASSERT_TRUE(ClenstviZeZaskrtnuti(k, z, clenstvi));
  EXPECT_EQ(clenstvi, (std::vector<int32_t>{k[2].ID, k[5].ID, k[7].ID}));

  TNMediaItem video;
  video.VytvorCast(2);
  EXPECT_EQ(Clenstvi(video, DruhCiselniku::Zvuky), &video.VideoInfo->Zvuky);
  EXPECT_EQ(Clenstvi(video, DruhCiselniku::Kategorie), &video.Kategorie);
  TNMediaItem kniha;
  kniha.VytvorCast(3);
  EXPECT_EQ(Clenstvi(kniha, DruhCiselniku::Regiony), nullptr);
}

}  // namespace
