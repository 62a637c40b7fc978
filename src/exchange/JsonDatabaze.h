// The complete export of a database as an open JSON document, and the restore from it.
// The document (docs/export-json.md, schema docs/export-json.schema.json) holds the
// header, the five column sets, the loans with their column set, the five lookup lists
// with their ids and every record through JsonZaznamu; the cover pictures go as files
// into the folder "<name>_obaly" beside "<name>.json". A restore gives back a database
// whose file is the same as the one exported, ids and times included.
//
// The reader takes no count or length from the document; a damaged one is refused with
// a message naming the place ("Polozky[3].Nazev: má být text") or the line and column
// of broken JSON, and fills nothing.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ExportZaznamu.h"
#include "exchange/PripravenyImport.h"

class TNKontakty;
class QJsonObject;
class TNMediaList;
struct Kontext;
struct TNMediaPujcka;

namespace vymena {

inline constexpr const char* kFormatUplnehoExportu = "vitrolan-export";
inline constexpr int kVerzeUplnehoExportu = 1;

// One loan as the document's loan list holds it (its ID included), and back; a damaged
// object is refused with `chyba` and leaves the loan as it was.
QJsonObject PujckaDoJson(const TNMediaPujcka& p);
bool PujckaZJson(const QJsonObject& o, TNMediaPujcka& p, QString& chyba);

// Whether the bytes are such a document, by its "format" key.
bool JeUplnyExport(std::string_view data);

// The folder of the pictures beside the document: "a/b.json" -> "a/b_obaly".
QString SlozkaObrazkuExportu(const QString& json);

// What an export wrote, for its closing summary.
struct SouhrnExportu {
  int zaznamu = 0;
  int obrazku = 0;    // picture files copied
  int kontaktu = -1;  // contacts in the document; -1: the address book was left out
  // Pictures the records name that the covers folder lacks (the records keep the names).
  std::vector<std::string> chybejiciObrazky;
};

// The closing summary: what was written, that nothing was left out (the format has a
// place for every field), and the pictures the covers folder lacked. Lines without a
// final line break.
std::string TextSouhrnu(const SouhrnExportu& s);

// The document of the whole database, as text, with the address book when given; false
// when the progress cancelled.
bool UplnyExportJson(const TNMediaList& db, std::string& out, const Prubeh& prubeh = {},
                     const TNKontakty* kontakty = nullptr);

// Writes the document (atomically) and copies the pictures into its folder.
Vysledek UlozUplnyExport(const QString& cesta, TNMediaList& db, SouhrnExportu& souhrn,
                         const Prubeh& prubeh = {}, const TNKontakty* kontakty = nullptr);

// Replaces the database's contents by the document's; false with `chyba` for a damaged
// document, or with kImportZrusen when the progress cancelled, and the database then
// holds part of it: callers read into a database of their own.
// With `kontakty` given, a document's address book replaces it (`maKontakty` says
// whether the document had one).
bool ObnovZJson(std::string_view data, TNMediaList& db, std::string& chyba,
                const PrubehImportu& prubeh = {}, TNKontakty* kontakty = nullptr,
                bool* maKontakty = nullptr);

// The restore into a new database file: the document read, its pictures copied from
// the folder beside `json` into the new file's covers folder, the file written with the
// document's times. Pictures the folder lacks are listed in `upozorneni`.
// The database lives only for the restore: a failure leaves every open database as it
// was and writes nothing. The count of records restored, -1 for a failure. A document's
// address book goes into the new contacts file `kontaktyDo` (a note says so, or that
// it was left out when no file is given).
int ObnovDoSouboru(std::string_view data, const QString& json, const QString& dtb, Kontext& k,
                   std::string& chyba, std::vector<std::string>& upozorneni,
                   const PrubehImportu& prubeh = {}, const QString& kontaktyDo = {});

}  // namespace vymena
