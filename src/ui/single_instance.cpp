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
// The running instance's answer once it holds the whole list.
constexpr char kAcknowledge = '\x06';

QByteArray HandOverMessage(const QStringList& arguments) {
  QStringList handed;
  for (const QString& argument : arguments.mid(0, kMaxArguments)) {
    handed << argument.left(kMaxArgumentLength);
  }
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << handed;
  return message;
}

enum class HandOver { kDone, kNobodyListens, kNoAnswer };

HandOver SendTo(const QString& serverName, const QByteArray& message) {
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(kTimeoutMs)) return HandOver::kNobodyListens;
  socket.write(message);
  socket.waitForBytesWritten(kTimeoutMs);
  const bool acknowledged =
      socket.waitForReadyRead(kTimeoutMs) && socket.read(1) == QByteArray(1, kAcknowledge);
  socket.disconnectFromServer();
  return acknowledged ? HandOver::kDone : HandOver::kNoAnswer;
}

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
  const QString name = ServerName();
  if (name.isEmpty()) return false;
  const QByteArray message = HandOverMessage(arguments);
  HandOver result = HandOver::kNobodyListens;
  // Twice: an instance starting at the same moment may take the name between this start's
  // try and its own listen, and a busy one may answer too late the first time.
  for (int attempt = 0; attempt < 2; ++attempt) {
    result = SendTo(name, message);
    if (result == HandOver::kDone) return true;
    if (result == HandOver::kNobodyListens && Listen(name)) return false;
  }
  if (result == HandOver::kNobodyListens) {
    // Nobody listens, yet the name is taken: a socket left behind by a crashed instance.
    QLocalServer::removeServer(name);
    Listen(name);
  }
  // A running instance that never answers keeps its name, and this start runs on its own
  // rather than lose the file it was given.
  return false;
}

bool SingleInstance::Listen(const QString& name) {
  if (!server_) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* peer = server_->nextPendingConnection()) Receive(peer);
    });
  }
  return server_->listen(name);
}

void SingleInstance::Receive(QLocalSocket* peer) {
  connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
  connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
    // The list may arrive in pieces: it counts once, when whole, and is then acknowledged.
    QDataStream stream(peer);
    stream.startTransaction();
    QStringList handed;
    stream >> handed;
    if (!stream.commitTransaction()) return;
    peer->write(&kAcknowledge, 1);
    peer->flush();
    emit secondStart(handed.mid(0, kMaxArguments));
  });
}

}  // namespace tessaly
