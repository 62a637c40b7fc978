// ObrazekObalu: a picture on its way into the covers folder, which keeps JPEG files of a
// sensible size. A JPEG whose longer side is at most kNejdelsiStrana goes in as it is;
// any other picture Qt reads (PNG, BMP, a larger JPEG, a pasted picture) becomes a JPEG
// of that size at most, quality kKvalita, transparency on white. A large picture is
// decoded at the smaller size already where its reader can (Qt's JPEG reader, its PNG
// reader for 8-bit pictures without interlacing), so that it never lies in memory whole;
// a reader that needs the whole picture gets the memory for it up to kNejvicePametiMB.
// A picture that cannot be read is reported by what is wrong with it. UI thread only
// (Qt's allocation limit for pictures is one for the process).
#pragma once

#include <QString>
#include <string>

class Dialogy;
class QImage;

namespace obrazek_obalu {

inline constexpr int kNejdelsiStrana = 2000;
inline constexpr int kKvalita = 90;
inline constexpr int kNejvicePametiMB = 512;

struct Priprava {
  bool ok = false;
  bool puvodni = false;  // the file goes in as it is
  std::string jpeg;      // otherwise the bytes to store
};

// Reads a picture file. Not ok after the message when the file is missing, is no
// picture Qt reads, is damaged or too large.
Priprava ZeSouboru(const QString& soubor, Dialogy& dialogy);
// A picture in memory (the clipboard) as JPEG bytes; empty after the message when it is
// no picture or cannot be encoded.
std::string ZObrazku(const QImage& obrazek, Dialogy& dialogy);

}  // namespace obrazek_obalu
