// GCstar collections (.gcs): films (GCfilms), books (GCbooks) and music (GCmusics) become
// records of those types; a collection of another kind is refused, naming it. An item's
// fields are its attributes and its child elements (tables as <line><col> rows): title,
// original title, people, year, genres, tags as keywords, comments and synopsis, cast
// with roles, tracks with lengths, the book's details, the cover picture (a path, most
// often into the "<name>_pictures" folder beside the file) and the borrower as a loan.
// Fields without a place in our records are listed as left out.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "exchange/PripravenyImport.h"

namespace vymena {

// False with a message naming the kind of a collection refused, or where the file failed;
// `out` then holds nothing. `soubor` is the file's path, for the pictures beside it.
bool PripravGCstar(std::string_view data, PripravenyImport& out, std::string& chyba,
                   const QString& soubor, const PrubehImportu& prubeh = {});

}  // namespace vymena
