#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/Binary.h"
#include "core/LargeBuffer.h"
#include "core/TNString.h"
#include "core/TextArena.h"

namespace {

// Stored texts (8-bit length, complemented bytes) in a buffer of our own, as a file
// read into memory holds them.
struct StoredTexts {
  LargeBuffer buffer;
  size_t size = 0;
  explicit StoredTexts(const std::vector<std::string>& texts, size_t bufferSize = 4096)
      : buffer(bufferSize) {
    for (const std::string& t : texts) {
      ByteWriter w;
      TNString(t).Uloz(w, true, 8, true, true);
      std::memcpy(buffer.data() + size, w.data().data(), w.size());
      size += w.size();
    }
  }
  std::string_view view() const { return {buffer.data(), size}; }
  bool inside(const TNString& s) const {
    return s.Data() >= buffer.data() && s.Data() < buffer.data() + buffer.size();
  }
};

}  // namespace

// Texts packed into the buffer they are read from overwrite only bytes already read: every
// text reads right, and so do those after it.
TEST(TextArena, PacksTextsIntoTheBytesAlreadyRead) {
  const std::vector<std::string> texts = {"Abc", "", "dlouhý text", "x", std::string(200, 'q')};
  StoredTexts s(texts);
  TextArena arena;
  arena.packInPlace(s.buffer.data());
  ByteReader r(s.view());
  r.setTexts(&arena);
  std::vector<TNString> read(texts.size());
  for (TNString& t : read)
    ASSERT_TRUE(t.Nacti(r, true, 8, true));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(read[i].view(), TNString(texts[i]).view()) << i;
    EXPECT_EQ(read[i].view().data()[read[i].Delka()], '\0');
  }
  EXPECT_TRUE(s.inside(read[0]));
  EXPECT_TRUE(s.inside(read[4]));

  // The pages beyond the packed texts go back to the system; the texts stay.
  arena.keepSource(std::move(s.buffer));
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(read[i].view(), TNString(texts[i]).view()) << i;
}

// A text stored without a length has no byte before it to spare: its closing zero would
// land on the next text's first byte, so it goes to a block of the arena instead.
TEST(TextArena, ATextWithNoRoomBeforeItIsNotPacked) {
  std::string bytes = "abcXYZ";
  TextArena arena;
  arena.packInPlace(bytes.data());
  ByteReader r(bytes);
  r.setTexts(&arena);
  TNString first, second;
  ASSERT_TRUE(first.Nacti(r, false, 0, false, 3));
  ASSERT_TRUE(second.Nacti(r, false, 0, false, 3));
  EXPECT_EQ(first.view(), "abc");
  EXPECT_EQ(second.view(), "XYZ");
  EXPECT_NE(std::as_const(first).Data(), bytes.data());
}

// Another thread still reads the buffer up to the position it publishes: nothing may be
// packed over that.
TEST(TextArena, PacksNothingWhereAnotherThreadStillReads) {
  StoredTexts s({"prvni", "druhy", "treti", "ctvrty"});
  const std::string before(s.view());
  const size_t guarded = 1 + 5;  // where the second text's length is
  std::atomic<const char*> readBy = s.buffer.data() + guarded;
  TextArena arena;
  arena.packInPlace(s.buffer.data(), &readBy);
  ByteReader r(s.view());
  r.setTexts(&arena);
  TNString t[4];
  for (TNString& x : t)
    ASSERT_TRUE(x.Nacti(r, true, 8, true));
  EXPECT_EQ(std::string_view(s.buffer.data() + guarded, s.size - guarded),
            std::string_view(before).substr(guarded));
  EXPECT_TRUE(s.inside(t[0]));
  EXPECT_FALSE(s.inside(t[3]));
  EXPECT_EQ(t[3].view(), "ctvrty");

  // Once the other thread has moved on, texts are packed there again.
  readBy = s.buffer.data() + s.size;
  TNString more;
  ByteReader again(s.view());
  again.setTexts(&arena);
  ASSERT_TRUE(again.seek(guarded));
  ASSERT_TRUE(more.Nacti(again, true, 8, true));
  EXPECT_TRUE(s.inside(more));
  EXPECT_EQ(more.view(), "druhy");
  EXPECT_EQ(t[0].view(), "prvni");
}
