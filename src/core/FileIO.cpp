#include "FileIO.h"

#include <QFile>
#include <QSaveFile>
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
  const QByteArray all = f.readAll();
  if (f.error() != QFileDevice::NoError) return false;
  out.assign(all.constData(), static_cast<size_t>(all.size()));
  return true;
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
