// The open and save dialogs of the data files: they start in the folder remembered in
// a setting (OpenDir / SaveDir, or OpenZalohyDir / SaveZalohyDir for backups) and store
// the chosen file's folder back into it.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "TNString.h"

struct Kontext;

// normal: the everyday folders; false: the backup folders.
std::optional<QString> VyberSouborOtevreni(Kontext& k, const TNString& titulek,
                                           const TNString& filtr, bool normal,
                                           const QString& vychoziNazev);
// A chosen name without an extension gets `vychoziPripona` ("dtb", "dat").
std::optional<QString> VyberSouborUlozeni(Kontext& k, const TNString& titulek,
                                          const TNString& filtr, bool normal,
                                          const QString& vychoziNazev,
                                          std::string_view vychoziPripona);
