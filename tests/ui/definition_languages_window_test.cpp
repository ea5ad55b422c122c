// The installed syntax definitions in the window: the Code Exporter's language list offers
// them by section after ours, the input pane colours them while typing, a broken one keeps
// the language in use, and Color Settings shows their styles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <memory>

#include "app/fakes.h"
#include "langdef/definition_languages.h"
#include "langdef/langdef_test_support.h"
#include "support/test_support.h"
#include "ui/code_edit.h"
#include "ui/code_export_view.h"
#include "ui/main_window.h"

namespace tessaly {
namespace {

// Defines one context whose keyword rule carries style-ref "kw" and matches func; the typing test
// expects func bold, and Color Settings is expected to list it as "t:kw".
constexpr std::string_view kTiny = R"(<context id="t">
  <include><context id="kw" style-ref="kw"><keyword>func</keyword></context></include>
</context>)";
// The match pattern is a lone "(", an unbalanced regular expression group, so choosing this
// language is expected to fail with an error naming broken.lang.
constexpr std::string_view kBroken = R"(<context id="broken">
  <include><context><match>(</match></context></include>
</context>)";

class DefinitionLanguagesWindowTest : public QObject {
  Q_OBJECT

 private:
  // desktop_ collects the errors the window reports; init resets it so each test counts from zero.
  test::FakeDesktop desktop_;
  langdef::DefinitionFolder folder_;
  // Handed to UseLanguageProvider in initTestCase and withdrawn with nullptr in cleanupTestCase,
  // so the provider is cleared before this object destroys it.
  std::unique_ptr<langdef::DefinitionLanguages> definitions_;
  MainWindow* window_ = nullptr;

  // Searches within TabSheet3 only, because the Color Settings dialog Form4 has its own child
  // named ComboBox1.
  QComboBox* LanguageList() {
    return window_->findChild<QWidget*>("TabSheet3")->findChild<QComboBox*>("ComboBox1");
  }

 private slots:
  // Runs once, before any window exists: both definitions are written to the folder first, so the
  // provider built over that folder offers both to every window made in init.
  void initTestCase() {
    folder_.Write("t", langdef::TestLanguage(kTiny, "", "t"));
    folder_.Write("broken", langdef::TestLanguage(kBroken, "", "broken"));
    definitions_ = std::make_unique<langdef::DefinitionLanguages>(
        std::vector<std::string>{folder_.Path()}, langdef::DefinitionLexer::Warn{},
        std::vector<std::string>{});
    UseLanguageProvider(definitions_.get());
  }
  void cleanupTestCase() { UseLanguageProvider(nullptr); }
  // Each test gets a new window on the Code Exporter page, so its language list starts from the
  // window's default.
  void init() {
    desktop_ = {};
    window_ = new MainWindow(&desktop_);
    window_->show();
    window_->ShowPage(3);
  }
  void cleanup() {
    delete window_;
    window_ = nullptr;
  }

  // Ours fill indexes 0 to 12 with Pascal last, 13 is the separator, 14 the disabled heading that
  // cannot be chosen, and 15 and 16 the two definitions.
  void theListOffersTheDefinitionsUnderTheirSectionAfterOurs() {
    QComboBox* list = LanguageList();
    // Ours, a separator, the heading "Other", then its two languages by name.
    QCOMPARE(list->count(), 13 + 4);
    QCOMPARE(list->itemText(12), QString("Pascal"));
    QCOMPARE(list->itemText(14), QString("Other"));
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    QVERIFY(!model->item(14)->isEnabled());
    QCOMPARE(list->itemText(15), QString("Test broken"));
    QCOMPARE(list->itemText(16), QString("Test t"));
  }

  void theInputPaneColoursAChosenDefinitionWhileTyping() {
    LanguageList()->setCurrentText("Test t");
    CodeExportPage& page = window_->codeExportPage().logic();
    // language() is the index of the chosen entry in languages(), so this proves "Test t" selected
    // the definition with id t.
    QCOMPARE(page.languages()[static_cast<std::size_t>(page.language())]->id, "t");
    auto* input = window_->findChild<CodeEdit*>("CodeEdit8");
    // In "x func y" the keyword starts at offset 2 and is 4 long; processEvents lets the colouring
    // run before the formats are read.
    input->ReplaceByEdit("x func y");
    QApplication::processEvents();
    bool boldKeyword = false;
    for (const QTextLayout::FormatRange& range :
         input->document()->firstBlock().layout()->formats()) {
      if (range.start == 2 && range.length == 4)
        boldKeyword = range.format.fontWeight() == QFont::Bold;
    }
    QVERIFY(boldKeyword);
  }

  void aBrokenDefinitionShowsItsErrorAndKeepsTheLanguageInUse() {
    // Choosing t first gives the failed choice a known language to fall back to, which the last
    // check expects to still be selected.
    LanguageList()->setCurrentText("Test t");
    LanguageList()->setCurrentText("Test broken");
    QCOMPARE(desktop_.errors.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(desktop_.errors[0]).contains("broken.lang"));
    QCOMPARE(LanguageList()->currentText(), QString("Test t"));
  }

  void colorSettingsShowTheDefinitionsStyles() {
    LanguageList()->setCurrentText("Test t");
    QStringList names;
    // Queued before the click so it runs once events are processed with Form4 open; it reads the
    // attribute list and rejects the dialog, and the check after the click relies on names being
    // filled by then.
    QTimer::singleShot(0, window_, [this, &names] {
      auto* dialog = window_->findChild<QDialog*>("Form4");
      auto* attributes = dialog->findChild<QComboBox*>("ComboBox1");
      for (int i = 0; i < attributes->count(); ++i) names << attributes->itemText(i);
      dialog->reject();
    });
    auto* button = window_->findChild<QWidget*>("TabSheet3")->findChild<QPushButton*>("dxButton18");
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY(names.contains("t:kw"));
  }
};

}  // namespace
}  // namespace tessaly

// QApplication must exist before any widget; qExec runs initTestCase, then each test slot between
// init and cleanup.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaly::DefinitionLanguagesWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "definition_languages_window_test.moc"
