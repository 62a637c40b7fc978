/*
 * Checks the search for an existing record with a matching title, and the warning text built from
 * the index found. Records go into the fixture's database through pridej, whose returned index is
 * what the search must give back, while -1 means no match.
 */
#include "editor/PodobnyZaznam.h"

#include "support/DatabazeFixture.h"

namespace {

class Podobny : public DatabazeFixture {
 protected:
  int pridej(int typ, const char* nazev, int rok) {
    const int i = db.PridejZaznam(typ);
    db[i].Nazev = cz(nazev);
    db[i].DatumVydani.Rok = static_cast<uint16_t>(rok);
    return i;
  }
};

TEST_F(Podobny, SameTitleWithoutCaseAccentsOrSpacesAndTheSameType) {
  pridej(1, "Pelíšky", 1999);
  // The same title already exists under type 1 at a lower index, so getting film back proves that
  // the type is compared.
  const int film = pridej(2, "Pelíšky", 1999);
  EXPECT_EQ(NajdiPodobnyZaznam(db, 2, cz("PELISKY"), 0), film);
  EXPECT_EQ(NajdiPodobnyZaznam(db, 2, cz("  pelíšky "), 0), film);
  // Year 0 in the lines above matches a record of 1999; a year that is given has to be equal, so
  // 2000 finds nothing.
  EXPECT_EQ(NajdiPodobnyZaznam(db, 2, cz("Pelíšky"), 1999), film);
  EXPECT_EQ(NajdiPodobnyZaznam(db, 2, cz("Pelíšky"), 2000), -1);
  EXPECT_EQ(NajdiPodobnyZaznam(db, 3, cz("Pelíšky"), 0), -1);
  EXPECT_EQ(NajdiPodobnyZaznam(db, 2, cz("Pelíšek"), 0), -1);
  EXPECT_EQ(NajdiPodobnyZaznam(db, 2, TNString(), 0), -1);
  EXPECT_EQ(NajdiPodobnyZaznam(db, 2, cz("Pelíšky"), 0, film), -1);  // not itself
  db[film].Smazano = true;
  EXPECT_EQ(NajdiPodobnyZaznam(db, 2, cz("Pelíšky"), 0), -1);
}

TEST_F(Podobny, OtherLettersOfTheCodePageFoldToo) {
  const int i = pridej(3, "Über Köln", 0);
  EXPECT_EQ(NajdiPodobnyZaznam(db, 3, cz("uber koln"), 0), i);
}

TEST_F(Podobny, TheWarningNamesTheRecord) {
  const int i = pridej(2, "Pelíšky", 1999);
  db[i].Kod = TNString("F-12");
  EXPECT_EQ(UpozorneniNaPodobny(db, i).utf8(), "Už v databázi je: „Pelíšky“ (1999, označení F-12)");
  db[i].NaSeznamuPrani = true;
  db[i].DatumVydani.Rok = 0;
  db[i].Kod = TNString();
  EXPECT_EQ(UpozorneniNaPodobny(db, i).utf8(), "Už v databázi je: „Pelíšky“ (na seznamu přání)");
  EXPECT_TRUE(UpozorneniNaPodobny(db, 99).empty());
}

}  // namespace
