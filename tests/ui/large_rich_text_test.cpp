// Large documents in the rich text views: an RTF export of several megabytes of code and a
// large RTF file on the RTF page must leave the event loop free often enough for the window
// to repaint, and must end up shown whole. Stalls are judged in processor time of the GUI
// thread (see stall_watch.h), so that other work on a loaded machine does not count; a
// second of it is still ten times the longest slice measured on a slow machine.
// TESSALY_RESPONSIVENESS_MB sets the size of the inputs (default 5).
#include <QApplication>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "app/fakes.h"
#include "support/test_support.h"
#include "ui/code_edit.h"
#include "ui/large_inputs.h"
#include "ui/main_window.h"
#include "ui/rich_text_view.h"
#include "ui/stall_watch.h"

namespace tessaly {
namespace {

constexpr qint64 kLongestAllowedStallMs = 1000 * test::kSanitizerSlowdown;
constexpr qint64 kTimeoutMs = 600000;

QString WithoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("[\\s\\x{2022}\\x{b7}]")));
  return text;
}

class LargeRichTextTest : public QObject {
  Q_OBJECT

 private:
  test::FakeDesktop desktop_;
  MainWindow* window_ = nullptr;
  test::TempDir dir_;
  test::StallWatch watch_;

  template <typename T>
  T* Find(const char* name) {
    T* child = window_->findChild<T*>(name);
    if (!child) qFatal("no widget named %s", name);
    return child;
  }

  qint64 Measure(const char* what, const std::function<void()>& step,
                 const std::function<bool()>& done) {
    return test::MeasureStep(watch_, what, step, done, kTimeoutMs);
  }

  static bool Shown(RichTextView* view) { return !view->Filling() && !view->document()->isEmpty(); }

  // The Code Exporter in RTF mode with the large source loaded and coloured; its RTF view,
  // or null when the source did not load.
  RichTextView* LoadLargeSourceForRtf() {
    const std::string file = dir_.File("large.cpp");
    test::WriteFile(file, test::LargeCpp(test::LargeInputBytes()));
    window_->ShowPage(3);
    auto* languages = Find<QComboBox>("ComboBox1");
    languages->setCurrentIndex(languages->findText("C / C++"));
    Find<QComboBox>("ComboBox3")->setCurrentText("RTF");
    CodeEdit* input = Find<CodeEdit>("CodeEdit8");
    desktop_.fileChoices = {file};
    Find<QPushButton>("dxButton21")->click();
    const bool loaded = QTest::qWaitFor(
        [&] { return !input->Filling() && !input->Colouring(); }, kTimeoutMs);
    return loaded ? Find<RichTextView>("RichEdit2") : nullptr;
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

  void codeExporterShowsALargeRtfExportWithoutStalling() {
    RichTextView* view = LoadLargeSourceForRtf();
    QVERIFY(view);
    const qint64 exported = Measure(
        "Code Exporter: export to RTF", [&] { Find<QPushButton>("dxButton17")->click(); },
        [&] { return Shown(view); });
    QVERIFY(exported < kLongestAllowedStallMs);
    QCOMPARE(WithoutBlanks(view->toPlainText()),
             WithoutBlanks(QString::fromStdString(test::LargeCpp(test::LargeInputBytes()))));
    QVERIFY(view->Rtf().starts_with("{\\rtf1"));
  }

  // Cancel stops the view; Copy and Save still have the whole export.
  void cancelledRtfViewKeepsTheWholeExportForSave() {
    RichTextView* view = LoadLargeSourceForRtf();
    QVERIFY(view);
    QSignalSpy cancelled(view, &RichTextView::fillCancelled);
    Find<QPushButton>("dxButton17")->click();
    // The export runs beside the window first; then the view fills, under the same dialog.
    QProgressDialog* progress = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
          progress = window_->findChild<QProgressDialog*>("WorkingProgress");
          return progress && view->Filling();
        },
        kTimeoutMs));
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(!view->Filling());
    QCOMPARE(cancelled.count(), 1);
    const std::string rtf = view->Rtf();
    QVERIFY(rtf.ends_with("}") || rtf.ends_with("}\r\n"));
    const std::string saved = dir_.File("saved.rtf");
    desktop_.fileChoices = {saved};
    Find<QPushButton>("dxButton23")->click();
    QCOMPARE(test::ReadFile(saved), rtf);
    // The window goes on: a small export shows at once.
    Find<CodeEdit>("CodeEdit8")->ReplaceByEdit("int x;\n");
    Find<QPushButton>("dxButton17")->click();
    QVERIFY(!view->Filling());
    QVERIFY(view->toPlainText().contains("int x;"));
  }

  void rtfPageLoadsALargeDocumentWithoutStalling() {
    std::string text;
    const std::string file = dir_.File("large.rtf");
    test::WriteFile(file, test::LargeRtf(test::LargeInputBytes(), text));
    window_->ShowPage(2);
    auto* view = Find<RichTextView>("RichEdit1");
    auto* output = Find<CodeEdit>("CodeEdit7");
    desktop_.fileChoices = {file};
    const qint64 load = Measure(
        "RTF to HTML: load", [&] { Find<QPushButton>("dxButton12")->click(); },
        [&] {
          return Shown(view) && !output->document()->isEmpty() && !output->Filling() &&
                 !output->Colouring();
        });
    QVERIFY(load < kLongestAllowedStallMs);
    QCOMPARE(WithoutBlanks(view->toPlainText()), QString::fromStdString(text));
    QVERIFY(output->toPlainText().endsWith("</HTML>"));
  }
};

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::LargeRichTextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "large_rich_text_test.moc"
