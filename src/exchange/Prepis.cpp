#include "exchange/Prepis.h"

#include <QChar>
#include <QList>
#include <array>
#include <map>

#include "core/Cp1250.h"

namespace vymena {
namespace {

// Letters that a decomposition does not reach.
const std::map<char32_t, const char*>& zvlastni() {
  static const std::map<char32_t, const char*> k = {
      {U'ß', "ss"}, {U'æ', "ae"}, {U'Æ', "AE"}, {U'œ', "oe"},  {U'Œ', "OE"},  {U'ø', "o"},
      {U'Ø', "O"},  {U'ð', "d"},  {U'Ð', "D"},  {U'þ', "th"},  {U'Þ', "Th"},  {U'ı', "i"},
      {U'ħ', "h"},  {U'Ħ', "H"},  {U'ŀ', "l"},  {U'ĸ', "k"},   {U'ŉ', "n"},   {U'ŋ', "ng"},
      {U'Ŋ', "Ng"}, {U'ſ', "s"},  {U'ƒ', "f"},  {U'‐', "-"},   {U'‑', "-"},   {U'‒', "-"},
      {U'―', "-"},  {U'′', "'"},  {U'″', "\""}, {U'€', "EUR"}, {U'№', "No."}, {U'ー', "-"},
      {U'　', " "}, {U'・', " "}, {U'、', ","}, {U'。', "."},  {U'「', "\""}, {U'」', "\""},
  };
  return k;
}

// Russian, Ukrainian and other Cyrillic letters in the Czech transcription.
const char* azbuka(char32_t c) {
  static const std::array<const char*, 32> kMala = {
      "a", "b", "v", "g", "d", "e",  "ž", "z", "i", "j",  "k", "l", "m", "n", "o",  "p",
      "r", "s", "t", "u", "f", "ch", "c", "č", "š", "šč", "",  "y", "",  "e", "ju", "ja"};
  static const std::array<const char*, 32> kVelka = {
      "A", "B", "V", "G", "D", "E",  "Ž", "Z", "I", "J",  "K", "L", "M", "N", "O",  "P",
      "R", "S", "T", "U", "F", "Ch", "C", "Č", "Š", "Šč", "",  "Y", "",  "E", "Ju", "Ja"};
  if (c >= 0x0410 && c <= 0x042F) return kVelka[c - 0x0410];
  if (c >= 0x0430 && c <= 0x044F) return kMala[c - 0x0430];
  switch (c) {
    case U'ё':
      return "jo";
    case U'Ё':
      return "Jo";
    case U'є':
      return "je";
    case U'Є':
      return "Je";
    case U'і':
      return "i";
    case U'І':
      return "I";
    case U'ї':
      return "ji";
    case U'Ї':
      return "Ji";
    case U'ґ':
      return "g";
    case U'Ґ':
      return "G";
    case U'ў':
      return "u";
    case U'Ў':
      return "U";
    default:
      return nullptr;
  }
}

const char* alfabeta(char32_t c) {
  static const std::array<const char*, 25> kMala = {"a", "b", "g", "d", "e",  "z",  "é", "th", "i",
                                                    "k", "l", "m", "n", "x",  "o",  "p", "r",  "s",
                                                    "s", "t", "y", "f", "ch", "ps", "ó"};
  if (c >= 0x03B1 && c <= 0x03C9) return kMala[c - 0x03B1];
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) {
    static std::array<std::string, 25> velka = [] {
      std::array<std::string, 25> v;
      for (size_t i = 0; i < v.size(); ++i) {
        QString s = QString::fromUtf8(kMala[i]);
        if (!s.isEmpty()) s[0] = s[0].toUpper();
        v[i] = s.toStdString();
      }
      return v;
    }();
    return velka[c - 0x0391].c_str();
  }
  return nullptr;
}

// Hiragana (katakana are the same syllables 0x60 higher) in Hepburn romaji; small
// letters and the long-vowel mark are handled by the caller.
const char* kana(char32_t c) {
  static const std::array<const char*, 86> kSlabiky = {
      "a",  "a",  "i",   "i",  "u",  "u",   "e",  "e",   "o",  "o",  "ka", "ga", "ki", "gi", "ku",
      "gu", "ke", "ge",  "ko", "go", "sa",  "za", "shi", "ji", "su", "zu", "se", "ze", "so", "zo",
      "ta", "da", "chi", "ji", "",   "tsu", "zu", "te",  "de", "to", "do", "na", "ni", "nu", "ne",
      "no", "ha", "ba",  "pa", "hi", "bi",  "pi", "fu",  "bu", "pu", "he", "be", "pe", "ho", "bo",
      "po", "ma", "mi",  "mu", "me", "mo",  "ya", "ya",  "yu", "yu", "yo", "yo", "ra", "ri", "ru",
      "re", "ro", "wa",  "wa", "wi", "we",  "wo", "n",   "vu", "ka", "ke"};
  if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
  if (c >= 0x3041 && c <= 0x3096) return kSlabiky[c - 0x3041];
  return nullptr;
}

bool maloKana(char32_t c) {
  if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
  return c == 0x3063;  // small tsu: the next consonant doubles
}

// The character's compatibility decomposition as the code page holds it, recomposed where
// it can; empty when that needs characters the code page lacks.
std::string bezZnamenek(char32_t c) {
  const QString rozlozeny = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
  if (rozlozeny.size() < 2) return {};
  const auto zkus = [](const QString& s, bool znamenka) {
    std::string out;
    for (const uint z : s.toUcs4()) {
      if (!znamenka && QChar::category(z) == QChar::Mark_NonSpacing) continue;
      const char b = cp1250::fromUnicode(z);
      if (b == '?') return std::string();
      out += b;
    }
    return out;
  };
  const std::string slozeny = zkus(rozlozeny.normalized(QString::NormalizationForm_C), true);
  return !slozeny.empty() ? slozeny : zkus(rozlozeny, false);
}

void pridej(std::string& out, const char* utf8) {
  out += cp1250::fromUtf8(utf8);
}

}  // namespace

std::string DoCp1250(const QString& text, bool& ztrata) {
  const QList<uint> znaky = text.toUcs4();
  std::string out;
  out.reserve(static_cast<size_t>(znaky.size()));
  bool zdvojit = false;
  for (qsizetype i = 0; i < znaky.size(); ++i) {
    const char32_t c = znaky[i];
    const char b = cp1250::fromUnicode(c);
    if (b != '?' || c == U'?') {
      out += b;
      continue;
    }
    if (maloKana(c)) {
      zdvojit = true;
      continue;
    }
    if (const char* r = kana(c)) {
      std::string s = cp1250::fromUtf8(r);
      if (zdvojit && !s.empty()) s.insert(s.begin(), s.front() == 'c' ? 't' : s.front());
      zdvojit = false;
      out += s;
      continue;
    }
    if (const char* r = azbuka(c)) {
      pridej(out, r);
      continue;
    }
    if (const char* r = alfabeta(c)) {
      pridej(out, r);
      continue;
    }
    if (const auto it = zvlastni().find(c); it != zvlastni().end()) {
      pridej(out, it->second);
      continue;
    }
    const QString nfd = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    const char32_t zaklad = nfd.size() > 1 ? nfd[0].unicode() : 0;
    if (const char* r = zaklad ? alfabeta(zaklad) : nullptr) {  // "ά"
      pridej(out, r);
      continue;
    }
    // A letter with a mark the code page lacks: its compatibility form ("ǅ" is "Dž"), or the
    // letters without their marks ("ǎ" as "a").
    if (const std::string r = bezZnamenek(c); !r.empty()) {
      out += r;
      continue;
    }
    out += '?';
    ztrata = true;
  }
  return out;
}

std::string PoznamkaOZtrate(const std::string& kdo, const QStringList& pole) {
  return kdo + ": znaky, které databáze neumí uložit, jsou nahrazeny otazníkem (" +
         pole.join(QStringLiteral(", ")).toStdString() + ").";
}

}  // namespace vymena
