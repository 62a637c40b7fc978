// "Soubor" > "Import": a CSV file through the column-mapping page, or a collection of
// another catalogue program directly (told apart by content, see ImportSouboru.h). The records are
// read whole first; the summary window shows what will be added before any is. Borrowers of the
// file's loans are found in the address book by name, or added to it.
#pragma once

class QWidget;
class TNKontakty;
class TNMediaList;
struct Kontext;

// True when records were added.
bool ImportZaznamu(QWidget* rodic, Kontext& k, TNMediaList& db, TNKontakty* kontakty);
