// The guard against a second running instance: a local socket named after the executable
// and the user, in the user's private temporary folder, which no other user can reach.
#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace tessaly {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QObject* parent = nullptr);

  // When another instance runs, hands it the arguments (at most 10, each cut to 300
  // characters) and gives true once it has acknowledged them: this start should then end.
  // Otherwise starts listening for later starts and gives false.
  bool HandOverToRunningInstance(const QStringList& arguments);

  // The local socket's name: in the private temporary folder, after the executable and the
  // user; empty without that folder.
  QString ServerName() const;

 signals:
  // A later start handed over its arguments.
  void secondStart(const QStringList& arguments);

 private:
  bool Listen(const QString& name);
  void Receive(QLocalSocket* peer);

  QLocalServer* server_ = nullptr;
};

}  // namespace tessaly
