// A second start hands its files to the running instance, which acknowledges them; the
// running instance serves the socket on this test's thread while the second start, which
// waits for the answer, runs on a thread of its own.
#include "ui/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDataStream>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/test_support.h"

namespace tessaly {
namespace {

// A second start on a thread of its own; `result` is -1 until it has decided.
class SecondStart {
 public:
  explicit SecondStart(QStringList arguments)
      : thread_([this, arguments] {
          SingleInstance later;
          result_ = later.HandOverToRunningInstance(arguments) ? 1 : 0;
        }) {}
  ~SecondStart() { thread_.join(); }
  int result() const { return result_; }

 private:
  std::atomic<int> result_{-1};
  std::thread thread_;
};

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir runtime_;

 private slots:
  void initTestCase() {
    // A private folder of this test's own, as $XDG_RUNTIME_DIR/tessaly.
    ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
  }

  void aSecondStartHandsOverItsFilesOnceAcknowledged() {
    SingleInstance first;
    QVERIFY(!first.HandOverToRunningInstance({}));
    QSignalSpy started(&first, &SingleInstance::secondStart);
    SecondStart second({"/files/a.txt", "/files/b.rtf"});
    QTRY_VERIFY(second.result() != -1);
    QCOMPARE(second.result(), 1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started[0][0].toStringList(), (QStringList{"/files/a.txt", "/files/b.rtf"}));
  }

  // The list may reach the running instance in pieces: it is opened once, whole.
  void aListInPiecesIsTakenOnceWhole() {
    SingleInstance first;
    QVERIFY(!first.HandOverToRunningInstance({}));
    QSignalSpy started(&first, &SingleInstance::secondStart);
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << QStringList{"/files/one.txt", "/files/two"};
    std::atomic<int> acknowledged{-1};
    std::thread client([&, name = first.ServerName()] {
      QLocalSocket socket;
      socket.connectToServer(name);
      if (!socket.waitForConnected(2000)) {
        acknowledged = 0;
        return;
      }
      socket.write(message.left(7));
      socket.waitForBytesWritten(2000);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      socket.write(message.mid(7));
      socket.waitForBytesWritten(2000);
      acknowledged = socket.waitForReadyRead(3000) && socket.read(1) == QByteArray(1, '\x06');
    });
    QTRY_VERIFY(acknowledged != -1);
    client.join();
    QCOMPARE(acknowledged.load(), 1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started[0][0].toStringList(), (QStringList{"/files/one.txt", "/files/two"}));
  }

  // A crashed instance leaves its socket behind: the next start takes the name over.
  void aSocketLeftBehindIsTakenOver() {
    const QString name = SingleInstance().ServerName();
    QVERIFY(!name.isEmpty());
    const QByteArray path = name.toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(static_cast<std::size_t>(path.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ::unlink(path.constData());
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);  // bound, never listening: the file stays and nobody answers

    SingleInstance first;
    QVERIFY(!first.HandOverToRunningInstance({}));
    QSignalSpy started(&first, &SingleInstance::secondStart);
    SecondStart second({"/files/c.txt"});
    QTRY_VERIFY(second.result() != -1);
    QCOMPARE(second.result(), 1);
    QCOMPARE(started.count(), 1);
  }
};

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
