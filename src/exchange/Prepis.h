// Text from other programs for the records' Windows-1250 fields. A character the code page
// lacks is written in Latin letters where it has a Latin form (a letter with a mark the
// code page lacks as the letter with one it has or without it, ligatures spelt out,
// Cyrillic and Greek letters in Czech transcription, Japanese kana in Hepburn romaji;
// other scripts such as Chinese, Korean, Arabic or Hebrew through ICU's "Any-Latin;
// Latin-ASCII", Chinese as pinyin without tones); one without any (an emoji, for example)
// becomes "?", and the caller is told. In a Japanese text (one with kana) the kanji have
// no Latin form we could give (their Chinese reading would be a wrong name): each becomes
// "?", told like any other lost character. Letters the code page has, Czech ones among them,
// stay as they are.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace vymena {

// The text in Windows-1250 bytes; `ztrata` becomes true when a character became "?".
std::string DoCp1250(const QString& text, bool& ztrata);

// The import's note for a record whose fields lost characters, after `kdo` ("Záznam „A“"):
// "…: znaky, které databáze neumí uložit, jsou nahrazeny otazníkem (Název, Interpret)."
std::string PoznamkaOZtrate(const std::string& kdo, const QStringList& pole);

}  // namespace vymena
