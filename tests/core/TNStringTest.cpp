/*
 * Checks the text type against the byte form it is stored in and against its rules in memory. The
 * storage tests send a text through Uloz into a ByteWriter and back through Nacti on a ByteReader;
 * prefix width and complement flag have to agree on both sides, as the bytes carry neither. Others
 * cover search, resizing, folding and conversion, then texts that borrow their bytes from a
 * TextArena, which have to be copied before they change or outlive it.
 */
#include "core/TNString.h"

#include <gtest/gtest.h>

#include "core/Binary.h"
#include "core/TextArena.h"

namespace {

// Writes the whole text behind a length prefix of width bits. The check is EXPECT because ASSERT
// returns without a value and cannot stand in a function that has to return one.
std::string stored(const TNString& s, int width, bool complemented = true) {
  ByteWriter w;
  EXPECT_TRUE(s.Uloz(w, true, width, true, complemented));
  return w.take();
}

TEST(TNString, EmptyStr8IsOneZeroByteAndReadsBackEmpty) {
  EXPECT_EQ(stored(TNString(), 8), std::string(1, '\0'));
  const std::string bytes(1, '\0');
  ByteReader r(bytes);
  TNString s("stale");
  ASSERT_TRUE(s.Nacti(r, true, 8, true));
  EXPECT_EQ(s.Delka(), 0);
  EXPECT_EQ(s.Data()[0], '\0');
  EXPECT_EQ(s.at(0), 0);  // the closing zero, as of every text
}

TEST(TNString, CapitalAWithAcuteIsStoredComplemented) {
  // Á is the single byte 0xC1 in code page 1250 and its complement is 0x3E; the length byte before
  // it stays as it is.
  EXPECT_EQ(stored(cz("Á"), 8), std::string("\x01\x3E", 2));
}

TEST(TNString, EveryPrefixWidthRoundTripsZeroBytes) {
  // The explicit length keeps the inner zero, which would otherwise end the text after one
  // character. 0xFF is there because its complement is a zero byte.
  const TNString value(std::string_view("a\0b\xFF", 4));
  for (int width : {8, 16, 24, 32}) {
    for (bool complemented : {true, false}) {
      const std::string bytes = stored(value, width, complemented);
      EXPECT_EQ(bytes.size(), static_cast<size_t>(width / 8 + 4));
      ByteReader r(bytes);
      TNString back;
      ASSERT_TRUE(back.Nacti(r, true, width, complemented)) << width;
      EXPECT_EQ(back, value);
      EXPECT_TRUE(r.atEnd());
    }
  }
}

TEST(TNString, UnknownWidthReadsAndWritesNothing) {
  ByteWriter w;
  EXPECT_FALSE(TNString("x").Uloz(w, true, 12, true, true));
  EXPECT_EQ(w.size(), 0u);
  const std::string bytes("\x01x", 2);
  ByteReader r(bytes);
  TNString s("keep");
  EXPECT_FALSE(s.Nacti(r, true, 12, true));
  EXPECT_EQ(s, std::string_view("keep"));
}

TEST(TNString, LengthRunningPastTheEndFailsAndKeepsTheValue) {
  // The literal is split because a hex escape takes in the hex digits after it, so a and b would
  // become part of the number.
  const std::string bytes(
      "\x05"
      "ab",
      3);  // claims five bytes, has two
  ByteReader r(bytes);
  TNString s("keep");
  EXPECT_FALSE(s.Nacti(r, true, 8, true));
  EXPECT_EQ(s, std::string_view("keep"));
  EXPECT_FALSE(r.ok());
}

TEST(TNString, TextLongerThanItsPrefixIsCut) {
  const TNString longText(std::string(300, 'x'));
  const std::string bytes = stored(longText, 8);
  // 300 characters do not fit an 8-bit length, so 255 are kept: one length byte and 255 of text
  // make 256.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 255);
  EXPECT_EQ(bytes.size(), 256u);
}

TEST(TNString, MaxLengthCutsOnlyWhenNotWhole) {
  ByteWriter w;
  TNString("abcdef").Uloz(w, true, 8, false, false, 3);
  EXPECT_EQ(w.data(), std::string("\x03"
                                  "abc"));
  ByteWriter whole;
  TNString("abcdef").Uloz(whole, true, 8, true, false, 3);
  EXPECT_EQ(whole.data(), std::string("\x06"
                                      "abcdef"));
}

TEST(TNString, ZmenDelkuKeepsThePrefixAndRefusesNegative) {
  TNString s("abcdef");
  EXPECT_FALSE(s.ZmenDelku(-1));
  ASSERT_TRUE(s.ZmenDelku(3));
  EXPECT_EQ(s, std::string_view("abc"));
  ASSERT_TRUE(s.ZmenDelku(5));
  EXPECT_EQ(s.view(), std::string_view("abc\0\0", 5));
  EXPECT_FALSE(s.Prirad(nullptr));
}

// A failed search returns 0, which is also a valid position, so found is checked separately
// through Nalezeno. With returnEnd the result is the position after the match: abc at 2 in xxabc
// gives 2 + 3 = 5.
struct NajdiCase {
  const char* in;
  const char* what;
  int from;
  bool returnEnd;
  bool caseSensitive;
  int expected;
  bool found;
};

TEST(TNString, NajdiTable) {
  const NajdiCase cases[] = {
      {"xxabc", "abc", 2, false, true, 2, true},  {"xxabc", "abc", 2, true, true, 5, true},
      {"xxab", "abc", 2, false, true, 0, false},  {"xxabc", "abc", 3, false, true, 0, false},
      {"abc", "", 0, false, true, 0, false},      {"abcabc", "abc", 1, false, true, 3, true},
      {"xxABC", "abc", 0, false, false, 2, true}, {"xxABC", "abc", 0, false, true, 0, false},
      {"abc", "abc", -1, false, true, 0, false},
  };
  for (const auto& c : cases) {
    TNString s(c.in);
    EXPECT_EQ(s.Najdi(c.what, c.from, c.returnEnd, c.caseSensitive), c.expected)
        << c.in << "/" << c.what;
    EXPECT_EQ(s.Nalezeno(), c.found) << c.in << "/" << c.what;
  }
}

TEST(TNString, CaseFoldingCoversOnlyAsciiLetters) {
  TNString s = cz("česky");
  s.Najdi(cz("ČESKY").view(), 0, false, false);
  EXPECT_FALSE(s.Nalezeno());
  TNString plain("cesky");
  plain.Najdi("CESKY", 0, false, false);
  EXPECT_TRUE(plain.Nalezeno());
}

TEST(TNString, OdstranDiakritikuFoldsTheThirtyCzechLetters) {
  TNString s = cz("áčďéěíňóřšťúůýž ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ ľĺŕäô");
  s.OdstranDiakritiku();
  EXPECT_EQ(s, cz("acdeeinorstuuyz ACDEEINORSTUUYZ ľĺŕäô"));
}

TEST(TNString, Utf8RoundTrip) {
  const TNString s = cz("Příliš žluťoučký kůň");
  EXPECT_EQ(s.Delka(), 20);
  EXPECT_EQ(s.utf8(), "Příliš žluťoučký kůň");
}

}  // namespace

namespace {

// Two texts read one after the other into an arena, as the database reads them.
struct BorrowedPair {
  std::string bytes = stored(TNString("abc"), 8) + stored(TNString("xyz"), 8);
  TextArena arena;
  TNString first, second;
  BorrowedPair() {
    // The reader has to know the arena before the first Nacti. It is gone when the constructor
    // ends, while both texts go on using the arena.
    ByteReader r(bytes);
    r.setTexts(&arena);
    EXPECT_TRUE(first.Nacti(r, true, 8, true));
    EXPECT_TRUE(second.Nacti(r, true, 8, true));
  }
};

}  // namespace

// A change to a text borrowed from an arena must copy it first: writing in place would
// run into the next text's bytes.
TEST(TNString, ChangingABorrowedTextLeavesItsNeighbourAlone) {
  struct Case {
    const char* what;
    void (*change)(TNString&);
    std::string_view expected;
  };
  // Appending a text to itself passes a view of the very bytes being replaced, so they have to
  // stay readable until they are copied.
  const Case cases[] = {
      {"append", [](TNString& s) { s += "def"; }, "abcdef"},
      {"append itself", [](TNString& s) { s += s.view(); }, "abcabc"},
      {"grow", [](TNString& s) { s.ZmenDelku(5); }, std::string_view("abc\0\0", 5)},
      {"shrink", [](TNString& s) { s.ZmenDelku(1); }, "a"},
      {"write", [](TNString& s) { s.Data()[2] = 'Z'; }, "abZ"},
      {"assign", [](TNString& s) { s = TNString("longer text"); }, "longer text"},
      {"clear", [](TNString& s) { s.Vyprazdni(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BorrowedPair p;
    c.change(p.first);
    EXPECT_EQ(p.first.view(), c.expected);
    EXPECT_EQ(p.first.Data()[p.first.Delka()], '\0');
    EXPECT_EQ(p.second, std::string_view("xyz"));
  }
}

TEST(TNString, CopiesOfBorrowedTextsOutliveTheArena) {
  TNString copy, assigned("old");
  {
    BorrowedPair p;
    copy = p.first;
    // Copy construction and then assignment from a temporary, where the line above is a plain copy
    // assignment; both have to end with bytes of their own.
    assigned = TNString(p.second);
    p.arena.clear();
    p.first = TNString();  // nothing may read the cleared arena
    p.second = TNString();
  }
  EXPECT_EQ(copy, std::string_view("abc"));
  EXPECT_EQ(assigned, std::string_view("xyz"));
  copy += copy;
  EXPECT_EQ(copy, std::string_view("abcabc"));
}
