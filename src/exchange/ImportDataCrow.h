// Data Crow's XML export: books, movies and music albums become records of those types
// (an export of another module is refused, naming it). Each object's fields are its child
// elements; lists hold one element per value with its name. Taken: title, people, year,
// genres, tags as keywords, description, languages, countries, rating, storage medium,
// the book's ISBN, publisher and pages, a film's actors, directors and length, an
// album's label and tracks, the front picture (a path beside the file, in the export's
// "<name>_images" folder) and a loan to the person it is lent to. Fields without a place
// in our records are listed as left out.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "exchange/PripravenyImport.h"

namespace vymena {

// False with a message naming the module of an object refused, or where the file failed;
// `out` then holds nothing. `soubor` is the file's path, for the pictures beside it.
bool PripravDataCrow(std::string_view data, PripravenyImport& out, std::string& chyba,
                     const QString& soubor, const PrubehImportu& prubeh = {});

}  // namespace vymena
