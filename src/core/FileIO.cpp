#include "FileIO.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <atomic>

namespace fileio {
namespace {
std::atomic<bool> g_failWrites{false};
}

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
  if (!buffer_.allocate(static_cast<size_t>(std::max<qint64>(f.size(), 0)) + 1)) return false;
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

}  // namespace fileio
