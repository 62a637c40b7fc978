// The stored form of account and database passwords: an Argon2id hash text made by
// libsodium ("$argon2id$..."), under 255 bytes so it fits a Str8 field. An empty
// password is stored empty. A value without the marker comes from an older file and
// holds the password itself; it is still accepted and replaced at the next save.
#pragma once

#include "TNString.h"

namespace heslo {

inline constexpr std::string_view kZnacka = "$argon2id$";

// The stored form of a typed password (empty for an empty one).
TNString Zahashuj(const TNString& heslo);
// Does the typed text match the stored form? A wrong answer always takes the time of
// one hash check, whether the stored value is a hash, an old plain value or empty.
// A hash asking for more than a moderate cost (memory or passes) matches nothing: it is
// not one of ours, and checking it could take the machine's whole memory or hours.
bool Over(const TNString& ulozeno, const TNString& zadane);
bool JeHash(const TNString& ulozeno);
// An old plain value turned into its hash form; a hash or an empty value stays.
TNString Aktualizuj(const TNString& ulozeno);

// Tests that hash many passwords use libsodium's smallest cost (the same form and
// check, only faster). Never used by the program.
void MinimalniNarocnostProTesty(bool zapnout);

}  // namespace heslo
