#include "exchange/Prepis.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <QChar>
#include <QList>
#include <array>
#include <map>
#include <memory>
#include <mutex>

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

// The Windows-1250 form our own tables give a character the code page lacks (Cyrillic,
// Greek, special letters, letters with other marks); empty when they have none.
std::string zTabulek(char32_t c) {
  if (const char* r = azbuka(c)) return cp1250::fromUtf8(r);
  if (const char* r = alfabeta(c)) return cp1250::fromUtf8(r);
  if (const auto it = zvlastni().find(c); it != zvlastni().end())
    return cp1250::fromUtf8(it->second);
  const QString nfd = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
  const char32_t zaklad = nfd.size() > 1 ? nfd[0].unicode() : 0;
  if (const char* r = zaklad ? alfabeta(zaklad) : nullptr) return cp1250::fromUtf8(r);  // "ά"
  // A letter with a mark the code page lacks: its compatibility form ("ǅ" is "Dž"), or the
  // letters without their marks ("ǎ" as "a").
  return bezZnamenek(c);
}

// Text that none of the tables above writes (Chinese, Korean, Arabic, Hebrew...) through
// ICU's transliteration into Latin and then ASCII, made once when first needed. ICU does
// not promise that one transliterator serves several threads at once: a lock keeps them
// apart.
QString latinkouIcu(const QString& text) {
  static std::mutex zamek;
  static std::unique_ptr<icu::Transliterator> prepis = [] {
    UErrorCode chyba = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, chyba));
    return U_SUCCESS(chyba) ? std::move(t) : nullptr;
  }();
  if (!prepis) return text;
  icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()),
                       static_cast<int32_t>(text.size()));
  {
    std::lock_guard lock(zamek);
    prepis->transliterate(u);
  }
  return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

// Chinese writes words without spaces; its syllables in Latin letters are kept apart
// from the letters around them.
bool cinske(const QList<uint>& znaky) {
  for (const uint c : znaky) {
    if (QChar::script(c) == QChar::Script_Han) return true;
  }
  return false;
}

bool pismeno(char b) {
  return QChar::isLetter(cp1250::toUnicode(static_cast<unsigned char>(b)));
}

// A run of characters the tables do not know, written through ICU; what still has no
// form becomes "?".
void pridejZIcu(std::string& out, const QList<uint>& beh, bool dalsiPismeno, bool& ztrata) {
  const QString latinka =
      latinkouIcu(QString::fromUcs4(reinterpret_cast<const char32_t*>(beh.data()), beh.size()));
  const bool oddelit = cinske(beh);
  if (oddelit && !out.empty() && pismeno(out.back())) out += ' ';
  for (const uint c : latinka.toUcs4()) {
    const char b = cp1250::fromUnicode(c);
    if (b == '?' && c != U'?') ztrata = true;
    out += b;
  }
  if (oddelit && dalsiPismeno && !out.empty() && pismeno(out.back())) out += ' ';
}

// Japanese writes its own words in kana; a text with any is Japanese, and its kanji have
// no reading we could give (ICU would read them as Chinese, a wrong name).
bool japonske(const QList<uint>& znaky) {
  for (const uint c : znaky) {
    const QChar::Script pismo = QChar::script(c);
    if (pismo == QChar::Script_Hiragana || pismo == QChar::Script_Katakana) return true;
  }
  return false;
}

// Kanji of a Japanese text: lost, one "?" each, kept apart from the letters around them.
void pridejZtracene(std::string& out, qsizetype pocet, bool dalsiPismeno) {
  if (!out.empty() && pismeno(out.back())) out += ' ';
  out.append(static_cast<size_t>(pocet), '?');
  if (dalsiPismeno) out += ' ';
}

}  // namespace

std::string DoCp1250(const QString& text, bool& ztrata) {
  const QList<uint> znaky = text.toUcs4();
  std::string out;
  out.reserve(static_cast<size_t>(znaky.size()));
  bool zdvojit = false;
  const bool japonsky = japonske(znaky);
  QList<uint> beh;      // characters for ICU
  qsizetype kanji = 0;  // lost kanji before this character
  const auto dokonci = [&](bool dalsiPismeno) {
    if (!beh.isEmpty()) pridejZIcu(out, beh, dalsiPismeno, ztrata);
    beh.clear();
    if (kanji > 0) {
      pridejZtracene(out, kanji, dalsiPismeno);
      ztrata = true;
    }
    kanji = 0;
  };
  for (qsizetype i = 0; i < znaky.size(); ++i) {
    const char32_t c = znaky[i];
    const char b = cp1250::fromUnicode(c);
    const bool chybi = b == '?' && c != U'?';
    if (chybi && japonsky && QChar::script(c) == QChar::Script_Han) {
      if (!beh.isEmpty()) dokonci(true);
      ++kanji;
      continue;
    }
    std::string nahrada;
    if (chybi && !maloKana(c) && !kana(c)) {
      nahrada = zTabulek(c);
      if (nahrada.empty()) {
        if (kanji > 0) dokonci(true);
        beh.push_back(c);
        continue;
      }
    }
    dokonci(QChar::isLetter(c));
    if (!chybi) {
      out += b;
    } else if (!nahrada.empty()) {
      out += nahrada;
    } else if (maloKana(c)) {
      zdvojit = true;
    } else if (const char* r = kana(c)) {
      std::string k = cp1250::fromUtf8(r);
      if (zdvojit && !k.empty()) k.insert(k.begin(), k.front() == 'c' ? 't' : k.front());
      zdvojit = false;
      out += k;
    }
  }
  dokonci(false);
  return out;
}

std::string PoznamkaOZtrate(const std::string& kdo, const QStringList& pole) {
  return kdo + ": znaky, které databáze neumí uložit, jsou nahrazeny otazníkem (" +
         pole.join(QStringLiteral(", ")).toStdString() + ").";
}

}  // namespace vymena
