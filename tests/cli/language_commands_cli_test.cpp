// The commands about the languages themselves: `tokens` dumps, `scheme` files and the
// `languages` list, with their errors.
#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/style_table.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::RunCli;
using test::TempDir;
using test::WriteFile;

// True only when err starts with "tessaly: " and its first newline is its last character.
// "tessaly: x\n" passes. "tessaly: x" fails because find gives npos. "tessaly: a\nb\n" fails
// because the first newline is not the last. Empty err fails on the prefix.
bool IsOneErrorLine(const std::string& err) {
  return err.rfind("tessaly: ", 0) == 0 && err.find('\n') == err.size() - 1;
}

TEST(TokensCommand, DumpsTokensAndRangesFromFileOrStandardInput) {
  // Each token is written as "line:column kind [attribute] "text"", with the tab and quotes
  // escaped, and each line ends with one "N range R" row. The input's CR LF never shows up inside
  // a token.
  const std::string expected =
      "1:0 tkSymbol [Symbol] \"<\"\n"
      "1:1 tkKey [Reserved word] \"b\"\n"
      "1:2 tkSymbol [Symbol] \">\"\n"
      "1:3 tkText [Text] \"x \"\n"
      "1:5 tkAmpersand [Escape ampersand] \"&amp;\"\n"
      "1 range 5\n"
      "2:0 tkComment [Comment] \"<!--\"\n"
      "2:4 tkComment [Comment] \"\\t\\\"q\\\"\"\n"
      "2 range 2\n";
  const std::string input = "<b>x &amp;\r\n<!--\t\"q\"\r\n";
  // The language may be given as the id, in another case, as an extension with its dot, or as
  // another of its extensions. All four must give the same dump.
  for (const std::string lang : {"html", "HTML", ".htm", "xhtml"}) {
    const auto result = RunCli({"tokens", "--lang", lang}, input);
    EXPECT_EQ(result.exitCode, 0) << lang << ": " << result.err;
    EXPECT_EQ(result.out, expected) << lang;
  }
  TempDir dir;
  // No --lang here: the upper-case ".HTML" file name alone must select the HTML highlighter.
  WriteFile(dir.File("page.HTML"), input);
  const auto guessed = RunCli({"tokens", dir.File("page.HTML")});
  EXPECT_EQ(guessed.exitCode, 0) << guessed.err;
  EXPECT_EQ(guessed.out, expected);
}

TEST(TokensCommand, ReadsWindows1252InputAsUtf8) {
  // "é" in Windows-1252 is not valid UTF-8: it is converted, not split or dropped.
  const auto result = RunCli({"tokens", "-l", "html"}, "caf\xE9");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The default output holds the UTF-8 pair C3 A9. With --encoding cp1252 the same input comes
  // back as the single byte E9.
  EXPECT_EQ(result.out, "1:0 tkText [Text] \"caf\xC3\xA9\"\n1 range 5\n");
  const auto legacy = RunCli({"--encoding", "cp1252", "tokens", "-l", "html"}, "caf\xE9");
  EXPECT_EQ(legacy.out, "1:0 tkText [Text] \"caf\xE9\"\n1 range 5\n");
}

TEST(TokensCommand, ErrorsNameTheProblem) {
  TempDir dir;
  WriteFile(dir.File("notes.txt"), "plain\n");
  // Exit 2 marks usage errors, where the language is unknown or cannot be guessed. Exit 1 marks
  // input that cannot be read, such as a missing file or a folder. Every case must give one error
  // line and empty standard output.
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"tokens", "--lang", "no-such-language"}, 2, "unknown language 'no-such-language'"},
      {{"tokens"}, 2, "cannot tell the language of standard input"},
      {{"tokens", dir.File("notes.txt")},
       2,
       "cannot tell the language of '" + dir.File("notes.txt")},
      {{"tokens", dir.File("missing.html")}, 1, "cannot open '" + dir.File("missing.html") + "'"},
      {{"tokens", "-l", "html", dir.path()}, 1, "Is a directory"},
  };
  for (const auto& c : cases) {
    const auto result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
    EXPECT_TRUE(IsOneErrorLine(result.err)) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST(SchemeCommand, WritesTheDefaultsThatLoadBack) {
  const auto result = RunCli({"scheme", "--lang", "html"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Only the beginning of the scheme is fixed: sections by attribute name, each with Background,
  // Foreground and Style, followed by a blank line.
  EXPECT_TRUE(
      result.out.starts_with("[Asp]\nBackground=65535\nForeground=0\nStyle=0\n\n[Comment]\n"))
      << result.out;

  TempDir dir;
  const std::string path = dir.File("mine.csHTML");
  WriteFile(path, "[Old]\nkey=gone\n");  // the file is replaced, not merged into
  // The upper-case id and the odd ".csHTML" output name must still work, and the file must hold
  // exactly the bytes that went to standard output before.
  const auto written = RunCli({"scheme", "-l", "HTML", "-o", path});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(test::ReadFile(path), result.out);

  // Starts from the defaults with two attributes changed, then loads the file. The expected values
  // are the file's: foreground 0xFF0080 for Reserved word and style 0 for Text.
  StyleTable changed = FindLanguage("html")->defaultStyles();
  changed.Named("Reserved word").foreground = kGreen;
  changed.Named("Text").fontStyle = kUnderline;
  EXPECT_TRUE(changed.LoadFromFile(path));
  EXPECT_EQ(changed.Named("Reserved word").foreground, 0xFF0080);
  EXPECT_EQ(changed.Named("Text").fontStyle, 0);
}

TEST(SchemeCommand, Errors) {
  // Without --lang the error only has to mention the option. It is not checked to be one line.
  const auto missing = RunCli({"scheme"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("--lang"), std::string::npos) << missing.err;
  const auto unknown = RunCli({"scheme", "--lang", "no-such-language"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(IsOneErrorLine(unknown.err)) << unknown.err;
  TempDir dir;
  // The folder "no/dir" does not exist, so writing fails with exit 1, one error line and the path
  // in the message.
  const auto unwritable = RunCli({"scheme", "--lang", "html", "-o", dir.File("no/dir/x")});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_TRUE(IsOneErrorLine(unwritable.err)) << unwritable.err;
  EXPECT_NE(unwritable.err.find(dir.File("no/dir/x")), std::string::npos) << unwritable.err;
}

TEST(LanguagesCommand, ListsItemsWithExtensionsSchemesAndAttributes) {
  const auto result = RunCli({"languages"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Each language shows its name and id, then its extensions, its scheme file extension and its
  // attribute names separated by commas. Only the HTML entry at the start is fixed.
  EXPECT_TRUE(result.out.starts_with(
      "HTML (html)\n"
      "  extensions: .html .htm .xhtml .shtml .xht .hta\n"
      "  scheme files: .csHTML\n"
      "  attributes: Asp, Comment, Escape ampersand, Identifier, Reserved word, Space, Symbol, "
      "Text, Unknown word, Value\n"))
      << result.out;
}

}  // namespace
}  // namespace tessaly
