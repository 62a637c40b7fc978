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

TEST(HesloHash, AHashAskingForAHugeCostIsRefusedAtOnce) {
  // The hash of "abc" with our own cost, then the same text claiming other costs.
  const std::string nas = heslo::Zahashuj(TNString("abc")).utf8();
  const size_t m = nas.find("m=");
  const size_t konec = nas.find('$', m);
  const auto s = [&](const char* parametry) {
    return TNString(nas.substr(0, m) + parametry + nas.substr(konec));
  };
  EXPECT_TRUE(heslo::Over(s("m=65536,t=2,p=1"), TNString("abc")));
  for (const char* obri : {"m=4294967295,t=2,p=1", "m=65536,t=4294967295,p=1", "m=2097152,t=3,p=1",
                           "m=,t=2,p=1", "t=2,p=1"}) {
    EXPECT_FALSE(heslo::Over(s(obri), TNString("abc"))) << obri;
  }
}
