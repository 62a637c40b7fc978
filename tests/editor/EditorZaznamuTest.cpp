/*
 * These tests drive the record editor over a small database with one record of each type. Aktivuj
 * fills the working record db.AktivniZaznam, either blank or as a copy of a stored record; the
 * tests then change that working record directly, and Uloz is the step that writes it back.
 * Messages and questions go to the fixture's dialogy, where the tests read their text, title and
 * icon and queue the answers. Stored records, loans and filters are shared through the same
 * fixture, so several tests alter them first to set up a case.
 */
#include "editor/EditorZaznamu.h"

#include <QDate>

#include "editor/PujckaZaznamu.h"
#include "editor/TextyZaznamu.h"
#include "media/PlnyZaznam.h"
#include "media/SkladObalu.h"
#include "support/DatabazeFixture.h"

namespace {

class Editor : public DatabazeFixture {
 protected:
  // Records of type 1, 2 and 3 land at indexes 0, 1 and 2 with the codes K1, K2 and K3, so a
  // record's type is its index plus one. The database is marked as saved and the filters as valid
  // only after the filling, so that a test can tell a change made by the editor from the setup.
  Editor() {
    for (int typ : {1, 2, 3}) {
      const int i = db.PridejZaznam(typ);
      db[i].Kopiruj(plnyZaznam(typ), false);
      db[i].Kod = TNString("K") + TNString(std::to_string(typ));
    }
    db.OznacUlozeno();
    for (TNFiltr& f : db.Filtry)
      f.Neplatny = false;
  }
  EditorZaznamu e{db, dialogy};
};

TEST_F(Editor, ANewRecordStartsBlankWithItsTypesPartAndTexts) {
  const char* titulky[] = {"Přidat nový audio záznam", "Přidat nový video záznam",
                           "Přidat novou knihu"};
  for (int typ : {1, 2, 3}) {
    // The audio record is copied in each time, so a title, code or AudioInfo that Aktivuj failed
    // to clear would show up in the checks below.
    db.AktivniZaznam.Kopiruj(db[0], true);  // leftovers of an earlier dialog
    e.Aktivuj(-1, typ);
    const TNMediaItem& z = db.AktivniZaznam;
    EXPECT_TRUE(e.JeNovy());
    EXPECT_EQ(z.Typ, typ);
    // Exactly one type part may exist, the one matching the type: for type 2 only VideoInfo is set
    // and the other two pointers are null.
    EXPECT_EQ(z.AudioInfo != nullptr, typ == 1);
    EXPECT_EQ(z.VideoInfo != nullptr, typ == 2);
    EXPECT_EQ(z.KnihaInfo != nullptr, typ == 3);
    EXPECT_TRUE(z.Nazev.empty());
    EXPECT_TRUE(z.Kod.empty());
    EXPECT_EQ(z.ID, 0);
    EXPECT_EQ(z.DatumVydani.Rok, 0);
    EXPECT_EQ(TNDatumCas(z.DatumPorizeni).DatumJakoHodnota(), QDate::currentDate());
    EXPECT_TRUE(z.PovolitOdeslani);
    EXPECT_EQ(z.Odeslano, 1);
    // A new record has no stored counterpart, which shows here as -1, while its ID stays 0 until
    // saving.
    EXPECT_EQ(z.IDZaznamu, -1);
    EXPECT_EQ(e.Titulek(), cz(titulky[typ - 1]));
    EXPECT_EQ(e.Nadpis(), e.Titulek());
    EXPECT_EQ(e.Podnadpis(), cz("Vyplňte údaje pro vytvoření nového záznamu"));
  }
  // An index past the records is a new record too.
  e.Aktivuj(db.Pocet(), 2);
  EXPECT_TRUE(e.JeNovy());
  // The index that was passed in, 3 with three records, is not kept: Index gives -1 as for any new
  // record.
  EXPECT_EQ(e.Index(), -1);
}

TEST_F(Editor, AnEditedRecordIsCopiedWithItsIdentity) {
  db[1].Pujceno = true;
  db[1].IDPujcky = 7;
  e.Aktivuj(1, 2);
  EXPECT_FALSE(e.JeNovy());
  // The cast limits the comparison to the common fields of the base type. The type part hangs on a
  // pointer, so it is compared by value on its own.
  EXPECT_EQ(static_cast<const TNMediaItemPole&>(db.AktivniZaznam),
            static_cast<const TNMediaItemPole&>(db[1]));
  EXPECT_EQ(*db.AktivniZaznam.VideoInfo, *db[1].VideoInfo);
  EXPECT_EQ(e.Titulek(), cz("Upravit Video záznam"));
  EXPECT_EQ(e.Nadpis(), db[1].Nazev);
  EXPECT_EQ(e.Podnadpis(), cz("Upravte údaje záznamu, které chcete změnit"));
  e.Aktivuj(0, 1);
  EXPECT_EQ(e.Titulek(), cz("Upravit Audio záznam"));
  e.Aktivuj(2, 3);
  EXPECT_EQ(e.Titulek(), cz("Upravit záznam Kniha"));
}

TEST_F(Editor, TypeTextsOfTheDialog) {
  struct {
    int typ;
    const char* banner;
    const char* autor;
    const char* odkaz;
    const char* shlednuti;
    const char* bezAutora;
  } const tabulka[] = {
      {1, "AUDIO", "Interpret: ", "Vyhledat interpreta...", "Mám poslechnuto",
       "Interpret není vyplněn!"},
      {2, "VIDEO", "Režie: ", "Vyhledat režiséra...", "Mám shlédnuto", "Režisér není vyplněn!"},
      {3, "KNIHA", "Autor: ", "Vyhledat autora...", "Mám přečteno", "Autor není vyplněn!"},
  };
  // Each row is looked up by the type number, so the texts must stay matched to 1 audio, 2 video
  // and 3 book.
  for (const auto& r : tabulka) {
    const TextyZaznamu& t = TextyTypu(r.typ);
    EXPECT_STREQ(t.banner, r.banner);
    EXPECT_STREQ(t.popisekAutora, r.autor);
    EXPECT_STREQ(t.odkazHledani, r.odkaz);
    EXPECT_STREQ(t.textShlednuti, r.shlednuti);
    EXPECT_STREQ(t.bezAutora, r.bezAutora);
  }
}

TEST_F(Editor, TheTitleMustBeFilledAndTheCodeFree) {
  e.Aktivuj(-1, 1);
  // Zkontroluj takes the title and the code as typed and returns which of them is wrong, after
  // showing the message, so a caller can tell the two apart.
  EXPECT_EQ(e.Zkontroluj(TNString(), TNString()), EditorZaznamu::Chyba::Nazev);
  EXPECT_EQ(dialogy.posledni(), "Není vyplněn název záznamu!");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Chyba"));
  EXPECT_EQ(dialogy.zpravy.back().ikona, Ikona::Chyba);
  // Only a title of zero length is refused; spaces are not trimmed and count as filled in. The
  // empty code passes as well.
  EXPECT_EQ(e.Zkontroluj(TNString("   "), TNString()), EditorZaznamu::Chyba::Zadna);

  // K2 belongs to the record at index 1, while the editor holds a new record, so the code is a
  // duplicate.
  EXPECT_EQ(e.Zkontroluj(TNString("X"), TNString("K2")), EditorZaznamu::Chyba::Kod);
  EXPECT_EQ(dialogy.posledni(),
            "Označení záznamu se již v databázi nachází!\nPoložka Označení musí být unikátní "
            "nebo prázdná.");
  // The comparison of codes is case-sensitive: k2 is free although K2 is taken.
  EXPECT_EQ(e.Zkontroluj(TNString("X"), TNString("k2")), EditorZaznamu::Chyba::Zadna);
  // The code counts in every tab, the deleted one too.
  db[1].Smazano = true;
  EXPECT_EQ(e.Zkontroluj(TNString("X"), TNString("K2")), EditorZaznamu::Chyba::Kod);
  // An edited record keeps its own code.
  e.Aktivuj(1, 2);
  // The check skips the record being edited, here index 1 with K2. K3 on the next line belongs to
  // index 2 and is still refused.
  EXPECT_EQ(e.Zkontroluj(TNString("X"), TNString("K2")), EditorZaznamu::Chyba::Zadna);
  EXPECT_EQ(e.Zkontroluj(TNString("X"), TNString("K3")), EditorZaznamu::Chyba::Kod);
}

TEST_F(Editor, SavingANewRecordAppendsItWithTheNextId) {
  // Read before any saving: the first new record takes this number and the second takes the next
  // one.
  const int32_t dalsi = db.DalsiID;
  for (int kolikaty = 0; kolikaty < 2; ++kolikaty) {
    e.Aktivuj(-1, 3);
    // An old date with a distinct hour shows which half of the creation stamp Uloz replaces: the
    // date becomes today and the hour 7 stays.
    db.AktivniZaznam.Vytvoreno.NastavDatum(QDate(2001, 2, 3));
    db.AktivniZaznam.Vytvoreno.Hodina = 7;
    db.AktivniZaznam.Nazev = cz("Babička");  // two records may share an empty code
    ASSERT_TRUE(e.Uloz());
    // Three records exist already, so the two new ones are appended at indexes 3 and 4.
    EXPECT_EQ(e.UlozenyIndex(), 3 + kolikaty);
  }
  ASSERT_EQ(db.Pocet(), 5);
  const TNMediaItem& z = db[4];
  EXPECT_EQ(z.ID, dalsi + 1);
  EXPECT_EQ(z.Typ, 3);
  ASSERT_TRUE(z.KnihaInfo);
  EXPECT_EQ(z.Nazev, cz("Babička"));
  // Created today, at the time of day set when the dialog opened; changed now.
  EXPECT_EQ(TNDatumCas(z.Vytvoreno).DatumJakoHodnota(), QDate::currentDate());
  EXPECT_EQ(z.Vytvoreno.Hodina, 7);
  TNDatumCas zmeneno = z.Zmeneno;
  EXPECT_EQ(zmeneno.DatumJakoHodnota(), QDate::currentDate());
  EXPECT_TRUE(db.NeulozeneZmeny);
  // The constructor cleared these flags, so finding them set proves that saving invalidated every
  // filter.
  for (const TNFiltr& f : db.Filtry)
    EXPECT_TRUE(f.Neplatny);
}

TEST_F(Editor, SavingAnEditedRecordKeepsItsIdentityAndTakesTheLoanState) {
  // The loan number and the lent flag are given values that differ from those put into the working
  // record below, so the checks show which side each one comes from.
  db[1].IDPujcky = 9;
  db[1].Pujceno = true;
  const int32_t id = db[1].ID;
  e.Aktivuj(1, 2);
  db.AktivniZaznam.Nazev = cz("Nový název");
  db.AktivniZaznam.ID = 555;  // never reaches the stored record
  // Like the ID, the loan number is kept from the stored record, so 9 survives and this 3 is
  // dropped. The lent flag goes the other way and is taken from the working record.
  db.AktivniZaznam.IDPujcky = 3;
  db.AktivniZaznam.Pujceno = false;
  db.AktivniZaznam.VideoInfo->Delka = 93;
  ASSERT_TRUE(e.Uloz());
  EXPECT_EQ(db.Pocet(), 3);
  EXPECT_EQ(e.UlozenyIndex(), 1);
  EXPECT_EQ(db[1].Nazev, cz("Nový název"));
  EXPECT_EQ(db[1].ID, id);
  EXPECT_EQ(db[1].IDPujcky, 9);
  EXPECT_FALSE(db[1].Pujceno);
  EXPECT_EQ(db[1].VideoInfo->Delka, 93);
}

TEST_F(Editor, ClosingWithoutSavingLeavesTheDatabaseAsItWas) {
  // A copy taken before the dialog opens serves as the reference for the untouched record.
  const TNMediaItem puvodni = db[0];
  e.Aktivuj(0, 1);
  db.AktivniZaznam.Nazev = cz("Změněno");
  // The edits reach into the type part and a list as well as a plain field. If Aktivuj shared any
  // of these with the stored record instead of copying them, db[0] would change without a save.
  db.AktivniZaznam.AudioInfo->Media.Pridej(TNString("CD 9"));
  db.AktivniZaznam.Kategorie.push_back(1);
  // The dialog closes without Uloz.
  EXPECT_EQ(static_cast<const TNMediaItemPole&>(db[0]),
            static_cast<const TNMediaItemPole&>(puvodni));
  EXPECT_EQ(*db[0].AudioInfo, *puvodni.AudioInfo);
  EXPECT_FALSE(db.NeulozeneZmeny);
}

// Closing without the save button asks only when the working record differs from the
// state it was shown in, whatever part of it changed.
TEST_F(Editor, ClosingAsksToSaveOnlyAChangedRecord) {
  // Each case names the record to open and one change to make in it. Index -1 opens a new audio
  // record; the others pick the record whose type part the change needs.
  const struct {
    const char* co;
    int index;
    void (*zmena)(TNMediaItem&);
  } pripady[] = {
      {"a field", 0, [](TNMediaItem& z) { z.Poznamka = cz("nová poznámka"); }},
      {"a category", 0, [](TNMediaItem& z) { z.Kategorie.push_back(7); }},
      {"the type part", 1, [](TNMediaItem& z) { z.VideoInfo->Delka += 1; }},
      {"a track", 0, [](TNMediaItem& z) { z.AudioInfo->Media[0].Stopy[0].DelkaSekundy ^= 1; }},
      {"the cast", 1, [](TNMediaItem& z) { z.VideoInfo->Postavy.Pridej(); }},
      {"a chapter", 2, [](TNMediaItem& z) { z.KnihaInfo->Kapitoly.Smaz(0); }},
      {"a cover", 0, [](TNMediaItem& z) { z.Obaly[z.Obaly.Pridej()].Nazev = cz("Zadní"); }},
      {"a new record's title", -1, [](TNMediaItem& z) { z.Nazev = cz("Nový"); }},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.co);
    dialogy.zpravy.clear();
    e.Aktivuj(p.index, p.index < 0 ? 1 : db[p.index].Typ);
    // The state to compare with is taken after Aktivuj and before the change, so it must be called
    // again for each opened record.
    e.ZapamatujStav();
    EXPECT_FALSE(e.Zmenen());
    // An unchanged record answers Ne at once, without showing a question.
    EXPECT_EQ(e.OtazkaPriZavreni(), Odpoved::Ne);
    EXPECT_TRUE(dialogy.zpravy.empty());

    p.zmena(db.AktivniZaznam);
    EXPECT_TRUE(e.Zmenen());
    // The question passes the user's answer through and does not reset the change, so asking three
    // times gives three messages.
    for (Odpoved o : {Odpoved::Ano, Odpoved::Ne, Odpoved::Zrusit}) {
      dialogy.odpovedi = {o};
      EXPECT_EQ(e.OtazkaPriZavreni(), o);
    }
    ASSERT_EQ(dialogy.zpravy.size(), 3u);
    EXPECT_EQ(dialogy.posledni(), "Záznam byl změněn. Přejete si změny uložit?");
    EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Uložení záznamu"));
    EXPECT_TRUE(dialogy.zpravy.back().otazka);
    EXPECT_EQ(dialogy.neocekavane, 0);
  }
}

TEST_F(Editor, AFullDatabaseRefusesTheNewRecord) {
  TNMediaPujcky p2;
  // A separate list is filled to its capacity, so it needs its own editor; the fixture's e works
  // on db.
  TNMediaList plna(kontext, p2);
  for (int i = 0; i < TNMediaList::kKapacita; ++i)
    plna.PridejZaznam(0);  // no part: the cheapest records
  EditorZaznamu e2(plna, dialogy);
  e2.Aktivuj(-1, 1);
  plna.AktivniZaznam.Nazev = TNString("X");
  // The refusal comes from Uloz itself: it returns false, reports the failure and leaves the
  // number of records as it was.
  EXPECT_FALSE(e2.Uloz());
  EXPECT_EQ(dialogy.posledni(),
            "Záznam se nepodařilo uložit do databáze!\nProgram pravděpodobně nemá dostatek "
            "paměti.\nUkončete některé aplikace a opakujte akci. Případně restartujte počítač.");
  EXPECT_EQ(plna.Pocet(), TNMediaList::kKapacita);
}

TEST_F(Editor, ReleaseYearAndDate) {
  e.Aktivuj(-1, 2);
  // No release date: the picker shows the repaired date, the flag is clear.
  TNDatumCas d = e.ZobrazDatumVydani();
  // The flag, not the date in the picker, says whether a release date exists. The picker shows
  // 1980 here although the stored year is 0.
  EXPECT_FALSE(e.DatumVydaniNastaveno);
  EXPECT_EQ(d.Rok, 1980);
  // Clearing the year saves year 0 even though the picker shows a date.
  e.UlozDatumVydani(datum(4, 5, 2010));
  // With the flag clear, UlozDatumVydani ignores the date passed to it and stores year 0, so 2010
  // does not get in.
  EXPECT_EQ(db.AktivniZaznam.DatumVydani.Rok, 0);

  // Typing a year keeps the picker's day and month.
  db.AktivniZaznam.DatumVydani = datum(29, 2, 2000);
  d = e.ZmenaRokuVydani(2001);  // no 29 February in 2001
  EXPECT_TRUE(e.DatumVydaniNastaveno);
  // The typed year reaches the working record at once, before UlozDatumVydani is called.
  EXPECT_EQ(db.AktivniZaznam.DatumVydani.Rok, 2001);
  EXPECT_EQ(d.Rok, 2001);
  // The date must stay in February when the day does not exist in the new year, rather than roll
  // over into March.
  EXPECT_EQ(d.Mesic, 2);
  e.UlozDatumVydani(d);
  EXPECT_EQ(db.AktivniZaznam.DatumVydani.Rok, 2001);
  // Year 0 stands for no date: it clears the flag, and leaving the field with 0 must not set it
  // again.
  d = e.ZmenaRokuVydani(0);
  EXPECT_FALSE(e.DatumVydaniNastaveno);
  e.OpusteniRokuVydani(0);
  EXPECT_FALSE(e.DatumVydaniNastaveno);

  // Changing only the picker stores its full date.
  e.ZmenaDataVydani();
  // ZmenaDataVydani sets the flag that year 0 had cleared; without that call this date would be
  // dropped as above.
  e.UlozDatumVydani(datum(14, 7, 1995));
  EXPECT_EQ(db.AktivniZaznam.DatumVydani, datum(14, 7, 1995));

  // A stored date shows with its year and saves unchanged.
  e.Aktivuj(1, 2);
  db.AktivniZaznam.DatumVydani = datum(3, 9, 1987);
  d = e.ZobrazDatumVydani();
  EXPECT_TRUE(e.DatumVydaniNastaveno);
  e.UlozDatumVydani(d);
  EXPECT_EQ(db.AktivniZaznam.DatumVydani, datum(3, 9, 1987));
}

TEST_F(Editor, MoneyFromCrownsAndHellers) {
  EXPECT_EQ(EditorZaznamu::Castka("12", "5"), 1205);  // the box holds 5 hellers, shown "05"
  EXPECT_EQ(EditorZaznamu::Castka("12", "05"), 1205);
  EXPECT_EQ(EditorZaznamu::Castka("12", "50"), 1250);
  // The sum is in hellers, crowns times 100 plus hellers, and an empty box counts as zero: 12 ×
  // 100 + 0 = 1200.
  EXPECT_EQ(EditorZaznamu::Castka("12", ""), 1200);
  EXPECT_EQ(EditorZaznamu::Castka("", ""), 0);
}

TEST_F(Editor, NumbersTheFileCannotHoldAreRefused) {
  // The limit itself is still allowed; 65536 is the first value refused. The last argument selects
  // money, so the message shows 65535 hellers as 655,35 Kč.
  EXPECT_TRUE(e.ZkontrolujRozsah(65535, EditorZaznamu::kNejvyssiCastka, "Pořizovací cena", true));
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_FALSE(e.ZkontrolujRozsah(65536, EditorZaznamu::kNejvyssiCastka, "Pořizovací cena", true));
  EXPECT_EQ(dialogy.posledni(),
            "Hodnota položky Pořizovací cena může být nejvýše 655,35 Kč.\nVětší hodnotu soubor "
            "databáze neumí uložit.");
  // Without the money flag the limit is printed as a plain number.
  EXPECT_FALSE(e.ZkontrolujRozsah(70000, EditorZaznamu::kNejvyssiPocet, "Počet stran", false));
  EXPECT_EQ(dialogy.posledni(),
            "Hodnota položky Počet stran může být nejvýše 65535.\nVětší hodnotu soubor databáze "
            "neumí uložit.");
}

TEST_F(Editor, UploadPermissionPutsTheRecordBackInTheQueue) {
  e.Aktivuj(0, 1);
  db.AktivniZaznam.Odeslano = 1700000000;
  e.NastavOdeslani(false);
  // Withdrawing the permission leaves the sent mark alone. Only granting it resets the mark to 1,
  // the value a new record starts with.
  EXPECT_EQ(db.AktivniZaznam.Odeslano, 1700000000);
  EXPECT_FALSE(db.AktivniZaznam.PovolitOdeslani);
  e.NastavOdeslani(true);
  EXPECT_EQ(db.AktivniZaznam.Odeslano, 1);
  EXPECT_TRUE(db.AktivniZaznam.PovolitOdeslani);
}

TEST_F(Editor, ARemovedCoversPictureGoesOnlyWhenTheRecordIsSaved) {
  TNMediaObal o;
  o.Soubor = TNString("obal1.jpg");
  db[0].Obaly.Vymaz();
  db[0].Obaly.Pridej();
  db[0].Obaly[0] = o;
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  // The folder is asked for after the database has been saved under its file name.
  const QString obrazek = obaly::SlozkaObalu(db) + "/obal1.jpg";
  ASSERT_TRUE(writeBytes(obrazek, "jpeg"));

  // Removed in a dialog that is closed: the picture stays.
  e.Aktivuj(0, 1);
  db.AktivniZaznam.Obaly.Smaz(0);
  // The cover was removed from the working record only, so the stored record still names the
  // picture and saving the database must keep it.
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  EXPECT_TRUE(QFile::exists(obrazek));

  e.Aktivuj(0, 1);
  // Aktivuj has copied the cover back from the stored record, so there is one to remove again.
  // This time Uloz carries the removal over.
  db.AktivniZaznam.Obaly.Smaz(0);
  ASSERT_TRUE(e.Uloz());
  EXPECT_EQ(db[0].Obaly.Pocet(), 0);
  EXPECT_TRUE(QFile::exists(obrazek));  // until the database is saved
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  EXPECT_FALSE(QFile::exists(obrazek));
}

TEST_F(Editor, TheLoanSectionFindsTheRecordsLoan) {
  const int p = pujcky.Pridej();
  pujcky[p].CeleJmeno = cz("Eva Malá");
  pujcky[p].MaVratitDne = datum(1, 6, 2024);
  db[2].Pujceno = true;
  // The record refers to its loan by ID, not by its position in the list of loans.
  db[2].IDPujcky = static_cast<int32_t>(pujcky[p].ID);
  e.Aktivuj(2, 3);
  // The last argument is the record's index, given as a hint; the lookup below does without it.
  StavPujcky s = ZjistiPujcku(db, db.AktivniZaznam, 2);
  EXPECT_TRUE(s.pujceno);
  ASSERT_TRUE(s.nalezena());
  EXPECT_EQ(s.jmeno, cz("Eva Malá"));
  EXPECT_EQ(s.maVratitDne, datum(1, 6, 2024));
  EXPECT_TRUE(ZjistiPujcku(db, db.AktivniZaznam).nalezena());  // found by id without a hint

  pujcky[p].Vraceno = true;
  // The loan is marked as returned first; this call then carries that over to the lent flag of the
  // working record.
  PoUpravePujcky(db, db.AktivniZaznam, pujcky[p].ID);
  EXPECT_FALSE(db.AktivniZaznam.Pujceno);
  s = ZjistiPujcku(db, db.AktivniZaznam, 2);
  EXPECT_FALSE(s.pujceno);

  // A lent record whose loan is gone shows as lent without a borrower.
  db.AktivniZaznam.Pujceno = true;
  db[2].IDPujcky = 999;
  // The lent flag and the loan found are separate answers: the flag is set, but no loan has the ID
  // 999.
  s = ZjistiPujcku(db, db.AktivniZaznam, 2);
  EXPECT_TRUE(s.pujceno);
  EXPECT_FALSE(s.nalezena());
}

}  // namespace
