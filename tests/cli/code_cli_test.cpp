// `tessaly code`: the Code Exporter's defaults and options, language choice, colour schemes
// and errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/code_export.h"
#include "highlight/language_registry.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

// Pascal sample with a keyword, plus a `<` inside a string and an `&` in an expression, so the
// HTML output must show bold keywords and escaped `&lt;` and `&amp;`; its four lines end in LF.
constexpr const char* kPascal = "program P;\nbegin\n  x := 'a<b' & 1;\nend.\n";
// Expected opening of the default HTML output: a pre/code/font fragment with size 3 and Courier
// New. The two spaces after `<font` are part of the expected bytes; `--size Default` drops the
// size attribute but keeps them.
constexpr std::string_view kFragmentStart = "<pre>\r\n<code><font  size=3 face=\"Courier New\">";

// Builds the reference output by running the exporter inside the test with default options, so CLI
// results can be compared byte for byte. FindLanguage's result is dereferenced unchecked, so the
// id must be known. The exporter holds a raw pointer, and the local highlighter keeps it alive
// until ExportCode returns.
std::string ExportInProcess(std::string_view languageId, const std::string& text,
                            CodeFormat format) {
  const auto highlighter = NewHighlighter(*FindLanguage(languageId));
  CodeExporter exporter;
  exporter.SetHighlighter(highlighter.get());
  return exporter.ExportCode(SplitLines(text), format, {}, {});
}

// True when `err` starts with "tessaly: " and its only newline is the last byte. "tessaly: x\n"
// passes. "tessaly: x" fails because find gives npos, not 9. An empty string fails on the prefix
// test.
bool IsOneErrorLine(const std::string& err) {
  return err.rfind("tessaly: ", 0) == 0 && err.find('\n') == err.size() - 1;
}

// With CR LF breaks, the outputs are the Code Exporter's own, byte for byte.
TEST(CodeCommand, DefaultsAreTheCodeExportersFragmentAndRtfSettings) {
  // The global `--newline crlf` goes before the command name; the RTF run below shows it is
  // accepted after the command's own options too.
  const auto html = RunCli({"--newline", "crlf", "code", "--lang", "pascal"}, kPascal);
  ASSERT_EQ(html.exitCode, 0) << html.err;
  EXPECT_EQ(html.out, ExportInProcess("pascal", kPascal, CodeFormat::kHtml));
  EXPECT_EQ(html.out.rfind(kFragmentStart, 0), 0u) << html.out;
  EXPECT_NE(html.out.find("<b>begin"), std::string::npos) << html.out;
  EXPECT_NE(html.out.find("&lt;"), std::string::npos);

  // The format name "RTF" is accepted in upper case; the option cases below use "rtf".
  const auto rtf =
      RunCli({"code", "--lang", "pascal", "--format", "RTF", "--newline", "crlf"}, kPascal);
  ASSERT_EQ(rtf.exitCode, 0) << rtf.err;
  EXPECT_EQ(rtf.out, ExportInProcess("pascal", kPascal, CodeFormat::kRtf));
  EXPECT_EQ(
      rtf.out.rfind("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern Courier New;}}", 0),
      0u);
  // RTF font sizes count half-points, so `\fs20` is the 10-point default and `--size 12` gives
  // `\fs24`.
  EXPECT_NE(rtf.out.find("\\f0\\fs20 "), std::string::npos);
}

TEST(CodeCommand, FormattingOptions) {
  // `global` holds options placed before the command. `atStart` chooses between requiring
  // `expectedPart` at offset 0 and finding it anywhere.
  struct Case {
    std::vector<std::string> global;
    std::vector<std::string> args;
    std::string expectedPart;
    bool atStart;
  };
  // The font name is HTML-escaped, so `"` becomes `&quot;`. With cp1252 the page has no UTF-8 meta
  // tag and goes straight to the "Untitled" title. `--minimum` gives only the escaped text, with
  // CR LF line ends.
  const Case cases[] = {
      {{}, {"--size", "7"}, "<pre>\r\n<code><font  size=7 face=\"Courier New\">", true},
      {{},
       {"--size", "Default", "--font", "Mono \"X\""},
       "<pre>\r\n<code><font  face=\"Mono &quot;X&quot;\">",
       true},
      {{},
       {"--page"},
       "<html>\r\n<head>\r\n"
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">",
       true},
      {{"--encoding", "cp1252"}, {"--page"}, "<html>\r\n<head>\r\n<title>Untitled</title>", true},
      {{},
       {"--header"},
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n",
       true},
      {{}, {"--minimum"}, "program P;\r\nbegin\r\n  x := 'a&lt;b' &amp; 1;\r\nend.\r\n", true},
      {{}, {"--format", "rtf", "--font", "Liberation Mono"}, "\\fmodern Liberation Mono;", false},
      {{}, {"--format", "rtf", "--size", "12"}, "\\f0\\fs24 ", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.global;
    // "pas" is accepted as the language as well as "pascal".
    args.insert(args.end(), {"--newline", "crlf", "code", "--lang", "pas"});
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = RunCli(args, kPascal);
    // The first option of each case labels its failure messages.
    ASSERT_EQ(result.exitCode, 0) << c.args.front() << ": " << result.err;
    const std::size_t at = result.out.find(c.expectedPart);
    if (c.atStart) {
      EXPECT_EQ(at, 0u) << c.args.front() << ":\n" << result.out;
    } else {
      EXPECT_NE(at, std::string::npos) << c.args.front() << ":\n" << result.out;
    }
  }
}

TEST(CodeCommand, FullConversion) {
  // `--full` turns non-ASCII characters into named entities: é (C3 A9) becomes `&eacute;` and ©
  // (C2 A9) becomes `&copy;`. Without `--newline crlf`, the LF line end stays LF.
  const auto full =
      RunCli({"code", "-l", "pascal", "--full", "--minimum"}, "caf\xC3\xA9 \xC2\xA9\n");
  EXPECT_EQ(full.out, "caf&eacute; &copy;\n");
}

TEST(CodeCommand, LanguageFromTheFileNameOrAnExtension) {
  TempDir dir;
  WriteFile(dir.File("unit.pas"), kPascal);
  // Without `--lang`, the `.pas` extension picks the language, and the result equals an explicit
  // pascal export.
  const auto guessed = RunCli({"--newline", "crlf", "code", dir.File("unit.pas")});
  ASSERT_EQ(guessed.exitCode, 0) << guessed.err;
  EXPECT_EQ(guessed.out, ExportInProcess("pascal", kPascal, CodeFormat::kHtml));
  // `--lang` also accepts an extension with its leading dot.
  const auto byExtension = RunCli({"--newline", "crlf", "code", "--lang", ".pas"}, kPascal);
  EXPECT_EQ(byExtension.out, guessed.out);
}

TEST(CodeCommand, SeveralFilesIntoAFolder) {
  TempDir dir;
  WriteFile(dir.File("a.pas"), kPascal);
  WriteFile(dir.File("b.cpp"), "int main() { return 0; }\n");
  const std::string out = dir.File("out");
  std::filesystem::create_directory(out);
  // With several inputs and `-o` naming an existing folder, each output is named after its input
  // plus the format's extension (a.pas → a.pas.rtf). Each file's language comes from its own
  // extension.
  const auto result = RunCli({"--newline", "crlf", "code", "--format", "rtf", dir.File("a.pas"),
                              dir.File("b.cpp"), "-o", out});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadFile(out + "/a.pas.rtf"), ExportInProcess("pascal", kPascal, CodeFormat::kRtf));
  EXPECT_EQ(ReadFile(out + "/b.cpp.rtf"),
            ExportInProcess("cpp", "int main() { return 0; }\n", CodeFormat::kRtf));
}

TEST(CodeCommand, ColourSchemeIsLoadedIntoTheHighlighterFirst) {
  TempDir dir;
  // Only "Reserved word" differs from pascal's defaults, so the red `#FF0000` around the bold
  // `begin` can only come from the loaded scheme.
  StyleTable styles = FindLanguage("pascal")->defaultStyles();
  styles.Named("Reserved word").foreground = kRed;
  styles.SaveToFile(dir.File("red.csPAS"));
  const auto result = RunCli({"code", "-l", "pascal", "--scheme", dir.File("red.csPAS")}, kPascal);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // A complete scheme loads with no warning at all.
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("<font color=\"#FF0000\"><b>begin"), std::string::npos) << result.out;

  // A scheme of another language loads only up to its first missing attribute, and says so.
  WriteFile(dir.File("other.ini"), "[Unrelated]\nStyle=1\n");
  const auto partial = RunCli(
      {"--newline", "crlf", "code", "-l", "pascal", "--scheme", dir.File("other.ini")}, kPascal);
  // The output equals the plain default export, so nothing from the unrelated file took effect.
  // The run still succeeds, and its only stderr line is a warning naming the file.
  EXPECT_EQ(partial.exitCode, 0);
  EXPECT_EQ(partial.out, ExportInProcess("pascal", kPascal, CodeFormat::kHtml));
  EXPECT_TRUE(IsOneErrorLine(partial.err)) << partial.err;
  EXPECT_NE(partial.err.find("warning: '" + dir.File("other.ini") + "'"), std::string::npos);
}

TEST(CodeCommand, ErrorsNameTheProblemOnOneLine) {
  TempDir dir;
  // `exitCode` is the expected status for each case; `message` only needs to appear somewhere in
  // stderr.
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  // These cases cover the HTML size range 1–7, the RTF range 1–1638 at both a non-number and its
  // lower bound, and option clashes. They also cover an unknown language, standard input whose
  // first line fails to identify it, and unopenable inputs or schemes: missing, a directory, or a
  // device refused by name.
  const Case cases[] = {
      {{"code", "-l", "pascal", "--size", "8"},
       2,
       "--size for HTML is 1 to 7 or 'default', not '8'"},
      {{"code", "-l", "pascal", "-f", "rtf", "--size", "ten"},
       2,
       "--size for RTF is a whole number of points from 1 to 1638, not 'ten'"},
      {{"code", "-l", "pascal", "-f", "rtf", "--size", "0"}, 2, "not '0'"},
      {{"code", "-l", "pascal", "-f", "rtf", "--header"},
       2,
       "--header applies to HTML output only, not to RTF"},
      {{"code", "-l", "pascal", "--page", "--minimum"}, 2, "--minimum excludes --page"},
      {{"code", "-l", "no-such-language"}, 2, "unknown language 'no-such-language'"},
      {{"code"}, 1, "cannot tell the language of standard input from the first line 'program P;'"},
      {{"code", dir.File("notes.txt")}, 2, "cannot tell the language of"},
      {{"code", "-l", "pascal", dir.File("missing.pas")},
       1,
       "cannot open '" + dir.File("missing.pas") + "': No such file or directory"},
      {{"code", "-l", "pascal", "--scheme", dir.File("missing.csPAS")},
       1,
       "cannot open '" + dir.File("missing.csPAS") + "': No such file or directory"},
      {{"code", "-l", "pascal", "--scheme", dir.path()}, 1, "Is a directory"},
      {{"code", "-l", "pascal", "--scheme", "/dev/zero"},
       1,
       "cannot open '/dev/zero': it is a device, not a file"},
  };
  for (const Case& c : cases) {
    const auto result = RunCli(c.args, kPascal);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message << "\n" << result.err;
    EXPECT_TRUE(IsOneErrorLine(result.err)) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // No failure writes anything to standard output.
    EXPECT_EQ(result.out, "") << c.message;
  }
}

}  // namespace
}  // namespace tessaly
