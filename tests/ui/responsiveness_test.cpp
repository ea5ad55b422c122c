// Large files on the pages: loading, colouring and converting must leave the event loop free
// often enough for the window to repaint. A 10 ms timer stands for the window: the longest
// time between two of its ticks is the longest time the window could not react. That time is
// judged in processor time of the GUI thread, so that other work on a shared machine does
// not count; the wall-clock figure is printed beside it.
// TESSALY_RESPONSIVENESS_MB sets the size of the source files (default 5).
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "app/fakes.h"
#include "support/test_support.h"
#include "ui/code_edit.h"
#include "ui/large_inputs.h"
#include "ui/main_window.h"
#include "ui/stall_watch.h"

namespace tessaly {
namespace {

constexpr qint64 kLongestAllowedStallMs = 1000 * test::kSanitizerSlowdown;
constexpr int kTimeoutMs = 300000;

// Repeats a page of varied markup (elements, attributes, comments, scripts and styles that
// run over several lines) to the size asked for.
std::string LargeHtml(std::size_t bytes) {
  return test::RepeatedTo(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>Menu &amp; prices</title>\n"
      "<style type=\"text/css\">\n  body { font-family: Verdana, sans-serif; color: #333; }\n"
      "  .price { font-weight: bold; }\n</style>\n"
      "<script type=\"text/javascript\">\n  function total(a, b) { return a + b; // sum\n  }\n"
      "</script>\n</head>\n<body>\n<!-- the offer of the day,\n     changed every morning -->\n"
      "<table border=\"1\" cellpadding=\"4\">\n"
      "<tr><td class=\"price\">Soup &amp; bread</td><td>$4.00</td></tr>\n"
      "<tr><td>Caf\xC3\xA9 cr\xC3\xA8me</td><td>&euro;2.50</td></tr>\n</table>\n"
      "<p>Open <b>daily</b> from 8 to 22 &mdash; <a href=\"map.html?x=1&y=2\">find us</a></p>\n"
      "</body>\n</html>\n",
      bytes);
}

std::string LargeText(std::size_t bytes) {
  return test::RepeatedTo(
      "Dear guests, soup & bread cost $4 today; the \"special\" is <fish> at 5 EUR.\n"
      "    Indented lines keep their blanks, and tabs\tstay tabs.\n\n",
      bytes);
}

class ResponsivenessTest : public QObject {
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

  // All of the text is in the pane and coloured.
  static bool Settled(CodeEdit* pane) {
    return !pane->document()->isEmpty() && !pane->Filling() && !pane->Colouring();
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

  void htmlPageLoadsAndConvertsWithoutStalling() {
    const std::size_t bytes = test::LargeInputBytes();
    const std::string file = dir_.File("large.html");
    test::WriteFile(file, LargeHtml(bytes));
    CodeEdit* input = Find<CodeEdit>("CodeEdit1");
    CodeEdit* output = Find<CodeEdit>("CodeEdit2");
    desktop_.fileChoices = {file};
    const qint64 load = Measure(
        "HTML to Other: load", [&] { Find<QPushButton>("dxButton9")->click(); },
        [&] { return Settled(input); });
    const qint64 convert = Measure(
        "HTML to Other: convert to PHP",
        [&] { QTest::mouseClick(Find<QRadioButton>("RadioButton5"), Qt::LeftButton); },
        [&] { return Settled(output); });
    QVERIFY(load < kLongestAllowedStallMs);
    QVERIFY(convert < kLongestAllowedStallMs);
    QCOMPARE(output->blockCount(), input->blockCount() + 2);
  }

  void textPageLoadsAndConvertsWithoutStalling() {
    const std::size_t bytes = test::LargeInputBytes();
    const std::string file = dir_.File("large.txt");
    test::WriteFile(file, LargeText(bytes));
    window_->ShowPage(1);
    CodeEdit* input = Find<CodeEdit>("CodeEdit4");
    CodeEdit* output = Find<CodeEdit>("CodeEdit6");
    desktop_.fileChoices = {file};
    const qint64 load = Measure(
        "TXT to HTML: load", [&] { Find<QPushButton>("dxButton3")->click(); },
        [&] { return Settled(input); });
    const qint64 convert = Measure(
        "TXT to HTML: convert",
        [&] { QTest::mouseClick(Find<QRadioButton>("RadioButton10"), Qt::LeftButton); },
        [&] { return Settled(output); });
    QVERIFY(load < kLongestAllowedStallMs);
    QVERIFY(convert < kLongestAllowedStallMs);
    QCOMPARE(output->blockCount(), input->blockCount());
  }

  void codeExporterLoadsAndExportsWithoutStalling() {
    const std::size_t bytes = test::LargeInputBytes();
    const std::string file = dir_.File("large.cpp");
    test::WriteFile(file, test::LargeCpp(bytes));
    window_->ShowPage(3);
    auto* languages = Find<QComboBox>("ComboBox1");
    languages->setCurrentIndex(languages->findText("C / C++"));
    CodeEdit* input = Find<CodeEdit>("CodeEdit8");
    CodeEdit* output = Find<CodeEdit>("CodeEdit9");
    desktop_.fileChoices = {file};
    const qint64 load = Measure(
        "Code Exporter: load", [&] { Find<QPushButton>("dxButton21")->click(); },
        [&] { return Settled(input); });
    const qint64 exported = Measure(
        "Code Exporter: export to HTML", [&] { Find<QPushButton>("dxButton17")->click(); },
        [&] { return Settled(output); });
    QVERIFY(load < kLongestAllowedStallMs);
    QVERIFY(exported < kLongestAllowedStallMs);
    QVERIFY(output->blockCount() > input->blockCount());
  }
};

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::ResponsivenessTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "responsiveness_test.moc"
