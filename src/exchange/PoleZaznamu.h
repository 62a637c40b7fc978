// The common fields of a record as named columns, shared by the exports and the CSV
// import: each field is read as a UTF-8 text and set back from one. Dates are ISO forms
// (an empty text for none), amounts the stored hundredths of a crown, flags 0 or 1,
// categories and keywords their names joined by "; ".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TNCiselnik;
class TNMediaList;
class TNMediaItem;

namespace vymena {

enum class DruhPole { Cislo, Priznak, Text, Datum, DatumCas, Kategorie, KlicovaSlova };

struct PoleZaznamu {
  const char* nazev;
  DruhPole druh;
  // Whether an import takes the value; identity, loans and server state stay the new
  // record's own.
  bool importovat;
  // The Czech name the CSV mapping shows.
  const char* popisek;
  // 0 for a common field; 1 audio, 2 video, 3 book for a field of that kind's part.
  int cast = 0;
};

// Every exported field, in the order of the export's columns.
std::span<const PoleZaznamu> VsechnaPole();
// The field of that name, or nullptr.
const PoleZaznamu* NajdiPole(std::string_view nazev);

// The field's value as UTF-8 text (CSV form).
std::string Text(const TNMediaList& db, const TNMediaItem& z, const PoleZaznamu& p);
// The names of the record's categories or keywords.
std::vector<std::string> Nazvy(const TNMediaList& db, const TNMediaItem& z, bool kategorie);
// A number, a flag (0 or 1) or a date of the record as stored; only for those kinds.
long long Cislo(const TNMediaItem& z, const PoleZaznamu& p);
bool MaDatum(const TNMediaItem& z, const PoleZaznamu& p);

// The fields of the records' parts as named columns of the CSV export and import (book
// ISBN, publisher, pages..., audio publisher, video length, people, a video's regions,
// sound tracks and subtitles by name).
std::span<const PoleZaznamu> PoleCasti();
// A part's field as UTF-8 text (CSV form: names joined by "; "); empty for a record of
// another kind.
std::string TextCasti(const TNMediaList& db, const TNMediaItem& z, const PoleZaznamu& p);
// A common field or a part's field of that name, for the import; nullptr for none.
const PoleZaznamu* NajdiPoleImportu(std::string_view nazev);
// Sets a part's field from a UTF-8 text in a record with that part; false for a text
// that is not a value of the field, or a record of another kind.
bool NastavCast(TNMediaItem& z, const PoleZaznamu& p, std::string_view text);

// Sets a field other than categories and keywords from a UTF-8 text. False, the record
// unchanged, for a text that is not a value of the field (a number with letters, a
// date that does not exist).
bool Nastav(TNMediaItem& z, const PoleZaznamu& p, std::string_view text);
// The names of a "; "-joined text, without empty ones.
std::vector<std::string> RozdelNazvy(std::string_view text);
// Gives records the categories or keywords of their names, adding missing names to the
// database's list. One serves a whole import: it indexes the list's names once, where
// looking each name up through the list would take time growing with the square of
// their number (a file may name tens of thousands).
class PrirazeniNazvu {
 public:
  PrirazeniNazvu(TNMediaList& db, bool kategorie);
  // Names of any lookup list (a video's regions, sound tracks, subtitles).
  explicit PrirazeniNazvu(TNCiselnik& seznam);
  void Prirad(TNMediaItem& z, const std::vector<std::string>& nazvy);
  void Prirad(std::vector<int32_t>& ids, const std::vector<std::string>& nazvy);

 private:
  TNCiselnik& seznam_;
  bool kategorie_ = true;
  // A name as the list compares names (ASCII letters in one case) -> its id.
  std::unordered_map<std::string, int32_t> ids_;
};

// The same for one record.
void PriradNazvy(TNMediaList& db, TNMediaItem& z, const std::vector<std::string>& nazvy,
                 bool kategorie);

// "RRRR-MM-DD" or "RRRR-MM-DD HH:MM:SS"; the year alone is taken as 1 January.
std::string DatumText(int rok, int mesic, int den);

}  // namespace vymena
