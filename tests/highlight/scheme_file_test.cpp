/*
 * Tests how a StyleTable is stored in an INI-style scheme file, with one section per style holding
 * Background, Foreground and Style. A save merges into an existing file: it keeps unrelated lines
 * and rewrites only matching keys. A load matches section and key names in any case. It stops at
 * the first missing section and returns false, and it throws FileError for a malformed value
 * before changing anything. A colour that was read as #RRGGBB is written back in that form, and a
 * failed save throws while leaving the old file as it was.
 */
#include <gtest/gtest.h>

#include "core/file_io.h"
#include "highlight/language_registry.h"
#include "highlight/style_table.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::TempDir;

// The HTML language's look as the Code Exporter gives it.
StyleTable HtmlStyles() { return FindLanguage("html")->defaultStyles(); }

// A new file lists the sections in table order, beginning with Asp, with a blank line after each
// section and every value written as a decimal number.
TEST(SchemeFile, NewHtmlFileBeginsWithAspThenComment) {
  TempDir dir;
  const std::string path = dir.File("scheme.csHTML");
  HtmlStyles().SaveToFile(path);
  const std::string text = test::ReadFile(path);
  EXPECT_TRUE(
      text.starts_with("[Asp]\nBackground=65535\nForeground=0\nStyle=0\n\n"
                       "[Comment]\nBackground=536870911\nForeground=536870911\nStyle=0\n"))
      << text;
  EXPECT_NE(text.find("[Reserved word]\nBackground=536870911\nForeground=16711808\nStyle=1\n"),
            std::string::npos);
}

// Fills every style with values from a list of special, large and negative colours. The foreground
// is offset by three from the background so the two differ. Each entry of the list is then saved
// and loaded back.
TEST(SchemeFile, SaveThenLoadReproducesEveryAttribute) {
  StyleTable saved = HtmlStyles();
  const Color colors[] = {kNoColor,
                          kWindowColor,
                          kWindowTextColor,
                          kBlack,
                          kWhite,
                          0x123456,
                          static_cast<Color>(0x80000000u),
                          -1};
  for (int i = 0; i < saved.Count(); ++i) {
    saved[i].background = colors[static_cast<std::size_t>(i) % std::size(colors)];
    saved[i].foreground = colors[static_cast<std::size_t>(i + 3) % std::size(colors)];
    // (i * 5) % 16 runs through every combination of four flags, for example i = 3 gives 15 and i
    // = 4 gives 4.
    saved[i].fontStyle = static_cast<FontStyles>((i * 5) % 16);
  }
  TempDir dir;
  const std::string path = dir.File("round.csHTML");
  saved.SaveToFile(path);
  StyleTable loaded = HtmlStyles();
  EXPECT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(loaded, saved);
  // kWindowColor is written as a negative decimal, so colours are saved as signed 32-bit values.
  EXPECT_NE(test::ReadFile(path).find("=-2147483643\n"), std::string::npos);  // kWindowColor
}

// The existing file uses CRLF and an upper-case "[ASP]". The save keeps the comment, the other
// section and "Comment=kept". It rewrites "style=9" in place as "Style=0", appends the missing
// keys at the end of the section, and writes the new sections with the file's CRLF line ends.
TEST(SchemeFile, SaveKeepsOtherContentAndReplacesKeys) {
  TempDir dir;
  const std::string path = dir.File("mixed.ini");
  test::WriteFile(path,
                  "; my colours\r\n"
                  "[other]\r\n"
                  "x=1\r\n"
                  "[ASP]\r\n"
                  "style=9\r\n"
                  "Comment=kept\r\n");
  HtmlStyles().SaveToFile(path);
  const std::string text = test::ReadFile(path);
  EXPECT_TRUE(
      text.starts_with("; my colours\r\n"
                       "[other]\r\n"
                       "x=1\r\n"
                       "[ASP]\r\n"
                       "Style=0\r\n"
                       "Comment=kept\r\n"
                       "Background=65535\r\n"
                       "Foreground=0\r\n"
                       "\r\n"
                       "[Comment]\r\n"))
      << text;
}

// Without an [Asp] section, or with one that holds no keys, LoadFromFile returns false and leaves
// the table as it was. An absent file also returns false, but a path that names a folder throws
// FileError.
TEST(SchemeFile, MissingFirstSectionLoadsNothing) {
  TempDir dir;
  const std::string path = dir.File("partial.ini");
  test::WriteFile(path,
                  "[Comment]\nForeground=255\n"
                  "[Value]\nForeground=255\n");
  StyleTable html = HtmlStyles();
  const StyleTable before = html;
  EXPECT_FALSE(html.LoadFromFile(path));
  EXPECT_EQ(html, before);

  // An empty first section counts as missing.
  test::WriteFile(path, "[Asp]\n; nothing here\n[Comment]\nForeground=255\n");
  EXPECT_FALSE(html.LoadFromFile(path));
  EXPECT_EQ(html, before);

  EXPECT_FALSE(html.LoadFromFile(dir.File("absent.csHTML")));
  EXPECT_EQ(html, before);
  EXPECT_THROW(html.LoadFromFile(dir.path()), FileError);
}

// Sections before the first missing one still load: "[asp]" and "FOREGROUND" match in spite of
// their case. The section after the missing Comment is never read, so Escape ampersand keeps its
// default.
TEST(SchemeFile, LoadStopsAtTheFirstMissingSection) {
  TempDir dir;
  const std::string path = dir.File("stop.ini");
  test::WriteFile(path,
                  "[asp]\nFOREGROUND=255\n"
                  "[Escape ampersand]\nForeground=255\n");  // "Comment" is missing
  StyleTable html = HtmlStyles();
  EXPECT_FALSE(html.LoadFromFile(path));
  EXPECT_EQ(html.Named("Asp").foreground, 255);
  EXPECT_EQ(html.Named("Asp").background, kYellow);  // absent key: unchanged
  EXPECT_EQ(html.Named("Escape ampersand").foreground, kLime);
}

// Numbers in every form the profile functions read, and colours as #RRGGBB; anything else
// is an error that names the file, the line and the key, and loads nothing.
TEST(SchemeFile, ValueForms) {
  const struct {
    const char* key;
    const char* value;
    Style expected;  // starting from Asp's defaults: background kYellow, foreground kBlack
    bool refused;
  } cases[] = {
      {"Foreground", "0xFF", {"Asp", 255, kYellow, 0}, false},
      {"Foreground", "0XfF", {"Asp", 255, kYellow, 0}, false},
      {"Foreground", "$ff", {"Asp", 255, kYellow, 0}, false},
      {"Foreground", "+12", {"Asp", 12, kYellow, 0}, false},
      {"Foreground", "-2147483640", {"Asp", kWindowTextColor, kYellow, 0}, false},
      {"Foreground", "$80000005", {"Asp", kWindowColor, kYellow, 0}, false},
      {"Foreground", "#FF0000", {"Asp", 255, kYellow, 0}, false},
      {"Foreground", "#00ff80", {"Asp", 0x80FF00, kYellow, 0}, false},
      {"Background", "#0000FF", {"Asp", kBlack, 0xFF0000, 0}, false},
      {"Background", "-2147483648", {"Asp", kBlack, static_cast<Color>(0x80000000u), 0}, false},
      {"Style", "3", {"Asp", kBlack, kYellow, kBold | kItalic}, false},
      {"Style", "-1", {"Asp", kBlack, kYellow, kBold | kItalic | kUnderline | kStrikeOut},
       false},
      {"Style", "16", {"Asp", kBlack, kYellow, 0}, false},
      {"Style", "$A", {"Asp", kBlack, kYellow, kItalic | kStrikeOut}, false},
      {"Foreground", "red", {"Asp", kBlack, kYellow, 0}, true},
      {"Foreground", "", {"Asp", kBlack, kYellow, 0}, true},
      {"Foreground", "12abc", {"Asp", kBlack, kYellow, 0}, true},
      {"Foreground", "2147483648", {"Asp", kBlack, kYellow, 0}, true},
      {"Foreground", "0x", {"Asp", kBlack, kYellow, 0}, true},
      {"Foreground", "#F00", {"Asp", kBlack, kYellow, 0}, true},
      {"Foreground", "#FF00000", {"Asp", kBlack, kYellow, 0}, true},
      {"Background", "red", {"Asp", kBlack, kYellow, 0}, true},
      {"Style", "bold", {"Asp", kBlack, kYellow, 0}, true},
      {"Style", "#000001", {"Asp", kBlack, kYellow, 0}, true},
  };
  TempDir dir;
  const std::string path = dir.File("values.ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    test::WriteFile(path, std::string("; a scheme\n[Asp]\n") + c.key + "=" + c.value + "\n");
    StyleTable html = HtmlStyles();
    // A style value replaces the style, never adds to it.
    html.Named("Asp").fontStyle =
        std::string_view(c.key) == "Style" && !c.refused ? kUnderline : 0;
    // The return value is not checked because the file lacks the other sections. What matters is
    // whether the value is accepted or makes LoadFromFile throw.
    try {
      html.LoadFromFile(path);
      EXPECT_FALSE(c.refused);
    } catch (const FileError& error) {
      EXPECT_TRUE(c.refused) << error.what();
      // The message names the file, the line, the key with its section and the raw value. A Style
      // value may only be a number; a colour may also be #RRGGBB, and "#00ff80" is stored as
      // 0x80FF00, with the last pair in the high byte.
      EXPECT_EQ(std::string(error.what()), "cannot read '" + path + "': line 3: " + c.key +
                                               " of [Asp] is '" + c.value + "', not " +
                                               (std::string_view(c.key) == "Style"
                                                    ? "a number"
                                                    : "a number or #RRGGBB"));
    }
    // A refused value leaves Asp at its defaults, because the error is raised before anything is
    // loaded.
    EXPECT_EQ(html.Named("Asp"), c.expected);
  }
}

// A colour read as #RRGGBB is written back so; every other value is written as a number,
// which every copy of the program reads.
TEST(SchemeFile, ColoursAreWrittenBackInTheFormTheyWereRead) {
  TempDir dir;
  const std::string path = dir.File("mixed.csHTML");
  test::WriteFile(path, "[Asp]\nBackground=#FFFF00\nForeground=0\nStyle=0\n");
  StyleTable html = HtmlStyles();
  // Only the Asp section is present, so the load reports false, yet Asp's values and the #RRGGBB
  // form of its Background are still taken.
  ASSERT_FALSE(html.LoadFromFile(path));  // the other styles' sections are missing
  html.Named("Asp").background = kRed;
  html.Named("Asp").foreground = kBlue;
  html.Named("Comment").background = kNoColor;
  html.SaveToFile(path);
  const std::string text = test::ReadFile(path);
  // Background was read as #RRGGBB, so kRed goes back as "#FF0000". Foreground was read as a
  // number, so kBlue is written as 16711680.
  EXPECT_TRUE(text.starts_with("[Asp]\nBackground=#FF0000\nForeground=16711680\nStyle=0\n"))
      << text;
  // Comment's Background was never read as #RRGGBB, so kNoColor is written as a number.
  EXPECT_NE(text.find("[Comment]\nBackground=536870911\n"), std::string::npos) << text;
  // A colour that has no #RRGGBB form is written as a number even where the file had one.
  html.Named("Asp").background = kNoColor;
  html.SaveToFile(path);
  EXPECT_TRUE(test::ReadFile(path).starts_with("[Asp]\nBackground=536870911\n"));
}

// Saving into a missing folder, or to a path that is a folder, throws runtime_error with the
// message "Unable to write to" and the path. The test then tries a full folder and a read-only
// one, each holding an existing file of over 8000 bytes.
TEST(SchemeFile, FailedSaveReportsAndKeepsTheOldFile) {
  TempDir dir;
  const StyleTable html = HtmlStyles();
  const std::string nowhere = dir.File("no/such/folder/x.ini");
  try {
    html.SaveToFile(nowhere);
    FAIL() << "saving into a missing folder succeeded";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + nowhere);
  }
  EXPECT_THROW(html.SaveToFile(dir.path()), std::runtime_error);

  const std::string old = "[Asp]\nStyle=1\n" + std::string(8000, ';') + "\n";
  for (auto kind : {test::UnwritableFolder::kFull, test::UnwritableFolder::kReadOnly}) {
    test::UnwritableFolder folder(kind, {{"old.ini", old}});
    // An empty path means such a folder could not be made here, as when running as root, so the
    // rest of the test is skipped.
    if (folder.path().empty()) GTEST_SKIP() << "root cannot make a folder it cannot write";
    const auto before = folder.Names();
    try {
      html.SaveToFile(folder.File("old.ini"));
      ADD_FAILURE() << "saving into an unwritable folder succeeded: " << folder.reason();
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + folder.File("old.ini"));
    }
    // After the failed save, the old file keeps its content and the folder keeps the same names,
    // so no stray file is left behind.
    EXPECT_EQ(test::ReadFile(folder.File("old.ini")), old);
    EXPECT_EQ(folder.Names(), before);
  }
}

}  // namespace
}  // namespace tessaly
