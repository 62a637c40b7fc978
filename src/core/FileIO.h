// Whole-file reads and safe writes. Every data file is read into memory first and
// decoded from there; every write goes to a temporary file beside the target that is
// renamed over it only when all bytes were written, so a failed save keeps the old file.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "LargeBuffer.h"

namespace fileio {

bool readWholeFile(const QString& path, std::string& out);

// The bytes of a whole file in memory of their own that goes back to the system when
// they are dropped: a database is read once and decoded, and tens of megabytes kept on
// the heap afterwards would only raise the program's footprint.
class FileBytes {
 public:
  FileBytes() = default;
  bool read(const QString& path);
  std::string_view view() const { return {buffer_.data(), size_}; }
  // The bytes may be overwritten once read (texts packed in place).
  char* data() { return buffer_.data(); }
  // Hands the memory over; nothing is held afterwards.
  LargeBuffer take() {
    size_ = 0;
    return std::move(buffer_);
  }

 private:
  LargeBuffer buffer_;
  size_t size_ = 0;
};
bool writeFileAtomic(const QString& path, std::string_view data);

// What a file on disk is now: its size, its last change and a hash of its first bytes
// (a database keeps its save time and record count there), to see before a save
// whether someone else has written it since it was read.
struct Stamp {
  bool exists = false;
  qint64 size = 0;
  qint64 modified = 0;  // ms since the epoch
  QByteArray head;
  bool operator==(const Stamp&) const = default;
};
Stamp stampOf(const QString& path);

// Tests make the next writes fail on purpose, as a full disk would.
void failWritesForTests(bool fail);

}  // namespace fileio
