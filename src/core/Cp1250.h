// The one Windows-1250 <-> Unicode codec of the program: a 256-entry table.
// Bytes the code page leaves undefined map to the C1 control of the same value,
// so any byte string survives a round trip through Unicode.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class TNString;

namespace cp1250 {

char32_t toUnicode(unsigned char byte);
// '?' for a character the code page cannot hold.
char fromUnicode(char32_t ch);

std::string toUtf8(std::string_view bytes);
// Appends one Windows-1250 byte, or a whole text, as UTF-8.
void appendUtf8(std::string& out, unsigned char byte);
void appendUtf8(std::string& out, std::string_view bytes);
std::string fromUtf8(std::string_view utf8);

QString toQString(std::string_view bytes);
std::string fromQString(const QString& text);

}  // namespace cp1250

QString qs(const TNString& text);
TNString tn(const QString& text);
