// One record as a JSON object and back, without loss: every stored field of the record
// and of its kind part ("AudioInfo", "VideoInfo", "KnihaInfo"), every sub-list (covers,
// media with their tracks, cast, chapters), under the names the model and the dump give
// them (docs/export-json.md lists them).
//
// - Texts are UTF-8 of the Windows-1250 bytes (the codec is a bijection, zero bytes
//   included); dates "RRRR-MM-DD" and "RRRR-MM-DD HH:MM:SS" of the raw stored numbers.
// - Categories, keywords and a video's regions, sound tracks and subtitles are the
//   entries' names. An id whose entry is missing, or whose name more than one entry of
//   the list has, stays a number, so that reading gives back the same ids.
// - A cover's thumbnail ("Nahled") is base64 of its bytes by default; a caller that keeps
//   pictures elsewhere (the sync) maps the bytes to a text of its own (Sha256Hex) and
//   back through MoznostiJson. With `obrazek` set, a cover with a picture file also gets
//   "Obrazek", that function's text for the file's name unless that is empty.
//
// Reading checks every value against what the database file can store (a number of one
// byte is 0..255, a text of an 8-bit length at most 255 bytes, a character must exist
// in Windows-1250) and takes no count or length from the object. A failed read names
// the place, e.g. "VideoInfo.Postavy[2].Herec: má být text", and leaves the record as
// it was (lookup entries it added for names before the fault stay). Keys the reader
// does not know are ignored. ZaznamDoTextu writes the same object as compact text,
// which is how the complete export writes many records fast.
//
// Not thread-safe: the caller holds the database's lock while it reads records or adds
// lookup entries.
#pragma once

#include <QJsonObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/TNString.h"

class TNCiselnik;
class TNMediaItem;
class TNMediaList;
struct TNMediaObal;

namespace vymena {

// The five lookup lists a record names entries of.
enum class Ciselnik { Kategorie, KlicovaSlova, Regiony, Zvuky, Titulky };
inline constexpr int kPocetCiselniku = 5;

// The lookup lists of one database by id and by name, built once for many records.
// Reading a name the list lacks adds the entry (with its next id) when the index was
// made over a database that may change; over a const one such a name fails.
class CiselnikyJson {
 public:
  explicit CiselnikyJson(const TNMediaList& db);
  explicit CiselnikyJson(TNMediaList& db);

  // The entry's name when exactly one entry has it, else nothing.
  std::optional<TNString> Nazev(Ciselnik c, int32_t id) const;
  // The id of the entry of that name; added when missing and allowed; nothing else.
  std::optional<int32_t> Id(Ciselnik c, const TNString& nazev);

 private:
  struct Index {
    const TNCiselnik* seznam = nullptr;
    TNCiselnik* zapis = nullptr;
    std::unordered_map<int32_t, int> podleId;             // id -> index, -1 when ambiguous
    std::unordered_map<std::string, int32_t> podleNazvu;  // name -> id, first entry
  };
  void postav(const TNMediaList& db, TNMediaList* zapis);
  std::array<Index, kPocetCiselniku> seznamy_;
};

struct MoznostiJson {
  // The thumbnail's bytes as the text of "Nahled", and back (nothing: not known).
  // Unset: base64.
  std::function<QString(std::string_view bajty)> nahledDoTextu;
  std::function<std::optional<std::string>(const QString& text)> nahledZTextu;
  // Set: a cover that names a picture file also gets "Obrazek" with this text (none when
  // the text is empty).
  std::function<QString(const TNMediaObal& obal)> obrazek;
};

// Lower-case hex of the SHA-256 of the bytes: a content name for covers and pictures.
QString Sha256Hex(std::string_view bajty);

QJsonObject ZaznamDoJson(const TNMediaItem& z, const CiselnikyJson& c, const MoznostiJson& m = {});
// The same object appended as compact JSON text, for writing many records fast.
void ZaznamDoTextu(std::string& out, const TNMediaItem& z, const CiselnikyJson& c,
                   const MoznostiJson& m = {});

// Fills `z` from the object; false with `chyba` naming the place and what is wrong there,
// `z` unchanged.
bool ZaznamZJson(const QJsonObject& o, TNMediaItem& z, CiselnikyJson& c, QString& chyba,
                 const MoznostiJson& m = {});

}  // namespace vymena
