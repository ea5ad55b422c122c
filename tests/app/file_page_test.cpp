// Files handed to the desktop program: the page each one opens on, and the load through that
// page's own "Load File".
#include "app/file_page.h"

#include <gtest/gtest.h>

#include "app/fakes.h"
#include "app/html_script_page.h"
#include "app/text_html_page.h"
#include "highlight/language_registry.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using Lines = std::vector<std::string>;

// Index among our own languages only. A miss gives -2, so it can never equal the -1 that means no
// language.
int LanguageIndex(std::string_view id) {
  const auto& languages = Languages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (languages[i].id == id) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no language " << id;
  return -2;
}

TEST(PageForFile, ChoosesThePageAndLanguageByExtension) {
  struct Case {
    const char* file;
    MainPage page;
    const char* language;  // Code Exporter language id, or null
  };
  // Matching ignores case and looks only at the last extension. A leading dot, a dot in a folder
  // name or a trailing dot gives no extension, so the file goes to the text page.
  const Case cases[] = {
      {"report.rtf", MainPage::kRtfToHtml, nullptr},
      {"/home/u/REPORT.RTF", MainPage::kRtfToHtml, nullptr},
      {"index.htm", MainPage::kHtmlToOther, nullptr},
      {"site/Index.HTML", MainPage::kHtmlToOther, nullptr},
      {"unit.pas", MainPage::kCodeExporter, "pascal"},
      {"main.CPP", MainPage::kCodeExporter, "cpp"},
      {"util.h", MainPage::kCodeExporter, "cpp"},
      {"script.py", MainPage::kCodeExporter, "python"},
      {"query.sql", MainPage::kCodeExporter, "sql"},
      // Not .htm or .html: an HTML source for the Code Exporter.
      {"page.xhtml", MainPage::kCodeExporter, "html"},
      {"notes.txt", MainPage::kTextToHtml, nullptr},
      {"README", MainPage::kTextToHtml, nullptr},
      {"archive.tar.gz", MainPage::kTextToHtml, nullptr},
      {".rtf", MainPage::kTextToHtml, nullptr},  // a hidden file, not an extension
      {"old.rtf/notes", MainPage::kTextToHtml, nullptr},
      {"trailing.", MainPage::kTextToHtml, nullptr},
  };
  for (const Case& c : cases) {
    const FilePage page = PageForFile(c.file);
    EXPECT_EQ(page.page, c.page) << c.file;
    // Pages other than the Code Exporter must give language -1.
    EXPECT_EQ(page.language, c.language ? LanguageIndex(c.language) : -1) << c.file;
  }
}

TEST(PresetFileDesktop, AnswersOnlyTheNextOpenDialogAndPassesTheRestOn) {
  FakeDesktop fake;
  PresetFileDesktop desktop(fake);
  // The fake answers real dialogs in order: first the second open, then the save.
  fake.fileChoices = {"chosen.txt", "saved.htm"};
  desktop.PresetNextOpen("handed.rtf");

  // The preset answers without the fake being asked, so no open request is recorded.
  EXPECT_EQ(desktop.ChooseFileToOpen({}), "handed.rtf");
  EXPECT_TRUE(fake.openRequests.empty());
  FileDialogRequest request;
  request.title = "Open";
  // With the preset used up, the next open dialog passes to the fake, with its request unchanged.
  EXPECT_EQ(desktop.ChooseFileToOpen(request), "chosen.txt");
  ASSERT_EQ(fake.openRequests.size(), 1u);
  EXPECT_EQ(fake.openRequests[0].title, "Open");

  // Saves, errors, clipboard and shell calls all pass straight to the wrapped fake.
  EXPECT_EQ(desktop.ChooseFileToSave({}), "saved.htm");
  desktop.ShowError("e");
  desktop.SetClipboardText("c");
  EXPECT_EQ(desktop.ClipboardText(), "c");
  EXPECT_TRUE(desktop.OpenWithShell("p"));
  EXPECT_EQ(fake.errors, Lines{"e"});
  EXPECT_EQ(fake.opened, Lines{"p"});
}

TEST(PresetFileDesktop, ClearedPresetAnswersNothing) {
  FakeDesktop fake;
  PresetFileDesktop desktop(fake);
  desktop.PresetNextOpen("handed.txt");
  desktop.ClearPreset();
  // After ClearPreset the open goes to the fake, whose empty queue answers nullopt.
  EXPECT_EQ(desktop.ChooseFileToOpen({}), std::nullopt);  // the fake's cancelled dialog
  EXPECT_EQ(fake.openRequests.size(), 1u);
}

// The two text pages with real page logic; the RTF and Code Exporter loads are recorded.
struct OpenFileFixture : testing::Test {
  // Page actions are indexed by page number: 0 and 1 run the real script and text pages, while 2
  // and 3 only record the name the dialog answers. Page and language choices are recorded as
  // events.
  OpenFileFixture() {
    actions.showPage = [this](MainPage page) { events.push_back("show " + Name(page)); };
    actions.chooseLanguage = [this](int index) {
      events.push_back("language " + std::string(Languages()[index].id));
    };
    actions.loadFile[0] = [this] { scriptPage.LoadFile(); };
    actions.loadFile[1] = [this] { textPage.LoadFile(); };
    actions.loadFile[2] = [this] { events.push_back("load rtf " + *desktop.ChooseFileToOpen({})); };
    actions.loadFile[3] = [this] {
      events.push_back("load code " + *desktop.ChooseFileToOpen({}));
    };
  }
  // The page's enum value as a number, so events read "show 1".
  static std::string Name(MainPage page) { return std::to_string(static_cast<int>(page)); }

  test::TempDir dir;
  FakeDesktop fake;
  // The pages use the preset wrapper, not the fake, so a handed file reaches their own LoadFile.
  PresetFileDesktop desktop{fake};
  FakePane scriptInput, scriptOutput, textInput, textOutput;
  HeaderFooterTemplates templates;
  HtmlToScriptPage scriptPage{scriptInput, scriptOutput, desktop, {}};
  TextToHtmlPage textPage{textInput, textOutput, desktop, templates};
  PageActions actions;
  Lines events;
};

TEST_F(OpenFileFixture, TextFileLoadsIntoTheTextPageAndResetsIt) {
  test::WriteFile(dir.File("notes.txt"), "a < b\nsecond\n");
  textInput.Type("old");
  // Output is produced and the mode checked first, so the test can show the load resets both.
  textPage.ModeMouseDown(BlankMode::Standard, true);
  ASSERT_FALSE(textOutput.IsEmpty());

  OpenFileOnItsPage(dir.File("notes.txt"), desktop, actions);
  // The text page is shown once; its LoadFile reads the handed file with no dialog.
  EXPECT_EQ(events, Lines{"show 1"});
  EXPECT_EQ(textInput.lines(), (Lines{"a < b", "second"}));
  EXPECT_TRUE(textOutput.IsEmpty());
  EXPECT_FALSE(textPage.checked());
  EXPECT_TRUE(fake.openRequests.empty());  // no dialog was shown
  EXPECT_TRUE(fake.errors.empty());
}

TEST_F(OpenFileFixture, HtmlFileLoadsIntoTheScriptPage) {
  test::WriteFile(dir.File("page.html"), "<p>x</p>\n");
  OpenFileOnItsPage(dir.File("page.html"), desktop, actions);
  EXPECT_EQ(events, Lines{"show 0"});
  EXPECT_EQ(scriptInput.lines(), Lines{"<p>x</p>"});
}

TEST_F(OpenFileFixture, MissingFileShowsThePagesOwnError) {
  OpenFileOnItsPage(dir.File("gone.txt"), desktop, actions);
  // The missing file gives the text page's own load error, and the input stays empty.
  EXPECT_EQ(fake.errors, Lines{"Can not open file: \r\n" + dir.File("gone.txt")});
  EXPECT_TRUE(textInput.IsEmpty());
}

TEST_F(OpenFileFixture, SourceFileChoosesItsLanguageBeforeLoading) {
  OpenFileOnItsPage("/src/unit.pas", desktop, actions);
  // The language is chosen after the page is shown and before the load, so the file loads with it.
  EXPECT_EQ(events, (Lines{"show 3", "language pascal", "load code /src/unit.pas"}));
  OpenFileOnItsPage("report.rtf", desktop, actions);
  EXPECT_EQ(events.back(), "load rtf report.rtf");
}

TEST_F(OpenFileFixture, LaterLoadsAskTheUserAgain) {
  test::WriteFile(dir.File("notes.txt"), "x\n");
  OpenFileOnItsPage(dir.File("notes.txt"), desktop, actions);
  // The preset answered only the first load; the second asks the fake, which cancels.
  fake.fileChoices = {std::nullopt};
  textPage.LoadFile();
  EXPECT_EQ(fake.openRequests.size(), 1u);
  EXPECT_EQ(textInput.lines(), Lines{"x"});  // a cancelled dialog keeps the input
}

}  // namespace
}  // namespace tessaly
