/*
 * Turns first-cover thumbnails into pixmaps and caches them by record and size. Obrazek decodes
 * only when the thumbnail is neither known as bad nor cached with the same fingerprint; a failure
 * goes into vadne_ and queues one report. Returned pointers belong to the cache, so use them
 * before the next Obrazek or Zahod call.
 */
#include "ObrazkyObalu.h"

#include <QImage>

#include "media/SkladObalu.h"
#include "media/TNMediaItem.h"

ObrazkyObalu::ObrazkyObalu(Dialogy& dialogy, QObject* parent)
    : QObject(parent), dialogy_(dialogy) {}

uint64_t ObrazkyObalu::Otisk(std::string_view bajty) {
  // FNV-1a over the bytes, mixed with the length.
  uint64_t h = 0xcbf29ce484222325ULL ^ bajty.size();
  for (const char c : bajty) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

const QPixmap* ObrazkyObalu::Obrazek(const TNMediaItem& z, int velikost) {
  if (z.Obaly.Pocet() == 0 || z.Obaly[0].Nahled.empty()) return nullptr;
  const std::string_view nahled = z.Obaly[0].Nahled.view();
  const uint64_t otisk = Otisk(nahled);
  if (vadne_.count(otisk) != 0) return nullptr;
  // The size fills the low 16 bits and the id those above: id 3 at size 40 gives 3 * 65536 + 40 =
  // 196648.
  const quint64 klic = (static_cast<quint64>(static_cast<uint32_t>(z.ID)) << 16) |
                       static_cast<quint64>(velikost & 0xFFFF);
  if (Polozka* p = obrazky_.object(klic); p != nullptr && p->otisk == otisk) return &p->obrazek;

  const auto o = obaly::ObrazekNahledu(nahled, velikost);
  if (!o) {
    vadne_.insert(otisk);
    ohlasVadny();
    return nullptr;
  }
  // QImage only wraps the decoded buffer. The line length is passed because rows are packed at
  // three bytes a pixel, without padding to four bytes.
  const QImage img(reinterpret_cast<const uchar*>(o->rgb.data()), o->sirka, o->vyska, o->sirka * 3,
                   QImage::Format_RGB888);
  auto* p = new Polozka{otisk, QPixmap::fromImage(img.copy())};
  obrazky_.insert(klic, p);
  return &p->obrazek;
}

void ObrazkyObalu::Zahod() {
  obrazky_.clear();
  vadne_.clear();
  ohlaseno_ = false;
}

void ObrazkyObalu::ohlasVadny() {
  if (ohlaseno_) return;
  ohlaseno_ = true;
  // Not from inside the paint or layout that met the thumbnail: after it, once.
  QMetaObject::invokeMethod(
      this, [this] { obaly::ChybaFormatuObrazku(dialogy_); }, Qt::QueuedConnection);
}
