// Tellico collections: a .tc file (a zip holding tellico.xml and the pictures under
// images/) or a plain tellico.xml. Entries of book, video and music collections become
// records of those types: title, original title, author/director/artist, year, genres
// as categories, keywords, comments, plot, language, country and the cover picture.
// Collections of other kinds are left out. A cover the file does not hold leaves its
// record bare (Tellico may keep pictures beside its files); one the archive holds but
// that cannot be read, or one past what the covers of all the records together may take,
// leaves it bare with a note naming the record and the reason.
#pragma once

#include <string>
#include <string_view>

#include "exchange/PripravenyImport.h"

namespace vymena {

// Whether the bytes look like a Tellico file: a zip archive, or XML whose first
// element is "tellico".
bool JeTellico(std::string_view data);

// Reads the whole file into prepared records. False with a message naming the line and
// element where it failed, or with ZpravaOKapacite() for more entries than a database
// holds; `out` then holds nothing.
bool PripravTellico(std::string_view data, PripravenyImport& out, std::string& chyba);

}  // namespace vymena
