// ObrazkyObalu: the display pictures of records' first covers for the record list (40
// pixels) and the preview panel (135 pixels), decoded from the thumbnails on first
// use and kept. A thumbnail that does not decode is remembered as bad, so painting
// never decodes it again, and it is reported once per database, after the event that
// met it (the report is posted to the user-interface thread's queue): painting and
// layout never open a message box.
#pragma once

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <cstdint>
#include <string_view>
#include <unordered_set>

class Dialogy;
class TNMediaItem;

class ObrazkyObalu : public QObject {
  Q_OBJECT
 public:
  explicit ObrazkyObalu(Dialogy& dialogy, QObject* parent = nullptr);

  // The record's first-cover picture of the given size, or null when the record has no
  // cover, an empty thumbnail or a bad one.
  const QPixmap* Obrazek(const TNMediaItem& zaznam, int velikost);
  // Forgets every picture and bad thumbnail (another database); the next bad thumbnail
  // is reported again.
  void Zahod();
  // Bad thumbnails met so far.
  int PocetVadnych() const { return static_cast<int>(vadne_.size()); }

  // A fingerprint of thumbnail bytes: a picture is rebuilt when its record's thumbnail
  // changed, whoever changed it.
  static uint64_t Otisk(std::string_view bajty);

 private:
  struct Klic {
    int32_t id;
    int velikost;
  };
  struct Polozka {
    uint64_t otisk = 0;
    QPixmap obrazek;
  };
  void ohlasVadny();

  Dialogy& dialogy_;
  // Pictures by record id and size; a hundred thousand records would not fit them all.
  QCache<quint64, Polozka> obrazky_{3000};
  std::unordered_set<uint64_t> vadne_;
  bool ohlaseno_ = false;
};
