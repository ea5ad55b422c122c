/*
 * Checks how a THTMLHighlighter writes its attributes to a scheme file and reads them back. The
 * file holds one [section] per attribute, each with Background, Foreground and Style keys. Saving
 * rewrites an existing file in place: it keeps foreign sections, comments, unknown keys and line
 * ends, and on an unwritable target it throws without touching the old file. Loading walks the
 * attributes in order and matches names in any letter case. It stops with false at the first
 * missing or empty section, and a malformed value throws a FileError that names the file, line and
 * key. Each changed property raises the attribute-change hook once.
 */
#include <gtest/gtest.h>

#include "core/file_io.h"
#include "highlight/html_highlighter.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::TempDir;

// A snapshot of one attribute's colours and style; the defaulted == compares all three fields, so
// vectors of Looks compare attribute by attribute.
struct Look {
  TColor background, foreground;
  TFontStyles style;
  bool operator==(const Look&) const = default;
};

// Collects the Look of every attribute in AttributeAt order, so two highlighters compare equal
// only if every index matches.
std::vector<Look> Looks(const TCustomHighlighter& highlighter) {
  std::vector<Look> looks;
  for (int i = 0; i < highlighter.AttributeCount(); ++i) {
    const THighlighterAttributes& a = *highlighter.AttributeAt(i);
    looks.push_back({a.Background(), a.Foreground(), a.Style()});
  }
  return looks;
}

// A fresh file lists Asp first with its defaults and then Comment, each as Background, Foreground,
// Style with a blank line between sections; Reserved word carries style 1, the bold flag.
TEST(SettingsFile, NewHtmlFileBeginsWithAspThenComment) {
  TempDir dir;
  const std::string path = dir.File("scheme.csHTML");
  THTMLHighlighter html;
  EXPECT_TRUE(html.SaveToFile(path));
  const std::string text = test::ReadFile(path);
  EXPECT_TRUE(
      text.starts_with("[Asp]\nBackground=65535\nForeground=0\nStyle=0\n\n"
                       "[Comment]\nBackground=536870911\nForeground=536870911\nStyle=0\n"))
      << text;
  EXPECT_NE(text.find("[Reserved word]\nBackground=536870911\nForeground=16711808\nStyle=1\n"),
            std::string::npos);
}

TEST(SettingsFile, SaveThenLoadReproducesEveryAttribute) {
  THTMLHighlighter saved;
  const TColor colors[] = {
      clNone, clWindow, clWindowText, clBlack, clWhite, 0x123456, static_cast<TColor>(0x80000000u),
      -1};
  // Spreads eight colours over the attributes, among them clNone, system colours and the high-bit
  // value 0x80000000; the foreground index is offset by 3 so each attribute's two colours differ.
  // Since 5 and 16 share no factor, (i * 5) % 16 hits all 16 style combinations in any 16
  // consecutive attributes: i = 1, 2, 3 give 5, 10, 15.
  for (int i = 0; i < saved.AttributeCount(); ++i) {
    THighlighterAttributes& a = *saved.AttributeAt(i);
    a.SetBackground(colors[static_cast<std::size_t>(i) % std::size(colors)]);
    a.SetForeground(colors[static_cast<std::size_t>(i + 3) % std::size(colors)]);
    a.SetStyle(static_cast<TFontStyles>((i * 5) % 16));
  }
  TempDir dir;
  const std::string path = dir.File("round.csHTML");
  saved.SaveToFile(path);
  THTMLHighlighter loaded;
  EXPECT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(Looks(loaded), Looks(saved));
  // System colours have the top bit set and are written as negative signed 32-bit numbers, as this
  // value for clWindow shows.
  EXPECT_NE(test::ReadFile(path).find("=-2147483643\n"), std::string::npos);  // clWindow
}

TEST(SettingsFile, SaveKeepsOtherContentAndReplacesKeys) {
  TempDir dir;
  const std::string path = dir.File("mixed.ini");
  // The existing file uses CR LF, the header [ASP] and the key style in a different case; saving
  // must match both regardless of case.
  test::WriteFile(path,
                  "; my colours\r\n"
                  "[other]\r\n"
                  "x=1\r\n"
                  "[ASP]\r\n"
                  "style=9\r\n"
                  "Comment=kept\r\n");
  THTMLHighlighter html;
  html.SaveToFile(path);
  const std::string text = test::ReadFile(path);
  // Style is replaced where it stood, under its saved spelling; the unknown Comment key stays. The
  // missing Background and Foreground keys are appended at the section's end, and new lines reuse
  // the file's CR LF.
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

TEST(SettingsFile, MissingFirstSectionLoadsNothing) {
  TempDir dir;
  const std::string path = dir.File("partial.ini");
  test::WriteFile(path,
                  "[Comment]\nForeground=255\n"
                  "[Value]\nForeground=255\n");
  THTMLHighlighter html;
  const auto before = Looks(html);
  // Loading returns false and changes no attribute when Asp, the first section, is absent.
  EXPECT_FALSE(html.LoadFromFile(path));
  EXPECT_EQ(Looks(html), before);

  // An empty first section counts as missing.
  test::WriteFile(path, "[Asp]\n; nothing here\n[Comment]\nForeground=255\n");
  EXPECT_FALSE(html.LoadFromFile(path));
  EXPECT_EQ(Looks(html), before);

  // A missing file only yields false, but a path that names a folder is a read error and throws.
  EXPECT_FALSE(html.LoadFromFile(dir.File("absent.csHTML")));
  EXPECT_EQ(Looks(html), before);
  EXPECT_THROW(html.LoadFromFile(dir.path()), FileError);
}

TEST(SettingsFile, LoadStopsAtTheFirstMissingSection) {
  TempDir dir;
  const std::string path = dir.File("stop.ini");
  // Section and key names match in any case; because Comment is missing, reading stops there, so
  // the later Escape ampersand section is never applied.
  test::WriteFile(path,
                  "[asp]\nFOREGROUND=255\n"
                  "[Escape ampersand]\nForeground=255\n");  // "Comment" is missing
  THTMLHighlighter html;
  EXPECT_FALSE(html.LoadFromFile(path));
  EXPECT_EQ(html.ASPAttri->Foreground(), 255);
  EXPECT_EQ(html.ASPAttri->Background(), clYellow);  // absent key: unchanged
  EXPECT_EQ(html.AndAttri->Foreground(), clLime);
}

// Numbers in every form the profile functions read, and colours as #RRGGBB; anything else
// is an error that names the file, the line and the key, and loads nothing.
TEST(SettingsFile, ValueForms) {
  const struct {
    const char* key;
    const char* value;
    Look expected;  // starting from Asp's defaults: background clYellow, foreground clBlack
    // True when the load must throw, leaving the look at its starting value.
    bool refused;
  } cases[] = {
      {"Foreground", "0xFF", {clYellow, 255, 0}, false},
      {"Foreground", "0XfF", {clYellow, 255, 0}, false},
      {"Foreground", "$ff", {clYellow, 255, 0}, false},
      {"Foreground", "+12", {clYellow, 12, 0}, false},
      {"Foreground", "-2147483640", {clYellow, clWindowText, 0}, false},
      {"Foreground", "$80000005", {clYellow, clWindow, 0}, false},
      {"Foreground", "#FF0000", {clYellow, 255, 0}, false},
      {"Foreground", "#00ff80", {clYellow, 0x80FF00, 0}, false},
      {"Background", "#0000FF", {0xFF0000, clBlack, 0}, false},
      {"Background", "-2147483648", {static_cast<TColor>(0x80000000u), clBlack, 0}, false},
      {"Style", "3", {clYellow, clBlack, fsBold | fsItalic}, false},
      {"Style", "-1", {clYellow, clBlack, fsBold | fsItalic | fsUnderline | fsStrikeOut}, false},
      {"Style", "16", {clYellow, clBlack, 0}, false},
      {"Style", "$A", {clYellow, clBlack, fsItalic | fsStrikeOut}, false},
      {"Foreground", "red", {clYellow, clBlack, 0}, true},
      {"Foreground", "", {clYellow, clBlack, 0}, true},
      {"Foreground", "12abc", {clYellow, clBlack, 0}, true},
      {"Foreground", "2147483648", {clYellow, clBlack, 0}, true},
      {"Foreground", "0x", {clYellow, clBlack, 0}, true},
      {"Foreground", "#F00", {clYellow, clBlack, 0}, true},
      {"Foreground", "#FF00000", {clYellow, clBlack, 0}, true},
      {"Background", "red", {clYellow, clBlack, 0}, true},
      {"Style", "bold", {clYellow, clBlack, 0}, true},
      {"Style", "#000001", {clYellow, clBlack, 0}, true},
  };
  TempDir dir;
  const std::string path = dir.File("values.ini");
  // Worked cases from the table: #FF0000 becomes 255 and #0000FF becomes 0xFF0000, so #RRGGBB is
  // stored with red in the low byte. 2147483648 is refused while -2147483648 loads, so numbers
  // must fit a signed 32-bit int. Style keeps only the low four bits: 16 gives 0, -1 all four
  // flags, and $A (10) italic plus strike-out.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    test::WriteFile(path, std::string("; a scheme\n[Asp]\n") + c.key + "=" + c.value + "\n");
    THTMLHighlighter html;
    html.ASPAttri->SetStyle(fsUnderline);  // a style value replaces the style, never adds to it
    // Accepted Style cases keep the fsUnderline start, so the expected look proves the loaded
    // style replaced it; every other case starts from style 0 to match the table.
    if (std::string_view(c.key) != "Style" || c.refused) html.ASPAttri->SetStyle(0);
    try {
      // The result isn't checked: the file lacks the later sections, so the load reports false
      // even when the Asp values were applied.
      html.LoadFromFile(path);
      EXPECT_FALSE(c.refused);
    } catch (const FileError& error) {
      EXPECT_TRUE(c.refused) << error.what();
      EXPECT_EQ(std::string(error.what()), "cannot read '" + path + "': line 3: " + c.key +
                                               " of [Asp] is '" + c.value + "', not " +
                                               (std::string_view(c.key) == "Style"
                                                    ? "a number"
                                                    : "a number or #RRGGBB"));
    }
    // Compared on both paths, so a refused value must also leave the Asp attribute untouched.
    const Look look{html.ASPAttri->Background(), html.ASPAttri->Foreground(),
                    html.ASPAttri->Style()};
    EXPECT_EQ(look, c.expected);
  }
}

// A colour read as #RRGGBB is written back so; every other value is written as a number,
// which every copy of the program reads.
TEST(SettingsFile, ColoursAreWrittenBackInTheFormTheyWereRead) {
  TempDir dir;
  const std::string path = dir.File("mixed.csHTML");
  // Background is given in #RRGGBB form and Foreground as a number; the form each key was read in
  // decides how it is saved.
  test::WriteFile(path, "[Asp]\nBackground=#FFFF00\nForeground=0\nStyle=0\n");
  THTMLHighlighter html;
  ASSERT_FALSE(html.LoadFromFile(path));  // the other attributes' sections are missing
  html.ASPAttri->SetBackground(clRed);
  html.ASPAttri->SetForeground(clBlue);
  html.CommentAttri->SetBackground(clNone);
  ASSERT_TRUE(html.SaveToFile(path));
  const std::string text = test::ReadFile(path);
  // clRed goes out as #FF0000 because Background was read that way, while clBlue goes out as the
  // number 16711680 because Foreground was read as a number.
  EXPECT_TRUE(text.starts_with("[Asp]\nBackground=#FF0000\nForeground=16711680\nStyle=0\n"))
      << text;
  // An attribute whose section was never loaded writes numbers; clNone appears as 536870911.
  EXPECT_NE(text.find("[Comment]\nBackground=536870911\n"), std::string::npos) << text;
  // A colour that has no #RRGGBB form is written as a number even where the file had one.
  html.ASPAttri->SetBackground(clNone);
  ASSERT_TRUE(html.SaveToFile(path));
  EXPECT_TRUE(test::ReadFile(path).starts_with("[Asp]\nBackground=536870911\n"));
}

TEST(SettingsFile, EachChangedPropertySignals) {
  TempDir dir;
  const std::string path = dir.File("signals.ini");
  THTMLHighlighter html;
  int signals = 0;
  // The hook receives the context pointer it was registered with, here the counter.
  html.HookAttributeChange([](void* count, TCustomHighlighter&) { ++*static_cast<int*>(count); },
                           &signals);
  test::WriteFile(path, "[Asp]\nBackground=65535\nForeground=0\nStyle=15\n");
  html.LoadFromFile(path);
  EXPECT_EQ(signals, 4);  // the colours are unchanged; the style grows member by member
  signals = 0;
  // Going from style 15 to 1 raises one signal, and colours equal to the current values raise
  // none.
  test::WriteFile(path, "[Asp]\nBackground=65535\nForeground=0\nStyle=1\n");
  html.LoadFromFile(path);
  EXPECT_EQ(signals, 1);
  signals = 0;
  // Loading identical values again changes nothing, so nothing is signalled.
  html.LoadFromFile(path);
  EXPECT_EQ(signals, 0);
}

TEST(SettingsFile, FailedSaveReportsAndKeepsTheOldFile) {
  TempDir dir;
  THTMLHighlighter html;
  // The write fails because the folders on the path don't exist; the message names the target
  // path.
  const std::string nowhere = dir.File("no/such/folder/x.ini");
  try {
    html.SaveToFile(nowhere);
    FAIL() << "saving into a missing folder succeeded";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + nowhere);
  }
  // A target that is itself a folder fails the same way.
  EXPECT_THROW(html.SaveToFile(dir.path()), std::runtime_error);

  // Checked byte for byte after each failed save.
  const std::string old = "[Asp]\nStyle=1\n" + std::string(8000, ';') + "\n";
  // Both kinds of unwritable folder must make the save throw while leaving the old file's content
  // and the folder's listing unchanged, so no extra file is left behind.
  for (auto kind : {test::UnwritableFolder::kFull, test::UnwritableFolder::kReadOnly}) {
    test::UnwritableFolder folder(kind, {{"old.ini", old}});
    // An empty path means the folder could not be made unwritable, as happens when running as
    // root, so the test is skipped.
    if (folder.path().empty()) GTEST_SKIP() << "root cannot make a folder it cannot write";
    const auto before = folder.Names();
    try {
      html.SaveToFile(folder.File("old.ini"));
      ADD_FAILURE() << "saving into an unwritable folder succeeded: " << folder.reason();
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + folder.File("old.ini"));
    }
    EXPECT_EQ(test::ReadFile(folder.File("old.ini")), old);
    EXPECT_EQ(folder.Names(), before);
  }
}

}  // namespace
}  // namespace tessaly
