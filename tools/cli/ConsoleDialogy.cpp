/*
 * Both kinds of dialog end in PrintMessage, so a question appears like a message, with the answer
 * it is about to return added to its text.
 */
#include "ConsoleDialogy.h"

#include <cstdio>
#include <string>

#include "core/Cp1250.h"

namespace cli {

void PrintMessage(const TNString& text) {
  std::string s = cp1250::toUtf8(text.view());
  // Message texts break lines with "\r\n" in places; a terminal wants "\n".
  std::string out;
  out.reserve(s.size() + 1);
  for (size_t i = 0; i < s.size(); ++i) {
    // Only a "\r" directly before "\n" is dropped; a lone one is kept.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  out += '\n';
  // Output already buffered for stdout goes out first, so the two streams keep their order on a
  // shared terminal.
  std::fflush(stdout);
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

void ConsoleDialogy::Zprava(const TNString& text, const TNString&, Ikona) {
  PrintMessage(text);
}

Odpoved ConsoleDialogy::Otazka(const TNString& text, const TNString&, Tlacitka, Ikona) {
  PrintMessage(text + cz(" [Ne]"));
  return Odpoved::Ne;
}

}  // namespace cli
