// The import of a file of any supported kind, told apart by its content and never by
// its name: a Tellico collection, a GCstar collection, a Data Crow, Collectorz or
// Griffith export, a Delicious Library file, or a CSV text. A file that looks like one
// of them but cannot be read, or like none, gets a message naming what it looked like
// and where it failed.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "exchange/PripravenyImport.h"

namespace vymena {

enum class Format {
  Neznamy,
  Csv,
  Tellico,
  GCstar,
  DataCrow,
  Collectorz,
  Griffith,
  Delicious,
  JineXml,     // well-formed up to its first element, of a kind we do not read
  VadneXml,    // looks like XML but fails before its first element
  JinyArchiv,  // a zip archive without tellico.xml
  Json,        // a JSON text (the program's export of records among them), which no reader takes
  UplnyExport  // the program's complete export of a database (JsonDatabaze)
};

// The kind of the bytes, from their first element (XML), their first bytes (zip) or
// their being text (CSV).
Format RozpoznejFormat(std::string_view data);

// The format's name in messages ("sbírka Tellico", "export programu Data Crow").
std::string NazevFormatu(Format f);

enum class Priprava {
  Pripraveno,  // the records are in `out`
  Csv,         // a CSV text: its columns are to be mapped
  Chyba,       // `chyba` says what the file looked like and where it failed
  Zruseno,     // the progress said to stop; nothing was prepared
  UplnyExport  // a complete export: not records to add but a database to restore (ObnovDoSouboru)
};

// Reads a file of any format but CSV and the complete export into prepared records. `soubor` is its
// path, for pictures kept beside it; `prubeh` hears how far the read is and may cancel it.
Priprava PripravSoubor(std::string_view data, const QString& soubor, PripravenyImport& out,
                       std::string& chyba, const PrubehImportu& prubeh = {});

}  // namespace vymena
