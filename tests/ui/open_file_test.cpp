// Files handed to the main window, as `tessaly-gui FILE` and a second start hand them over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/fakes.h"
#include "support/test_support.h"
#include "ui/code_edit.h"
#include "ui/main_window.h"
#include "ui/rich_text_view.h"

namespace tessaly {
namespace {

// OpenFile takes a path directly and picks the page by the file's extension; the FakeDesktop
// records any dialog or error, and dir_ lasts for the whole run.
class OpenFileTest : public QObject {
  Q_OBJECT

 private:
  test::FakeDesktop desktop_;
  MainWindow* window_ = nullptr;
  test::TempDir dir_;

  template <typename T>
  T* Find(const char* name) {
    T* child = window_->findChild<T*>(name);
    if (!child) qFatal("no widget named %s", name);
    return child;
  }
  QString Text(const char* pane) { return Find<CodeEdit>(pane)->toPlainText(); }
  int Page() { return window_->pages()->currentIndex(); }

 private slots:
  void init() {
    desktop_ = {};
    window_ = new MainWindow(&desktop_);
    window_->show();
  }
  void cleanup() { delete window_; }

  // An .rtf file switches to page 2 and loads there without the open dialog; the view has the text
  // at once, the HTML only later.
  void rtfIsShownAndConvertedOnItsPage() {
    test::WriteFile(dir_.File("report.rtf"), "{\\rtf1\\ansi Quarterly {\\b report}\\par}");
    window_->OpenFile(dir_.File("report.rtf"));
    QCOMPARE(Page(), 2);
    QVERIFY(Find<RichTextView>("RichEdit1")->toPlainText().contains("Quarterly report"));
    QTRY_VERIFY(Text("CodeEdit7").startsWith("<HTML>"));  // converted beside the window
    QVERIFY(Text("CodeEdit7").contains("<B>report</B>"));
    QVERIFY(desktop_.openRequests.empty());  // no dialog was shown
  }

  // The extension matches regardless of case (.HTML goes to page 0), each load drops the trailing
  // newline, and .pas also sets the exporter's language to Pascal.
  void htmlTextAndSourceFilesLandInTheirInputPanes() {
    test::WriteFile(dir_.File("page.HTML"), "<p>hi</p>\n");
    test::WriteFile(dir_.File("notes.txt"), "a & b\n");
    test::WriteFile(dir_.File("unit.pas"), "begin end.\n");
    window_->OpenFile(dir_.File("page.HTML"));
    QCOMPARE(Page(), 0);
    QCOMPARE(Text("CodeEdit1"), QString("<p>hi</p>"));
    window_->OpenFile(dir_.File("notes.txt"));
    QCOMPARE(Page(), 1);
    QCOMPARE(Text("CodeEdit4"), QString("a & b"));
    window_->OpenFile(dir_.File("unit.pas"));
    QCOMPARE(Page(), 3);
    QCOMPARE(Find<QComboBox>("ComboBox1")->currentText(), QString("Pascal"));
    QCOMPARE(Text("CodeEdit8"), QString("begin end."));
    QVERIFY(desktop_.openRequests.empty());
    QVERIFY(desktop_.errors.empty());
  }

  // A missing file gets the same message as the page's own Load; a later Load still shows the open
  // dialog instead of reusing the failed path.
  void unreadableFileGetsThePagesMessageAndLaterLoadsAskAgain() {
    window_->OpenFile(dir_.File("gone.txt"));
    QCOMPARE(desktop_.errors.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(desktop_.errors[0]),
             QString::fromStdString("Can not open file: \r\n" + dir_.File("gone.txt")));
    desktop_.fileChoices = {std::nullopt};
    QTest::mouseClick(Find<QPushButton>("dxButton3"), Qt::LeftButton);
    QCOMPARE(desktop_.openRequests.size(), std::size_t(1));
  }
};

}  // namespace
}  // namespace tessaly

// qExec runs each test slot between init and cleanup, giving each its own window.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::OpenFileTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "open_file_test.moc"
