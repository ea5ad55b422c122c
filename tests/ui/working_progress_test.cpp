// Long work in steps (a conversion beside the window, the rich view filling meanwhile, then
// the output pane filling) shows one "Working..." dialog, whose bar only moves forward and
// whose one Cancel stops every step. TESSALY_RESPONSIVENESS_MB sets the input size (default
// 5; the RTF document is made half as large).
#include <QApplication>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "app/fakes.h"
#include "support/test_support.h"
#include "ui/code_edit.h"
#include "ui/large_inputs.h"
#include "ui/main_window.h"
#include "ui/rich_text_view.h"
#include "ui/stall_watch.h"

namespace tessaly {
namespace {

constexpr int kTimeoutMs = 600000;

// Looks at the window's progress dialogs every few milliseconds while work runs.
class DialogWatch {
 public:
  explicit DialogWatch(QWidget* window) : window_(window) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }

  // The dialogs shown at one moment, at the most.
  int mostAtOnce = 0;
  // Every dialog that was shown.
  std::set<const QProgressDialog*> shown;
  // Values of the bar that were lower than one shown before them.
  QStringList backwards;

  // The dialog shown now, or null.
  QProgressDialog* Visible() const {
    for (QProgressDialog* dialog : window_->findChildren<QProgressDialog*>()) {
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

 private:
  void Look() {
    int count = 0;
    for (QProgressDialog* dialog : window_->findChildren<QProgressDialog*>()) {
      if (!dialog->isVisible()) continue;
      ++count;
      shown.insert(dialog);
      if (dialog->maximum() == 0) continue;  // a busy bar
      if (dialog->value() < highest_) {
        backwards << QString("%1 after %2").arg(dialog->value()).arg(highest_);
      }
      highest_ = std::max(highest_, dialog->value());
    }
    mostAtOnce = std::max(mostAtOnce, count);
  }

  QWidget* window_;
  QTimer timer_;
  int highest_ = 0;
};

class WorkingProgressTest : public QObject {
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

  // Loads a large document on the RTF page: the rich view converts and fills while the page
  // converts the same file beside the window, and then the output pane fills.
  void LoadLargeRtf() {
    std::string text;
    const std::string file = dir_.File("large.rtf");
    test::WriteFile(file, test::LargeRtf(test::LargeInputBytes() / 2, text));
    window_->ShowPage(2);
    desktop_.fileChoices = {file};
    Find<QPushButton>("dxButton12")->click();
  }

  bool RtfPageSettled() {
    auto* view = Find<RichTextView>("RichEdit1");
    auto* output = Find<CodeEdit>("CodeEdit7");
    return !view->Filling() && !output->Filling() && !output->document()->isEmpty();
  }

  static void Verify(const DialogWatch& watch) {
    QVERIFY2(watch.mostAtOnce <= 1,
             qPrintable(QString("%1 dialogs at once").arg(watch.mostAtOnce)));
    QVERIFY2(watch.shown.size() <= 1,
             qPrintable(QString("%1 dialogs one after another").arg(watch.shown.size())));
    QVERIFY2(watch.backwards.isEmpty(), qPrintable(watch.backwards.join(", ")));
  }

 private slots:
  void init() {
    desktop_ = {};
    window_ = new MainWindow(&desktop_);
    window_->resize(900, 640);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }
  void cleanup() { delete window_; }

  void rtfPageShowsOneDialogThatOnlyMovesForward() {
    DialogWatch watch(window_);
    LoadLargeRtf();
    QVERIFY(QTest::qWaitFor([&] { return RtfPageSettled(); }, kTimeoutMs));
    QTRY_VERIFY(!watch.Visible());
    if (watch.shown.empty()) QSKIP("this machine loaded the document in less than half a second");
    Verify(watch);
    QVERIFY(Find<CodeEdit>("CodeEdit7")->toPlainText().endsWith("</HTML>"));
  }

  // One Cancel stops the view, the conversion and the output pane: nothing more appears.
  void rtfPageStopsEveryStepOnOneCancel() {
    DialogWatch watch(window_);
    LoadLargeRtf();
    QVERIFY(QTest::qWaitFor([&] { return watch.Visible() || RtfPageSettled(); }, kTimeoutMs));
    QProgressDialog* dialog = watch.Visible();
    if (!dialog) QSKIP("this machine loaded the document in less than half a second");
    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(!watch.Visible());
    QVERIFY(!Find<RichTextView>("RichEdit1")->Filling());
    auto* output = Find<CodeEdit>("CodeEdit7");
    QVERIFY(!output->Filling());
    // The conversion beside the window ends on its own; its page must not show up.
    QTest::qWait(3000 * test::kSanitizerSlowdown);
    QVERIFY(output->document()->isEmpty());
    QVERIFY(!output->Filling());
    QVERIFY(!watch.Visible());
    Verify(watch);
  }

  // The export beside the window and the filling of the output pane share one dialog.
  void codeExportShowsOneDialogForExportAndFill() {
    const std::string file = dir_.File("large.cpp");
    test::WriteFile(file, test::LargeCpp(test::LargeInputBytes() / 2));
    window_->ShowPage(3);
    auto* languages = Find<QComboBox>("ComboBox1");
    languages->setCurrentIndex(languages->findText("C / C++"));
    auto* input = Find<CodeEdit>("CodeEdit8");
    desktop_.fileChoices = {file};
    Find<QPushButton>("dxButton21")->click();
    QVERIFY(QTest::qWaitFor([&] { return !input->Filling() && !input->Colouring(); }, kTimeoutMs));
    QTRY_VERIFY(!window_->findChild<QProgressDialog*>());

    DialogWatch watch(window_);
    auto* output = Find<CodeEdit>("CodeEdit9");
    Find<QPushButton>("dxButton17")->click();
    QVERIFY(QTest::qWaitFor([&] { return !output->document()->isEmpty() && !output->Filling(); },
                            kTimeoutMs));
    QTRY_VERIFY(!watch.Visible());
    if (watch.shown.empty()) QSKIP("this machine exported the code in less than half a second");
    Verify(watch);
  }
};

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::WorkingProgressTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "working_progress_test.moc"
