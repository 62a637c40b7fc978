/*
 * Checks the editing steps behind the contact page, the group editor and the group combo box,
 * without any window. Edits are made on working copies, AktivniKontakt and SkupinyKopie, and reach
 * the book only through UlozitNovyKontakt and UlozSkupiny, which also raise the flags that make
 * the book save and recalculate. The combo tests translate between an entry number and the
 * selection kept in IndexySkupin. Refusals are checked by the recorded message and by the data
 * staying as it was.
 */
#include "contacts/UpravyKontaktu.h"

#include <gtest/gtest.h>

#include "contacts/TNIndexy.h"
#include "contacts/TNKontakty.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

class UpravyKontaktu : public ::testing::Test {
 protected:
  UpravyKontaktu() {
    TNCommon::instance().NastavSlozkuProgramu(env.program);
    TNCommon::instance().NactiZnaky();
    slozky.NastavAplikacniData(env.appData);
    slozky.NastavSlozkuAplikace("Vitrolan 1");
  }
  ~UpravyKontaktu() override { TNCommon::instance().NastavSlozkuProgramu({}); }

  TestProstredi env;
  FakeDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  // Declared last because it is built from kontext, which must already exist.
  TNKontakty kontakty{kontext};
};

}  // namespace

TEST_F(UpravyKontaktu, ContactPageNeedsAFullNameAndAddsOrReplaces) {
  kontakty.PridejKontakt(cz("Adam"));
  // Starts from an unchanged book, so the check after the refusal shows that a refused save does
  // not mark it.
  kontakty.Zmeneno = false;
  kontakty.AktivniKontakt = TNKontakt();
  // The index -1 asks for a new contact. The working contact was just reset, so its full name is
  // empty and the save is refused before anything is added.
  EXPECT_FALSE(upravy_kontaktu::UlozitNovyKontakt(kontext, kontakty, -1));
  EXPECT_EQ(dialogy.posledni(),
            "Není vyplněna položka \"Celé jméno!\"\nTato položka je povinná.\nVyplňte ji a "
            "opakujte uložení kontaktu.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Chyba"));
  EXPECT_EQ(dialogy.zpravy.back().ikona, Ikona::Zadna);
  EXPECT_EQ(kontakty.Pocet(), 1);
  EXPECT_FALSE(kontakty.Zmeneno);

  // New: appended at the end with the next identifier, every other field copied.
  kontakty.AktivniKontakt.ID = 77;
  kontakty.AktivniKontakt.CeleJmeno = cz("Žofie");
  kontakty.AktivniKontakt.Skupiny = {3, 4};
  kontakty.AktivniKontakt.Poznamka = cz("řádek 1\r\nřádek 2");
  ASSERT_TRUE(upravy_kontaktu::UlozitNovyKontakt(kontext, kontakty, -1));
  ASSERT_EQ(kontakty.Pocet(), 2);
  EXPECT_EQ(kontakty[1].ID, 2);
  EXPECT_EQ(kontakty[1].CeleJmeno, cz("Žofie"));
  EXPECT_EQ(kontakty[1].Skupiny, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(kontakty[1].Poznamka, cz("řádek 1\r\nřádek 2"));
  EXPECT_TRUE(kontakty.Zmeneno);
  EXPECT_TRUE(kontakty.Prepocitat);

  // Edit: the contact takes every field of the working contact, its identifier too.
  kontakty.AktivniKontakt = kontakty[0];
  kontakty.AktivniKontakt.Email = TNString("adam@example.cz");
  ASSERT_TRUE(upravy_kontaktu::UlozitNovyKontakt(kontext, kontakty, 0));
  EXPECT_EQ(kontakty.Pocet(), 2);
  EXPECT_EQ(kontakty[0].Email, TNString("adam@example.cz"));
  EXPECT_EQ(kontakty[0].ID, 1);

  // An index that names no contact adds one rather than writing past the list.
  kontakty.AktivniKontakt.CeleJmeno = TNString("Cyril");
  // The book holds two contacts, so 99 is out of range. The working contact still carries
  // identifier 1 from the edit, yet the added one gets 3.
  ASSERT_TRUE(upravy_kontaktu::UlozitNovyKontakt(kontext, kontakty, 99));
  EXPECT_EQ(kontakty.Pocet(), 3);
  EXPECT_EQ(kontakty[2].ID, 3);
}

TEST_F(UpravyKontaktu, FullAddressBookRefusesTheNewContact) {
  ASSERT_TRUE(kontakty.ZmenPocet(TNKontakty::kKapacita));
  kontakty.AktivniKontakt.CeleJmeno = TNString("Navic");
  // A failed add is reported with the message about memory, even though the limit is the cause.
  // The message naming the limit comes from KontrolaKapacity, which is called separately.
  EXPECT_FALSE(upravy_kontaktu::UlozitNovyKontakt(kontext, kontakty, -1));
  EXPECT_EQ(dialogy.posledni(),
            "Kontakt se nepodařilo přidat!\nNedostatek paměti.\nUkončete některé programy a "
            "akci opakujte.");
  EXPECT_EQ(kontakty.Pocet(), TNKontakty::kKapacita);
  EXPECT_FALSE(kontakty.KontrolaKapacity());
  EXPECT_EQ(dialogy.posledni(),
            "Nelze přidat další kontakty do Adresáře!\nMaximální počet kontaktů je 5000.\n\n"
            "Pokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.");
}

TEST_F(UpravyKontaktu, GroupsGetNamesAndTheSmallestFreeIdentifier) {
  TNSkupinyKontaktu& s = kontakty.SkupinyKopie;
  s.Kopiruj(kontakty.Skupiny);
  EXPECT_EQ(upravy_kontaktu::PridejSkupinu(dialogy, s, TNString()), -1);
  EXPECT_EQ(dialogy.posledni(), "Nová skupina musí být pojmenována!");
  EXPECT_EQ(s.Pocet(), 5);
  // Removes the group at position 2, whose identifier is also 2. Four groups remain, so the new
  // one lands at position 4 and takes the freed identifier.
  s.Smaz(2);
  const int i = upravy_kontaktu::PridejSkupinu(dialogy, s, cz("Sousedé"));
  ASSERT_EQ(i, 4);
  EXPECT_EQ(s[i].ID, 2);
  EXPECT_EQ(s[i].Barva, 16777215);
  EXPECT_TRUE(s[i].Popis.empty());
  EXPECT_EQ(kontakty.Skupiny.Pocet(), 5);  // only the working copy changed

  // Lowered first, so that the check below proves UlozSkupiny raises it and the filter picks up
  // the changed groups.
  kontakty.IndexySkupin.Obnovit = false;
  upravy_kontaktu::UlozSkupiny(kontakty);
  EXPECT_EQ(kontakty.Skupiny[4].Nazev, cz("Sousedé"));
  EXPECT_TRUE(kontakty.IndexySkupin.Obnovit);
  EXPECT_TRUE(kontakty.Prepocitat);
  EXPECT_TRUE(kontakty.Zmeneno);

  // The ticks go by position but the result holds identifiers. The groups now stand as 0, 1, 3, 4,
  // 2, so ticks at positions 0, 3 and 4 give 0, 4 and 2.
  std::vector<bool> zaskrtnute{true, false, false, true, true};
  EXPECT_EQ(upravy_kontaktu::VybraneSkupiny(kontakty.Skupiny, zaskrtnute),
            (std::vector<int32_t>{0, 4, 2}));
}

TEST_F(UpravyKontaktu, ComboEntryDescribesTheSelectionAndSetsIt) {
  TNIndexySkupin& v = kontakty.IndexySkupin;
  v.Obnov(kontakty);  // five groups, all selected
  // Entry 0 is all groups, 1 to n are single groups, n + 1 is "Nezařazené" and n + 2 is "Vybrané
  // skupiny"; with five groups the last two are 6 and 7.
  const int n = 5;
  EXPECT_EQ(upravy_kontaktu::PolozkaComba(v), 0);
  // The first default group "Rodina" has identifier 0: choosing it selects exactly it.
  upravy_kontaktu::VyberPolozkuComba(v, 1);
  EXPECT_EQ(v.PocetVybranych(), 1);
  EXPECT_TRUE(v.Polozky[0].Vybrano);
  EXPECT_FALSE(v.Nezarazene);
  EXPECT_EQ(upravy_kontaktu::PolozkaComba(v), 1);
  v.Polozky[3].Vybrano = true;
  EXPECT_EQ(upravy_kontaktu::PolozkaComba(v), n + 2);  // "Vybrané skupiny"
  upravy_kontaktu::VyberPolozkuComba(v, n + 2);        // leaves the selection
  EXPECT_EQ(v.PocetVybranych(), 2);
  upravy_kontaktu::VyberPolozkuComba(v, n + 1);  // "Nezařazené"
  EXPECT_EQ(v.PocetVybranych(), 0);
  EXPECT_TRUE(v.Nezarazene);
  EXPECT_EQ(upravy_kontaktu::PolozkaComba(v), n + 1);
  // With no group selected the entry is "Nezařazené" whatever this flag says, which matches the
  // filter: it then lists the contacts without a group either way.
  v.Nezarazene = false;  // does not change the entry
  EXPECT_EQ(upravy_kontaktu::PolozkaComba(v), n + 1);
  upravy_kontaktu::VyberPolozkuComba(v, 0);
  EXPECT_EQ(v.PocetVybranych(), n);
  EXPECT_TRUE(v.Nezarazene);

  // With a single group that is selected, the entry is that group.
  TNIndexySkupin jedna;
  // Here "all groups" and "this one group" describe the same selection; the single group wins,
  // giving 1 and not 0.
  jedna.Polozky = {{0, 9, true}};
  EXPECT_EQ(upravy_kontaktu::PolozkaComba(jedna), 1);
}

TEST_F(UpravyKontaktu, OpeningAnotherFileStartsTheGroupFilterAgain) {
  kontakty.IndexySkupin.Obnov(kontakty);
  kontakty.IndexySkupin.Polozky[0].Vybrano = false;
  kontakty.PridejKontakt(cz("Adam"));
  kontakty.IndexyKontaktu.Sestav(kontakty, kontakty.IndexySkupin);
  // The list holds positions of contacts, which mean nothing once the contacts are gone, so it is
  // emptied along with them.
  kontakty.Vymaz();
  EXPECT_TRUE(kontakty.IndexySkupin.Obnovit);
  EXPECT_TRUE(kontakty.IndexyKontaktu.Polozky.empty());
}
