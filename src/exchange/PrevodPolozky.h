// One entry of another catalogue program turned into a prepared record. The readers give
// the entry's values under the names Tellico gives its fields ("title", "author",
// "pub_year", "track", "cast"...), renaming their own; the fields that have a place in
// our records are taken, a value no field takes as written goes into the record's note
// with its label, and the names of the others are collected as left out. Text is written
// in the records' code page as Prepis.h says; a record that lost characters is noted.
#pragma once

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exchange/PripravenyImport.h"

namespace vymena {

// One value of an entry's field: texts, or rows of a table.
struct Hodnota {
  QStringList texty;
  std::vector<QStringList> radky;
};
using Hodnoty = std::map<QString, Hodnota>;

// What a source tells of a field: its shown name and, for a rating, the maximum.
struct PoleZdroje {
  QString titulek;
  int typ = 0;  // Tellico's field type, where the source has one
  int nejvyse = 5;
};

// The source's fields and those left out so far, in the order first met.
struct SlovnikPoli {
  std::map<QString, PoleZdroje> pole;
  std::vector<QString> vynechana;
  std::set<QString> videna;
  int nejvyseHodnoceni = 5;  // a rating's maximum when the field does not say
  // One note for each record whose text the database cannot hold whole, naming the fields.
  std::vector<std::string> ztraty;

  // How far the read is, asked every so many entries: the reader's position in its bytes.
  PrubehImportu prubeh;
  const QXmlStreamReader* xml = nullptr;
  qint64 celkem = 0;
  bool zruseno = false;
  int polozek = 0;

  // Gives the import the names of the left-out fields and the notes of lost characters.
  void Dokonci(PripravenyImport& imp) const;
};

// Fills `z` as a record of type 1 audio, 2 video or 3 book from the values; tables:
// "track", "track2"... (rows title, artist, length) as a music album's media, "cast"
// (rows actor, role) as a film's cast. Fields in `vnitrni` are neither taken nor listed.
// False, with `slovnik.zruseno`, when the progress said to stop.
bool PrevedPolozku(int typ, const Hodnoty& h, SlovnikPoli& slovnik, PripravenyZaznam& z,
                   const std::set<QString>& vnitrni = {});

}  // namespace vymena
