// "Soubor" > "Import": a CSV file through the column-mapping page, or a Tellico
// collection (.tc, tellico.xml) directly. The records are read whole first; the
// user confirms their count before any is added.
#pragma once

class QWidget;
class TNMediaList;
struct Kontext;

// True when records were added.
bool ImportZaznamu(QWidget* rodic, Kontext& k, TNMediaList& db);
