// The main window as a user meets it: pages, panes, clipboard, files.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "app/code_export_page.h"
#include "app/fakes.h"
#include "app/pane_commands.h"
#include "support/test_support.h"
#include "ui/code_edit.h"
#include "ui/rich_text_view.h"
#include "ui/style.h"

namespace tessaly {
namespace {

// Each test builds a new window on a reset FakeDesktop, which stands in for the clipboard, file
// dialogs, notices and error messages, so the tests read what the window asked of the desktop from
// its fields.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  test::FakeDesktop desktop_;
  MainWindow* window_ = nullptr;

  // qFatal stops the whole run at once when a widget name is missing, instead of a test
  // dereferencing null.
  template <typename T>
  T* Find(const char* name) {
    T* child = window_->findChild<T*>(name);
    if (!child) qFatal("no widget named %s", name);
    return child;
  }
  CodeEdit* Pane(const char* name) { return Find<CodeEdit>(name); }
  QString Text(const char* pane) { return Pane(pane)->toPlainText(); }

 private slots:
  void init() {
    desktop_ = {};
    window_ = new MainWindow(&desktop_);
    window_->show();
  }
  void cleanup() { delete window_; }

  // The window has four pages and opens on the first, index 0.
  void titleAndFirstPage() {
    QCOMPARE(window_->windowTitle(), QString("Tessaly HTML Converter 3.0"));
    QCOMPARE(window_->pages()->currentIndex(), 0);
    QCOMPARE(window_->pages()->count(), 4);
  }

  // Every caption of the window and of its dialogs, which it makes at start-up.
  // The icon was blank wherever Qt's SVG plugin was missing: every common size is drawn.
  void programIconHasAPictureAtEverySize() {
    const QIcon icon = ProgramIcon();
    // A blank icon would leave the centre pixel transparent, so an alpha of 255 at the middle of
    // each size proves something was drawn there.
    for (const int size : {16, 22, 32, 48, 256}) {
      const QImage image = icon.pixmap(size, size).toImage();
      QVERIFY2(!image.isNull(), qPrintable(QString("size %1").arg(size)));
      QCOMPARE(image.pixelColor(size / 2, size / 2).alpha(), 255);
    }
  }

  // Collects label texts, every button caption (radio buttons and check boxes included) and group
  // box titles; finding "Minimize to Tray" proves the buttons were reached before any misspelling
  // is looked for.
  void captionsAreSpelledRight() {
    QStringList captions;
    for (const QLabel* label : window_->findChildren<QLabel*>()) captions << label->text();
    for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
      captions << button->text();
    }
    for (const QGroupBox* box : window_->findChildren<QGroupBox*>()) captions << box->title();
    QVERIFY(captions.contains("Minimize to Tray"));
    for (const char* wrong :
         {"Try", "bacgrounds", "dont ", "Load  File", "paste  text", "File::"}) {
      for (const QString& caption : captions) {
        QVERIFY2(!caption.contains(wrong), qPrintable(caption));
      }
    }
  }

  // Without a system tray (as on the offscreen platform) the window is only minimised, so
  // that it can come back, and the user is told why once.
  void minimizeToTrayWithoutATrayMinimizesAndSaysSoOnce() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) QSKIP("this desktop has a system tray");
    // Two clicks with a restore between: both minimise, but only the first may add a notice, so
    // the count after the loop is one.
    for (int i = 0; i < 2; ++i) {
      QTest::mouseClick(Find<QPushButton>("dxButton15"), Qt::LeftButton);
      QVERIFY(window_->isMinimized());
      QVERIFY(window_->isVisible());
      window_->showNormal();
    }
    QCOMPARE(desktop_.notices.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(desktop_.notices[0]).contains("no system tray"));
  }

  // RadioButton5 converts the typed HTML to a program starting "<?php"; after visiting pages 1 and
  // 3 the output, the target and the page 1 check box must all be unchanged.
  void switchingPagesKeepsPanesAndOptions() {
    Pane("CodeEdit1")->setFocus();
    QTest::keyClicks(Pane("CodeEdit1"), "<p>\"hi\"</p>");
    QTest::mouseClick(Find<QRadioButton>("RadioButton5"), Qt::LeftButton);
    const QString program = Text("CodeEdit2");
    QVERIFY(program.startsWith("<?php"));
    QVERIFY(Find<QRadioButton>("RadioButton5")->isChecked());
    window_->ShowPage(1);
    Find<QCheckBox>("CheckBox1")->setChecked(true);
    window_->ShowPage(3);
    window_->ShowPage(0);
    QCOMPARE(Text("CodeEdit2"), program);
    QVERIFY(Find<QRadioButton>("RadioButton5")->isChecked());
    QVERIFY(Find<QCheckBox>("CheckBox1")->isChecked());
  }

  // The arrow keys check the next target: the output and Save follow it.
  void arrowKeysCheckATargetAndConvertIt() {
    // The window must be active for the arrow key to reach the focused radio button.
    QApplication::setActiveWindow(window_);
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QTest::keyClicks(Pane("CodeEdit1"), "<b>");
    auto* asp = Find<QRadioButton>("RadioButton1");
    QTest::mouseClick(asp, Qt::LeftButton);
    QVERIFY(Text("CodeEdit2").startsWith("<%"));
    asp->setFocus();
    // Right moves the check from RadioButton1 (output starting "<%") to RadioButton2, whose output
    // contains print and is converted at once.
    QTest::keyClick(asp, Qt::Key_Right);
    QVERIFY(Find<QRadioButton>("RadioButton2")->isChecked());
    const QString perl = Text("CodeEdit2");
    QVERIFY2(perl.contains("print"), qPrintable(perl));
    QVERIFY(!perl.startsWith("<%"));

    test::TempDir dir;
    // The fake save dialog answers with this path; the request must carry the default extension pl
    // of the new target, and the file must begin with the output's first 10 characters.
    desktop_.fileChoices = {dir.File("page.pl")};
    QTest::mouseClick(Find<QPushButton>("dxButton8"), Qt::LeftButton);
    QCOMPARE(desktop_.saveRequests.back().defaultExtension, std::string("pl"));
    QVERIFY(QString::fromStdString(test::ReadFile(dir.File("page.pl"))).startsWith(perl.left(10)));
  }

  // One more keystroke in the input empties the output and unchecks the target.
  void typingAfterConversionResets() {
    QTest::keyClicks(Pane("CodeEdit1"), "<b>");
    QTest::mouseClick(Find<QRadioButton>("RadioButton1"), Qt::LeftButton);
    QVERIFY(!Text("CodeEdit2").isEmpty());
    QTest::keyClicks(Pane("CodeEdit1"), "x");
    QVERIFY(Text("CodeEdit2").isEmpty());
    QVERIFY(!Find<QRadioButton>("RadioButton1")->isChecked());
  }

  void pasteWithTextAndWithEmptyClipboard() {
    window_->ShowPage(1);
    desktop_.clipboard = "a & b";
    QTest::mouseClick(Find<QPushButton>("dxButton2"), Qt::LeftButton);
    QCOMPARE(Text("CodeEdit4"), QString("a & b"));
    QTest::mouseClick(Find<QRadioButton>("RadioButton10"), Qt::LeftButton);
    QCOMPARE(Text("CodeEdit6"), QString("a &amp; b<br />"));
    // With no clipboard text, Paste leaves the input empty, yet the earlier output remains.
    desktop_.clipboard.reset();
    QTest::mouseClick(Find<QPushButton>("dxButton2"), Qt::LeftButton);
    QVERIFY(Text("CodeEdit4").isEmpty());
    QCOMPARE(Text("CodeEdit6"), QString("a &amp; b<br />"));  // no edit, no reset
  }

  // dxButton7 copies the empty output of page 0 and must not overwrite the clipboard.
  void copyOfEmptyPaneLeavesClipboard() {
    desktop_.clipboard = "kept";
    QTest::mouseClick(Find<QPushButton>("dxButton7"), Qt::LeftButton);
    QCOMPARE(desktop_.clipboard.value(), std::string("kept"));
  }

  void loadMissingFileShowsMessage() {
    window_->ShowPage(1);
    // A path in a folder that does not exist; the message puts "\r\n" between its text and the
    // path.
    desktop_.fileChoices = {std::string("/nonexistent/notes.txt")};
    QTest::mouseClick(Find<QPushButton>("dxButton3"), Qt::LeftButton);
    QCOMPARE(desktop_.errors.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(desktop_.errors[0]),
             QString("Can not open file: \r\n/nonexistent/notes.txt"));
  }

  void rtfPageConvertsOnLoadAndShowsTheDocument() {
    test::TempDir dir;
    test::WriteFile(dir.File("note.rtf"), "{\\rtf1\\ansi Hello {\\b bold} world\\par}");
    window_->ShowPage(2);
    desktop_.fileChoices = {dir.File("note.rtf")};
    QTest::mouseClick(Find<QPushButton>("dxButton12"), Qt::LeftButton);
    QVERIFY(Find<RichTextView>("RichEdit1")->toPlainText().contains("Hello bold world"));
    // The view shows the text as soon as the load returns, while the HTML arrives later, so
    // QTRY_VERIFY polls for it.
    QTRY_VERIFY(Text("CodeEdit7").startsWith("<HTML>"));  // converted beside the window
    QVERIFY(Text("CodeEdit7").contains("<B>bold</B>"));
  }

  // The trailing newline of "one\ntwo\n" is dropped on load, yet every saved line, the last one
  // too, ends in "<br />" and "\n".
  void saveWritesTheRightLineBreaks() {
    test::TempDir dir;
    test::WriteFile(dir.File("in.txt"), "one\ntwo\n");
    window_->ShowPage(1);
    desktop_.fileChoices = {dir.File("in.txt")};
    QTest::mouseClick(Find<QPushButton>("dxButton3"), Qt::LeftButton);
    QCOMPARE(Text("CodeEdit4"), QString("one\ntwo"));
    QTest::mouseClick(Find<QRadioButton>("RadioButton10"), Qt::LeftButton);
    desktop_.fileChoices = {dir.File("out.htm")};
    QTest::mouseClick(Find<QPushButton>("dxButton6"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(test::ReadFile(dir.File("out.htm"))),
             QString("one<br />\ntwo<br />\n"));
  }

  // The keyboard alone leaves a pane with Tab, turns the pages and reaches the current page's
  // commands and the help.
  void keyboardReachesPagesCommandsAndHelp() {
    QApplication::setActiveWindow(window_);
    QVERIFY(QTest::qWaitForWindowActive(window_));
    CodeEdit* input = Pane("CodeEdit1");
    input->setFocus();
    // Tab must move focus out of the pane rather than type a tab into it, so the pane stays empty.
    QTest::keyClick(input, Qt::Key_Tab);
    QVERIFY(!input->hasFocus());
    QVERIFY(Text("CodeEdit1").isEmpty());

    // Applied in order from page 0: Ctrl+PageDown to 1, Ctrl+Tab to 2, Ctrl+PageUp to 1,
    // Ctrl+Shift+Backtab to 0, and Ctrl+PageUp from 0 wraps to the last page, 3.
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int page;
    } turns[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 3},
    };
    for (const auto& turn : turns) {
      QTest::keyClick(window_, turn.key, turn.modifiers);
      QCOMPARE(window_->pages()->currentIndex(), turn.page);
    }

    desktop_.clipboard = "x = 1";
    // On page 3, Ctrl+Shift+V pastes the clipboard into the exporter's input; Ctrl+S with nothing
    // exported is expected to add a notice instead of asking for a file.
    QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Text("CodeEdit8"), QString("x = 1"));
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(desktop_.notices.size(), std::size_t(1));  // nothing exported yet
    // The open dialog answers as cancelled, so Ctrl+O only leaves one recorded request; F1 passes
    // whether help opens or reports one error.
    desktop_.fileChoices = {std::nullopt};
    QTest::keyClick(window_, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(desktop_.openRequests.size(), std::size_t(1));
    QTest::keyClick(window_, Qt::Key_F1);
    QCOMPARE(desktop_.errors.size() + desktop_.opened.size(), std::size_t(1));
  }

  // The names of the widgets that Tab and then Shift+Tab reach from `first`, `steps` each way.
  static QStringList TabWalk(QWidget* first, int steps) {
    // Returns a one-entry list when the window cannot be activated, so the comparison fails
    // showing why; otherwise the walk holds 1 + 2 × steps names.
    QApplication::setActiveWindow(first->window());
    if (!QTest::qWaitForWindowActive(first->window())) return {"window not active"};
    first->setFocus(Qt::TabFocusReason);
    QStringList walk{FocusName()};
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
      for (int i = 0; i < steps; ++i) {
        // Each key goes to whatever has focus now, so every step starts from where the previous
        // one ended.
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        walk << FocusName();
      }
    }
    qInfo("%s", qPrintable(walk.join(" ")));
    return walk;
  }
  // The focused widget's name, or its named parent's (a combo box's line edit).
  static QString FocusName() {
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
      if (!widget->objectName().isEmpty()) return widget->objectName();
    }
    return "(none)";
  }
  // The order forth from the first widget, then back to it.
  static QStringList ThereAndBack(QStringList order) {
    QStringList walk = order;
    order.removeLast();
    std::reverse(order.begin(), order.end());
    return walk + order;
  }

  // Tab goes through every page and dialog in reading order, leaves every pane (the read-only
  // ones too, whatever links they hold) and types nothing; Shift+Tab goes back the same way.
  // A group of radio buttons is one stop, whose arrow keys choose within it.
  void tabWalksEveryPageAndDialogInReadingOrder() {
    // Two links in the read-only view check that Tab leaves it instead of stepping from link to
    // link.
    Find<RichTextView>("RichEdit1")->setHtml("<a href=\"#a\">one</a> <a href=\"#b\">two</a>");
    const struct {
      int page;
      QStringList order;
    } pages[] = {
        {0,
         {"dxButton10", "dxButton9", "CodeEdit1", "RadioButton1", "CodeEdit2", "dxButton7",
          "dxButton8"}},
        {1,
         {"dxButton2", "dxButton3", "CodeEdit4", "RadioButton8", "CheckBox1", "dxButton4",
          "dxButton16", "CodeEdit6", "dxButton5", "dxButton6"}},
        {2,
         {"dxButton12", "RichEdit1", "Html5Check", "dxButton11", "CodeEdit7", "dxButton13",
          "dxButton14"}},
        {3,
         {"ComboBox1", "ComboBox3", "dxButton20", "dxButton21", "CodeEdit8", "dxButton24",
          "dxButton17", "dxButton18", "JvFontComboBox1", "ComboBox2", "dxButton19", "CodeEdit9",
          "dxButton22", "dxButton23"}},
    };
    for (const auto& page : pages) {
      window_->ShowPage(page.page);
      QWidget* sheet = window_->pages()->widget(page.page);
      // The first widget is looked up inside its own page, since names such as CodeEdit4 and
      // dxButton2 also occur in the dialogs.
      QWidget* first = sheet->findChild<QWidget*>(page.order.first());
      const QStringList walk = TabWalk(first, static_cast<int>(page.order.size()) - 1);
      QCOMPARE(walk, ThereAndBack(page.order));
    }
    // Every Tab above went through the panes, so an empty input shows none was typed.
    QVERIFY(Text("CodeEdit1").isEmpty());

    const struct {
      const char* dialog;
      QStringList order;
    } dialogs[] = {
        {"Form4",
         {"ComboBox1", "dfsColorButton1", "Button1", "dfsColorButton2", "Button2", "cbStyleBold",
          "cbStyleItalic", "cbStyleUnderline", "cbStyleStrikeOut", "dxButton2", "dxButton3",
          "dxButton9", "dxButton8", "editor", "dxButton1", "dxButton15"}},
        {"htmlOutput",
         {"Use_Header_Checkbox", "dxButton18", "Optimal_Conversion_Radiobox",
          "Minimum_Code_Checkbox", "dxButton1", "dxButton15"}},
        {"Form2",
         {"CodeEdit4", "dxButton3", "dxButton4", "dxButton6", "dxButton7", "CodeEdit1", "dxButton1",
          "dxButton5", "dxButton2", "dxButton9", "dxButton10", "dxButton8"}},
        {"Form3", {"Memo1", "dxButton8"}},
    };
    for (const auto& entry : dialogs) {
      auto* dialog = Find<QDialog>(entry.dialog);
      dialog->show();
      QWidget* first = dialog->findChild<QWidget*>(entry.order.first());
      const QStringList walk = TabWalk(first, static_cast<int>(entry.order.size()) - 1);
      // Hidden before the comparison, so a failing QCOMPARE, which returns from the test, does not
      // leave the dialog open.
      dialog->hide();
      QCOMPARE(walk, ThereAndBack(entry.order));
    }
  }

  // What the program keeps in its private temporary folder while it runs goes when it exits.
  // Last, as closing the window also asks the application to quit.
  void closingRemovesThePreviewAndTheWorkFile() {
    // Both files are written first so they surely exist before the close that must remove them.
    const std::string files[] = {PreviewFileName(), CodeExportPage::WorkFilePath()};
    for (const std::string& file : files) test::WriteFile(file, "x");
    window_->close();
    for (const std::string& file : files) {
      QVERIFY2(!std::filesystem::exists(file), file.c_str());
    }
  }
};

}  // namespace
}  // namespace tessaly

// QApplication must exist before the window; qExec runs the slots in declaration order, which
// keeps the closing test last.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
