#include "HesloHash.h"

#include <sodium.h>

namespace heslo {

TNString Zahashuj(const TNString& heslo) {
  // Hashing fails only when memory runs out; the old plain form is then kept, which
  // still verifies, and the hash is tried again at the next save.
  if (heslo.empty() || sodium_init() < 0) return heslo;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, heslo.Data(), static_cast<unsigned long long>(heslo.Delka()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return heslo;
  }
  return TNString(out);
}

bool JeHash(const TNString& ulozeno) {
  return ulozeno.view().substr(0, kZnacka.size()) == kZnacka;
}

bool Over(const TNString& ulozeno, const TNString& zadane) {
  if (ulozeno.empty()) return zadane.empty();
  if (!JeHash(ulozeno)) return ulozeno == zadane;
  if (sodium_init() < 0) return false;
  return crypto_pwhash_str_verify(ulozeno.Data(), zadane.Data(),
                                  static_cast<unsigned long long>(zadane.Delka())) == 0;
}

TNString Aktualizuj(const TNString& ulozeno) {
  return ulozeno.empty() || JeHash(ulozeno) ? ulozeno : Zahashuj(ulozeno);
}

}  // namespace heslo
