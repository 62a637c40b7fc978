// Small file helpers for tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <string>

#include "core/HostServeru.h"

inline std::string readBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

inline bool writeBytes(const QString& path, std::string_view bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
         static_cast<qint64>(bytes.size());
}

// A program folder (with znaky.dat), an application-data folder and a registry of
// its own, all inside one temporary folder.
struct TestProstredi {
  QTemporaryDir tmp;
  QString program;
  QString appData;
  QString registry;
  QString keyFile;

  TestProstredi() {
    program = tmp.path() + "/program/";
    appData = tmp.path() + "/appdata";
    registry = tmp.path() + "/registry";
    keyFile = tmp.path() + "/keys/ochrana.key";
    QDir().mkpath(program);
    QDir().mkpath(appData);
    QFile::copy(QStringLiteral(VTLN_RESOURCE_DIR "/znaky.dat"), program + "znaky.dat");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registry);
    // A started window's online thread logs in: never to the vendor's host from a test.
    identita::NastavHostServeru(QStringLiteral("127.0.0.1:1"));
  }
};
