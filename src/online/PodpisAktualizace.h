// Signatures of update files. The vendor signs, for each file, a statement binding the
// version, the target folder, the name, the size and the SHA-256 of the content with
// an Ed25519 key. The program trusts only the public key in a file shipped beside it
// ("aktualizace.pub", 64 hexadecimal digits), or in the file a setting names; never a
// key that comes from the server.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "core/TNString.h"

class TNSetup;

namespace podpis_aktualizace {

using VerejnyKlic = std::array<unsigned char, 32>;

inline constexpr const char* kSouborKlice = "aktualizace.pub";
// The setting that may name another key file (a self-hosted server's key).
inline constexpr std::string_view kNastaveni = "SouborKliceAktualizace";

// The key file: the setting's file when it is set, else the one beside the program.
QString SouborKlice(const TNSetup& setup, const QString& slozkaProgramu);
// 64 hexadecimal digits (white space around them allowed); nothing for anything else.
std::optional<VerejnyKlic> NactiKlic(const QString& soubor);
std::optional<VerejnyKlic> KlicZTextu(std::string_view text);

// "vitrolan-update-v1\n" version "\n" folder "\n" name "\n" size "\n" sha256-hex "\n"
std::string Vyrok(int32_t verze, const TNString& slozka, const TNString& nazev, int64_t velikost,
                  const std::string& sha256Hex);
// The file's statement verifies against the hexadecimal signature with the key.
bool Plati(const VerejnyKlic& klic, int32_t verze, const TNString& slozka, const TNString& nazev,
           const QString& soubor, const TNString& podpisHex);

}  // namespace podpis_aktualizace
