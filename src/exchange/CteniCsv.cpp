/*
 * Turns the bytes of a CSV file into rows of text fields. TextCsvVUtf8 brings the bytes to UTF-8,
 * UhodniOddelovac picks the separator from the first line, and CtiCsv then splits the text,
 * refusing one that is not UTF-8. The three share no state, so the caller carries the text and the
 * separator from one to the next.
 */
#include "exchange/CteniCsv.h"

#include "core/Cp1250.h"

#include <QString>
#include <QStringDecoder>
#include <algorithm>

namespace vymena {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string zprava(int radek, const char* text) {
  return "Řádek " + std::to_string(radek) + ": " + text;
}

// Stateless: a character cut off at the end of the file is an error, not the start of
// one still to come.
bool jeUtf8(std::string_view text) {
  // The decoder works only when its result is turned into a QString, so that conversion must stay
  // although its text is dropped: without it hasError() would have nothing to report.
  QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  (void)QString(d(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
  return !d.hasError();
}

}  // namespace

char UhodniOddelovac(std::string_view text) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  int carky = 0, stredniky = 0, tabulatory = 0;
  bool vUvozovkach = false;
  for (char c : text) {
    if (c == '"') vUvozovkach = !vUvozovkach;
    if (vUvozovkach) continue;
    if (c == '\n') break;
    carky += c == ',';
    stredniky += c == ';';
    tabulatory += c == '\t';
  }
  // On a tie the comma wins, then the semicolon: two of each give ',', and one ';' with one tab
  // and no comma gives ';'.
  if (stredniky > carky && stredniky >= tabulatory) return ';';
  if (tabulatory > carky && tabulatory > stredniky) return '\t';
  return ',';
}

std::string TextCsvVUtf8(std::string_view text) {
  // A byte-order mark settles the question: such a text is returned unchanged even when later
  // bytes are not valid UTF-8, and CtiCsv then refuses it.
  if (text.substr(0, kBom.size()) == kBom || jeUtf8(text)) return std::string(text);
  return cp1250::toUtf8(text);
}

bool CtiCsv(std::string_view text, char oddelovac, std::vector<RadekCsv>& radky,
            std::string& chyba) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  if (!jeUtf8(text)) {
    chyba = "Soubor není v kódování UTF-8.";
    return false;
  }
  // The export leaves zero bytes out; one read here would not come back.
  if (const size_t nula = text.find('\0'); nula != text.npos) {
    const std::string_view pred = text.substr(0, nula);
    const int radek = static_cast<int>(std::count(pred.begin(), pred.end(), '\n')) + 1;
    chyba = zprava(radek, "text obsahuje nulový bajt.");
    return false;
  }
  radky.clear();
  int radek = 1;
  size_t i = 0;
  while (i < text.size()) {
    RadekCsv r;
    r.radek = radek;
    std::string pole;
    bool konecRadku = false;
    while (!konecRadku) {
      if (i < text.size() && text[i] == '"') {
        ++i;
        for (;;) {
          if (i >= text.size()) {
            chyba = zprava(r.radek, "uvozovky nejsou uzavřené.");
            return false;
          }
          const char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              pole += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++radek;
          pole += c;
        }
        if (i < text.size() && text[i] != oddelovac && text[i] != '\r' && text[i] != '\n') {
          chyba = zprava(radek, "za uzavírací uvozovkou pokračuje text.");
          return false;
        }
      }
      while (i < text.size() && text[i] != oddelovac && text[i] != '\n') {
        // A CR is dropped only before a line feed or at the end of the text; any other stays in
        // the field.
        if (!(text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'))) pole += text[i];
        ++i;
      }
      r.pole.push_back(std::move(pole));
      pole.clear();
      // A separator promises another field, so "a;" at the end of the text gives two, the second
      // empty.
      if (i < text.size() && text[i] == oddelovac) {
        ++i;
      } else {
        konecRadku = true;
        if (i < text.size()) ++i;  // the line feed
      }
    }
    ++radek;
    const bool prazdny = r.pole.size() == 1 && r.pole[0].empty();
    if (!prazdny) radky.push_back(std::move(r));
  }
  return true;
}

}  // namespace vymena
