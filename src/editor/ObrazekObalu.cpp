/*
 * Turns a picture file or a picture in memory into JPEG bytes of limited size. ZeSouboru learns
 * the format and the dimensions from the header before it decodes pixels, then reads the picture
 * at its target size and hands it to zakoduj, where ZObrazku joins in directly. A failure shows
 * its message here and comes back as an empty result, so a caller only tests for that.
 */
#include "ObrazekObalu.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "media/Jpeg.h"

namespace obrazek_obalu {
namespace {

void chyba(Dialogy& d, const QString& text) {
  d.Chyba(cz("Chyba při načítání obrázku!\n") + tn(text));
}

QString vUvozovkach(const QString& soubor) {
  return QStringLiteral("„") + QFileInfo(soubor).fileName() + QStringLiteral("“");
}

// Raises Qt's allocation limit for pictures for one read, to what that picture needs.
class LimitPameti {
 public:
  // Only raises the limit: with 256 in force, 400 sets 400, while 0 or 100 changes nothing. A
  // limit of 0 means none in Qt and must stay, since setting a number would introduce one.
  explicit LimitPameti(int mb) : puvodni_(QImageReader::allocationLimit()) {
    if (puvodni_ > 0 && mb > puvodni_) QImageReader::setAllocationLimit(mb);
  }
  ~LimitPameti() { QImageReader::setAllocationLimit(puvodni_); }
  LimitPameti(const LimitPameti&) = delete;
  LimitPameti& operator=(const LimitPameti&) = delete;

 private:
  int puvodni_;
};

// A size within the limit comes back unchanged, and callers compare for equality to see that no
// scaling is needed.
QSize cilovaVelikost(const QSize& s) {
  if (std::max(s.width(), s.height()) <= kNejdelsiStrana) return s;
  const jpeg::Rozmer r = jpeg::CilovyRozmer(s.width(), s.height(), kNejdelsiStrana);
  return {r.sirka, r.vyska};
}

// The memory, in MB, a reader that cannot scale while it decodes needs for the whole
// picture in the form it decodes to (8 bytes a pixel when the form is not known yet).
int pametCelehoObrazku(const QSize& s, QImage::Format format) {
  // A 6000 × 4000 picture at 32 bits takes 96,000,000 bytes, 91 whole MB, and one is added to
  // round up: 92. With the form unknown it counts as 184. Forms under 8 bits count as one byte a
  // pixel.
  const int bity =
      format == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(format).bitsPerPixel();
  const uint64_t bajtu = static_cast<uint64_t>(s.width()) * s.height() * std::max(bity, 8) / 8;
  return static_cast<int>(std::min<uint64_t>(bajtu / (1024 * 1024) + 1, INT32_MAX));
}

QImage precti(const QString& soubor, const QSize& cil, int mb) {
  QImageReader cteni(soubor);
  cteni.setAutoTransform(true);
  cteni.setScaledSize(cil);
  // Must be alive during read(), where Qt applies the limit; the old one returns when the function
  // ends.
  const LimitPameti limit(mb);
  return cteni.read();
}

std::string naJpeg(const QImage& obrazek) {
  // A picture from precti normally has its target size already and is not scaled again; one from
  // the clipboard is reduced here.
  const QSize cil = cilovaVelikost(obrazek.size());
  const QImage zmenseny =
      cil == obrazek.size() ? obrazek
                            : obrazek.scaled(cil, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Transparency lies on white, as a cover lies on paper.
  QImage rgb(cil, QImage::Format_RGB888);
  // Qt gives a null image when it cannot allocate one. The empty result leads to the memory
  // message in zakoduj.
  if (zmenseny.isNull() || rgb.isNull()) return {};
  rgb.fill(Qt::white);
  {
    // The block ends the painter before the pixels are read below.
    QPainter p(&rgb);
    p.drawImage(0, 0, zmenseny);
  }
  jpeg::Obrazek o;
  o.sirka = rgb.width();
  o.vyska = rgb.height();
  // Qt pads each scan line to a multiple of 4 bytes, while this buffer is packed: 5 pixels are 15
  // bytes in a 16-byte line. Hence the copy goes row by row.
  const size_t radek = static_cast<size_t>(o.sirka) * 3;
  o.rgb.resize(radek * static_cast<size_t>(o.vyska));
  for (int y = 0; y < o.vyska; ++y)
    std::copy_n(rgb.constScanLine(y), radek, o.rgb.data() + radek * static_cast<size_t>(y));
  return jpeg::Koduj(o, kKvalita);
}

std::string zakoduj(const QImage& obrazek, Dialogy& d) {
  std::string data = naJpeg(obrazek);
  if (data.empty())
    d.Chyba(
        cz("Nedostatek paměti pro zpracování příkazu (1)!\nUkončete některé programy a "
           "opakujte akci."));
  return data;
}

}  // namespace

Priprava ZeSouboru(const QString& soubor, Dialogy& d) {
  if (!QFileInfo(soubor).isFile()) {
    chyba(d, QStringLiteral("Soubor %1 nebyl nalezen.").arg(vUvozovkach(soubor)));
    return {};
  }
  QImageReader hlavicka(soubor);
  hlavicka.setAutoTransform(true);
  const QByteArray format = hlavicka.format();
  if (format.isEmpty()) {
    chyba(d, hlavicka.error() == QImageReader::UnsupportedFormatError
                 ? QStringLiteral("Soubor %1 není obrázek ve formátu, který program umí načíst.")
                       .arg(vUvozovkach(soubor))
                 : QStringLiteral("Soubor %1 se nepodařilo otevřít.").arg(vUvozovkach(soubor)));
    return {};
  }
  const QString poskozeny = QStringLiteral("Obrázek %1 (%2) je poškozený nebo neúplný.")
                                .arg(vUvozovkach(soubor), QString::fromLatin1(format.toUpper()));
  const QSize velikost = hlavicka.size();
  if (!velikost.isValid() || velikost.isEmpty()) {
    chyba(d, poskozeny);
    return {};
  }
  const QString velky =
      QStringLiteral("Obrázek %1 je příliš velký (%2 × %3 pixelů), program jej nedokáže načíst.")
          .arg(vUvozovkach(soubor))
          .arg(velikost.width())
          .arg(velikost.height());
  // Multiplied in 64 bits, as the product of two int sides can overflow, and tested before any
  // pixel is decoded.
  if (static_cast<uint64_t>(velikost.width()) * velikost.height() > jpeg::kMaxPixelu) {
    chyba(d, velky);
    return {};
  }
  const QSize cil = cilovaVelikost(velikost);
  // `jpeg` stays empty here, so the caller has to take the file itself. A 2000 × 1400 JPEG ends
  // here; a PNG of the same size goes on to be encoded.
  if (cil == velikost && format == "jpeg") return {true, true, {}};

  // First as Qt's limit stands: a reader that scales while it decodes needs little. A
  // reader that needs the whole picture is refused by the limit; it gets what this
  // picture needs, within our own limit.
  QImage obrazek = precti(soubor, cil, 0);
  const int potreba = pametCelehoObrazku(velikost, hlavicka.imageFormat());
  const int limitQt = QImageReader::allocationLimit();
  // A second read makes sense only if the limit could have stopped the first. With a limit of 256,
  // a need of 400 is retried with 400 and a need of 700 with kNejvicePametiMB, 512; a need of 92
  // is not retried.
  if (obrazek.isNull() && limitQt > 0 && potreba > limitQt)
    obrazek = precti(soubor, cil, std::min(potreba, kNejvicePametiMB));
  if (obrazek.isNull()) {
    chyba(d, potreba > kNejvicePametiMB ? velky : poskozeny);
    return {};
  }
  std::string data = zakoduj(obrazek, d);
  if (data.empty()) return {};
  return {true, false, std::move(data)};
}

std::string ZObrazku(const QImage& obrazek, Dialogy& d) {
  if (obrazek.isNull()) {
    chyba(d, QStringLiteral("Vložená data nejsou obrázek."));
    return {};
  }
  return zakoduj(obrazek, d);
}

}  // namespace obrazek_obalu
