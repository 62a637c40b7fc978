// CSV import: each column of the file is mapped to a record field or skipped, by the
// header's names (the export's column names) or by a mapping file; the type of the
// records comes from the column "Typ" or is one for the whole file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/CteniCsv.h"
#include "exchange/PoleZaznamu.h"
#include "exchange/PripravenyImport.h"

namespace vymena {

struct MapovaniCsv {
  // One entry per column of the file: the field, or nullptr to skip the column.
  std::vector<const PoleZaznamu*> sloupce;
  // 1 audio, 2 video, 3 book for every record; 0 takes the column mapped to "Typ".
  int typ = 0;
  // The first row holds data, not the columns' names.
  bool bezHlavicky = false;
};

// Column names "1", "2"... for a file whose first row holds data, so that a mapping file
// can name its columns by number.
std::vector<std::string> CislaSloupcu(size_t pocet);

// Columns whose header is the name of an importable field; the others are skipped.
MapovaniCsv VychoziMapovani(const std::vector<std::string>& hlavicka);

// A mapping file, UTF-8, one line per column: "column header = field name", an empty
// field name skipping the column; "# ..." lines are comments, and a line "*typ = audio"
// (video, kniha) gives every record that type. Columns the file does not name are
// skipped. False with a message naming the line for an unknown field or a column the
// CSV file does not have.
bool CtiMapovani(std::string_view text, const std::vector<std::string>& hlavicka, MapovaniCsv& m,
                 std::string& chyba);

// Reads every data row (the first row is the header unless the mapping says it holds
// data) into prepared records; dates may be written 2025-12-25, 2025/12/25, 25.12.2025 or
// as a bare year; a row with
// an empty title gives a record without one. Text the records' code page lacks is
// transliterated (Prepis.h), and a row that still lost characters is noted in `upozorneni`. False
// when no column is mapped to the title, with a message naming the line and the column at the first
// row that cannot be read, or with ZpravaOKapacite() for more rows than a database holds; then
// `out` holds nothing.
bool PripravCsv(const std::vector<RadekCsv>& radky, const MapovaniCsv& m, PripravenyImport& out,
                std::string& chyba);

}  // namespace vymena
