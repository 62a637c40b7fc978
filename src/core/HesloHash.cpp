#include "HesloHash.h"

#include <sodium.h>

#include <atomic>
#include <charconv>
#include <string>

namespace heslo {
namespace {

std::atomic<bool> minimalni{false};

unsigned long long opslimit() {
  return minimalni ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}
size_t memlimit() {
  return minimalni ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool overHash(const char* hash, const TNString& zadane) {
  return crypto_pwhash_str_verify(hash, zadane.Data(),
                                  static_cast<unsigned long long>(zadane.Delka())) == 0;
}

// A hash of a random secret nobody knows: wrong answers to accounts without a hash are
// checked against it, so they take the time of a real check.
const char* nahradniHash() {
  static const std::string hash = [] {
    unsigned char tajne[32];
    randombytes_buf(tajne, sizeof tajne);
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(out, reinterpret_cast<const char*>(tajne), sizeof tajne, opslimit(),
                          memlimit()) != 0) {
      return std::string();
    }
    return std::string(out);
  }();
  return hash.c_str();
}

bool stejne(const TNString& a, const TNString& b) {
  return a.Delka() == b.Delka() &&
         sodium_memcmp(a.Data(), b.Data(), static_cast<size_t>(a.Delka())) == 0;
}

// The cost a stored hash may ask for when it is checked. Ours are made with the
// interactive limits; a file may name any cost in its hash text, and a check of
// terabytes of memory or billions of passes would stop the program.
constexpr unsigned long long kMaxPametKiB = crypto_pwhash_MEMLIMIT_MODERATE / 1024;
constexpr unsigned long long kMaxPruchodu = crypto_pwhash_OPSLIMIT_SENSITIVE;

// The value after `klic` ("m=", "t=") in the parameter part of the hash text.
bool parametr(std::string_view parametry, std::string_view klic, unsigned long long& hodnota) {
  const size_t i = parametry.find(klic);
  if (i == std::string_view::npos) return false;
  const char* zacatek = parametry.data() + i + klic.size();
  const char* konec = parametry.data() + parametry.size();
  return std::from_chars(zacatek, konec, hodnota).ec == std::errc();
}

bool primerenaCena(std::string_view hash) {
  // "$argon2id$v=19$m=65536,t=2,p=1$salt$hash"
  const size_t v = hash.find('$', kZnacka.size());
  if (v == std::string_view::npos) return false;
  const size_t konec = hash.find('$', v + 1);
  if (konec == std::string_view::npos) return false;
  const std::string_view parametry = hash.substr(v + 1, konec - v - 1);
  unsigned long long m = 0, t = 0;
  return parametr(parametry, "m=", m) && parametr(parametry, "t=", t) && m <= kMaxPametKiB &&
         t <= kMaxPruchodu;
}

}  // namespace

TNString Zahashuj(const TNString& heslo) {
  // Hashing fails only when memory runs out; the old plain form is then kept, which
  // still verifies, and the hash is tried again at the next save.
  if (heslo.empty() || !sodiumReady()) return heslo;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, heslo.Data(), static_cast<unsigned long long>(heslo.Delka()),
                        opslimit(), memlimit()) != 0) {
    return heslo;
  }
  return TNString(out);
}

bool JeHash(const TNString& ulozeno) {
  return ulozeno.view().substr(0, kZnacka.size()) == kZnacka;
}

bool Over(const TNString& ulozeno, const TNString& zadane) {
  if (ulozeno.empty() && zadane.empty()) return true;
  if (!sodiumReady()) return false;
  if (JeHash(ulozeno)) {
    if (primerenaCena(ulozeno.view())) return overHash(ulozeno.Data(), zadane);
    overHash(nahradniHash(), zadane);
    return false;
  }
  // No password or an old plain one: a wrong answer still costs a full check, so the
  // time taken does not tell which accounts have a password.
  const bool shoda = !ulozeno.empty() && stejne(ulozeno, zadane);
  if (!shoda) overHash(nahradniHash(), zadane);
  return shoda;
}

TNString Aktualizuj(const TNString& ulozeno) {
  return ulozeno.empty() || JeHash(ulozeno) ? ulozeno : Zahashuj(ulozeno);
}

void MinimalniNarocnostProTesty(bool zapnout) {
  minimalni = zapnout;
}

}  // namespace heslo
