// Collectorz exports (Book Collector, Movie Collector, Music Collector XML): books,
// movies and albums become records of those types. Fields are found by their element
// names; a value is an element's text or its <displayname>. Taken: title, plot, notes,
// people by their roles (authors, translators, directors, writers, producers, composers),
// year, genres, tags, publisher, ISBN, pages, language, country, location, format,
// purchase date and price, rating, running time, cast with characters, regions,
// subtitles, studio, an album's label and the tracks of every disc, and the front cover
// (a path beside the file; Collectorz's generic placeholder pictures are not covers).
// Fields without a place in our records are listed as left out.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "exchange/PripravenyImport.h"

namespace vymena {

// False with a message saying where the file failed; `out` then holds nothing.
bool PripravCollectorz(std::string_view data, PripravenyImport& out, std::string& chyba,
                       const QString& soubor, const PrubehImportu& prubeh = {});

}  // namespace vymena
