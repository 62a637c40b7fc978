// A CSV reader (RFC 4180): UTF-8 with or without a byte-order mark, fields separated by
// one character, quoted fields with doubled quotes and line breaks inside, rows ended by
// LF or CRLF. Every row keeps the line it starts on, for messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vymena {

struct RadekCsv {
  int radek = 0;  // line of the file, from 1
  std::vector<std::string> pole;
};

// The separator of the first line: the most frequent of ',', ';' and tab outside quotes
// (',' when none occurs).
char UhodniOddelovac(std::string_view text);

// The text as UTF-8: a text that is not UTF-8 is taken for Windows-1250, what Czech
// spreadsheet programs write, and converted.
std::string TextCsvVUtf8(std::string_view text);

// Reads every row; empty lines are skipped. False with a Czech message naming the line
// for a quote left open, text after a closing quote or a zero byte, or text that is not
// UTF-8.
bool CtiCsv(std::string_view text, char oddelovac, std::vector<RadekCsv>& radky,
            std::string& chyba);

}  // namespace vymena
