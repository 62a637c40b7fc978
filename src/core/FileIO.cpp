#include "FileIO.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace fileio {
namespace {
std::atomic<bool> g_failWrites{false};

// From this size on the halves of a file are read on two threads.
constexpr size_t kTwoThreadsFrom = size_t{8} << 20;

// n bytes at offset, all of them or false.
bool readAt(int fd, char* to, size_t n, size_t offset) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, to, n, static_cast<off_t>(offset));
    if (got <= 0) return false;
    to += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<size_t>(got);
  }
  return true;
}

// Most of reading a big file into fresh memory is the system setting the pages up, which
// two cores do at once. False when the file was shorter than expected.
bool readHalves(int fd, char* to, size_t n) {
  const size_t half = n / 2 / 4096 * 4096;
  std::atomic<bool> second = false;
  std::jthread other;
  try {
    other = std::jthread([&] { second = readAt(fd, to + half, n - half, half); });
  } catch (const std::system_error&) {
    return false;  // no second thread now: the caller reads the file whole
  }
  const bool first = readAt(fd, to, half, 0);
  other.join();
  return first && second;
}
}  // namespace

void failWritesForTests(bool fail) {
  g_failWrites = fail;
}

bool readWholeFile(const QString& path, std::string& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // Read straight into the string: a database can be tens of megabytes.
  std::string data(static_cast<size_t>(std::max<qint64>(f.size(), 0)), '\0');
  qint64 read = 0;
  while (read < static_cast<qint64>(data.size())) {
    const qint64 n = f.read(data.data() + read, static_cast<qint64>(data.size()) - read);
    if (n <= 0) break;
    read += n;
  }
  if (f.error() != QFileDevice::NoError) return false;
  data.resize(static_cast<size_t>(read));
  // A file that grew while being read (or reports no size) is read to its end.
  const QByteArray rest = f.readAll();
  data.append(rest.constData(), static_cast<size_t>(rest.size()));
  out = std::move(data);
  return f.error() == QFileDevice::NoError;
}

bool FileBytes::read(const QString& path) {
  size_ = 0;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // One byte more than the size shows a file that grew while being read.
  const auto expected = static_cast<size_t>(std::max<qint64>(f.size(), 0));
  if (!buffer_.allocate(expected + 1)) return false;
  if (expected >= kTwoThreadsFrom && f.handle() >= 0 &&
      readHalves(f.handle(), buffer_.data(), expected) && f.seek(static_cast<qint64>(expected)))
    size_ = expected;
  for (;;) {
    if (size_ == buffer_.size() && !buffer_.grow(2 * buffer_.size())) return false;
    const qint64 n = f.read(buffer_.data() + size_, static_cast<qint64>(buffer_.size() - size_));
    if (n < 0) return false;
    if (n == 0) break;
    size_ += static_cast<size_t>(n);
  }
  return f.error() == QFileDevice::NoError;
}

bool writeFileAtomic(const QString& path, std::string_view data) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (g_failWrites) {
    f.cancelWriting();
    return false;
  }
  const qint64 n = f.write(data.data(), static_cast<qint64>(data.size()));
  if (n != static_cast<qint64>(data.size())) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

Stamp stampOf(const QString& path) {
  Stamp s;
  const QFileInfo info(path);
  if (!info.isFile()) return s;
  s.exists = true;
  s.size = info.size();
  s.modified = info.lastModified().toMSecsSinceEpoch();
  QFile f(path);
  if (f.open(QIODevice::ReadOnly))
    s.head = QCryptographicHash::hash(f.read(64 * 1024), QCryptographicHash::Sha1);
  return s;
}

}  // namespace fileio
