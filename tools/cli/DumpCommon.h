// Pieces shared by the dumps of every file kind: the date, time and picture forms, the
// column set and the lookup list, and looking ahead at a section's version.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "JsonWriter.h"
#include "core/TNString.h"

class ByteReader;
class TNCiselnik;
class TNDatumCas;
class TNSloupce;

namespace cli::dump {

// What the dump of one file needs: its path for messages, its bytes, and the database
// password given on the command line.
struct Vstup {
  QString cesta;
  std::string data;
  std::optional<TNString> heslo;
};

// A dump either writes its document or gives the message that refuses the file.
using Odmitnuti = std::optional<TNString>;

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "HH:MM:SS" of the raw stored numbers.
void Datum(JsonWriter& w, const TNDatumCas& d);
void DatumCas(JsonWriter& w, const TNDatumCas& d);
void Cas(JsonWriter& w, const TNDatumCas& d);
// Plain bytes as standard base64.
void Base64(JsonWriter& w, const TNString& bytes);

// A column set read from the file in form `verze`, or (no version) one the reader built
// from the default tables, whose ids are left out.
void Sloupce(JsonWriter& w, const TNSloupce& sada, std::optional<int> verze);
// A lookup list; the built-in entries a reader adds itself are shown without ids.
void Ciselnik(JsonWriter& w, const TNCiselnik& seznam, bool vestavene);

// The U16 that lies `skip` bytes ahead of the reader (a section's version), without
// moving the reader; nothing when the bytes run out.
std::optional<int> VerzeNaPozici(const ByteReader& in, size_t skip = 0);

}  // namespace cli::dump
