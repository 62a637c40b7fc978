/*
 * Runs the address book against real files in a temporary folder, with scripted answers in place
 * of a user at the dialogs. Several tests fill one TNKontakty, save it with Uloz, read it into a
 * second one with Otevri, then compare contacts, file bytes, settings and messages. Others sort,
 * filter, search or delete in memory, or go through the menu functions of soubor_kontaktu. All
 * books in a test share one Kontext, so a file name remembered by one book's save is also what the
 * next book finds in setup.
 */
#include "contacts/TNKontakty.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "contacts/SouborKontaktu.h"
#include "contacts/TNIndexy.h"
#include "core/Binary.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

// GoogleTest builds a new fixture for each test, so settings, dialog answers and recorded messages
// start afresh. TNCommon is a singleton and outlives the fixture, which is why the constructor and
// destructor both set its program folder.
class Kontakty : public ::testing::Test {
 protected:
  Kontakty() {
    TNCommon::instance().NastavSlozkuProgramu(env.program);
    TNCommon::instance().NactiZnaky();
    slozky.NastavAplikacniData(env.appData);
    slozky.NastavSlozkuAplikace("Vitrolan 1");
  }
  // Without this reset the singleton would keep pointing at this test's temporary folder after the
  // test has ended.
  ~Kontakty() override { TNCommon::instance().NastavSlozkuProgramu({}); }
  QString file(const char* name = "k.dat") const { return env.tmp.path() + "/" + name; }

  // A contact with every field filled, reserved ones included.
  static void fill(TNKontakt& k, int seed) {
    // The seed ends up in the text, so contacts filled with different seeds can be told apart:
    // seed 1 gives the note "pole ěščř 1".
    const auto t = [&](const char* s) { return cz(s) + TNString(std::to_string(seed)); };
    k.Skupiny = {1, 3};
    k.RezervaText = t("rez");
    k.RezervaPriznak = true;
    k.Pohlavi = 2;
    // 29 February exists only in leap years, and 1996 is one, so the date is both valid and an
    // edge case.
    k.DatumNarozeni.Den = 29, k.DatumNarozeni.Mesic = 2, k.DatumNarozeni.Rok = 1996;
    k.Upozornovat = true;
    k.Rezerva1 = 11, k.Rezerva2 = 12, k.Rezerva3 = 13, k.Rezerva4 = 14, k.Rezerva5 = 15,
    k.Rezerva6 = 16;
    // Going through pointers gives all these text fields the same value. A text field added to
    // TNKontakt belongs in this list too; otherwise the round trip below would compare only its
    // default value.
    for (TNString* s : {&k.MobilniTelefon,
                        &k.MobilniTelefon2,
                        &k.MobilniTelefon3,
                        &k.Email,
                        &k.Email2,
                        &k.MobilniEmail,
                        &k.Internet,
                        &k.ICQ,
                        &k.Skype,
                        &k.KrestniJmeno,
                        &k.DruheJmeno,
                        &k.Prijmeni,
                        &k.TitulyPred,
                        &k.TitulyZa,
                        &k.Ulice,
                        &k.PSC,
                        &k.Obec,
                        &k.Okres,
                        &k.Kraj,
                        &k.Stat,
                        &k.PevnaLinka,
                        &k.Firma,
                        &k.Pozice,
                        &k.Obor,
                        &k.TelefonFirmy,
                        &k.InternetFirmy,
                        &k.CisloPrukazu,
                        &k.BankovniSpojeni,
                        &k.Pomocne1,
                        &k.Pomocne2,
                        &k.Pomocne3,
                        &k.Poznamka}) {
      *s = t("pole ěščř ");
    }
    k.RezervaBajty = {false, true, true, false};
    // A negative number and one above 65535 show whether the full signed 32 bits survive; 70000
    // cut to 16 bits would come back as 4464.
    k.RezervaCisla = {-1, 7, 70000};
    k.RezervaTexty = {t("a"), t("b"), TNString()};
  }

  // Members are built in this order and destroyed in reverse. Slozky takes dialogy, and Kontext
  // takes dialogy, setup and slozky, so each has to stay below what it refers to.
  TestProstredi env;
  FakeDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
};

TEST_F(Kontakty, NewAddressBookHasTheFiveGroupsAndReusesFreedIds) {
  TNKontakty k(kontext);
  EXPECT_EQ(k.Pocet(), 0);
  ASSERT_EQ(k.Skupiny.Pocet(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(k.Skupiny[i].ID, i);
  EXPECT_EQ(k.Skupiny[3].Nazev, cz("Zákaznící"));
  // Pridej returns a position, used here as an index to reach the new group. With 0 to 4 taken the
  // group gets 5; once group 2 is deleted, the next one gets 2 and not 6.
  EXPECT_EQ(k.Skupiny[k.Skupiny.Pridej(cz("Sousedé"), {}, 0)].ID, 5);
  k.Skupiny.Smaz(k.Skupiny.Najdi(2));
  EXPECT_EQ(k.Skupiny[k.Skupiny.Pridej(cz("Klub"), {}, 0)].ID, 2);
  EXPECT_EQ(k.Znacka, std::string_view("pelimor-2"));
}

// Saves three full contacts, reads them back and saves them again. Comparing the two files covers
// every filled field at once, so only a few values need checks of their own.
TEST_F(Kontakty, FileRoundTripsEveryFieldByteForByte) {
  TNKontakty a(kontext);
  for (int i = 0; i < 3; ++i)
    fill(a[a.PridejKontakt(cz("Osoba ") + TNString(std::to_string(i)))], i);
  a.Znacka = TNString("jina-znacka");
  a.Sloupce.PridejSloupec(TNString("slX"), cz("X"), {}, 30, true, true, true, 0, 1, true);
  ASSERT_TRUE(a.Uloz(file(), true));
  EXPECT_FALSE(a.Zmeneno);
  // Saving with true as the second argument also records the path in the settings.
  EXPECT_EQ(qs(setup.Text("SouborKontakty")), file());
  const std::string first = readBytes(file());
  // The header is 18 bytes: a two-byte length of 12, the twelve letters, then the 16-bit values 1
  // and 4, low byte first. The explicit length is needed because the text contains zero bytes,
  // which would otherwise end it early.
  EXPECT_EQ(first.substr(0, 18), std::string("\x0C\x00QalxContacts\x01\x00\x04\x00", 18));

  TNKontakty b(kontext);
  ASSERT_TRUE(b.Otevri(file(), true));
  ASSERT_EQ(b.Pocet(), 3);
  // The three contacts took identifiers 1 to 3, so the counter read from the file continues with
  // 4.
  EXPECT_EQ(b.DalsiID, 4);
  EXPECT_EQ(b[2].RezervaCisla[2], 70000);
  EXPECT_EQ(b[1].Poznamka, cz("pole ěščř 1"));
  EXPECT_TRUE(setup.JeZapnuto("PrvniSouborKontaktyUspesneOtevren"));
  ASSERT_TRUE(b.Uloz(file("k2.dat"), true));
  EXPECT_EQ(readBytes(file("k2.dat")), first);
}

// A contacts file as another writer made it: attachment bytes after each record.
std::string fileWithAttachments() {
  // The fields must be written in exactly the order the reader expects, since nothing in the file
  // names them. Both the number of contacts, 2, and the eight bytes after each record have to
  // agree with the loop at the end.
  ByteWriter w;
  TNCommon::UlozHlavicku(w, "QalxContacts", 1, 7);
  TNString("tag").Uloz(w, true, 8, true, true);
  w.u32(2);
  TNSkupinyKontaktu s;
  s.VytvorVychozi();
  s.Uloz(w);
  w.u32(9);
  TNSloupce().Uloz(w);
  w.u32(1);
  w.u32(8);
  // The names are deliberately out of order, so the test can see that opening sorts them.
  for (const char* name : {"Zuzana", "Adam"}) {
    TNKontakt k;
    k.CeleJmeno = TNString(name);
    k.Uloz(w);
    w.bytes("ATTACHMT");
  }
  return w.take();
}

TEST_F(Kontakty, AttachmentsAreSkippedAndWrittenAsZero) {
  ASSERT_TRUE(writeBytes(file(), fileWithAttachments()));
  TNKontakty k(kontext);
  ASSERT_TRUE(k.Otevri(file(), true));
  ASSERT_EQ(k.Pocet(), 2);
  EXPECT_EQ(k[0].CeleJmeno, std::string_view("Adam"));  // sorted by name
  EXPECT_EQ(k[1].CeleJmeno, std::string_view("Zuzana"));
  EXPECT_EQ(k.Znacka, std::string_view("tag"));
  ASSERT_TRUE(k.Uloz(file("out.dat"), true));
  // The attachment bytes must be gone from the saved file, and reading it again must still find
  // both contacts. If the file still announced attachments without holding them, the second record
  // would be read from the wrong place.
  EXPECT_EQ(readBytes(file("out.dat")).find("ATTACHMT"), std::string::npos);
  TNKontakty back(kontext);
  ASSERT_TRUE(back.Otevri(file("out.dat"), true));
  EXPECT_EQ(back.Prilohy, 0);
  EXPECT_EQ(back.Pocet(), 2);
}

// Another program (an import from the command line) wrote the file after it was read:
// the save asks, and "Ne" keeps that file as it is, without a message of a failed write.
TEST_F(Kontakty, SaveOverAFileChangedSinceItWasReadAsks) {
  // Two books play two programs working on one file. The one called program reads and saves it,
  // then the content is replaced behind its back before its next save.
  TNKontakty a(kontext);
  a.PridejKontakt(cz("Jana"));
  ASSERT_TRUE(a.Uloz(file(), true));
  TNKontakty program(kontext);
  ASSERT_TRUE(program.Otevri(file(), true));
  program.PridejKontakt(cz("Petr"));
  ASSERT_TRUE(program.Uloz(file(), true));  // its own file, unchanged since: no question
  EXPECT_TRUE(dialogy.zpravy.empty());

  a.PridejKontakt(cz("Importovaná"));
  // Saved with false, so the remembered name stays on the shared file; the question below names
  // that file and not jinde.dat.
  ASSERT_TRUE(a.Uloz(file("jinde.dat"), false));
  // QFile::copy refuses to overwrite an existing file, so the old one has to go first.
  QFile::remove(file());
  ASSERT_TRUE(QFile::copy(file("jinde.dat"), file()));
  std::string jine;
  ASSERT_TRUE(fileio::readWholeFile(file(), jine));

  program.PridejKontakt(cz("Eva"));
  program.Zmeneno = true;
  dialogy.odpovedi = {Odpoved::Ne};
  EXPECT_FALSE(soubor_kontaktu::Ulozit(kontext, program));
  // Exactly one message: the question itself. A refused overwrite must not be followed by a report
  // of a failed write, and the book stays marked as changed because nothing was saved.
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Soubor kontaktů " + file().toStdString() +
                " byl od načtení změněn, pravděpodobně jiným programem (například importem z "
                "příkazové řádky).\nPřejete si jej přesto přepsat? Kontakty, které v něm mezitím "
                "přibyly, se ztratí.\n\nZvolíte-li Ne, soubor zůstane beze změny a kontakty "
                "můžete uložit jinam příkazem Uložit jako...");
  std::string ted;
  ASSERT_TRUE(fileio::readWholeFile(file(), ted));
  EXPECT_EQ(ted, jine);
  EXPECT_TRUE(program.Zmeneno);

  dialogy.odpovedi = {Odpoved::Ano};
  EXPECT_TRUE(soubor_kontaktu::Ulozit(kontext, program));
  TNKontakty znovu(kontext);
  ASSERT_TRUE(znovu.Otevri(file(), true));
  // Overwriting replaces the file and does not merge it: "Importovaná", which was only in the
  // other content, is lost as the question warned.
  EXPECT_EQ(znovu.Pocet(), 3);  // Jana, Petr, Eva
}

TEST_F(Kontakty, ForeignOrDamagedFilesLeaveTheContactsInMemory) {
  const std::string good = fileWithAttachments();
  std::string version2 = good;
  // Byte 14 is the low byte of the first number after the name, since the length takes two bytes
  // and the name twelve. It turns 1 into 2.
  version2[14] = 2;
  std::string hugeCount = good;
  // Replaces the contact count, which follows the 18-byte header and four bytes of tag. FF FF 00
  // 00 is 65535 low byte first, far more than the two records present.
  hugeCount.replace(22, 4, "\xFF\xFF\x00\x00", 4);
  // The cut-off copy loses only the last three attachment bytes. Even bytes that are skipped must
  // be present, or the file counts as damaged.
  for (const std::string& bad :
       {version2, hugeCount, good.substr(0, good.size() - 3), std::string("xyz")}) {
    ASSERT_TRUE(writeBytes(file("bad.dat"), bad));
    TNKontakty k(kontext);
    k.PridejKontakt(cz("Zůstanu"));
    // The settings are shared by all passes of the loop, so the name is put back each time. A
    // refused file must not replace it.
    setup.NastavText("SouborKontakty", TNString("puvodni.dat"), typ::Str16);
    EXPECT_EQ(k.OtevriSoubor(file("bad.dat"), true), TNKontakty::Otevreni::Neplatny);
    ASSERT_EQ(k.Pocet(), 1);
    EXPECT_EQ(k[0].CeleJmeno, cz("Zůstanu"));
    EXPECT_EQ(setup.Text("SouborKontakty"), std::string_view("puvodni.dat"));
  }
  EXPECT_TRUE(dialogy.zpravy.empty());
}

TEST_F(Kontakty, MissingFileMessageOnlyAfterAFirstSuccessfulOpen) {
  TNKontakty k(kontext);
  // Raised on purpose, so that the false expected below proves the flag is cleared and was not
  // merely left alone.
  k.Zmeneno = true;
  EXPECT_FALSE(k.Otevri(file("missing.dat"), true));
  EXPECT_TRUE(dialogy.zpravy.empty());
  // An empty address book in place of a missing file is nothing the user changed.
  EXPECT_FALSE(k.Zmeneno);
  EXPECT_EQ(k.Pocet(), 0);

  setup.NastavCislo("PrvniSouborKontaktyUspesneOtevren", 1, typ::Bool);
  EXPECT_FALSE(k.Otevri(file("missing.dat"), true));
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Soubor kontaktů \"" + file("missing.dat").toStdString() +
                "\" se nepodařilo otevřít!\nPříkazem menu Kontakty - Otevřít soubor... "
                "otevřete jiný soubor.\nNyní bude vytvořena nová databáze kontaktů.");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Kontakty nelze otevřít"));
  EXPECT_FALSE(k.Zmeneno);
  // Told once: the next open of a missing file is quiet again.
  EXPECT_FALSE(k.Otevri(file("missing.dat"), true));
  EXPECT_EQ(dialogy.zpravy.size(), 1u);
}

TEST_F(Kontakty, RestoreFromABackupIsMarkedChangedAndForgetsTheFileName) {
  TNKontakty a(kontext);
  a.PridejKontakt(cz("Jana"));
  ASSERT_TRUE(a.Uloz(file(), true));
  TNKontakty b(kontext);
  // With false the contacts are loaded but the file name, which the save above had recorded, is
  // emptied. The contacts count as changed, because no current file holds them yet.
  ASSERT_TRUE(b.Otevri(file(), false));
  EXPECT_TRUE(b.Zmeneno);
  EXPECT_TRUE(setup.Text("SouborKontakty").empty());
}

TEST_F(Kontakty, FlashDiskUsesTheFileNameInTheDataFolder) {
  slozky.NastavRezim(FlashDisk);
  TNKontakty a(kontext);
  a.PridejKontakt(cz("Jana"));
  // Only moje.dat is used from the path; the folder comes from the program's own location. The
  // same file is therefore found again under F: even though it was saved under E:, as happens when
  // a stick gets another drive letter.
  ASSERT_TRUE(a.Uloz("E:\\stary\\moje.dat", true));
  EXPECT_TRUE(QFile::exists(env.program + "Users/moje.dat"));
  TNKontakty b(kontext);
  ASSERT_TRUE(b.Otevri("F:\\jiny\\moje.dat", true));
  EXPECT_EQ(b.Pocet(), 1);
}

TEST_F(Kontakty, SortUsesTheCzechCollation) {
  TNKontakty k(kontext);
  for (const char* n : {"čáp", "Cyril", "Čermák", "cibule", "Dan"})
    k.PridejKontakt(cz(n));
  k.Prepocitat = true;
  k.Setrid(0, false);
  std::vector<std::string> names;
  for (int i = 0; i < k.Pocet(); ++i)
    names.push_back(k[i].CeleJmeno.utf8());
  // The order of first letters is C, c, Č, č, D, a capital before its small letter. That puts
  // "Cyril" before "cibule", although i precedes y. Plain byte order would instead put "Dan"
  // second, ahead of every small or accented letter.
  EXPECT_EQ(names, (std::vector<std::string>{"Cyril", "cibule", "Čermák", "čáp", "Dan"}));
  k.Prepocitat = true;
  k.Setrid(0, true);
  EXPECT_EQ(k[0].CeleJmeno.utf8(), "Dan");
  // The contacts themselves are moved: position 0 already holds "Dan" while Poradi is still 0 to
  // 4.
  EXPECT_EQ(k.Poradi, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(Kontakty, DeletionAsksAndKeepsTheOthersSorted) {
  TNKontakty k(kontext);
  for (const char* n : {"Eva", "Adam", "Bára", "Cyril"})
    k.PridejKontakt(cz(n));
  // Answers are taken in order: the first deletion is refused, the second confirmed. Position 1 is
  // "Adam", as the contacts still stand in the order they were added.
  dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ano};
  EXPECT_FALSE(k.VymazKontakt(1));
  EXPECT_EQ(k.Pocet(), 4);
  // Adding contacts with PridejKontakt does not mark the book as changed, so tests that need that
  // state set Zmeneno themselves.
  EXPECT_FALSE(k.Zmeneno);
  EXPECT_TRUE(k.VymazKontakt(1));
  EXPECT_EQ(dialogy.posledni(), "Opravdu si přejete vymazat kontakt Adam?");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Vymazání kontaktu"));
  std::vector<std::string> names;
  for (int i = 0; i < k.Pocet(); ++i)
    names.push_back(k[i].CeleJmeno.utf8());
  EXPECT_EQ(names, (std::vector<std::string>{"Bára", "Cyril", "Eva"}));
  EXPECT_TRUE(k.Zmeneno);
  // Only three contacts remain, so 7 names none. The call fails without putting up a question.
  EXPECT_FALSE(k.VymazKontakt(7));
  EXPECT_EQ(dialogy.neocekavane, 0);
}

TEST_F(Kontakty, CapacityIsEnforcedWhereContactsAreAdded) {
  TNKontakty k(kontext);
  ASSERT_TRUE(k.ZmenPocet(TNKontakty::kKapacita));
  // A full book answers -1 instead of a position, so callers must check the result before using it
  // as an index.
  EXPECT_EQ(k.PridejKontakt(cz("Navíc")), -1);
  EXPECT_FALSE(k.KontrolaKapacity());
  EXPECT_EQ(
      dialogy.posledni(),
      "Nelze přidat další kontakty do Adresáře!\nMaximální počet kontaktů je 5000.\n\nPokud Vám "
      "kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Nelze přidat další kontakty"));
}

// A contact is listed when at least one of its groups is selected. Two cases stand apart: with all
// groups selected everyone is listed, and with none selected only contacts without a group, both
// even when Nezarazene is false.
TEST_F(Kontakty, GroupFilter) {
  TNKontakty k(kontext);
  k[k.PridejKontakt(cz("Rodina a kolegové"))].Skupiny = {0, 2};
  k[k.PridejKontakt(cz("Přítel"))].Skupiny = {1};
  k.PridejKontakt(cz("Nezařazený"));
  TNIndexySkupin vyber;
  vyber.Obnov(k);
  TNIndexyKontaktu index;
  struct Case {
    std::vector<bool> vybrano;
    bool nezarazene;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {{true, true, true, true, true}, false, {0, 1, 2}},
      {{false, false, false, false, false}, false, {2}},
      {{false, false, true, false, false}, false, {0}},
      {{false, true, false, false, false}, true, {1, 2}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.vybrano.size(); ++i)
      vyber.Polozky[i].Vybrano = c.vybrano[i];
    vyber.Nezarazene = c.nezarazene;
    // Sestav returns true when it rebuilt the list and false when the selection is the same as
    // last time.
    EXPECT_TRUE(index.Sestav(k, vyber));
    EXPECT_EQ(index.Polozky, c.expected);
  }
  EXPECT_FALSE(index.Sestav(k, vyber));  // unchanged selection keeps the index
}

// Contacts in the order the address book lists them, with the fields the search reads.
struct SearchBook {
  TNKontakty& k;
  // The contacts take positions 0 to 4 in this order, and the expected results below are those
  // positions. Adding one in the middle shifts them all.
  explicit SearchBook(TNKontakty& kontakty) : k(kontakty) {
    add("Adam Beneš", "Adam", "Beneš", "Praha", "adam@example.cz")->Skupiny = {1};
    add("Čeněk Šťastný", "Čeněk", "Šťastný", "Ústí nad Labem", "cenek@posta.cz");
    add("Eva Malá", "Eva", "Malá", "Brno", "")->Email2 = TNString("eva.mala@firma.cz");
    // First name and surname are left empty, so this contact can be found by name only through the
    // full name.
    add("ing. Zdeněk Novák", "", "", "Plzeň", "")->MobilniEmail = TNString("zn@sms.cz");
    add("Žofie Nováková", "Žofie", "Nováková", "Praha", "")->Poznamka = cz("Brno");
  }
  // Returns the new contact so that one more field can be set in the same statement. The pointer
  // should not be kept past the next add, which may move the contacts.
  TNKontakt* add(const char* jmeno, const char* krestni, const char* prijmeni, const char* obec,
                 const char* email) {
    TNKontakt& c = k[k.PridejKontakt(cz(jmeno))];
    c.KrestniJmeno = cz(krestni);
    c.Prijmeni = cz(prijmeni);
    c.Obec = cz(obec);
    c.Email = TNString(email);
    return &c;
  }
};

TEST_F(Kontakty, SearchMatchesNamesTownAndEmailsWithoutCaseOrAccents) {
  TNKontakty k(kontext);
  SearchBook book(k);
  TNIndexySkupin vyber;
  vyber.Obnov(k);
  TNIndexyKontaktu index;
  struct Case {
    const char* hledat;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"", {0, 1, 2, 3, 4}},
      {"NOVAK", {3, 4}},         // case and accents do not count
      {"šťa", {1}},              // accents typed are folded too
      {"ústí", {1}},             // the town
      {"praha", {0, 4}},         // the town of two contacts
      {"  praha   adam ", {0}},  // every word must be found somewhere
      {"mala@FIRMA", {2}},       // the second e-mail
      {"sms.cz", {3}},           // the mobile e-mail
      {"brno", {2}},             // a note is not searched
      {"zdenek", {3}},           // the full name alone
      {"xyz", {}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(index.Sestav(k, vyber, cz(c.hledat))) << c.hledat;
    EXPECT_EQ(index.Polozky, c.expected) << c.hledat;
  }
  EXPECT_FALSE(index.Sestav(k, vyber, cz("xyz")));  // the same search keeps the index
  // The search narrows the group filter, it does not widen it.
  for (TNIndexSkupin& s : vyber.Polozky)
    s.Vybrano = s.ID == 1;
  vyber.Nezarazene = false;
  EXPECT_TRUE(index.Sestav(k, vyber, cz("praha")));
  EXPECT_EQ(index.Polozky, std::vector<int32_t>{0});
}

TEST_F(Kontakty, TypeAheadFindsTheFirstShownNameThatStartsWithTheLetters) {
  TNKontakty k(kontext);
  SearchBook book(k);
  TNIndexySkupin vyber;
  vyber.Obnov(k);
  TNIndexyKontaktu index;
  index.Sestav(k, vyber);
  struct Case {
    const char* pocatek;
    int row;
  };
  const Case cases[] = {
      {"e", 2},   {"E", 2},      {"c", 1},  {"č", 1},
      {"ceN", 1}, {"z", 4},  // "ing. Zdeněk" starts with "i"
      {"i", 3},   {"ing. z", 3}, {"q", -1}, {"", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(index.RadekPodlePocatku(k, cz(c.pocatek)), c.row) << c.pocatek;
  // Only the rows shown count.
  index.Sestav(k, vyber, cz("praha"));
  // The result is a row of the shown list and not a position in the book. With only Adam and Žofie
  // shown, Žofie is row 1 although she is contact 4, and the hidden Eva is not found.
  EXPECT_EQ(index.RadekPodlePocatku(k, cz("ž")), 1);
  EXPECT_EQ(index.RadekPodlePocatku(k, cz("e")), -1);
}

TEST_F(Kontakty, BirthdaysMatchDayAndMonthOnly) {
  TNKontakty k(kontext);
  const int leap = k.PridejKontakt(cz("Přestupná"));
  k[leap].Upozornovat = true;
  k[leap].DatumNarozeni.Den = 29, k[leap].DatumNarozeni.Mesic = 2, k[leap].DatumNarozeni.Rok = 1996;
  const int quiet = k.PridejKontakt(cz("Tichý"));  // same day, no reminder
  k[quiet].DatumNarozeni = k[leap].DatumNarozeni;
  // 2027 has no 29 February, and the birthday is not moved to the day before or after. It is
  // reported again in 2028, a leap year; the year of birth plays no part.
  EXPECT_TRUE(k.Narozeniny(QDate(2027, 2, 28)).empty());
  EXPECT_TRUE(k.Narozeniny(QDate(2027, 3, 1)).empty());
  const auto dnes = k.Narozeniny(QDate(2028, 2, 29));
  ASSERT_EQ(dnes.size(), 1u);
  EXPECT_EQ(dnes[0].pozice, 0);
  EXPECT_EQ(dnes[0].text, cz("Přestupná má dnes narozeniny."));
  EXPECT_EQ(dnes[0].napoveda, cz("Kliknutím sem otevřete okno s informacemi o kontaktu..."));
}

TEST_F(Kontakty, AutomaticCopyAfterSaveAndItsFailures) {
  TNKontakty k(kontext);
  k.PridejKontakt(cz("Jana"));
  const QString zalohy = env.tmp.path() + "/zalohy";
  QDir().mkpath(zalohy);
  setup.NastavCislo("PovolitZalohovaniKontaktu", 1, typ::Bool);
  setup.NastavText("SlozkaZalohovaniKontaktu", tn(zalohy), typ::Str16);
  ASSERT_TRUE(k.Uloz(file(), true));
  const QStringList copies = QDir(zalohy).entryList(QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(copies[0].endsWith("_k.dat"));
  EXPECT_EQ(readBytes(zalohy + "/" + copies[0]), readBytes(file()));
  EXPECT_TRUE(dialogy.zpravy.empty());

  setup.NastavText("SlozkaZalohovaniKontaktu", tn(zalohy + "/nic"), typ::Str16);
  // The save still succeeds when the copy cannot be made. The user is told, and copying is
  // switched off in the settings.
  ASSERT_TRUE(k.Uloz(file(), true));
  EXPECT_EQ(dialogy.posledni(),
            "Složka pro automatické zálohování kontaktů neexistuje!\nAutomatické zálohování bude "
            "nyní vypnuto.");
  EXPECT_FALSE(setup.JeZapnuto("PovolitZalohovaniKontaktu"));
}

TEST_F(Kontakty, FailedSaveKeepsTheOldFileAndIsReportedByTheMenu) {
  TNKontakty k(kontext);
  k.PridejKontakt(cz("Jana"));
  ASSERT_TRUE(k.Uloz(file(), true));
  const std::string before = readBytes(file());
  k.PridejKontakt(cz("Petr"));
  k.Zmeneno = true;
  // The switch is global, so it must be turned off again. The check in between is an EXPECT,
  // because a failed ASSERT would leave the test at once and keep writes failing for the tests
  // that follow.
  fileio::failWritesForTests(true);
  EXPECT_FALSE(soubor_kontaktu::Ulozit(kontext, k));
  fileio::failWritesForTests(false);
  EXPECT_EQ(readBytes(file()), before);
  EXPECT_TRUE(k.Zmeneno);
  EXPECT_TRUE(dialogy.posledni().starts_with("Soubor kontaktů \""));
}

TEST_F(Kontakty, MenuNewAsksToSaveAndCancelStops) {
  TNKontakty k(kontext);
  k.PridejKontakt(cz("Jana"));
  k.Zmeneno = true;
  dialogy.odpovedi = {Odpoved::Zrusit};
  soubor_kontaktu::Novy(kontext, k);
  EXPECT_EQ(k.Pocet(), 1);
  EXPECT_EQ(dialogy.posledni(), "Kontakty byly změněny.\nPřejete si soubor uložit?");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Uložení kontaktů"));

  // Yes with no file yet: the save dialog names one.
  dialogy.odpovedi = {Odpoved::Ano};
  // The chosen name has no extension, and .dat is added on saving. Its folder is remembered in
  // SaveDir, and only then is the book emptied.
  dialogy.soubory = {env.tmp.path() + "/nove"};
  soubor_kontaktu::Novy(kontext, k);
  EXPECT_TRUE(QFile::exists(env.tmp.path() + "/nove.dat"));
  EXPECT_EQ(qs(setup.Text("SaveDir")), env.tmp.path());
  EXPECT_EQ(k.Pocet(), 0);
  EXPECT_TRUE(setup.Text("SouborKontakty").empty());
}

TEST_F(Kontakty, MenuOpenRefusesAForeignFileWithAMessage) {
  ASSERT_TRUE(writeBytes(file("foreign.dat"), "not contacts at all"));
  TNKontakty k(kontext);
  k.PridejKontakt(cz("Jana"));
  dialogy.soubory = {file("foreign.dat")};
  soubor_kontaktu::Otevrit(kontext, k);
  EXPECT_EQ(k.Pocet(), 1);
  EXPECT_EQ(dialogy.posledni(),
            "Soubor \"" + file("foreign.dat").toStdString() +
                "\" není platný soubor kontaktů nebo je poškozen.\nKontakty zůstaly beze změny.");
  // The folder is remembered even though the file in it was refused.
  EXPECT_EQ(qs(setup.Text("OpenDir")), env.tmp.path());
  soubor_kontaktu::Cesta(kontext);
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Cesta souboru kontaktů"));
}

}  // namespace
