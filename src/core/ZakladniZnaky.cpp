/*
 * Folds Windows-1250 bytes through one 256-entry table derived from Unicode decomposition; Pridej
 * does the folding of texts and Text wraps it for a fresh string.
 */
#include "ZakladniZnaky.h"

#include <QString>
#include <array>

#include "Cp1250.h"

namespace zakladni_znaky {
namespace {

const std::array<unsigned char, 256>& tabulka() {
  static const std::array<unsigned char, 256> t = [] {
    std::array<unsigned char, 256> out{};
    for (int b = 0; b < 256; ++b) {
      const char32_t u = cp1250::toUnicode(static_cast<unsigned char>(b));
      // Form D splits "Č" into "C" and a combining caron, so the first character is the base
      // letter. "Ł" has no such split and becomes "ł", not "l".
      const QString rozlozeny =
          QString(QChar(static_cast<char16_t>(u))).normalized(QString::NormalizationForm_D);
      const char32_t zaklad = rozlozeny.isEmpty() ? u : rozlozeny.at(0).toLower().unicode();
      const char c = cp1250::fromUnicode(zaklad);
      // A letter whose base the code page lacks stays itself.
      out[static_cast<size_t>(b)] =
          static_cast<unsigned char>(c == '?' && zaklad != U'?' ? static_cast<char>(b) : c);
    }
    return out;
  }();
  return t;
}

}  // namespace

unsigned char Znak(unsigned char bajt) {
  return tabulka()[bajt];
}

std::string Text(std::string_view text) {
  std::string out;
  Pridej(out, text);
  return out;
}

void Pridej(std::string& out, std::string_view text) {
  const auto& t = tabulka();
  const size_t zacatek = out.size();
  // Growing may move the buffer, so `text` must not point into `out`.
  out.resize(zacatek + text.size());
  for (size_t i = 0; i < text.size(); ++i)
    out[zacatek + i] = static_cast<char>(t[static_cast<unsigned char>(text[i])]);
}

}  // namespace zakladni_znaky
