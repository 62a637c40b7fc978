// The media and track editor's rules: picker texts, limits with their messages,
// deleting with the question, moving with the selection, renumbering and totals.
#include "editor/EditorMedii.h"

#include <gtest/gtest.h>

#include "support/FakeDialogy.h"

namespace {

// Adjacent literals join into one string, and the tests compare the whole text, line breaks
// included. The limit is spelled out inside the text, so a changed limit means changing this
// string and the loop counts in the tests together.
const char* kPlnoMedii =
    "Nelze přidat další médium, databáze je plná!\nMaximální počet médií v jednom záznamu je "
    "100.\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.";
const char* kPlnoStop =
    "Nelze přidat další stopu, databáze je plná!\nMaximální počet stop v jednom záznamu je "
    "500.\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.";

// The members are built in the order they stand: the dialogs must exist before the editor that is
// given them, and the list before the constructor body hands its address over. They are destroyed
// in reverse, so the editor goes before the list it points to.
class Media : public ::testing::Test {
 protected:
  Media() { e.NastavMedia(&media); }
  FakeDialogy dialogy;
  TNMediaAudioMedia media;
  EditorMedii<TNMediaAudioMedia> e{dialogy};
};

// The text is built from the position plus one, then the label, or the name when the label is
// empty, then the type in brackets. Type 0 adds no brackets, 1 gives [CD] and 4 gives [DVD].
TEST_F(Media, APickerItemShowsPositionLabelOrNameAndType) {
  ASSERT_TRUE(e.PridejMedium());
  EXPECT_EQ(e.TextMedia(0), cz("1) Médium č. ???"));
  media[0].Oznaceni = TNString();
  EXPECT_EQ(e.TextMedia(0), cz("1) Zadejte název"));
  media[0].Typ = 4;
  EXPECT_EQ(e.TextMedia(0), cz("1) Zadejte název [DVD]"));
  // With label and name both empty, the number and the type remain, with a single space between
  // them.
  media[0].Nazev = TNString();
  EXPECT_EQ(e.TextMedia(0), cz("1) [DVD]"));
  ASSERT_TRUE(e.PridejMedium());
  media[1].Oznaceni = TNString("CD 2");
  media[1].Typ = 1;
  EXPECT_EQ(e.TextMedia(1), cz("2) CD 2 [CD]"));
  // Two media exist, so index 2 is just past the end; it gives an empty text and no message.
  EXPECT_EQ(e.TextMedia(2), TNString());
  EXPECT_TRUE(dialogy.zpravy.empty());
}

TEST_F(Media, TheHundredAndFirstMediumAndTheFiveHundredAndFirstTrackAreRefused) {
  // The adds fill positions 0 to 99 and each selects the new medium, so the selection ends at 99
  // and the next add is the first one refused.
  for (int i = 0; i < 100; ++i)
    ASSERT_TRUE(e.PridejMedium());
  EXPECT_EQ(e.Vybrany(), 99);
  EXPECT_FALSE(e.PridejMedium());
  EXPECT_EQ(media.Pocet(), 100);
  // A hard assertion, because the lines below read element 0 of the messages.
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(), kPlnoMedii);
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Nelze přidat další médium"));
  EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Informace);

  // The refused add left the selection at medium 99, so the tracks go there; the count read from
  // media[99] below relies on it.
  for (int i = 0; i < 500; ++i)
    ASSERT_EQ(e.PridejStopu(), decltype(e)::Pridani::Pridana);
  EXPECT_EQ(e.PridejStopu(), decltype(e)::Pridani::Plno);
  EXPECT_EQ(media[99].Stopy.Pocet(), 500);
  EXPECT_EQ(dialogy.posledni(), kPlnoStop);
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Nelze přidat další stopu"));
  // The limit counts per medium.
  e.VyberMedium(0);
  // Medium 0 has no tracks yet, so the add succeeds although medium 99 is full.
  EXPECT_EQ(e.PridejStopu(), decltype(e)::Pridani::Pridana);
}

TEST_F(Media, ATrackNeedsAMediumFirst) {
  // Having no medium gives a result of its own, apart from a full list, and its message carries
  // the error icon where the limits use the information icon.
  EXPECT_EQ(e.PridejStopu(), decltype(e)::Pridani::BezMedia);
  EXPECT_EQ(dialogy.posledni(),
            "Nejprve zvolte nebo přidejte médium, na které se mají stopy přidat!");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Zvolte médium"));
  EXPECT_EQ(dialogy.zpravy.back().ikona, Ikona::Chyba);
}

TEST_F(Media, NewMediumAndTrackCarryTheirPlaceholders) {
  ASSERT_TRUE(e.PridejMedium());
  EXPECT_EQ(media[0].Nazev, cz("Zadejte název"));
  EXPECT_EQ(media[0].Oznaceni, cz("Médium č. ???"));
  ASSERT_EQ(e.PridejStopu(), decltype(e)::Pridani::Pridana);
  // The expected track differs from a default one only in its name, so the comparison also covers
  // the fields a new track must leave at their defaults.
  TNMediaAudioStopa nova;
  nova.Nazev = cz("Zadejte název");
  EXPECT_EQ(media[0].Stopy[0], nova);
  EXPECT_EQ(e.stopy.Vybrany(), 0);
}

TEST_F(Media, DeletingAskesAndNoKeepsTheMediumWithItsTracks) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(e.PridejMedium());
    // Each medium is named after its starting position, which shows later which ones are left.
    media[i].Nazev = TNString(std::to_string(i));
    e.PridejStopu();
  }
  e.VyberMedium(1);
  // The question is asked inside SmazMedium, so the answer has to be set before the call.
  dialogy.odpovedi = {Odpoved::Ne};
  EXPECT_FALSE(e.SmazMedium());
  EXPECT_EQ(media.Pocet(), 3);
  EXPECT_EQ(media[1].Stopy.Pocet(), 1);
  EXPECT_EQ(dialogy.posledni(),
            "Opravdu si přejete odstranit informaci o vybraném médiu včetně stop?");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Odstranit médium"));
  EXPECT_TRUE(dialogy.zpravy.back().otazka);

  dialogy.odpovedi = {Odpoved::Ano};
  EXPECT_TRUE(e.SmazMedium());
  ASSERT_EQ(media.Pocet(), 2);
  // Deleting "1" from 0, 1, 2 leaves 0, 2, so position 1 now holds "2".
  EXPECT_EQ(media[1].Nazev, TNString("2"));
  EXPECT_EQ(e.Vybrany(), 1);  // the following medium
  // The selected index is still 1 but stands for another medium, so the track editor has to be
  // pointed at that medium's list; otherwise it would go on working with the wrong tracks.
  EXPECT_EQ(e.stopy.Seznam(), &media[1].Stopy);
  dialogy.odpovedi = {Odpoved::Ano};
  EXPECT_TRUE(e.SmazMedium());
  // Position 1 was the last of two; with one medium left the selection drops back to 0.
  EXPECT_EQ(e.Vybrany(), 0);  // the new last one
  EXPECT_EQ(dialogy.neocekavane, 0);
}

TEST_F(Media, MovingKeepsTheSelectionOnTheMovedItemAndStopsAtTheEnds) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(e.PridejMedium());
    media[i].Nazev = TNString(std::to_string(i));
  }
  // The last add left medium 2 selected, so the test first goes to the top, where only a move down
  // is possible.
  e.VyberMedium(0);
  EXPECT_FALSE(e.MuzeVys());
  EXPECT_FALSE(e.PosunMedium(-1));
  // The order goes from 0, 1, 2 to 1, 0, 2 and with the second move to 1, 2, 0. The selection
  // follows medium "0" through positions 1 and 2, where a third move is refused.
  EXPECT_TRUE(e.PosunMedium(+1));
  EXPECT_EQ(e.Vybrany(), 1);
  EXPECT_EQ(media[1].Nazev, TNString("0"));
  EXPECT_TRUE(e.PosunMedium(+1));
  EXPECT_FALSE(e.MuzeNiz());
  EXPECT_FALSE(e.PosunMedium(+1));
  EXPECT_EQ(media[2].Nazev, TNString("0"));
  // Moving a medium changes the place of its track list as well, so the track editor must follow
  // it to position 2. The tracks added below land in media[2] only because of this.
  EXPECT_EQ(e.stopy.Seznam(), &media[2].Stopy);

  // Tracks: the same within the medium.
  for (int i = 0; i < 3; ++i) {
    e.PridejStopu();
    // The tracks get the numbers 10, 11 and 12, which identify them after the moves.
    media[2].Stopy[i].Cislo = 10 + i;
  }
  e.stopy.Vyber(2);
  // Moving the last track up turns 10, 11, 12 into 10, 12, 11, with 12 still selected at position
  // 1.
  EXPECT_TRUE(e.stopy.Posun(-1));
  EXPECT_EQ(e.stopy.Vybrany(), 1);
  EXPECT_EQ(media[2].Stopy[1].Cislo, 12);
  // This removes 12 and leaves 10, 11 with the selection on 11, which moved into its place. The
  // next deletion removes 11, the last one, and the selection falls back to 0.
  EXPECT_TRUE(e.stopy.Smaz());
  EXPECT_EQ(e.stopy.Vybrany(), 1);
  EXPECT_EQ(media[2].Stopy[1].Cislo, 11);
  EXPECT_TRUE(e.stopy.Smaz());
  EXPECT_EQ(e.stopy.Vybrany(), 0);
  // One track: no moving at all.
  EXPECT_FALSE(e.stopy.MuzeVys());
  EXPECT_FALSE(e.stopy.MuzeNiz());
}

TEST_F(Media, RenumberingNumbersTheTracksInTheirOrder) {
  EXPECT_FALSE(e.Precisluj());  // no medium
  ASSERT_TRUE(e.PridejMedium());
  EXPECT_FALSE(e.Precisluj());  // no tracks
  // The numbers hold a zero and a duplicate and are out of order. Renumbering goes by position and
  // ignores the old values, so 7, 0, 7, 3 becomes 1, 2, 3, 4.
  for (int c : {7, 0, 7, 3})
    media[0].Stopy[media[0].Stopy.Pridej(TNString("x"))].Cislo = c;
  // The tracks went straight into the list and not through PridejStopu, so the medium is selected
  // again before the editor works on them.
  e.VyberMedium(0);
  EXPECT_TRUE(e.Precisluj());
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(media[0].Stopy[i].Cislo, i + 1);
  // A video medium's tracks have no numbers.
  TNMediaVideoMedia video;
  EditorMedii<TNMediaVideoMedia> v{dialogy};
  v.NastavMedia(&video);
  v.PridejMedium();
  v.PridejStopu();
  EXPECT_FALSE(v.Precisluj());
}

TEST(DelkaStop, TotalsOfPlayingTime) {
  struct Case {
    int64_t sekund;
    const char* text;
  };
  // Hours appear from 3600 seconds on, and only then are the minutes padded: 61 gives 1:01, while
  // 36061 = 10 * 3600 + 60 + 1 gives 10:01:01. A negative total shows as zero.
  for (const Case& c : {Case{0, "0:00"}, Case{59, "0:59"}, Case{61, "1:01"}, Case{3599, "59:59"},
                        Case{3600, "1:00:00"}, Case{36061, "10:01:01"}, Case{-5, "0:00"}})
    EXPECT_EQ(delka::Text(c.sekund), TNString(c.text)) << c.sekund;
  // One takes "stopa", two to four take "stopy", zero and five upwards take "stop". The whole
  // number decides and not its last digit, so 22 is "22 stop".
  for (auto [n, text] : {std::pair{0, "0 stop"},
                         {1, "1 stopa"},
                         {2, "2 stopy"},
                         {4, "4 stopy"},
                         {5, "5 stop"},
                         {11, "11 stop"},
                         {22, "22 stop"}})
    EXPECT_EQ(delka::PocetStop(n), cz(text));

  TNMediaAudioStopy audio;
  for (auto [m, s] : {std::pair{3, 30}, {4, 45}, {255, 59}}) {
    TNMediaAudioStopa& t = audio[audio.Pridej()];
    t.DelkaMinuty = m;
    t.DelkaSekundy = s;
  }
  // Minutes and seconds add up to 210 + 285 + 15359 = 15854 seconds.
  EXPECT_EQ(delka::Celkem(audio), 3 * 60 + 30 + 4 * 60 + 45 + 255 * 60 + 59);
  TNMediaVideoStopy video;
  video[video.Pridej()].Delka = 90;
  video[video.Pridej()].Delka = 255;
  // A video track's length is in whole minutes, so the sum is multiplied by 60 to give seconds
  // like the audio total: 345 * 60 = 20700.
  EXPECT_EQ(delka::Celkem(video), (90 + 255) * 60);
}

TEST_F(Media, TheSummaryCountsTheMediumAndTheRecord) {
  EXPECT_EQ(e.Souhrn(), cz("Celkem: 0 stop, 0:00."));
  ASSERT_TRUE(e.PridejMedium());
  for (int s : {50, 40}) {
    e.PridejStopu();
    // PridejStopu selects the track it adds, so Vybrana points to the new one here.
    e.stopy.Vybrana()->DelkaMinuty = 1;
    e.stopy.Vybrana()->DelkaSekundy = s;
  }
  ASSERT_TRUE(e.PridejMedium());
  e.PridejStopu();
  e.stopy.Vybrana()->DelkaMinuty = 70;
  // The first medium has 1:50 + 1:40 = 3:30 and the second 70 minutes. Together that is 210 + 4200
  // = 4410 seconds, shown as 1:13:30. The part about the medium follows the selection, the total
  // does not.
  EXPECT_EQ(e.Souhrn(), cz("Na médiu: 1 stopa, 1:10:00. Celkem: 3 stopy, 1:13:30."));
  e.VyberMedium(0);
  EXPECT_EQ(e.Souhrn(), cz("Na médiu: 2 stopy, 3:30. Celkem: 3 stopy, 1:13:30."));
}

}  // namespace
