// `tessaly code` with the CSS markups, themes, numbered lines and the language found without
// --lang; `tessaly themes`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {

using test::RunCli;
using test::TempDir;
using test::WriteFile;

// Three lines: a keyword, a comment and a string holding `<` beside a number. These give rows 1 to
// 3 when lines are numbered.
constexpr const char* kPython = "import os\n# note\nprint(\"a<b\", 42)\n";

TEST(CodeStyles, ThePageOfTheIssueIsAnHtml5PageWithItsStylesheetNumbersAndTitle) {
  TempDir dir;
  WriteFile(dir.File("tool.py"), kPython);
  // With the class markup, a full page and line numbers, the page takes its title from the input
  // file name (tool.py). Without `--newline`, its line ends are LF.
  const auto result = RunCli({"code", "--style", "classes", "--page", "--line-numbers", "--theme",
                              "tessaly", dir.File("tool.py")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(
      result.out.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                             "<title>tool.py</title>\n"))
      << result.out;
  EXPECT_NE(result.out.find("<style>\n"), std::string::npos);
  // The line numbers form their own aria-hidden `pre`, with one number and newline per input line.
  EXPECT_NE(result.out.find("aria-hidden=\"true\">1\n2\n3\n</pre>"), std::string::npos);
  // In the class markup, a comment is a span with class "cm".
  EXPECT_NE(result.out.find("<span class=\"cm\"># note"), std::string::npos) << result.out;
  // Every rule of the page is one of the theme's stylesheet, but for the page's own body.
  const auto css = RunCli({"code", "--stylesheet", "tessaly"});
  ASSERT_EQ(css.exitCode, 0) << css.err;
  // The +8 skips `<style>\n`. Each pass takes one line, including its newline, and must find it
  // verbatim in the stylesheet, except the `body{` rule, which belongs to the page itself. `count
  // > 8` keeps an almost empty style block from passing.
  const auto start = result.out.find("<style>\n") + 8;
  std::string_view rules(result.out.data() + start, result.out.find("</style>") - start);
  int count = 0;
  while (!rules.empty()) {
    const std::string_view rule = rules.substr(0, rules.find('\n') + 1);
    rules.remove_prefix(rule.size());
    if (!rule.starts_with("body{")) {
      EXPECT_NE(css.out.find(rule), std::string::npos) << rule;
    }
    ++count;
  }
  EXPECT_GT(count, 8);
}

TEST(CodeStyles, OptionsThatCannotGoTogetherAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  // All cases except the unknown theme are usage errors with status 2. The unknown theme exits
  // with 1 and lists the known themes, starting with classic and tessaly.
  const Case cases[] = {
      {{"code", "-l", "python", "--line-numbers"}, 2, "--line-numbers in HTML needs --style"},
      {{"code", "-l", "python", "-f", "rtf", "--style", "inline"},
       2,
       "--style applies to HTML output only"},
      {{"code", "-l", "python", "--minimum", "--style", "classes"},
       2,
       "--minimum writes the text alone; it takes no --style"},
      {{"code", "-l", "python", "--style", "bold"}, 2, "--style: bold not in"},
      {{"code", "-l", "python", "--scheme", "x.csPY", "--theme", "tessaly"},
       2,
       "--scheme colours the classic theme only"},
      {{"code", "-l", "python", "--line-start", "5"}, 2, "--line-start requires --line-numbers"},
      {{"code", "-l", "python", "--theme", "nosuch"},
       1,
       "unknown theme 'nosuch' (known: classic, tessaly"},
      {{"code", "--stylesheet", "classic"}, 2, "--stylesheet classic needs --lang"},
  };
  for (const Case& c : cases) {
    const auto result = RunCli(c.args, kPython);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message << "\n" << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // No rejected combination writes anything to standard output.
    EXPECT_EQ(result.out, "");
  }
}

TEST(CodeStyles, RtfTakesTheThemeAndNumbers) {
  // Numbering starts at 7 over three lines, so the rows are 7, 8 and 9; checking the first and
  // last rows covers the range. `\cbpat` is RTF's character background colour, which the theme
  // sets.
  const auto result = RunCli({"code", "-l", "python", "-f", "rtf", "--line-numbers", "--line-start",
                              "7", "--theme", "tessaly"},
                             kPython);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find(" 7 }"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(" 9 }"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\\cbpat"), std::string::npos);
}

TEST(CodeLanguage, IsFoundFromTheNameThenTheFirstLineOrSaysWhatWasTried) {
  TempDir dir;
  struct Case {
    std::string name;
    std::string text;
    // The text for a language that should be found; empty marks the unguessable case.
    std::string expected;  // in the output; empty: an error
  };
  // In order: a shebang in a file without an extension, a `.jsx` extension, a PHP opening tag
  // without an extension, and plain words that match nothing.
  const Case cases[] = {
      {"tool", "#!/usr/bin/env python3\nimport os\n", "<b>import"},
      {"view.jsx", "function f() {}\n", "<b>function"},
      {"page", "<?php echo 1; ?>\n", "echo"},
      {"notes", "plain words\n", ""},
  };
  for (const Case& c : cases) {
    WriteFile(dir.File(c.name), c.text);
    const auto result = RunCli({"code", dir.File(c.name)});
    if (c.expected.empty()) {
      EXPECT_EQ(result.exitCode, 2);
      // The error names both the file name and the first line it tried.
      EXPECT_NE(result.err.find("from the name 'notes', the first line 'plain words'"),
                std::string::npos)
          << result.err;
      continue;
    }
    EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
    EXPECT_NE(result.out.find(c.expected), std::string::npos) << c.name << ": " << result.out;
  }
  // Standard input by its first line alone.
  const auto piped = RunCli({"code"}, "#!/usr/bin/perl\nmy $x;\n");
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_NE(piped.out.find("<b>my"), std::string::npos) << piped.out;
}

// A file of a language that only an installed syntax definition knows is found by the
// definition's own file name pattern.
TEST(CodeCommand, FindsALanguageByAnInstalledDefinitionsGlob) {
  // The definition goes under XDG_DATA_HOME/tessaly/language-specs. `env` sets that variable for
  // the child run alone, and the `tokens` command reports the token as `toy:comment`.
  TempDir dir;
  std::filesystem::create_directories(dir.File("home/tessaly/language-specs"));
  // Only the definition's `globs` property, `*.toy`, links it to a.toy.
  WriteFile(dir.File("home/tessaly/language-specs/toy.lang"),
            "<?xml version=\"1.0\"?>\n"
            "<language id=\"toy\" name=\"Toy\" version=\"2.0\" _section=\"Source\">\n"
            "  <metadata><property name=\"globs\">*.toy</property></metadata>\n"
            "  <styles><style id=\"comment\" name=\"Comment\" map-to=\"def:comment\"/></styles>\n"
            "  <definitions><context id=\"toy\"><include>\n"
            "    <context id=\"line-comment\" style-ref=\"comment\" end-at-line-end=\"true\">\n"
            "      <start>#</start></context>\n"
            "  </include></context></definitions>\n"
            "</language>\n");
  WriteFile(dir.File("a.toy"), "x # note\n");
  const auto result = test::RunProgram({"env", "XDG_DATA_HOME=" + dir.File("home"), TESSALY_CLI,
                                        "tokens", dir.File("a.toy")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("toy:comment"), std::string::npos) << result.out;
}

TEST(ThemesCommand, ListsTheShippedThemesThenTheUsersAndTheSystemsSchemes) {
  TempDir dir;
  // A user scheme goes under XDG_DATA_HOME/gtksourceview-5/styles. XDG_DATA_DIRS points at a
  // folder that is never created, so no system schemes enter the list.
  std::filesystem::create_directories(dir.File("home/gtksourceview-5/styles"));
  WriteFile(dir.File("home/gtksourceview-5/styles/mine.xml"),
            "<style-scheme id=\"mine\" name=\"My own\" version=\"1.0\"/>");
  const auto result =
      test::RunProgram({"env", "XDG_DATA_HOME=" + dir.File("home"),
                        "XDG_DATA_DIRS=" + dir.File("none"), TESSALY_CLI, "themes"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Shipped themes come first, classic then tessaly, with ids padded to a column. The user
  // scheme's line gives its id, its name and its path in parentheses.
  EXPECT_TRUE(result.out.starts_with("classic  ")) << result.out;
  EXPECT_NE(result.out.find("\ntessaly  "), std::string::npos);
  EXPECT_NE(result.out.find("\nmine     My own  (" +
                            dir.File("home/gtksourceview-5/styles/mine.xml") + ")\n"),
            std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace tessaly
