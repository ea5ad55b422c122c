// Languages beyond ours (the installed syntax definitions) on the Code Exporter page and in
// the colour settings: listed by section after ours, built when chosen, themed, found by a
// loaded file's name, and their colours saved and loaded like ours.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "app/code_export_page.h"
#include "app/color_settings.h"
#include "app/fakes.h"
#include "app/file_page.h"
#include "highlight/language_registry.h"
#include "highlight/theme.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using test::FakeRichView;

// A language of the provider borrows our C++ lexer; a broken one fails as a definition that
// cannot be compiled does.
const Lexer& BorrowedLexer(const LanguageInfo&) {
  // Ignores the LanguageInfo and hands back the lexer of our own "cpp" language, so every provider
  // language built with it shares that one lexer object; the identity check in the colouring test
  // relies on this.
  return FindLanguage("cpp")->lexer();
}
// Builds the default style table from the styles reported by whatever lexer info.lexer() yields,
// so a borrowed-lexer language starts with the C++ lexer's style list.
StyleTable BorrowedStyles(const LanguageInfo& info) {
  return StyleTable(info.lexer().Styles());
}
// Throws instead of returning, standing in for a definition that fails to compile; the page must
// show exactly this message to the user and keep the language it had.
const Lexer& BrokenLexer(const LanguageInfo&) {
  throw std::runtime_error("broken.lang:3: the expression \"(\" is missing )");
}

// Extensions stay empty, so our own extension lookup never matches these languages and only the
// provider's ForFile can pick one. The scheme extension is "csgo" for id "go" and "csother"
// otherwise, which the save-dialog filter check expects.
constexpr LanguageInfo Other(std::string_view item, std::string_view id, std::string_view section,
                             std::string_view globs,
                             const Lexer& (*lexerOf)(const LanguageInfo&) = &BorrowedLexer) {
  return {.item = item,
          .id = id,
          .extensions = "",
          .schemeExtension = id == "go" ? "csgo" : "csother",
          .lexerOf = lexerOf,
          .defaultStylesOf = &BorrowedStyles,
          .section = section,
          .globs = globs};
}

// Order matters: ForFile returns kOthers[1] as Go, and the menu test expects Broken before Go
// under "Source", then INI under "Other".
const std::array<LanguageInfo, 3> kOthers = {
    Other("Broken", "broken", "Source", "*.broken", &BrokenLexer),
    Other("Go", "go", "Source", "*.go"),
    Other("INI", "ini", "Other", "*.ini"),
};

// A provider over kOthers: it lists all three, finds them by id and picks one by file name.
class Others final : public LanguageProvider {
 public:
  // Pointers into the static array stay valid for the whole run, so all_ never dangles.
  Others() {
    for (const LanguageInfo& info : kOthers) all_.push_back(&info);
  }
  std::span<const LanguageInfo* const> All() const override { return all_; }
  // Linear search by exact id; an unknown id gives nullptr.
  const LanguageInfo* Find(std::string_view id) const override {
    for (const LanguageInfo* info : all_) {
      if (info->id == id) return info;
    }
    return nullptr;
  }
  // Only a name ending in ".go" (case-sensitive) matches, giving the Go entry by its array
  // position; every other name gives nullptr.
  const LanguageInfo* ForFile(std::string_view fileName) const override {
    return fileName.ends_with(".go") ? &kOthers[1] : nullptr;
  }
  // No provider language is ever picked from a file's first line.
  const LanguageInfo* ForFirstLine(std::string_view) const override { return nullptr; }

 private:
  std::vector<const LanguageInfo*> all_;
};

// The provider is in place before the page is made, as the program installs it first.
struct ProviderInPlace {
  // Installs the provider on construction and removes it with nullptr on destruction, so no later
  // test sees a provider whose object is gone.
  explicit ProviderInPlace(const LanguageProvider& provider) { UseLanguageProvider(&provider); }
  ~ProviderInPlace() { UseLanguageProvider(nullptr); }
};

// Member order matters: others and inPlace come before page, so the provider is installed when the
// page is built and removed only after the page is destroyed.
class DefinitionLanguagesPageTest : public ::testing::Test {
 protected:
  DefinitionLanguagesPageTest() : page(input, htmlOutput, rtfOutput, desktop, templates) {}

  // Position of an id in the page's list, ours first and then the provider's. A miss records a
  // failure but returns 0, so the test goes on rather than crashing.
  int Index(std::string_view id) const {
    const auto& languages = page.languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
      if (languages[i]->id == id) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no language " << id;
    return 0;
  }

  Others others;
  ProviderInPlace inPlace{others};
  FakePane input, htmlOutput;
  FakeRichView rtfOutput;
  FakeDesktop desktop;
  HeaderFooterTemplates templates;
  CodeExportPage page;
};

TEST_F(DefinitionLanguagesPageTest, TheListShowsOursThenEachSectionUnderItsHeading) {
  const auto menu = page.LanguageMenu();
  const std::size_t ours = Languages().size();
  // Five more entries than ours: the "Source" and "Other" headings plus Broken, Go and INI.
  ASSERT_EQ(menu.size(), ours + 5);
  for (std::size_t i = 0; i < ours; ++i) {
    EXPECT_EQ(menu[i].text, Languages()[i].item);
    EXPECT_EQ(menu[i].language, static_cast<int>(i));
  }
  // Headings carry language -1, so choosing one selects nothing; each language entry carries its
  // index in page.languages().
  const std::vector<std::pair<std::string, int>> rest = {
      {"Source", -1}, {"Broken", Index("broken")}, {"Go", Index("go")},
      {"Other", -1},  {"INI", Index("ini")},
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    EXPECT_EQ(menu[ours + i].text, rest[i].first);
    EXPECT_EQ(menu[ours + i].language, rest[i].second);
  }
}

TEST_F(DefinitionLanguagesPageTest, AChosenLanguageColoursTheInputAndABrokenOneKeepsThePrevious) {
  const int go = Index("go");
  ASSERT_TRUE(page.LanguageChanged(go));
  EXPECT_EQ(page.language(), go);
  EXPECT_EQ(input.highlighter, &page.WorkingHighlighter(go));
  EXPECT_EQ(&page.WorkingHighlighter().lexer(), &FindLanguage("cpp")->lexer());

  // Output is filled first, so any emptying by the failed change would show.
  htmlOutput.SetLines(LineList{{"kept"}, false});
  // Choosing Broken reports failure, shows the thrown text once, and leaves language, input
  // highlighter and HTML exporter on Go.
  EXPECT_FALSE(page.LanguageChanged(Index("broken")));
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_EQ(desktop.errors[0], "broken.lang:3: the expression \"(\" is missing )");
  EXPECT_EQ(page.language(), go);
  EXPECT_EQ(input.highlighter, &page.WorkingHighlighter(go));
  EXPECT_EQ(page.exporter().Html().Highlighter(), &page.WorkingHighlighter(go));
  EXPECT_FALSE(htmlOutput.IsEmpty()) << "nothing changed, so nothing was emptied";
}

// A theme applied before a language is first chosen reaches it when it is built.
TEST_F(DefinitionLanguagesPageTest, ALanguageBuiltLaterTakesTheThemeInUse) {
  input.SetLines(LineList{{"int x;"}, false});
  page.options().theme = std::string(kReadableTheme);
  // minimumCode makes Export write straight to the output pane, so applying the theme needs no
  // work file.
  page.options().minimumCode = true;  // straight into the pane, without a work file
  page.Export();
  const int go = Index("go");
  ASSERT_TRUE(page.LanguageChanged(go));
  // The theme applied earlier must land on Go's own default styles when Go is first built.
  EXPECT_EQ(page.WorkingHighlighter().styles(),
            ThemedStyles(LoadTheme(kReadableTheme), kOthers[1].defaultStyles()));
}

TEST_F(DefinitionLanguagesPageTest, LoadingAFileChoosesTheLanguageItsNameTells) {
  test::TempDir dir;
  test::WriteFile(dir.File("main.go"), "package main\n");
  desktop.fileChoices = {dir.File("main.go")};
  page.LoadFile();
  EXPECT_EQ(page.language(), Index("go"));
  // PageForFile maps "main.go" through the provider too, to the same index the loaded page chose.
  EXPECT_EQ(PageForFile("main.go").language, Index("go"));
}

TEST_F(DefinitionLanguagesPageTest, ColorSettingsShowSaveAndLoadTheStylesOfALanguage) {
  test::TempDir dir;
  ColorSettings settings{desktop, dir.File("schemes")};
  const int go = Index("go");
  ASSERT_TRUE(page.LanguageChanged(go));
  Highlighter& working = page.WorkingHighlighter();
  // One name per style of the working highlighter, in the same order.
  const std::vector<std::string> names = settings.ShowLanguage(go, working);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(working.styles().Count()));
  EXPECT_EQ(names[0], working.styles()[0].name);

  // Style 1 turns red, then is saved under the chosen name; the filter is built from the item "Go"
  // and the scheme extension "csgo".
  settings.SetForeground(1, kRed);
  desktop.fileChoices = {dir.File("mine.csgo")};
  settings.SaveToFile();
  ASSERT_EQ(desktop.saveRequests.size(), 1u);
  EXPECT_EQ(desktop.saveRequests[0].filter, "Go Color Scheme|*.csgo|All Files (*.*)|*.*");
  // RestoreDefaults clears the red, so the load that follows must be what brings it back.
  settings.RestoreDefaults();
  EXPECT_NE(settings.Attribute(1).foreground, kRed);
  desktop.fileChoices = {dir.File("mine.csgo")};
  settings.LoadFromFile();
  EXPECT_EQ(settings.Attribute(1).foreground, kRed);
  // Settings edit a copy; the working highlighter takes the change only on Ok.
  EXPECT_NE(working.styles()[1].foreground, kRed) << "not before OK";
  settings.Ok();
  EXPECT_EQ(working.styles()[1].foreground, kRed);
  EXPECT_TRUE(desktop.errors.empty());
}

}  // namespace
}  // namespace tessaly
