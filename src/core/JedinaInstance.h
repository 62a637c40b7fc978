// JedinaInstance: one running program per user. The first instance holds a lock file
// and listens on a local socket; a later start finds the lock taken, asks the first
// instance to bring its window forward and ends without touching any file.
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
  // instance has been asked to come forward.
  bool Zamkni();

 signals:
  // Another start asked this instance to bring its window forward.
  void aktivovat();

 private:
  void priPripojeni();

  QString serverName_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};
