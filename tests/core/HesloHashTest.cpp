#include "core/HesloHash.h"

#include <gtest/gtest.h>

TEST(HesloHash, StoredFormIsASaltedArgon2idText) {
  const TNString a = heslo::Zahashuj(TNString("abc123"));
  const TNString b = heslo::Zahashuj(TNString("abc123"));
  EXPECT_TRUE(a.utf8().starts_with("$argon2id$"));
  EXPECT_LT(a.Delka(), 255);
  EXPECT_NE(a, b);  // salted
  EXPECT_TRUE(heslo::Over(a, TNString("abc123")));
  EXPECT_TRUE(heslo::Over(b, TNString("abc123")));
  EXPECT_FALSE(heslo::Over(a, TNString("abc124")));
  EXPECT_FALSE(heslo::Over(a, TNString()));
}

TEST(HesloHash, EmptyPasswordIsStoredEmptyAndMatchesOnlyEmpty) {
  EXPECT_TRUE(heslo::Zahashuj(TNString()).empty());
  EXPECT_TRUE(heslo::Over(TNString(), TNString()));
  EXPECT_FALSE(heslo::Over(TNString(), TNString("x")));
}

TEST(HesloHash, OldPlainValuesMatchCaseSensitivelyAndAreUpgraded) {
  EXPECT_TRUE(heslo::Over(TNString("Heslo1"), TNString("Heslo1")));
  EXPECT_FALSE(heslo::Over(TNString("Heslo1"), TNString("heslo1")));
  const TNString upgraded = heslo::Aktualizuj(TNString("Heslo1"));
  EXPECT_TRUE(heslo::JeHash(upgraded));
  EXPECT_TRUE(heslo::Over(upgraded, TNString("Heslo1")));
  EXPECT_EQ(heslo::Aktualizuj(upgraded), upgraded);
  EXPECT_TRUE(heslo::Aktualizuj(TNString()).empty());
}
