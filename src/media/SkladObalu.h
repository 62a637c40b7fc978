// The cover pictures beside a database: the covers folder "obaly_" + database file
// name, pictures entering it, their thumbnails kept in the records, the display
// pictures made from those thumbnails, and the copies that follow the database when it
// is saved elsewhere or restored.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "media/Jpeg.h"

class Dialogy;
class TNMediaList;
struct TNMediaObal;

namespace obaly {

inline constexpr int kNahled = 135;  // thumbnails and the preview picture
inline constexpr int kMaly = 40;     // the list's picture

// A picture name a record may carry: a bare file name. Anything that could reach
// outside the covers folder (separators, "..") is ignored.
bool PlatnyNazev(const QString& nazev);

// The covers folder of the current database; created when missing if asked to.
QString SlozkaObalu(TNMediaList& db, bool vytvorit = true);
// The folder beside `soubor` named after the current database.
QString SlozkaObaluVedle(TNMediaList& db, const QString& soubor, bool vytvorit = true);

// Copies a picture into the covers folder and makes its thumbnail.
bool VlozObrazek(TNMediaList& db, TNMediaObal& obal, const QString& zdroj);
// The same for many pictures in a row: `dalsi` is the number of the name "img<n>.jpg" to
// try first (0: the current second) and becomes the one after the name taken, so that the
// pictures of one second do not try the names of all those before them again.
bool VlozObrazek(TNMediaList& db, TNMediaObal& obal, const QString& zdroj, qint64& dalsi);
// A free picture name "img<n>.jpg" in the folder: n from the current second or `dalsi`,
// whichever is later; `dalsi` becomes the number after the one taken.
QString NovyNazev(const QString& slozka, qint64& dalsi);
// Fills the cover's thumbnail from its picture file.
bool VytvorNahled(TNMediaList& db, TNMediaObal& obal, int velikost);
// A display picture from the thumbnail (135 for the preview, 40 for the list); nothing
// when the cover has no thumbnail or it cannot be decoded (the latter is reported).
std::optional<jpeg::Obrazek> NahledObalu(Dialogy& dialogy, const TNMediaObal& obal, int velikost);
// The same without a message, for painting: the caller decides whether and when a bad
// thumbnail is reported. A thumbnail of more than kMaxPixeluNahledu pixels is refused
// as damaged: real ones have 135 pixels on their longer side.
std::optional<jpeg::Obrazek> ObrazekNahledu(std::string_view nahled, int velikost);
inline constexpr uint64_t kMaxPixeluNahledu = 4'000'000;
// The message of a picture that is not a JPEG the program can read.
void ChybaFormatuObrazku(Dialogy& dialogy);

// After the database was written to `soubor` unbound: its pictures go beside it
// (pictures already there are kept).
void KopirujObalyDo(TNMediaList& db, const QString& soubor);
// At the save after an unbound open of `soubor`: the pictures beside it come in.
void KopirujObalyZ(TNMediaList& db, const QString& soubor);
// Copies every named picture from one folder to another; `prepsat` replaces pictures
// already in the target. The target folder is made only when a picture goes there.
void KopirujObrazky(TNMediaList& db, const QString& z, const QString& do_, bool prepsat);

}  // namespace obaly
