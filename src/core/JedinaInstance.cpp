#include "JedinaInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <memory>

namespace {

// One running window per user, home folder and program folder: a second home or a
// portable copy in another folder keeps its own window.
QString userTag() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
  return user + QLatin1Char('|') + QDir::homePath() + QLatin1Char('|') +
         QCoreApplication::applicationDirPath();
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

// A later start sends "aktivovat\n", optionally followed by "otevrit\n" and the file
// name's bytes, and then closes the connection: the message ends with the connection.
bool JedinaInstance::Zamkni(const QString& soubor) {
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
    QByteArray zprava("aktivovat\n");
    if (!soubor.isEmpty()) zprava += "otevrit\n" + QFile::encodeName(soubor);
    socket.write(zprava);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
  }
  return false;
}

void JedinaInstance::priPripojeni() {
  while (QLocalSocket* s = server_->nextPendingConnection()) {
    auto zprava = std::make_shared<QByteArray>();
    const auto precti = [s, zprava] {
      zprava->append(s->readAll());
      // A start never sends this much: a foreign or broken sender is cut off.
      if (zprava->size() > kNejdelsiZprava) {
        zprava->clear();
        s->abort();
      }
    };
    connect(s, &QLocalSocket::readyRead, this, precti);
    connect(s, &QLocalSocket::disconnected, this, [this, s, zprava, precti] {
      precti();
      s->deleteLater();
      priZprave(*zprava);
    });
    emit aktivovat();
    if (s->state() != QLocalSocket::ConnectedState) {
      // The sender was quicker than this event: its message is already complete.
      precti();
      s->deleteLater();
      priZprave(*zprava);
    }
  }
}

void JedinaInstance::priZprave(const QByteArray& zprava) {
  static const QByteArray kOtevrit("aktivovat\notevrit\n");
  if (!zprava.startsWith(kOtevrit) || zprava.size() == kOtevrit.size()) return;
  emit otevritSoubor(QFile::decodeName(zprava.mid(kOtevrit.size())));
}
