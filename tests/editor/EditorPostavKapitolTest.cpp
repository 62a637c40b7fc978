// The cast and chapter editors' rules: new items, limits with their messages, deleting,
// moving and sorting with the selection, and the cast list's second line.
#include <gtest/gtest.h>

#include "core/TNCommon.h"
#include "editor/EditorKapitol.h"
#include "editor/EditorPostav.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

TEST(EditorPostav, ANewMemberAndTheFiveHundredAndFirstRefused) {
  FakeDialogy dialogy;
  TNMediaVideoPostavy postavy;
  EditorPostav e{dialogy};
  // Without a list the add fails silently; the check for exactly one message further down depends
  // on that.
  EXPECT_FALSE(e.Pridej());  // no list yet
  e.Nastav(&postavy);
  ASSERT_TRUE(e.Pridej());
  TNMediaVideoPostava nova;
  nova.Herec = cz("Zadejte jméno");
  EXPECT_EQ(postavy[0], nova);
  // One member is there already, so the loop starts at 1 and fills the list to 500, with the last
  // at index 499.
  for (int i = 1; i < 500; ++i)
    ASSERT_TRUE(e.Pridej());
  EXPECT_EQ(e.Vybrany(), 499);
  EXPECT_FALSE(e.Pridej());
  EXPECT_EQ(postavy.Pocet(), 500);
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Nelze přidat další postavu, databáze je plná!\nMaximální počet postav v jednom "
            "záznamu je 500.\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši "
            "technickou podporu.");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Nelze přidat další postavu"));
  EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Informace);
}

TEST(EditorPostav, TheSecondLineShowsRoleAndMainRole) {
  struct Case {
    int typ;
    bool hlavni;
    const char* radek;
  };
  // Types 0, 7 and 15 have no text of their own. The comma appears only when a type text and the
  // main role are both present, so type 7 with the main role gives just "Hlavní role".
  for (const Case& c :
       {Case{0, false, ""}, Case{0, true, "Hlavní role"}, Case{8, true, "Režie, Hlavní role"},
        Case{1, false, "Kladný hrdina"}, Case{7, false, ""}, Case{7, true, "Hlavní role"},
        Case{14, false, "Jiný typ postavy"}, Case{15, false, ""}}) {
    TNMediaVideoPostava p;
    p.TypPostavy = c.typ;
    p.HlavniRole = c.hlavni;
    EXPECT_EQ(EditorPostav::DruhyRadek(p), cz(c.radek)) << c.typ;
  }
}

TEST(EditorPostav, SortingNeedsTwoMembersAndSelectsTheFirst) {
  TestProstredi env;
  // TNCommon is a single shared instance. The folder has to be set before the characters are
  // loaded, and both come before the sorting of Czech names below.
  TNCommon::instance().NastavSlozkuProgramu(env.program);
  TNCommon::instance().NactiZnaky();
  FakeDialogy dialogy;
  TNMediaVideoPostavy postavy;
  EditorPostav e{dialogy};
  e.Nastav(&postavy);
  e.Pridej();
  EXPECT_FALSE(e.MuzeRadit());
  // A single member cannot be sorted, and the call says so by returning false.
  EXPECT_FALSE(e.Serad(TNMediaVideoPostavy::kPodlePostavy));
  postavy[0].Postava = cz("Žofie");
  postavy[0].Herec = cz("Bára");
  for (auto [herec, postava] : {std::pair{"Adam", "Čert"}, {"Cyril", ""}}) {
    e.Pridej();
    e.Vybrana()->Herec = cz(herec);
    e.Vybrana()->Postava = cz(postava);
  }
  // By character the order is empty, Čert, Žofie, which puts the actors as Cyril, Adam, Bára.
  EXPECT_TRUE(e.Serad(TNMediaVideoPostavy::kPodlePostavy));
  EXPECT_EQ(e.Vybrany(), 0);
  // An empty character comes first.
  EXPECT_EQ(postavy[0].Herec, cz("Cyril"));
  EXPECT_EQ(postavy[1].Herec, cz("Adam"));
  EXPECT_EQ(postavy[2].Herec, cz("Bára"));
  e.Vyber(2);
  EXPECT_TRUE(e.Serad(TNMediaVideoPostavy::kPodleHerce));
  // Sorting selects the first row and does not follow the member that was selected, here the one
  // at index 2.
  EXPECT_EQ(e.Vybrany(), 0);
  EXPECT_EQ(postavy[0].Herec, cz("Adam"));
  EXPECT_EQ(postavy[1].Herec, cz("Bára"));
  EXPECT_EQ(dialogy.hodiny, 0);
  // The instance outlives this test and its temporary folder, so the path is cleared for the tests
  // that follow.
  TNCommon::instance().NastavSlozkuProgramu({});
}

TEST(EditorKapitol, NewChapterLimitDeletingAndMoving) {
  FakeDialogy dialogy;
  TNMediaKnihaKapitoly kapitoly;
  EditorKapitol e{dialogy};
  e.Nastav(&kapitoly);
  EXPECT_FALSE(e.Platny());
  EXPECT_EQ(e.Vybrany(), -1);
  ASSERT_TRUE(e.Pridej());
  TNMediaKnihaKapitola nova;
  nova.Nazev = cz("Název kapitoly");
  EXPECT_EQ(kapitoly[0], nova);
  // One chapter: neither move.
  EXPECT_FALSE(e.MuzeVys());
  EXPECT_FALSE(e.MuzeNiz());
  for (int i = 1; i < 500; ++i) {
    ASSERT_TRUE(e.Pridej());
    // Each chapter's number equals its index, so the numbers show which chapter ended up where.
    e.Vybrana()->Cislo = i;
  }
  EXPECT_TRUE(e.MuzeVys());
  EXPECT_FALSE(e.MuzeNiz());
  EXPECT_FALSE(e.Posun(+1));
  EXPECT_FALSE(e.Pridej());
  EXPECT_EQ(kapitoly.Pocet(), 500);
  EXPECT_EQ(dialogy.posledni(),
            "Nelze přidat další kapitolu, databáze je plná!\nMaximální počet kapitol v jednom "
            "záznamu je 500.\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši "
            "technickou podporu.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Nelze přidat další kapitolu"));

  // Deleting the last chapter selects the new last one.
  EXPECT_TRUE(e.Smaz());
  // Deleting index 499 leaves 499 chapters, the last at 498.
  EXPECT_EQ(e.Vybrany(), 498);
  EXPECT_EQ(kapitoly[498].Cislo, 498);
  // The last two chapters change places: 498 goes to index 497 and 497 to 498, and the selection
  // goes with the moved one.
  EXPECT_TRUE(e.Posun(-1));
  EXPECT_EQ(e.Vybrany(), 497);
  EXPECT_EQ(kapitoly[497].Cislo, 498);
  EXPECT_EQ(kapitoly[498].Cislo, 497);
  e.Vyber(0);
  EXPECT_FALSE(e.Posun(-1));
  // Deleting the only chapter leaves no selection.
  kapitoly.ZmenPocet(1);
  // The list was shortened without the editor's knowledge, so Omez has to bring the selection back
  // within it before the editor is used again.
  e.Omez();
  EXPECT_TRUE(e.Smaz());
  EXPECT_EQ(e.Vybrany(), -1);
  // On an empty list deleting returns false and Vybrana gives a null pointer, so callers have to
  // check before using it.
  EXPECT_FALSE(e.Smaz());
  EXPECT_EQ(e.Vybrana(), nullptr);
}

TEST(EditorSeznamu, ASelectionOutsideTheListIsKeptWithinIt) {
  // For four items the valid range is 0 to 3: -3 is raised to 0 and 9 lowered to 3. An empty list
  // has no valid index and gives -1.
  EXPECT_EQ(seznam::Omez(-3, 4), 0);
  EXPECT_EQ(seznam::Omez(9, 4), 3);
  EXPECT_EQ(seznam::Omez(2, 4), 2);
  EXPECT_EQ(seznam::Omez(0, 0), -1);
}

}  // namespace
