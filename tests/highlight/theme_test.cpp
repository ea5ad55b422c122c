// Themes: the class of every attribute, the shipped themes, and style scheme files read as
// the GNOME source view reads them (named colours, fallbacks, use-style, parent schemes),
// with clear errors for files that are no scheme.
#include "highlight/theme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "highlight/language_registry.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::TempDir;
using test::WriteFile;

// Packs red into the low byte, green into the next and blue into the third, so Rgb(0x10, 0x20,
// 0x30) is 0x302010; the expected colours below are written this way.
constexpr Color Rgb(unsigned red, unsigned green, unsigned blue) {
  return static_cast<Color>(red | (green << 8) | (blue << 16));
}

// Points the theme folders at a temporary data folder for one test.
class ThemeFolderScope {
 public:
  // Sets XDG_DATA_HOME to the temporary "user" folder and XDG_DATA_DIRS to its "system" folder,
  // overwriting any values already set, so the scheme files the tests write under these two styles
  // folders are the ones LoadTheme and AvailableThemes see.
  explicit ThemeFolderScope(const TempDir& dir)
      : styles_(dir.File("user/gtksourceview-5/styles")),
        system_(dir.File("system/gtksourceview-4/styles")) {
    // create_directories also makes the missing parent folders, and succeeds when a folder already
    // exists.
    std::filesystem::create_directories(styles_);
    std::filesystem::create_directories(system_);
    ::setenv("XDG_DATA_HOME", dir.File("user").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", dir.File("system").c_str(), 1);
  }
  // Removes both variables, so a later test that builds no scope does not see this test's folders.
  ~ThemeFolderScope() {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
  }
  std::string User(std::string_view name) const { return styles_ + "/" + std::string(name); }
  std::string System(std::string_view name) const { return system_ + "/" + std::string(name); }

 private:
  std::string styles_;
  std::string system_;
};

// Wraps the body in an XML declaration and a style-scheme element, with the given attributes
// placed before version="1.0"; the body must end its own lines, and an empty body gives a scheme
// with no styles.
std::string Scheme(std::string_view attributes, std::string_view body) {
  return "<?xml version=\"1.0\"?>\n<style-scheme " + std::string(attributes) +
         " version=\"1.0\">\n" + std::string(body) + "</style-scheme>\n";
}

// Within one language, attributes that look different in the language's own colours never
// share a class: a stylesheet of the classic colours could not tell them apart.
TEST(TokenClasses, KeepApartWhatEachLanguagesOwnColoursKeepApart) {
  // Every unordered pair of one language's default styles is checked once (b starts after a);
  // pairs in different classes are skipped, and the rest must look the same unless their class is
  // kPlain.
  for (const LanguageInfo& language : Languages()) {
    const StyleTable styles = language.defaultStyles();
    for (int a = 0; a < styles.Count(); ++a) {
      for (int b = a + 1; b < styles.Count(); ++b) {
        if (ClassOfAttribute(styles[a].name) != ClassOfAttribute(styles[b].name)) continue;
        const bool sameLook = styles[a].foreground == styles[b].foreground &&
                              styles[a].background == styles[b].background &&
                              styles[a].fontStyle == styles[b].fontStyle;
        // Blanks never show a foreground or a style.
        const bool blank = ClassOfAttribute(styles[a].name) == TokenClass::kPlain;
        EXPECT_TRUE(sameLook || blank)
            << language.id << ": " << styles[a].name << " and " << styles[b].name;
      }
    }
  }
}

// Each entry must be the very object InfoOf returns for its class, and every class but kPlain
// needs a two-character CSS class that no other class uses.
TEST(TokenClasses, NamesAreShortUniqueAndOnlyPlainHasNone) {
  std::set<std::string_view> seen;
  for (const TokenClassInfo& info : TokenClasses()) {
    EXPECT_EQ(&InfoOf(info.tokenClass), &info);
    if (info.tokenClass == TokenClass::kPlain) {
      EXPECT_EQ(info.cssClass, "");
      continue;
    }
    EXPECT_EQ(info.cssClass.size(), 2u) << info.cssClass;
    EXPECT_TRUE(seen.insert(info.cssClass).second) << info.cssClass;
  }
  // Attribute names match regardless of letter case, and a name no class knows falls to kPlain
  // rather than failing.
  EXPECT_EQ(ClassOfAttribute("reserved WORD"), TokenClass::kKeyword);
  EXPECT_EQ(ClassOfAttribute("Something new"), TokenClass::kPlain);
}

// Classic keeps the language's own colours, so themed Pascal styles must equal the defaults; the
// readable theme must give each of the five kinds its own foreground, set and different from the
// text's.
TEST(ShippedThemes, ClassicKeepsTheLanguagesColoursAndTheReadableOneColoursEveryKind) {
  const Theme classic = LoadTheme("Classic");
  EXPECT_TRUE(classic.languageColours);
  const StyleTable pascal = FindLanguage("pascal")->defaultStyles();
  EXPECT_EQ(ThemedStyles(classic, pascal), pascal);

  const Theme readable = LoadTheme(kReadableTheme);
  EXPECT_FALSE(readable.languageColours);
  for (const TokenClass kind : {TokenClass::kString, TokenClass::kNumber, TokenClass::kComment,
                                TokenClass::kPreprocessor, TokenClass::kKeyword}) {
    const ThemeLook& look = readable.LookOf(kind);
    EXPECT_NE(look.foreground, kNoColor) << InfoOf(kind).description;
    EXPECT_NE(look.foreground, readable.foreground) << InfoOf(kind).description;
  }
  // Under it C's strings and directives, black in C's own colours, take the theme's.
  const StyleTable themed = ThemedStyles(readable, FindLanguage("cpp")->defaultStyles());
  EXPECT_EQ(themed[themed.Find("String")].foreground,
            readable.LookOf(TokenClass::kString).foreground);
  EXPECT_EQ(themed[themed.Find("Preprocessor")].foreground,
            readable.LookOf(TokenClass::kPreprocessor).foreground);
}

// The file is found by the id "MINE" in another case, takes its display name from _name, and names
// "ink" and "paper" resolve through the color elements; "#abc" doubles each digit to 0xAA, 0xBB,
// 0xCC, and line-numbers sets no background, so that one stays kNoColor.
TEST(SchemeFiles, AreReadWithNamedColoursFallbacksAndUseStyle) {
  TempDir dir;
  const ThemeFolderScope folders(dir);
  WriteFile(
      folders.User("mine.xml"),
      Scheme("id=\"mine\" _name=\"Mine\"",
             "  <color name=\"ink\" value=\"#102030\"/>\n"
             "  <color name=\"paper\" value=\"#FFEEDD\"/>\n"
             "  <style name=\"text\" foreground=\"ink\" background=\"paper\"/>\n"
             "  <style name=\"line-numbers\" foreground=\"#abc\"/>\n"
             "  <style name=\"def:comment\" foreground=\"#808080\" italic=\"true\"/>\n"
             "  <style name=\"def:constant\" foreground=\"#AA0000\"/>\n"
             "  <style name=\"def:statement\" weight=\"700\"/>\n"
             "  <style name=\"def:preprocessor\" use-style=\"def:comment\"/>\n"
             "  <style name=\"def:error\" underline=\"error\" strikethrough=\"true\"/>\n"
             "  <style name=\"def:type\" foreground=\"#rgba(0,0,0,0.5)\" bold=\"false\"/>\n"));
  const Theme theme = LoadTheme("MINE");
  EXPECT_EQ(theme.id, "mine");
  EXPECT_EQ(theme.name, "Mine");
  EXPECT_EQ(theme.file, folders.User("mine.xml"));
  EXPECT_EQ(theme.foreground, Rgb(0x10, 0x20, 0x30));
  EXPECT_EQ(theme.background, Rgb(0xFF, 0xEE, 0xDD));
  EXPECT_EQ(theme.lineNumberForeground, Rgb(0xAA, 0xBB, 0xCC));
  EXPECT_EQ(theme.lineNumberBackground, kNoColor);
  struct Case {
    TokenClass kind;
    ThemeLook look;
  };
  // weight 700 gives bold, use-style copies def:comment's look into def:preprocessor, and
  // underline="error" with strikethrough combines both styles; kinds the file never names, such as
  // kIdentifier, get an empty look.
  const Case cases[] = {
      {TokenClass::kComment, {Rgb(0x80, 0x80, 0x80), kNoColor, kItalic}},
      // No def:doc-comment: the comment's look.
      {TokenClass::kDocComment, {Rgb(0x80, 0x80, 0x80), kNoColor, kItalic}},
      // No def:string or def:number: the constant's.
      {TokenClass::kString, {Rgb(0xAA, 0, 0), kNoColor, 0}},
      {TokenClass::kNumber, {Rgb(0xAA, 0, 0), kNoColor, 0}},
      {TokenClass::kKeyword, {kNoColor, kNoColor, kBold}},
      {TokenClass::kPreprocessor, {Rgb(0x80, 0x80, 0x80), kNoColor, kItalic}},
      {TokenClass::kError, {kNoColor, kNoColor, kUnderline | kStrikeOut}},
      // A translucent colour gives none: the text's shows.
      {TokenClass::kType, {kNoColor, kNoColor, 0}},
      {TokenClass::kIdentifier, {}},
  };
  // The kind's description is printed on failure, since the case table itself has no names.
  for (const Case& c : cases) EXPECT_EQ(theme.LookOf(c.kind), c.look) << InfoOf(c.kind).description;
}

// The user's child.xml hides the system's file of the same id; it takes the text background and
// def:string from its parent "base" and overrides only def:comment.
TEST(SchemeFiles, TakeTheirParentsStylesAndTheUsersHideTheSystems) {
  TempDir dir;
  const ThemeFolderScope folders(dir);
  WriteFile(folders.System("base.xml"),
            Scheme("id=\"base\" name=\"Base\"",
                   "  <style name=\"text\" foreground=\"#111111\" background=\"#EEEEEE\"/>\n"
                   "  <style name=\"def:string\" foreground=\"#00AA00\"/>\n"
                   "  <style name=\"def:comment\" foreground=\"#999999\"/>\n"));
  WriteFile(folders.System("child.xml"),
            Scheme("id=\"child\" name=\"System child\" parent-scheme=\"base\"", ""));
  WriteFile(folders.User("child.xml"),
            Scheme("id=\"child\" name=\"User child\" parent-scheme=\"base\"",
                   "  <style name=\"def:comment\" foreground=\"#0000FF\"/>\n"));
  const Theme theme = LoadTheme("child");
  EXPECT_EQ(theme.name, "User child");
  EXPECT_EQ(theme.background, Rgb(0xEE, 0xEE, 0xEE));
  EXPECT_EQ(theme.LookOf(TokenClass::kString).foreground, Rgb(0, 0xAA, 0));
  EXPECT_EQ(theme.LookOf(TokenClass::kComment).foreground, Rgb(0, 0, 0xFF));

  std::vector<std::string> ids;
  for (const ThemeEntry& entry : AvailableThemes()) ids.push_back(entry.id);
  // The two shipped themes come first, then the installed ids, each listed once even though both
  // folders hold a child.xml.
  EXPECT_EQ(ids, (std::vector<std::string>{"classic", "tessaly", "child", "base"}));
  // A file is read by its path too, whatever folder it is in.
  EXPECT_EQ(LoadTheme(folders.System("child.xml")).name, "System child");
}

// Each file is wrong in one way: cut off mid-tag, an html root, two schemes naming each other as
// parent, a parent that is not installed, and 2 << 20 = 2,097,152 spaces.
TEST(SchemeFiles, ThatAreNoSchemeGiveAnErrorNamingTheFileAndTheReason) {
  TempDir dir;
  const ThemeFolderScope folders(dir);
  WriteFile(folders.User("broken.xml"), "<style-scheme id=\"x\"><style name=");
  WriteFile(folders.User("other.xml"), "<?xml version=\"1.0\"?><html/>");
  WriteFile(folders.User("loop-a.xml"),
            Scheme("id=\"loop-a\" name=\"A\" parent-scheme=\"loop-b\"", ""));
  WriteFile(folders.User("loop-b.xml"),
            Scheme("id=\"loop-b\" name=\"B\" parent-scheme=\"loop-a\"", ""));
  WriteFile(folders.User("orphan.xml"),
            Scheme("id=\"orphan\" name=\"O\" parent-scheme=\"gone\"", ""));
  WriteFile(folders.User("huge.xml"), std::string(2 << 20, ' '));
  struct Case {
    std::string theme;
    std::string message;
  };
  // Each message only has to appear inside the error text; the unknown-theme case checks that the
  // known ids are listed, shipped ones first.
  const Case cases[] = {
      {folders.User("broken.xml"), "cannot read theme '" + folders.User("broken.xml") + "': "},
      {folders.User("other.xml"), "it holds no <style-scheme>"},
      {"loop-a", "its parent schemes form a loop"},
      {"orphan", "its parent scheme 'gone' is not installed"},
      {folders.User("huge.xml"), "larger than a style scheme can be"},
      {folders.User("missing.xml"), "No such file or directory"},
      {"/dev/zero", "it is not a regular file"},
      {"nosuch", "unknown theme 'nosuch' (known: classic, tessaly, loop-a, loop-b, orphan"},
  };
  // A load that returns is a failure; any exception other than ThemeError is not caught here and
  // fails the test.
  for (const Case& c : cases) {
    try {
      LoadTheme(c.theme);
      ADD_FAILURE() << c.theme << " loaded";
    } catch (const ThemeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.theme << ": " << error.what();
    }
  }
}

// The schemes Debian installs (libgtksourceview-5-common), when they are there: each reads,
// and gives comments and strings a colour of their own.
TEST(SchemeFiles, InstalledOnTheSystemAllRead) {
  // Runs only where the system folder holds solarized-dark.xml; otherwise the test is skipped
  // rather than failed.
  const std::string folder = "/usr/share/gtksourceview-5/styles";
  if (!std::filesystem::exists(folder + "/solarized-dark.xml")) {
    GTEST_SKIP() << "libgtksourceview-5-common is not installed";
  }
  int read = 0;
  // Each .xml file is read directly by path with ReadSchemeFile, and must give comments and
  // strings a set foreground that differs from the text's; files of other extensions are ignored.
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() != ".xml") continue;
    const Theme theme = ReadSchemeFile(file.path());
    for (const TokenClass kind : {TokenClass::kComment, TokenClass::kString}) {
      EXPECT_NE(theme.LookOf(kind).foreground, kNoColor) << theme.id;
      EXPECT_NE(theme.LookOf(kind).foreground, theme.foreground) << theme.id;
    }
    ++read;
  }
  // At least ten files must have been read, so a nearly empty folder cannot pass.
  EXPECT_GE(read, 10);
  // The same scheme is then found by id through the normal lookup and checked against two of its
  // known colours.
  const Theme dark = LoadTheme("solarized-dark");
  EXPECT_EQ(dark.background, Rgb(0x00, 0x2B, 0x36));
  EXPECT_EQ(dark.LookOf(TokenClass::kString).foreground, Rgb(0x2A, 0xA1, 0x98));
}

}  // namespace
}  // namespace tessaly
