// The fields of Tellico's book, video and music collections as our export writes them:
// each field's definition (name, Czech title, category, Tellico's type and flags) with
// the function that writes a record's values of it, and, by kind, the things our records
// hold that Tellico has no place for. Names and element forms follow Tellico's DTD
// (syntax version 11): a field of several values is wrapped in its plural element
// (<genres><genre>), a table's rows hold <column>s, a date <year>, <month> and <day>.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TNDatumCas.h"

class TNMediaList;
class TNMediaItem;

namespace vymena::tellico {

// Text into the XML, escaped, in UTF-8. Characters XML cannot carry (controls other than
// tab and line breaks) are left out and noted; a carriage return is written as a
// reference, so that the parser keeps it.
void PridejText(std::string& out, std::string_view cp1250, bool atribut, bool& ridici);
void PridejUtf8(std::string& out, std::string_view utf8, bool atribut);

// The values of one entry's fields as they are written.
class Zapis {
 public:
  explicit Zapis(std::string& out) : out_(out) {}
  // The field the next values belong to; `vice`: wrapped in the plural element.
  void Zacni(const char* nazev, bool vice);
  void Skonci();
  // A value of a text field (empty texts and blanks are left out).
  void Hodnota(std::string_view cp1250);
  // A paragraph as Tellico keeps it: HTML with <br/> for line breaks.
  void Odstavec(std::string_view cp1250);
  // A value of our own making (a number, a code's name), in UTF-8.
  void Utf8(std::string_view utf8);
  // A row of a table.
  void Radek(std::initializer_list<std::string_view> sloupceCp1250, std::string_view posledniUtf8);
  // A date with its parts; nothing for a date that does not exist.
  void Datum(const TNDatumCas& d);

  // A text of the entry held characters XML cannot carry.
  bool ridici = false;

 private:
  void otevri();
  std::string& out_;
  const char* nazev_ = "";
  bool vice_ = false;
  bool otevreno_ = false;
};

// One entry being written.
struct Polozka {
  const TNMediaList& db;
  const TNMediaItem& z;
  int id;
  std::string obal;  // the cover's name in images/, or empty
  bool pujceno;
};

struct Pole {
  const char* nazev;
  const char* titulek;
  const char* kategorie;
  int typ;    // Tellico's: 1 line, 2 paragraph, 3 choice, 4 yes/no, 6 number, 7 address,
              // 8 table, 10 picture, 12 date, 14 rating
  int flags;  // 1 several values, 2 grouped, 4 completed, 8 cannot be deleted, 16 not edited,
              // 32 derived
  const char* povolene;  // the choices of a choice field, or nullptr
  std::vector<std::pair<const char*, const char*>> vlastnosti;
  void (*zapis)(Zapis&, const Polozka&);
};

// The fields of the collection for our records of `typ` (1 audio, 2 video, 3 book).
std::span<const Pole> PoleSbirky(int typ);

// A thing Tellico has no place for, and whether a record holds it.
struct Ztrata {
  const char* nazev;
  bool (*ma)(const TNMediaList&, const TNMediaItem&);
};
std::span<const Ztrata> Ztraty(int typ);

// Tellico's collection type for our kind: 4 music, 3 video, 2 books.
int TypSbirky(int typ);

}  // namespace vymena::tellico
