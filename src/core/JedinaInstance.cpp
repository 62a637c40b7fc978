#include "JedinaInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace {

QString userTag() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
  return user;
}

}  // namespace

JedinaInstance::JedinaInstance(const QString& name, QObject* parent) : QObject(parent) {
  // Socket names are short on some systems: use a hash of title and user.
  const QByteArray tag = QCryptographicHash::hash((name + QLatin1Char('|') + userTag()).toUtf8(),
                                                  QCryptographicHash::Sha1)
                             .toHex()
                             .left(16);
  serverName_ = QStringLiteral("vitrolan-") + QString::fromLatin1(tag);
  lock_ = std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + serverName_ + ".lock");
  lock_->setStaleLockTime(0);
}

JedinaInstance::~JedinaInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

bool JedinaInstance::Zamkni() {
  if (lock_->tryLock(100)) {
    QLocalServer::removeServer(serverName_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &JedinaInstance::priPripojeni);
    server_->listen(serverName_);
    return true;
  }
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (socket.waitForConnected(1000)) {
    socket.write("aktivovat\n");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
  }
  return false;
}

void JedinaInstance::priPripojeni() {
  while (QLocalSocket* s = server_->nextPendingConnection()) {
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    emit aktivovat();
  }
}
