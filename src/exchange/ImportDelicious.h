// Delicious Library files: version 1 (<library> with one element per item and the fields
// as attributes) and version 2 (a property list: an array of dictionaries). Books, movies
// and music become records of those types; items of other kinds (games, software...) are
// left out and counted in the notes. Taken: title, people, year, genres, publisher or
// studio, ISBN, EAN, pages, running time, medium, purchase date and price, rating, the
// cast and the description (RTF reduced to text). Fields without a place in our records
// are listed as left out.
#pragma once

#include <string>
#include <string_view>

#include "exchange/PripravenyImport.h"

namespace vymena {

// False with a message saying where the file failed; `out` then holds nothing.
bool PripravDelicious(std::string_view data, PripravenyImport& out, std::string& chyba,
                      const PrubehImportu& prubeh = {});

// Plain text of an RTF document: groups of fonts, colours and other destinations dropped,
// control words removed, \par and escaped line ends as line breaks ("\r\n").
QString TextZRtf(const QString& rtf);

}  // namespace vymena
