/*
 * Checks the byte order of ByteWriter and how ByteReader treats short, oversized or odd input. A
 * failed read or count check marks the reader as failed for good.
 */
#include "core/Binary.h"

#include <gtest/gtest.h>

TEST(Binary, IntegersAreLittleEndianAndU32ReadsSigned) {
  ByteWriter w;
  // Values too wide for the call keep their low bytes: 0x1FF becomes FF, and 0x12345 becomes 45
  // 23.
  w.u8(0x1FF);
  w.u16(0x12345);
  w.u24(0xABCDEF);
  w.i32(-1);
  EXPECT_EQ(w.data(), std::string("\xFF\x45\x23\xEF\xCD\xAB\xFF\xFF\xFF\xFF", 10));
  ByteReader r(w.data());
  uint8_t a = 0;
  uint16_t b = 0;
  uint32_t c = 0;
  int32_t d = 0;
  ASSERT_TRUE(r.u8(a) && r.u16(b) && r.u24(c) && r.u32(d));
  EXPECT_EQ(a, 0xFF);
  EXPECT_EQ(b, 0x2345);
  EXPECT_EQ(c, 0xABCDEFu);
  EXPECT_EQ(d, -1);
  EXPECT_TRUE(r.atEnd());
}

TEST(Binary, ReadingPastTheEndFailsStickilyAndLeavesTheTarget) {
  const std::string bytes("\x01\x02\x03", 3);
  ByteReader r(bytes);
  int32_t v = 7;
  EXPECT_FALSE(r.u32(v));
  EXPECT_EQ(v, 7);
  uint8_t b = 9;
  EXPECT_FALSE(r.u8(b));  // stays failed
  EXPECT_EQ(b, 9);
}

TEST(Binary, FitsRefusesCountsTheRemainingBytesCannotHold) {
  const std::string bytes(10, '\0');
  ByteReader r(bytes);
  // Separate readers, because a refused count fails the reader it was asked on. Five items of two
  // bytes fill the ten exactly.
  EXPECT_TRUE(ByteReader(bytes).fits(5, 2));
  EXPECT_FALSE(ByteReader(bytes).fits(6, 2));
  EXPECT_FALSE(ByteReader(bytes).fits(-1, 1));
  EXPECT_FALSE(r.fits(0x7FFFFFFF, 4));
  EXPECT_FALSE(r.ok());
}

TEST(Binary, Bool8ReadsAnyNonZeroAsTrue) {
  const std::string bytes("\x00\x01\x7F", 3);
  ByteReader r(bytes);
  bool a = true, b = false, c = false;
  ASSERT_TRUE(r.bool8(a) && r.bool8(b) && r.bool8(c));
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);
}
