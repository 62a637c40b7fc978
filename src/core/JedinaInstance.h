// JedinaInstance: one running program per user. The first instance holds a lock file
// and listens on a local socket; a later start finds the lock taken, asks the first
// instance to bring its window forward (and to open the database file it was given)
// and ends without touching any file.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class JedinaInstance : public QObject {
  Q_OBJECT
 public:
  // name: the application's title; the lock and socket names are derived from it.
  explicit JedinaInstance(const QString& name, QObject* parent = nullptr);
  ~JedinaInstance() override;

  // True when this process is now the running instance. Otherwise the running
  // instance has been asked to come forward and, when `soubor` (an absolute path) is
  // given, to open that file.
  bool Zamkni(const QString& soubor = {});

  // Longest message a later start may send; anything longer is dropped.
  static constexpr qsizetype kNejdelsiZprava = 64 * 1024;

 signals:
  // Another start asked this instance to bring its window forward.
  void aktivovat();
  // Another start was given this file to open.
  void otevritSoubor(const QString& soubor);

 private:
  void priPripojeni();
  void priZprave(const QByteArray& zprava);

  QString serverName_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};
