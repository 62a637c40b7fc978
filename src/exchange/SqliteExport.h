// Export of the whole database into a SQLite file, so that the collection can be
// queried with SQL: the records' common fields, their kind-specific parts, categories
// and keywords by name, and the loans. All texts are UTF-8; a date is "RRRR-MM-DD"
// (with " HH:MM:SS" for the record's own times) or NULL when it is not set. The file is
// written into a temporary file in one transaction and renamed over the target, so a
// failed export keeps the previous file.
#pragma once

#include <QString>
#include <vector>

#include "exchange/ExportZaznamu.h"

class TNMediaList;

namespace vymena {

// zaznamy: record indexes to export (their index is the key "poradi" of every table).
Vysledek ExportSqlite(const QString& cesta, const TNMediaList& db, const std::vector<int>& zaznamy,
                      const Prubeh& prubeh = {});

}  // namespace vymena
