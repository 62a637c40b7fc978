/*
 * Walks the top-level object key by key, skipping values until it meets the wanted key with an
 * array, then records where each item starts and ends. Sken holds the one position that all its
 * steps move forward. The items are views into the caller's text, which must outlive them.
 */
#include "exchange/RozdeleniJson.h"

namespace vymena {
namespace {

class Sken {
 public:
  explicit Sken(std::string_view t) : t_(t) {}

  size_t i = 0;

  void mezery() {
    while (i < t_.size() && (t_[i] == ' ' || t_[i] == '\t' || t_[i] == '\r' || t_[i] == '\n'))
      ++i;
  }
  // Skips white space even when the character does not match; dalsi neither skips nor consumes.
  bool je(char c) {
    mezery();
    if (i >= t_.size() || t_[i] != c) return false;
    ++i;
    return true;
  }
  bool dalsi(char c) const { return i < t_.size() && t_[i] == c; }

  // A string from its opening quote; its text without the quotes (escapes left in).
  bool retezec(std::string_view& text) {
    if (!je('"')) return false;
    const size_t od = i;
    // A backslash takes the next character with it, so an escaped quote does not end the string.
    // The step may pass the end, which the check below catches.
    while (i < t_.size() && t_[i] != '"')
      i += t_[i] == '\\' ? 2 : 1;
    if (i >= t_.size()) return false;
    text = t_.substr(od, i - od);
    ++i;
    return true;
  }

  // Any value: a string, an object or array with whatever it holds, or a plain word.
  bool hodnota() {
    mezery();
    if (dalsi('"')) {
      std::string_view x;
      return retezec(x);
    }
    if (dalsi('{') || dalsi('[')) {
      int hloubka = 0;
      while (i < t_.size()) {
        const char c = t_[i];
        // Strings are skipped whole, so a bracket inside one does not change the depth.
        if (c == '"') {
          std::string_view x;
          if (!retezec(x)) return false;
          continue;
        }
        ++i;
        if (c == '{' || c == '[') ++hloubka;
        if ((c == '}' || c == ']') && --hloubka == 0) return true;
      }
      return false;
    }
    const size_t od = i;
    while (i < t_.size() && t_.substr(i, 1).find_first_of(",]} \t\r\n") == std::string_view::npos)
      ++i;
    // An empty word is refused, which also rejects "[1,]".
    return i > od;
  }

  std::string_view od(size_t zacatek) const { return t_.substr(zacatek, i - zacatek); }

 private:
  std::string_view t_;
};

}  // namespace

std::optional<PolozkyPole> NajdiPolozky(std::string_view json, std::string_view klic) {
  Sken s(json);
  if (!s.je('{')) return std::nullopt;
  while (true) {
    std::string_view k;
    if (!s.retezec(k) || !s.je(':')) return std::nullopt;
    s.mezery();
    // The key is compared as written, escapes included.
    if (k == klic && s.dalsi('[')) {
      PolozkyPole p;
      p.zacatek = s.i;
      s.je('[');
      // An empty array is a result with no items, not a failure.
      if (!s.je(']')) {
        do {
          s.mezery();
          const size_t zacatek = s.i;
          if (!s.hodnota()) return std::nullopt;
          p.polozky.push_back(s.od(zacatek));
        } while (s.je(','));
        if (!s.je(']')) return std::nullopt;
      }
      p.konec = s.i;
      return p;
    }
    if (!s.hodnota()) return std::nullopt;
    if (!s.je(',')) return std::nullopt;
  }
}

}  // namespace vymena
