// Tellico collections: a .tc file (a zip holding tellico.xml and the pictures under
// images/) or a plain tellico.xml, of the syntax versions Tellico 1 to 4 write. Book,
// video and music collections (Tellico's types 2, 3 and 4) become records of those types;
// a collection of another kind is refused, naming it. Fields are found by their names in
// the collection's definitions; those that have a place in our records are taken (the
// year from the collection's year field, never from a date), the others are listed as
// left out. Tables become a music album's media with tracks and a film's cast; covers
// come from the archive, from the file (base64) or from beside the file; loans with their
// borrowers become loans. A cover the file names but that cannot be read, or one past
// what the covers of all the records together may take, leaves its record bare with a
// note naming the record and the reason.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "exchange/PripravenyImport.h"

namespace vymena {

// Whether the bytes look like a Tellico file: a zip archive, or XML whose first
// element is "tellico" (or "bookcase", its oldest name).
bool JeTellico(std::string_view data);

// Reads the whole file into prepared records. `soubor` is the file's path, for covers
// kept beside it (empty: none are looked for). False with a message naming the line and
// element where it failed, or with ZpravaOKapacite() for more entries than a database
// holds; `out` then holds nothing.
bool PripravTellico(std::string_view data, PripravenyImport& out, std::string& chyba,
                    const QString& soubor = {}, const PrubehImportu& prubeh = {});

}  // namespace vymena
