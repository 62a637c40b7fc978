// "Soubor" > "Import": a CSV file through the column-mapping page, or a collection of
// another catalogue program directly (told apart by content, see ImportSouboru.h). The records are
// read whole first; the summary window shows what will be added before any is. Borrowers of the
// file's loans are found in the address book by name, or added to it. A complete export
// of a database is restored into a new database file the user names instead.
#pragma once

class QString;
class QWidget;
class TNKontakty;
class TNMediaList;
struct Kontext;

// True when records were added. A restored database's file goes to `obnovena` (for the
// window to open).
bool ImportZaznamu(QWidget* rodic, Kontext& k, TNMediaList& db, TNKontakty* kontakty,
                   QString* obnovena = nullptr);
