// Export of records to CSV (UTF-8, a header row, a chosen separator, RFC 4180 quoting;
// the common fields, then the fields of the parts of each kind among the records, named
// as the CSV import takes them) and JSON (an array of objects with the common fields). The records
// are either a tab's visible list in its order, with the tab's filters, or the whole database.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class TNMediaList;

namespace vymena {

struct MoznostiCsv {
  char oddelovac = ',';
  // A byte-order mark first, so that spreadsheets take the file as UTF-8.
  bool bom = false;
  // One row for each track of an album and each member of a film's cast, the record's
  // own columns repeated, for spreadsheets; a record without any has one row.
  bool radekNaPolozku = false;
};

// Called every so many records with the count done and the total; false cancels.
using Prubeh = std::function<bool(int hotovo, int celkem)>;

// The record indexes of a tab's visible list as last built, in its order.
std::vector<int> ZaznamyZalozky(const TNMediaList& db, int zalozka);
// Every record, in database order.
std::vector<int> VsechnyZaznamy(const TNMediaList& db);

// The export as text; false when the progress callback cancelled.
bool ExportCsv(const TNMediaList& db, const std::vector<int>& zaznamy, const MoznostiCsv& m,
               std::string& out, const Prubeh& prubeh = {});
bool ExportJson(const TNMediaList& db, const std::vector<int>& zaznamy, std::string& out,
                const Prubeh& prubeh = {});

enum class Vysledek { Hotovo, Zruseno, ChybaZapisu };
// Writes the export to a file (atomically: a failed write keeps the previous file).
Vysledek UlozExport(const QString& cesta, bool json, const TNMediaList& db,
                    const std::vector<int>& zaznamy, const MoznostiCsv& m,
                    const Prubeh& prubeh = {});

// One CSV field: quoted when it holds the separator, a quote or a line break; zero
// bytes left out.
void PridejPoleCsv(std::string& out, std::string_view pole, char oddelovac);

}  // namespace vymena
