/*
 * Tests the colour-settings dialog logic. Each test builds a working highlighter with
 * NewHighlighter, hands it to ColorSettings::ShowLanguage, edits through the dialog's own copy
 * (settings.instance()), and checks that only Ok writes changes back to the working instance.
 * FakeDesktop takes the place of file dialogs and error boxes: tests queue paths in fileChoices,
 * then read saveRequests, openRequests and errors. Look flattens a Style into name, colours and
 * font style, so whole attribute lists compare with one EXPECT_EQ against DefaultsTable or an
 * earlier snapshot.
 */
#include "app/color_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/fakes.h"
#include "highlight/theme.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;

// One attribute as the tests compare it. Omitted fields default to no colour and no style, so a
// row such as {"Comment"} means a plain attribute, and the defaulted == lets whole vectors of
// Looks be compared.
struct Look {
  std::string name;
  Color foreground = kNoColor;
  Color background = kNoColor;
  FontStyles style = 0;
  bool operator==(const Look&) const = default;
};

// Lets gtest print a readable Look in failure messages instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& look) {
  return out << look.name << " fg " << look.foreground << " bg " << look.background << " style "
             << look.style;
}

// Packs red into the low byte, green into the next and blue into the third. For example, Rgb(128,
// 0, 255) gives 128 | 0 | (255 << 16) = 16711808.
constexpr Color Rgb(int r, int g, int b) {
  return r | (g << 8) | (b << 16);
}
// Short aliases keep the table rows on one line each.
constexpr FontStyles B = kBold, I = kItalic;

// What "Restore Defaults" must give, attribute by attribute in list order.
const std::vector<std::pair<std::string, std::vector<Look>>>& DefaultsTable() {
  // Built once on first call. Languages are matched by name, so their order here is free, but each
  // language's attributes must be listed in the order the highlighter reports them.
  static const std::vector<std::pair<std::string, std::vector<Look>>> table = {
      {"HTML",
       {{"Asp", kBlack, kYellow},
        {"Comment"},
        {"Escape ampersand", kLime, kNoColor, B},
        {"Identifier", kNoColor, kNoColor, B},
        {"Reserved word", Rgb(128, 0, 255), kNoColor, B},
        {"Space"},
        {"Symbol", kNoColor, kNoColor, B},
        {"Text"},
        {"Unknown word", kRed, kNoColor, B},
        {"Value", Rgb(0, 128, 255)}}},
      {"Perl",
       {{"Comment", kNoColor, kNoColor, I},
        {"Identifier"},
        {"Illegal char"},
        {"Number"},
        {"Operator"},
        {"Pragma", kNoColor, kNoColor, B},
        {"Reserved word", kNoColor, kNoColor, B},
        {"Space", kWindowColor},
        {"String"},
        {"Symbol"},
        {"Variable", kNoColor, kNoColor, B}}},
      {"PHP",
       {{"Comment", kNoColor, kNoColor, I},
        {"Identifier"},
        {"Invalid symbol"},
        {"Number"},
        {"Reserved word", kNoColor, kNoColor, B},
        {"Space"},
        {"String", kTeal},
        {"Symbol"},
        {"Variable"}}},
      {"JavaScript",
       {{"Comment", kNoColor, kNoColor, I},
        {"Identifier"},
        {"Number"},
        {"Reserved word", kNoColor, kNoColor, B},
        {"Space"},
        {"String", kPurple},
        {"Symbol"}}},
      {"Java",
       {{"Comment", kNoColor, kNoColor, I},
        {"Documentation", kNoColor, kNoColor, I},
        {"Identifier"},
        {"Invalid symbol"},
        {"Number"},
        {"Reserved word", kBlue, kNoColor, B},
        {"Space", kWindowColor},
        {"String", kTeal},
        {"Symbol"}}},
      {"ASP",
       {{"Comment", kGray, kNoColor, I},
        {"Identifier"},
        {"Number"},
        {"Reserved word"},
        {"Space"},
        {"String", kBlue},
        {"Symbol"}}},
      {"CSS",
       {{"Comment", kGray, kNoColor, I},
        {"Identifier", kGreen},
        {"Key", kNavy, kNoColor, B},
        {"Number", kFuchsia},
        {"Space"},
        {"String", kBlue, kNoColor, B},
        {"Symbol", kNavy, kNoColor, B}}},
      {"XML",
       {{"Attribute Name", kMaroon},
        {"Attribute Value", kNavy, kNoColor, B},
        {"CDATA Section", kOlive, kNoColor, I},
        {"Comment", kGray, kSilver, B | I},
        {"DOCTYPE Section", kBlue, kNoColor, I},
        {"Element Name", kMaroon, kNoColor, B},
        {"Entity Reference", kBlue, kNoColor, B},
        {"Namespace Attribute Name", kRed},
        {"Namespace Attribute Value", kRed, kNoColor, B},
        {"Processing Instruction", kBlue},
        {"Symbol", kBlue},
        {"Text", kBlack, kNoColor, B},
        {"Whitespace"}}},
      {"SQL",
       {{"Comment", kNoColor, kNoColor, I},
        {"Data type", kNoColor, kNoColor, B},
        {"Default packages", kNoColor, kNoColor, B},
        {"Exception", kNoColor, kNoColor, I},
        {"Function", kNoColor, kNoColor, B},
        {"Identifier"},
        {"Number"},
        {"Reserved word", kNoColor, kNoColor, B},
        {"Reserved word (PL/SQL)", kNoColor, kNoColor, B},
        {"Space"},
        {"SQL*Plus command", kNoColor, kNoColor, B},
        {"String"},
        {"Symbol"},
        {"Variable"}}},
      {"C / C++",
       {{"Assembler"},
        {"Comment", kNoColor, kNoColor, I},
        {"Identifier"},
        {"Illegal char"},
        {"Number"},
        {"Preprocessor"},
        {"Reserved word", kNoColor, kNoColor, B},
        {"Space", kWindowColor},
        {"String"},
        {"Symbol"}}},
      {"Python",
       {{"Comment", kTeal, kNoColor, I},
        {"Identifier"},
        {"Number", kBlue},
        {"Reserved word", kNoColor, kNoColor, B},
        {"Space"},
        {"String", kBlue},
        {"Symbol"}}},
      {"Basic",
       {{"Comment", kNoColor, kNoColor, I},
        {"Identifier"},
        {"Number"},
        {"Reserved word", kNoColor, kNoColor, B},
        {"Space"},
        {"String"},
        {"Symbol"}}},
      {"Pascal",
       {{"Assembler"},
        {"Comment", kNoColor, kNoColor, I},
        {"Identifier"},
        {"Number"},
        {"Reserved word", kNoColor, kNoColor, B},
        {"Space"},
        {"String"},
        {"Symbol"}}},
  };
  return table;
}

// Copies the styles in the highlighter's own order, so comparing against the table also checks the
// order.
std::vector<Look> Looks(const Highlighter& highlighter) {
  std::vector<Look> looks;
  for (const Style& style : highlighter.styles()) {
    looks.push_back({style.name, style.foreground, style.background, style.fontStyle});
  }
  return looks;
}

// Linear search by the language's item label. An unknown name records a nonfatal failure and
// returns 0, so the test goes on against the first language instead of indexing out of range.
int LanguageIndex(std::string_view item) {
  const auto languages = Languages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (languages[i].item == item) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no language " << item;
  return 0;
}

// Every attribute red on yellow, bold and underlined: far from any default.
void Scribble(Highlighter& highlighter) {
  // Works on a copy and installs it with SetStyles, the only way these tests change a
  // highlighter's styles.
  StyleTable styles = highlighter.styles();
  for (int i = 0; i < styles.Count(); ++i) {
    styles[i].foreground = kRed;
    styles[i].background = kYellow;
    styles[i].fontStyle = kBold | kUnderline;
  }
  highlighter.SetStyles(std::move(styles));
}

// Members are initialised in declaration order: schemeFolder_ needs dir_, and settings needs
// desktop and schemeFolder_. Reordering them would hand uninitialised members to the constructors.
class ColorSettingsTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  FakeDesktop desktop;
  // Only a path; nothing creates the folder here, which the first-save test relies on.
  const std::string schemeFolder_ = dir_.File("data/tessaly/ColorSchemes");
  ColorSettings settings{desktop, schemeFolder_};
};

TEST_F(ColorSettingsTest, RestoreDefaultsThenOkGivesTheDefaultsOfEveryLanguage) {
  // Equal counts plus the name lookup below tie each table row to a language.
  ASSERT_EQ(Languages().size(), DefaultsTable().size());
  for (const auto& [item, defaults] : DefaultsTable()) {
    SCOPED_TRACE(item);
    const int language = LanguageIndex(item);
    const auto working = NewHighlighter(Languages()[language]);
    // A fresh working instance starts the run with the defaults too.
    EXPECT_EQ(Looks(*working), defaults);
    // Scribbling first makes restored defaults distinguishable from the starting state.
    Scribble(*working);
    // ShowLanguage returns the attribute names in list order.
    const std::vector<std::string> names = settings.ShowLanguage(language, *working);
    ASSERT_EQ(names.size(), defaults.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], defaults[i].name);
    settings.RestoreDefaults();
    // RestoreDefaults touches only the dialog's copy, so the first attribute is still red from
    // Scribble.
    EXPECT_EQ(Looks(*working)[0].foreground, kRed);  // not before OK
    settings.Ok();
    EXPECT_EQ(Looks(*working), defaults);
  }
}

// After ClearAll and Ok, each attribute must equal Look{name}: no foreground, no background, style
// 0.
TEST_F(ColorSettingsTest, ClearAllThenOkLeavesNoColourAndNoStyle) {
  const int xml = LanguageIndex("XML");
  const auto working = NewHighlighter(Languages()[xml]);
  settings.ShowLanguage(xml, *working);
  settings.ClearAll();
  settings.Ok();
  for (const Look& look : Looks(*working)) {
    EXPECT_EQ(look, (Look{look.name}));
  }
}

TEST_F(ColorSettingsTest, StartsFromAThemeAndShowsWhyOneCannotBeRead) {
  const int cpp = LanguageIndex("C / C++");
  const auto working = NewHighlighter(Languages()[cpp]);
  settings.ShowLanguage(cpp, *working);
  settings.StartFromTheme("tessaly");
  const StyleTable& styles = settings.instance().styles();
  const Theme theme = LoadTheme("tessaly");
  EXPECT_EQ(styles[styles.Find("String")].foreground, theme.LookOf(TokenClass::kString).foreground);
  EXPECT_EQ(styles[styles.Find("Comment")].fontStyle, theme.LookOf(TokenClass::kComment).style);
  // An unknown theme reports exactly one error naming it and leaves the dialog's styles as they
  // were.
  settings.StartFromTheme("no-such-theme");
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find("unknown theme 'no-such-theme'"), std::string::npos);
  EXPECT_EQ(settings.instance().styles(), styles);
  // The "classic" theme yields exactly the language's default styles.
  settings.StartFromTheme("classic");
  EXPECT_EQ(settings.instance().styles(), Languages()[cpp].defaultStyles());
}

// Cancel is modelled by never calling Ok.
TEST_F(ColorSettingsTest, CancelLeavesTheWorkingInstanceAndTheNextShowingStartsFromIt) {
  const int pascal = LanguageIndex("Pascal");
  const auto working = NewHighlighter(Languages()[pascal]);
  const std::vector<Look> before = Looks(*working);
  settings.ShowLanguage(pascal, *working);
  settings.SetForeground(0, kRed);
  settings.ClearAll();
  // Cancel: the dialog closes without OK.
  EXPECT_EQ(Looks(*working), before);
  // Showing again rebuilds the dialog's copy from the working instance, so the cancelled edits are
  // gone.
  settings.ShowLanguage(pascal, *working);
  EXPECT_EQ(Looks(settings.instance()), before);
}

TEST_F(ColorSettingsTest, TheDialogEditsItsOwnCopyUntilOk) {
  const int python = LanguageIndex("Python");
  const auto working = NewHighlighter(Languages()[python]);
  settings.ShowLanguage(python, *working);
  // The dialog edits a distinct object, not the working instance.
  EXPECT_NE(&settings.instance(), working.get());
  // Index 2 in Python is "Number", whose default is kBlue per the table, so the working instance
  // keeps kBlue until Ok.
  settings.SetForeground(2, kFuchsia);
  settings.SetFontStyle(2, kUnderline);
  EXPECT_EQ(working->styles()[2].foreground, kBlue);
  settings.Ok();
  EXPECT_EQ(working->styles()[2].foreground, kFuchsia);
  EXPECT_EQ(working->styles()[2].fontStyle, kUnderline);
}

// ASP and Basic list the same seven attribute names, so a scheme saved for one names every
// attribute of the other.
TEST_F(ColorSettingsTest, AspSchemeLoadedForBasicAppliesFully) {
  const int asp = LanguageIndex("ASP");
  const int basic = LanguageIndex("Basic");
  const auto aspWorking = NewHighlighter(Languages()[asp]);
  const auto basicWorking = NewHighlighter(Languages()[basic]);
  Scribble(*aspWorking);
  StyleTable aspStyles = aspWorking->styles();
  // Index 3 is "Reserved word". Teal makes it differ from the other scribbled attributes, so a
  // positional or partial load would show.
  aspStyles[3].foreground = kTeal;
  aspWorking->SetStyles(std::move(aspStyles));
  settings.ShowLanguage(asp, *aspWorking);
  desktop.fileChoices = {dir_.File("mine.csASP")};
  settings.SaveToFile();
  ASSERT_TRUE(desktop.errors.empty());

  settings.ShowLanguage(basic, *basicWorking);
  desktop.fileChoices = {dir_.File("mine.csASP")};
  settings.LoadFromFile();
  // The load already applies to the dialog's copy before Ok.
  EXPECT_EQ(Looks(settings.instance()), Looks(*aspWorking));
  settings.Ok();
  EXPECT_EQ(Looks(*basicWorking), Looks(*aspWorking));
}

// HTML and Pascal share names such as Comment, Identifier, Space and Symbol, yet the load must
// change nothing and report no error.
TEST_F(ColorSettingsTest, HtmlSchemeLoadedForPascalChangesNothing) {
  const int html = LanguageIndex("HTML");
  const int pascal = LanguageIndex("Pascal");
  const auto htmlWorking = NewHighlighter(Languages()[html]);
  const auto pascalWorking = NewHighlighter(Languages()[pascal]);
  Scribble(*htmlWorking);
  settings.ShowLanguage(html, *htmlWorking);
  desktop.fileChoices = {dir_.File("page.csHTML")};
  settings.SaveToFile();

  const std::vector<Look> before = Looks(*pascalWorking);
  settings.ShowLanguage(pascal, *pascalWorking);
  desktop.fileChoices = {dir_.File("page.csHTML")};
  settings.LoadFromFile();
  EXPECT_EQ(Looks(settings.instance()), before);
  EXPECT_TRUE(desktop.errors.empty());
}

TEST_F(ColorSettingsTest, FirstSaveCreatesTheSchemeFolderAndNamesTheLanguage) {
  const int cpp = LanguageIndex("C / C++");
  const auto working = NewHighlighter(Languages()[cpp]);
  settings.ShowLanguage(cpp, *working);
  ASSERT_FALSE(std::filesystem::exists(schemeFolder_));
  // nullopt models the user cancelling the dialog; the folder must exist afterwards anyway.
  desktop.fileChoices = {std::nullopt};
  settings.SaveToFile();
  EXPECT_TRUE(std::filesystem::is_directory(schemeFolder_));
  const FileDialogRequest& save = desktop.saveRequests.back();
  EXPECT_EQ(save.title, "Save C / C++ Color Scheme to File");
  EXPECT_EQ(save.filter, "C / C++ Color Scheme|*.csCPP|All Files (*.*)|*.*");
  EXPECT_EQ(save.defaultExtension, "csCPP");
  EXPECT_EQ(save.initialFolder, schemeFolder_);

  const int html = LanguageIndex("HTML");
  const auto htmlWorking = NewHighlighter(Languages()[html]);
  settings.ShowLanguage(html, *htmlWorking);
  desktop.fileChoices = {std::nullopt};
  settings.LoadFromFile();
  const FileDialogRequest& load = desktop.openRequests.back();
  // The title text "Load ... to File" is what the dialog is expected to show, word for word.
  EXPECT_EQ(load.title, "Load HTML Color Scheme to File");
  EXPECT_EQ(load.filter, "HTML Color Scheme|*.csHTML|All Files (*.*)|*.*");
  EXPECT_EQ(load.defaultExtension, "csHTML");
  EXPECT_EQ(load.initialFolder, schemeFolder_);
}

TEST_F(ColorSettingsTest, SavedSchemeHoldsEveryAttributeByName) {
  const int java = LanguageIndex("Java");
  const auto working = NewHighlighter(Languages()[java]);
  settings.ShowLanguage(java, *working);
  desktop.fileChoices = {dir_.File("java.csJAV")};
  settings.SaveToFile();
  const std::string text = test::ReadFile(dir_.File("java.csJAV"));
  for (const Look& look : Looks(*working)) {
    // Each attribute must appear as a bracketed section header.
    EXPECT_NE(text.find("[" + look.name + "]"), std::string::npos) << look.name;
  }
}

TEST_F(ColorSettingsTest, FileProblems) {
  const int php = LanguageIndex("PHP");
  const auto working = NewHighlighter(Languages()[php]);
  settings.ShowLanguage(php, *working);
  const std::vector<Look> before = Looks(settings.instance());

  desktop.fileChoices = {dir_.File("missing.csPHP")};
  settings.LoadFromFile();  // a missing file changes nothing, silently
  EXPECT_TRUE(desktop.errors.empty());

  // The temp directory itself is chosen as the file; the error must name that path.
  desktop.fileChoices = {dir_.path()};  // a folder cannot be read
  settings.LoadFromFile();
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find(dir_.path()), std::string::npos);

  desktop.fileChoices = {dir_.File("no/such/folder/x.csPHP")};
  settings.SaveToFile();
  // Errors accumulate in desktop.errors, so the expected counts go 1, 2, 3 across this test.
  ASSERT_EQ(desktop.errors.size(), 2u);
  EXPECT_EQ(desktop.errors[1], "Unable to write to " + dir_.File("no/such/folder/x.csPHP"));

  // A huge file chosen through "All Files" is refused before it is read.
  std::string huge = "[Comment]\r\nForeground=255\r\n";
  // (1 << 20) + 1 = 1048577 bytes, one past 1 MiB. The valid section at the start shows the
  // refusal rests on size, not content.
  huge.resize((1 << 20) + 1, ';');
  test::WriteFile(dir_.File("huge.csPHP"), huge);
  desktop.fileChoices = {dir_.File("huge.csPHP")};
  settings.LoadFromFile();
  ASSERT_EQ(desktop.errors.size(), 3u);
  EXPECT_EQ(desktop.errors[2], "cannot open '" + dir_.File("huge.csPHP") +
                                   "': larger than 1 MiB, not a colour scheme");
  // None of the failed loads altered the dialog's copy.
  EXPECT_EQ(Looks(settings.instance()), before);
}

TEST_F(ColorSettingsTest, EveryLanguageHasAPreviewSample) {
  for (int i = 0; i < static_cast<int>(Languages().size()); ++i) {
    const auto working = NewHighlighter(Languages()[i]);
    settings.ShowLanguage(i, *working);
    // PreviewSample must be non-empty for each language index, checked after showing that
    // language.
    EXPECT_FALSE(settings.PreviewSample().empty()) << Languages()[i].item;
  }
}

TEST(SchemeFolder, UserDataFolderUnlessTheProgramCarriesOne) {
  // A ColorSchemes folder beside the running executable (found through Linux's /proc/self/exe)
  // takes precedence, so the test skips when one exists.
  const std::string beside =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/ColorSchemes";
  if (std::filesystem::exists(beside)) GTEST_SKIP() << beside << " exists";
  test::TempDir dir;
  // XDG_DATA_HOME is saved here and restored at the end so other tests see the original
  // environment.
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  // With XDG_DATA_HOME set, the folder is that directory plus /tessaly/ColorSchemes.
  EXPECT_EQ(ColorSettings::SchemeFolderPath(), dir.path() + "/tessaly/ColorSchemes");
  ::unsetenv("XDG_DATA_HOME");
  // Unset, it falls back to HOME/.local/share; that check is skipped when HOME is unset or empty.
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(ColorSettings::SchemeFolderPath(),
              std::string(home) + "/.local/share/tessaly/ColorSchemes");
  }
  // If the variable was unset before the test, the unsetenv above already left it that way.
  if (saved) ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
}

}  // namespace
}  // namespace tessaly
