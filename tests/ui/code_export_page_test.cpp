// The "Code Exporter" page and its two dialogs as a user meets them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <map>

#include "app/fakes.h"
#include "support/test_support.h"
#include "ui/code_edit.h"
#include "ui/code_export_view.h"
#include "ui/color_settings_dialog.h"
#include "ui/html_output_settings_dialog.h"
#include "ui/main_window.h"
#include "ui/rich_text_view.h"

namespace tessaly {
namespace {

// Four lines with no final newline; the "<" must be escaped in HTML output, and "end" is a
// reserved word shown bold.
const QString kPascal = "program Hello;\nbegin\n  WriteLn('a < b');\nend.";

// Each test slot opens its own MainWindow through Open; Qt Test calls init before and cleanup
// after every slot.
class CodeExportPageTest : public QObject {
  Q_OBJECT

 private:
  // The fake records error messages in `errors` and answers file dialogs from `fileChoices`.
  test::FakeDesktop desktop_;
  MainWindow* window_ = nullptr;

  template <typename T>
  T* Find(const char* name) {
    // qFatal stops the whole run, so a renamed widget fails loudly instead of causing a null
    // dereference later.
    T* child = window_->findChild<T*>(name);
    if (!child) qFatal("no widget named %s", name);
    return child;
  }
  // The page's own control of that name (the dialogs reuse some names).
  template <typename T>
  T* OnPage(const char* name) {
    // Searching only under "TabSheet3" avoids dialog widgets that share a name with one on the
    // page.
    T* child = Find<QWidget>("TabSheet3")->findChild<T*>(name);
    if (!child) qFatal("no page widget named %s", name);
    return child;
  }
  // Clicks near the left edge, where a check box or radio button has its box even when the
  // layout stretches it.
  void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  void TypePascal() {
    OnPage<QComboBox>("ComboBox1")->setCurrentText("Pascal");
    // Replaced as a paste would: an edit, so the page resets as after typing.
    OnPage<CodeEdit>("CodeEdit8")->ReplaceByEdit(kPascal.toStdString());
  }
  // Runs `inDialog` once the modal dialog of that name is up.
  void WhenShown(const char* name, std::function<void(QDialog*)> inDialog) {
    // A zero-delay timer fires once the event loop runs, which happens inside the modal dialog
    // started by the next click. WhenShown must therefore be called before that click, and the
    // dialog must be a child of window_ for Find to reach it.
    QTimer::singleShot(0, window_, [this, name, inDialog] { inDialog(Find<QDialog>(name)); });
  }

  // Open a window on the page with the real desktop when `realDesktop`, else with the fake.
  void Open(bool realDesktop) {
    // A null desktop tells MainWindow to use the real one.
    window_ = new MainWindow(realDesktop ? nullptr : &desktop_);
    window_->show();
    window_->ShowPage(3);
  }

 private slots:
  // Clears recorded errors and pending file choices between tests.
  void init() { desktop_ = {}; }
  void cleanup() {
    delete window_;
    window_ = nullptr;
  }

  void startsWithTheExportersFontsAndSizes() {
    Open(false);
    QCOMPARE(OnPage<QComboBox>("ComboBox1")->currentText(), QString("HTML"));
    // Thirteen languages are offered.
    QCOMPARE(OnPage<QComboBox>("ComboBox1")->count(), 13);
    QCOMPARE(OnPage<QComboBox>("ComboBox3")->currentText(), QString("HTML"));
    QCOMPARE(OnPage<QFontComboBox>("JvFontComboBox1")->currentText(), QString("Courier New"));
    QCOMPARE(OnPage<QComboBox>("ComboBox2")->currentText(), QString("3"));
    QCOMPARE(OnPage<QFontComboBox>("JvFontComboBox2")->currentText(), QString("Courier New"));
    QCOMPARE(OnPage<QComboBox>("ComboBox4")->currentText(), QString("10"));
    QVERIFY(OnPage<QWidget>("Panel1")->isVisible());
    QVERIFY(!OnPage<QWidget>("Panel7")->isVisible());
  }

  // A change of format disables what does not apply and moves no button, so that a click
  // aimed at one never lands on another.
  void aChangeOfFormatLeavesEveryButtonInItsPlace() {
    Open(false);
    // Maps each visible button's name to its rectangle in window coordinates, so a move in any
    // parent layout also counts.
    const auto places = [this] {
      std::map<QString, QRect> rects;
      for (QPushButton* button : Find<QWidget>("TabSheet3")->findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        rects[button->objectName()] =
            QRect(button->mapTo(window_, QPoint(0, 0)), button->size());
      }
      return rects;
    };
    // Lets pending layout work finish before positions are measured.
    QApplication::processEvents();
    const std::map<QString, QRect> html = places();
    QVERIFY(html.count("dxButton24") && html.count("dxButton19"));
    OnPage<QComboBox>("ComboBox3")->setCurrentText("RTF");
    QApplication::processEvents();
    // Map equality compares names as well as rectangles, so a button that appears or disappears
    // also fails this check.
    QVERIFY(places() == html);
    QVERIFY(!OnPage<QWidget>("dxButton24")->isEnabled());
    QVERIFY(!OnPage<QWidget>("dxButton19")->isEnabled());
    QVERIFY(OnPage<QWidget>("dxButton17")->isEnabled());
    OnPage<QComboBox>("ComboBox3")->setCurrentText("HTML");
    QApplication::processEvents();
    QVERIFY(places() == html);
    QVERIFY(OnPage<QWidget>("dxButton24")->isEnabled());
    QVERIFY(OnPage<QWidget>("dxButton19")->isEnabled());
  }

  void loadFileShowsTheLanguageOfTheFilesExtension() {
    Open(false);
    test::TempDir dir;
    test::WriteFile(dir.File("hello.py"), "def f():\n    return 1\n");
    // The fake hands this path back when the page asks for a file to open.
    desktop_.fileChoices = {dir.File("hello.py")};
    Click(OnPage<QPushButton>("dxButton21"));
    QCOMPARE(OnPage<QComboBox>("ComboBox1")->currentText(), QString("Python"));
    QCOMPARE(window_->codeExportPage().logic().language(),
             OnPage<QComboBox>("ComboBox1")->currentIndex());
    // The file's final newline does not show in the editor's plain text.
    QCOMPARE(OnPage<CodeEdit>("CodeEdit8")->toPlainText(), QString("def f():\n    return 1"));
  }

  void exportsPascalToHtmlAndRtfWithEveryClipboardFormat() {
    Open(true);
    TypePascal();
    Click(OnPage<QPushButton>("dxButton17"));
    const QString html = OnPage<CodeEdit>("CodeEdit9")->toPlainText();
    // The double space before "size" is part of the expected markup.
    QVERIFY2(html.startsWith("<pre>\n<code><font  size=3 face=\"Courier New\">"), qPrintable(html));
    QVERIFY(html.contains("<b>end</b>."));
    QVERIFY(html.contains("a &lt; b"));
    Click(OnPage<QPushButton>("dxButton22"));
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasText());
    // The clipboard copy uses CR LF where the view uses LF.
    QCOMPARE(copied->text(), QString(html).replace("\n", "\r\n"));

    OnPage<QComboBox>("ComboBox3")->setCurrentText("RTF");
    // Switching the output format clears the previous output.
    QVERIFY(OnPage<CodeEdit>("CodeEdit9")->toPlainText().isEmpty());
    QVERIFY(!OnPage<QWidget>("dxButton24")->isEnabled());
    QVERIFY(!OnPage<QWidget>("dxButton19")->isEnabled());
    QVERIFY(OnPage<RichTextView>("RichEdit2")->isVisible());
    Click(OnPage<QPushButton>("dxButton17"));
    auto* rich = OnPage<RichTextView>("RichEdit2");
    // The code as it is, indentation and all, in the view and in what a paste shows.
    const QString shown = "begin\n  WriteLn('a < b');\nend.";
    QVERIFY2(rich->toPlainText().contains(shown), qPrintable(rich->toPlainText()));
    QVERIFY(rich->Rtf().starts_with("{\\rtf1"));
    Click(OnPage<QPushButton>("dxButton22"));
    copied = QApplication::clipboard()->mimeData();
    for (const char* format : {"text/rtf", "application/rtf", "text/html", "text/plain"}) {
      QVERIFY2(copied->hasFormat(format), format);
    }
    // Both RTF formats carry exactly the bytes the view holds.
    QCOMPARE(copied->data("text/rtf").toStdString(), rich->Rtf());
    QCOMPARE(copied->data("application/rtf").toStdString(), rich->Rtf());
    QTextDocument pasted;
    pasted.setHtml(copied->html());
    QVERIFY2(pasted.toPlainText().contains(shown), qPrintable(pasted.toPlainText()));
    // The plain-text format carries the source code, not the export.
    QCOMPARE(copied->text(), QString(kPascal).replace("\n", "\r\n"));
  }

  void languageChangeKeepsRtfButSizeErrorEmptiesIt() {
    Open(false);
    TypePascal();
    OnPage<QComboBox>("ComboBox3")->setCurrentText("RTF");
    Click(OnPage<QPushButton>("dxButton17"));
    auto* rich = OnPage<RichTextView>("RichEdit2");
    QVERIFY(!rich->toPlainText().isEmpty());
    OnPage<QComboBox>("ComboBox1")->setCurrentText("C / C++");
    // A language change leaves the RTF output in place.
    QVERIFY(!rich->toPlainText().isEmpty());
    auto* size = OnPage<QComboBox>("ComboBox4");
    size->setFocus();
    // Selecting all first makes the typed text replace the current "10".
    size->lineEdit()->selectAll();
    QTest::keyClicks(size, "1a");
    QVERIFY(rich->toPlainText().isEmpty());
    // "1" was taken; "1a" was refused and kept it.
    QCOMPARE(desktop_.errors.size(), std::size_t(1));
    // Typing "1" is accepted; the following "a" produces one error, and the size stays 1.
    QCOMPARE(desktop_.errors[0], std::string("'1a' is not a valid integer value"));
    QCOMPARE(window_->codeExportPage().logic().exporter().Rtf().Font().size, 1);
  }

  void htmlOutputSettingsApplyAtOnceAndRestore() {
    Open(false);
    OnPage<CodeEdit>("CodeEdit8")->ReplaceByEdit("a & b");
    Click(OnPage<QPushButton>("dxButton17"));
    QVERIFY(!OnPage<CodeEdit>("CodeEdit9")->toPlainText().isEmpty());
    QString title;
    WhenShown("htmlOutput", [&](QDialog* dialog) {
      title = dialog->windowTitle();
      Click(dialog->findChild<QCheckBox*>("Minimum_Code_Checkbox"));
      Click(dialog->findChild<QPushButton*>("dxButton15"));
    });
    Click(OnPage<QPushButton>("dxButton24"));
    QCOMPARE(title, QString("HTML Output Settings"));
    // Changing a setting clears the output until the next export.
    QVERIFY(OnPage<CodeEdit>("CodeEdit9")->toPlainText().isEmpty());
    Click(OnPage<QPushButton>("dxButton17"));
    // With minimum code ticked, the export is just the escaped text.
    QCOMPARE(OnPage<CodeEdit>("CodeEdit9")->toPlainText(), QString("a &amp; b"));

    // Each flag starts at the opposite of its expected value, so the asserts also prove the lambda
    // ran.
    bool header = true, optimal = false, minimum = true;
    QString headerDialog;
    WhenShown("htmlOutput", [&](QDialog* dialog) {
      // Registered inside the outer dialog's callback, so it fires inside the Header/Footer dialog
      // that dxButton18 opens.
      WhenShown("Form2", [&](QDialog* form2) {
        headerDialog = form2->windowTitle();
        form2->reject();
      });
      Click(dialog->findChild<QPushButton*>("dxButton18"));  // "Header / Footer"
      Click(dialog->findChild<QCheckBox*>("Use_Header_Checkbox"));
      Click(dialog->findChild<QRadioButton*>("Full_Conversion_Radiobox"));
      // The asserts below show that after dxButton1 the header is unticked, optimal conversion is
      // chosen and minimum code is off. This undoes both clicks and the earlier minimum-code
      // choice.
      Click(dialog->findChild<QPushButton*>("dxButton1"));
      header = dialog->findChild<QCheckBox*>("Use_Header_Checkbox")->isChecked();
      optimal = dialog->findChild<QRadioButton*>("Optimal_Conversion_Radiobox")->isChecked();
      minimum = dialog->findChild<QCheckBox*>("Minimum_Code_Checkbox")->isChecked();
      dialog->close();  // no Cancel: closing keeps every change
    });
    Click(OnPage<QPushButton>("dxButton24"));
    QCOMPARE(headerDialog, QString("Change Header"));
    QVERIFY(!header && optimal && !minimum);
    const HtmlOutputOptions& options = window_->codeExportPage().logic().options();
    // The page's logic holds the same settings the dialog showed when it closed.
    QVERIFY(!options.addHeaderFooter && !options.fullConversion && !options.minimumCode);
  }

  void colorSettingsOkRepaintsTheInputAndCancelKeepsIt() {
    Open(false);
    TypePascal();
    auto* input = OnPage<CodeEdit>("CodeEdit8");
    const auto boldAtStart = [input] {
      // Checks the format range starting at column 0 of the second line, where "begin" stands.
      const QTextBlock second = input->document()->findBlockByNumber(1);  // "begin"
      for (const QTextLayout::FormatRange& range : second.layout()->formats()) {
        if (range.start == 0) return range.format.fontWeight() == QFont::Bold;
      }
      return false;
    };
    QVERIFY(boldAtStart());
    // Chooses "Reserved word", clicks its "B" and closes with the button; gives the
    // dialog's first attribute and the box's states before and after the click.
    struct Seen {
      QString title, first;
      bool before = false, after = true;
    };
    const auto untickBold = [this](const char* button, Seen& seen) {
      WhenShown("Form4", [this, button, &seen](QDialog* dialog) {
        seen.title = dialog->windowTitle();
        auto* attributes = dialog->findChild<QComboBox*>("ComboBox1");
        seen.first = attributes->itemText(0);
        attributes->setCurrentText("Reserved word");
        auto* bold = dialog->findChild<QCheckBox*>("cbStyleBold");
        seen.before = bold->isChecked();
        Click(bold);
        seen.after = bold->isChecked();
        Click(dialog->findChild<QPushButton*>(button));
      });
      Click(OnPage<QPushButton>("dxButton18"));
    };
    Seen cancelled;
    // dxButton1 leaves the input bold, so the change is dropped.
    untickBold("dxButton1", cancelled);
    QCOMPARE(cancelled.title, QString("Color Settings"));
    QCOMPARE(cancelled.first, QString("Assembler"));
    QVERIFY(cancelled.before && !cancelled.after);
    QVERIFY(boldAtStart());
    Seen applied;
    // dxButton15 applies the change, and the input is repainted without bold.
    untickBold("dxButton15", applied);
    QVERIFY(applied.before && !applied.after);
    QVERIFY(!boldAtStart());

    bool shownBold = false;
    WhenShown("Form4", [&](QDialog* dialog) {
      dialog->findChild<QComboBox*>("ComboBox1")->setCurrentText("Reserved word");
      Click(dialog->findChild<QPushButton*>("dxButton3"));  // Restore Defaults
      shownBold = dialog->findChild<QCheckBox*>("cbStyleBold")->isChecked();
      Click(dialog->findChild<QPushButton*>("dxButton15"));
    });
    Click(OnPage<QPushButton>("dxButton18"));
    // Restoring defaults ticks bold again, and applying it repaints the input bold.
    QVERIFY(shownBold);
    QVERIFY(boldAtStart());
  }

  void colourButtonsAndClearEditTheChosenAttribute() {
    Open(false);
    OnPage<QComboBox>("ComboBox1")->setCurrentText("Python");
    WhenShown("Form4", [this](QDialog* dialog) {
      auto* attributes = dialog->findChild<QComboBox*>("ComboBox1");
      attributes->setCurrentText("Number");  // blue at start
      dialog->findChild<ColorButton*>("dfsColorButton1")->SetColor(kRed);
      dialog->findChild<ColorButton*>("dfsColorButton2")->SetColor(kYellow);
      attributes->setCurrentText("String");  // blue at start
      // Button1 clears the chosen attribute's foreground, so String ends with kNoColor.
      Click(dialog->findChild<QPushButton*>("Button1"));
      Click(dialog->findChild<QPushButton*>("dxButton15"));
    });
    Click(OnPage<QPushButton>("dxButton18"));
    const StyleTable& python = window_->codeExportPage().logic().WorkingHighlighter().styles();
    const auto attribute = [&python](const char* name) {
      const int index = python.Find(name);
      if (index == kNoStyle) qFatal("no attribute %s", name);
      return &python[index];
    };
    QCOMPARE(attribute("Number")->foreground, kRed);
    QCOMPARE(attribute("Number")->background, kYellow);
    QCOMPARE(attribute("String")->foreground, kNoColor);
    // An attribute the dialog never touched keeps its start colour.
    QCOMPARE(attribute("Comment")->foreground, kTeal);
  }

  void colorButtonReportsOnlyRealChanges() {
    // The button is tested on its own, with no window.
    ColorButton button("dfsColorButton1");
    int changes = 0;
    QObject::connect(&button, &ColorButton::colorChanged, [&changes] { ++changes; });
    // No signal here shows that a new button already holds kNoColor.
    button.SetColor(kNoColor);
    QCOMPARE(changes, 0);
    button.SetColor(kRed);
    button.SetColor(kRed);
    QCOMPARE(changes, 1);
    // A button with a colour shows no text; one without shows "None".
    QCOMPARE(button.text(), QString());
    button.SetColor(kNoColor);
    QCOMPARE(button.text(), QString("None"));
    QCOMPARE(changes, 2);
  }
};

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  // The QApplication must exist before any widget is created; qExec then runs every private slot.
  QApplication app(argc, argv);
  tessaly::CodeExportPageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "code_export_page_test.moc"
