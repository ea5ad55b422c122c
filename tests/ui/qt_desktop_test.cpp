// The desktop's opener as the user meets it: a handler that fails after it started is
// reported with the file's place, one that works says nothing.
#include "ui/qt_desktop.h"

#include <sys/stat.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "support/test_support.h"

namespace tessaly {
namespace {

class QtDesktopTest : public QObject {
  Q_OBJECT

 private:
  // Puts an opener that exits with `status` first in PATH.
  static void InstallOpener(const test::TempDir& dir, int status) {
    const std::string opener = dir.File("xdg-open");
    test::WriteFile(opener, "#!/bin/sh\nexit " + std::to_string(status) + "\n");
    ::chmod(opener.c_str(), 0755);
  }

 private slots:
  void openerFailureIsReportedWithTheFile() {
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const int status : {0, 4}) {
      test::TempDir dir;
      InstallOpener(dir, status);
      ::setenv("PATH", (dir.path() + ":" + path).c_str(), 1);
      QWidget window;
      QtDesktop desktop(&window);
      QString shown;
      QTimer closer;
      closer.setInterval(20);
      connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          shown = box->text();
          box->accept();
        }
      });
      closer.start();
      QVERIFY(desktop.OpenWithShell("/tmp/page.htm"));
      if (status == 0) {
        // Long enough for the opener to end and its ending to be heard.
        QTest::qWait(1000);
        QCOMPARE(shown, QString());
      } else {
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
        QVERIFY2(shown.contains("/tmp/page.htm"), qPrintable(shown));
        QVERIFY2(shown.contains("status 4"), qPrintable(shown));
      }
      ::setenv("PATH", path.c_str(), 1);
    }
  }
};

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::QtDesktopTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "qt_desktop_test.moc"
