// Griffith's XML export: every <movie> becomes a film record with its title, original
// title, director, year, country, genres, rating, running time, studio, plot, notes,
// medium, the cast ("Actor as Role" per line) and the poster (a path beside the file).
// Fields without a place in our records are listed as left out.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "exchange/PripravenyImport.h"

namespace vymena {

// False with a message saying where the file failed; `out` then holds nothing.
bool PripravGriffith(std::string_view data, PripravenyImport& out, std::string& chyba,
                     const QString& soubor, const PrubehImportu& prubeh = {});

}  // namespace vymena
