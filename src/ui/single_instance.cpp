#include "ui/single_instance.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "app/temp_folder.h"

namespace tessaly {
namespace {

constexpr int kMaxArguments = 10;
constexpr int kMaxArgumentLength = 300;
constexpr int kTimeoutMs = 1000;

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

// The socket lives in the private temporary folder: in a shared folder another user could
// plant a socket of that name first and so receive the arguments of every later start.
QString SingleInstance::ServerName() const {
  const std::string folder = PrivateTempFolder();
  if (folder.empty()) return {};
  return QString::fromStdString(folder) + "/" +
         QFileInfo(QCoreApplication::applicationFilePath()).fileName() + "-" +
         QString::number(::getuid());
}

bool SingleInstance::HandOverToRunningInstance(const QStringList& arguments) {
  // Without a private folder the program runs unguarded rather than over a shared socket.
  if (ServerName().isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(ServerName());
  if (socket.waitForConnected(kTimeoutMs)) {
    QStringList handed;
    for (const QString& argument : arguments.mid(0, kMaxArguments)) {
      handed << argument.left(kMaxArgumentLength);
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << handed;
    socket.write(message);
    socket.waitForBytesWritten(kTimeoutMs);
    socket.disconnectFromServer();
    return true;
  }
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(ServerName())) {
    // A socket left behind by a crashed instance: nobody answered, so take it over.
    QLocalServer::removeServer(ServerName());
    server_->listen(ServerName());
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        QStringList handed;
        QDataStream stream(peer->readAll());
        stream >> handed;
        emit secondStart(handed.mid(0, kMaxArguments));
      });
    }
  });
  return false;
}

}  // namespace tessaly
