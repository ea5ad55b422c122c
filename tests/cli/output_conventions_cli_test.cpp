// How `tessaly` writes its outputs: line breaks, output folders and names, the format that -o
// asks for, option combinations that must still give whole documents, and page titles.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

namespace fs = std::filesystem;

// The '<' inside the string shows escaping in the outputs, as 'a&lt;b'.
constexpr const char* kPascal = "program P;\nbegin\n  x := 'a<b';\nend.\n";

bool HasCr(const std::string& text) { return text.find('\r') != std::string::npos; }

// Every LF ends a CR LF pair.
bool OnlyCrLfBreaks(const std::string& text) {
  // Each LF must have a CR right before it. lf == 0 fails at once and keeps text[lf - 1] in range.
  // "a\r\nb\r\n" passes, and "a\nb" fails at lf = 1.
  for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1)) {
    if (lf == 0 || text[lf - 1] != '\r') return false;
  }
  // Text with no LF at all counts as a failure, so empty output cannot pass.
  return text.find('\n') != std::string::npos;
}

// LF by default for every command that writes text, CR LF on request, whatever the input has.
TEST(LineBreaks, LfByDefaultAndCrLfOnRequest) {
  // Covers every command that writes text, including page, header, minimum and RTF variants of
  // code.
  const std::vector<std::vector<std::string>> commands = {
      {"text"},
      {"text", "--header"},
      {"script", "-t", "asp"},
      {"script", "-t", "perl"},
      {"code", "-l", "pascal"},
      {"code", "-l", "pascal", "--page"},
      {"code", "-l", "pascal", "--header"},
      {"code", "-l", "pascal", "--minimum"},
      {"code", "-l", "pascal", "-f", "rtf"},
      {"rtf"},
      {"rtf", "--optimize"},
      {"scheme", "-l", "pascal"},
      {"tokens", "-l", "pascal"},
      {"languages"},
  };
  for (const auto& command : commands) {
    // The rtf command gets RTF with a CR LF inside it. The other commands get mixed breaks,
    // showing that the output's breaks do not follow the input's.
    const std::string input =
        command.front() == "rtf" ? "{\\rtf1 one\\par two\\par\r\n}" : "one\r\ntwo\nthree\r\n";
    SCOPED_TRACE(testing::PrintToString(command));
    const auto lf = RunCli(command, input);
    ASSERT_EQ(lf.exitCode, 0) << lf.err;
    EXPECT_FALSE(HasCr(lf.out)) << lf.out;
    // --newline is put before the command here; the loop's end checks the position after it.
    std::vector<std::string> crlfArgs = {"--newline", "crlf"};
    crlfArgs.insert(crlfArgs.end(), command.begin(), command.end());
    const auto crlf = RunCli(crlfArgs, input);
    ASSERT_EQ(crlf.exitCode, 0) << crlf.err;
    EXPECT_TRUE(OnlyCrLfBreaks(crlf.out)) << crlf.out;
    // The CR LF output must be the LF output plus one CR for each LF; three lines mean three extra
    // bytes. The subtraction also relies on the CR LF output never being shorter.
    EXPECT_EQ(crlf.out.size() - lf.out.size(),
              static_cast<std::size_t>(std::count(lf.out.begin(), lf.out.end(), '\n')));
    // The option goes after the command as well.
    std::vector<std::string> after = command;
    // The value is given in upper case and after the command, and must give the same bytes.
    after.insert(after.end(), {"--newline", "CRLF"});
    EXPECT_EQ(RunCli(after, input).out, crlf.out);
  }
}

// The classic CR LF page is what it always was; LF changes nothing but the breaks.
TEST(LineBreaks, CrLfOutputIsTheClassicOneByteForByte) {
  const auto crlf = RunCli({"--newline", "crlf", "code", "-l", "pascal"}, kPascal);
  // rfind with position 0 tests the prefix. The two spaces after "<font" are part of the expected
  // page.
  EXPECT_EQ(crlf.out.rfind("<pre>\r\n<code><font  size=3 face=\"Courier New\">", 0), 0u) << crlf.out;
  EXPECT_TRUE(crlf.out.ends_with("</font>\r\n</code></pre>\r\n")) << crlf.out;
  const auto text = RunCli({"--newline", "crlf", "text"}, "a\nb\n");
  EXPECT_EQ(text.out, "a<br />\r\nb<br />\r\n");
  // A CR that ends no line is text and stays in either mode.
  EXPECT_EQ(RunCli({"text"}, "a\rb\n").out, "a\rb<br />\n");
  EXPECT_EQ(RunCli({"--newline", "crlf", "text"}, "a\rb\n").out, "a\rb<br />\r\n");
  // "cr" is not an accepted value, so the run stops with a usage error even with empty input.
  EXPECT_EQ(RunCli({"--newline", "cr"}, "").exitCode, 2);
}

TEST(OutputFolders, MadeWhenMissingWithWholeInputNames) {
  struct Case {
    std::vector<std::string> args;  // "IN/" and "OUT" stand for the input and output folders
    std::string output;             // relative to the output argument
    std::vector<std::string> files;
  };
  // Output names keep the whole input name and add the new extension, so a.c becomes a.c.html.
  // Both "out" and "out/" work, and missing folders such as deep/er/out/ are created. perl scripts
  // get ".pl".
  const Case cases[] = {
      {{"code", "IN/a.c", "IN/a.h"}, "out", {"a.c.html", "a.h.html"}},
      {{"code", "IN/a.c"}, "out/", {"a.c.html"}},
      {{"code", "IN/a.c", "-f", "rtf"}, "deep/er/out/", {"a.c.rtf"}},
      {{"text", "IN/notes.txt", "IN/a.c"}, "out", {"a.c.html", "notes.txt.html"}},
      {{"rtf", "IN/doc.rtf"}, "out/", {"doc.rtf.html"}},
      {{"script", "-t", "perl", "IN/page.html", "IN/page.htm"}, "cgi-bin",
       {"page.htm.pl", "page.html.pl"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir.File("in"));
    // Every input holds "int x;\n" whatever its extension; only doc.rtf is given RTF.
    for (const char* name : {"a.c", "a.h", "notes.txt", "page.html", "page.htm"}) {
      WriteFile(dir.File("in/") + name, "int x;\n");
    }
    WriteFile(dir.File("in/doc.rtf"), "{\\rtf1 x}");
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
      // "IN/" is replaced by the temporary input folder, for example "IN/a.c" becomes
      // "<tmp>/in/a.c".
      args.push_back(arg.starts_with("IN/") ? dir.File("in/" + arg.substr(3)) : arg);
    }
    args.insert(args.end(), {"-o", dir.File(c.output)});
    const auto result = RunCli(args);
    SCOPED_TRACE(testing::PrintToString(c.args) + " -o " + c.output);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> expected;
    // The trailing slash is removed so folder + "/" + name has one slash.
    const std::string folder = dir.File(c.output.ends_with('/') ? c.output.substr(0, c.output.size() - 1)
                                                                : c.output);
    for (const std::string& name : c.files) expected.push_back(folder + "/" + name);
    // The expected names are sorted, not in argument order: page.htm.pl comes before page.html.pl.
    EXPECT_EQ(test::ListFiles(folder, ""), expected);
  }
}

// Two inputs that would share an output stop the run before anything is written.
TEST(OutputFolders, InputsThatWouldShareAnOutputAreAUsageError) {
  TempDir dir;
  fs::create_directories(dir.File("one"));
  fs::create_directories(dir.File("two"));
  WriteFile(dir.File("one/a.c"), "int x;\n");
  WriteFile(dir.File("two/a.c"), "int y;\n");
  WriteFile(dir.File("two/b.c"), "int z;\n");
  WriteFile(dir.File("plain"), "a file");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The cases are the same base name from two folders, the same file twice, and -o naming an
  // existing file while two inputs are given.
  const Case cases[] = {
      {{"code", dir.File("one/a.c"), dir.File("two/a.c"), "-o", dir.File("out")},
       "'" + dir.File("one/a.c") + "' and '" + dir.File("two/a.c") + "' would both be written to '" +
           dir.File("out/a.c.html") + "' (see 'tessaly code --help')"},
      {{"text", dir.File("one/a.c"), dir.File("one/a.c"), "-o", dir.File("out/")},
       "would both be written to"},
      {{"code", dir.File("one/a.c"), dir.File("two/b.c"), "-o", dir.File("plain")},
       "'" + dir.File("plain") + "' is a file, not a folder"},
  };
  for (const Case& c : cases) {
    const auto result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // The check fails if a run made "out" even partly, or if the file "plain" was changed.
    EXPECT_FALSE(fs::exists(dir.File("out"))) << c.message;
    EXPECT_EQ(ReadFile(dir.File("plain")), "a file");
  }
}

TEST(OutputFormat, FollowsTheOutputsExtensionUnlessFormatSaysOtherwise) {
  struct Case {
    std::vector<std::string> args;
    std::string output;
    int exitCode;
    std::string start;  // of the file written, or of the error
  };
  // Without -f, a ".rtf" name in any case gives RTF and every other extension gives HTML. -f rtf
  // overrides ".txt". -f against ".rtf" or ".htm" is a usage error, as is --page with RTF.
  const Case cases[] = {
      {{}, "listing.rtf", 0, "{\\rtf1"},
      {{}, "listing.RTF", 0, "{\\rtf1"},
      {{}, "listing.html", 0, "<pre>"},
      {{}, "listing.htm", 0, "<pre>"},
      {{}, "listing.txt", 0, "<pre>"},
      {{"-f", "rtf"}, "listing.txt", 0, "{\\rtf1"},
      {{"-f", "rtf"}, "listing.rtf", 0, "{\\rtf1"},
      {{"-f", "html"}, "listing.rtf", 2,
       "tessaly: --format html contradicts the extension of '"},
      {{"-f", "rtf"}, "listing.htm", 2, "tessaly: --format rtf contradicts the extension of '"},
      {{"--page"}, "listing.rtf", 2, "tessaly: --page applies to HTML output only, not to RTF"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> args = {"code", "-l", "pascal", "-o", dir.File(c.output)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = RunCli(args, kPascal);
    SCOPED_TRACE(testing::PrintToString(args));
    ASSERT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.exitCode == 0) {
      // The output file must begin with the expected start.
      EXPECT_EQ(ReadFile(dir.File(c.output)).rfind(c.start, 0), 0u);
    } else {
      EXPECT_EQ(result.err.rfind(c.start, 0), 0u) << result.err;
      EXPECT_TRUE(result.err.ends_with(" (see 'tessaly code --help')\n")) << result.err;
      // A usage error must leave no output file behind.
      EXPECT_FALSE(fs::exists(dir.File(c.output)));
    }
  }
}

// Options that used to give a broken page with exit status 0.
TEST(OptionCombinations, GiveWholeDocumentsOrAUsageError) {
  // --page together with --header is refused with exit 2 and empty standard output.
  const auto nested = RunCli({"code", "-l", "pascal", "--page", "--header"}, kPascal);
  EXPECT_EQ(nested.exitCode, 2);
  EXPECT_EQ(nested.out, "");
  EXPECT_NE(nested.err.find("(see 'tessaly code --help')"), std::string::npos) << nested.err;

  // Escaped code in a page keeps its lines and blanks in a <pre> block.
  const auto minimum = RunCli({"code", "-l", "pascal", "--minimum", "--header"}, kPascal);
  ASSERT_EQ(minimum.exitCode, 0) << minimum.err;
  // The escaped code must sit in one <pre> block inside the body, with its line breaks kept and
  // '<' escaped.
  EXPECT_NE(minimum.out.find("<body>\n\n<pre>\nprogram P;\nbegin\n  x := 'a&lt;b';\nend.\n</pre>\n\n"
                             "</body>\n</html>\n"),
            std::string::npos)
      << minimum.out;
}

TEST(OptionCombinations, EmptyInputGivesAValidEmptyDocumentInEveryMode) {
  struct Case {
    std::vector<std::string> args;
    std::string start;
    std::string end;
  };
  // Each mode gives the first and last bytes that make a whole document even with no code.
  const Case cases[] = {
      {{"code", "-l", "pascal"}, "<pre>\n<code><font ", "</font>\n</code></pre>\n"},
      {{"code", "-l", "pascal", "--page"}, "<html>\n<head>\n", "</body>\n</html>"},
      {{"code", "-l", "pascal", "--header"}, "<!DOCTYPE", "</body>\n</html>\n"},
      {{"code", "-l", "pascal", "--minimum", "--header"}, "<!DOCTYPE", "</html>\n"},
      {{"code", "-l", "pascal", "-f", "rtf"}, "{\\rtf1\\ansi", "}"},
      {{"text", "--header"}, "<!DOCTYPE", "</body>\n</html>\n"},
      {{"rtf"}, "<HTML>\n", "</BODY>\n</HTML>\n"},
  };
  for (const Case& c : cases) {
    // Both empty input and a single blank line must give the same whole document.
    for (const std::string input : {"", "\n"}) {
      const auto result = RunCli(c.args, input);
      SCOPED_TRACE(testing::PrintToString(c.args) + testing::PrintToString(input));
      ASSERT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.out.rfind(c.start, 0), 0u) << result.out;
      EXPECT_TRUE(result.out.ends_with(c.end)) << result.out;
    }
  }
  // Escaped text alone stays a fragment: nothing in, nothing out.
  EXPECT_EQ(RunCli({"code", "-l", "pascal", "--minimum"}, "").out, "");
}

TEST(Titles, TheInputsFileNameOrTheGivenTitleEscaped) {
  TempDir dir;
  fs::create_directory(dir.File("sub"));
  WriteFile(dir.File("sub/notes <1>.txt"), "x\n");
  WriteFile(dir.File("sub/unit.pas"), kPascal);
  WriteFile(dir.File("sub/doc.rtf"), "{\\rtf1 x}");
  struct Case {
    std::vector<std::string> args;
    std::string title;
  };
  // Titles take only the file name, not the folder, and are HTML-escaped. Standard input gives
  // "Untitled". RTF has a fixed default title and escapes braces. The rtf command's page escapes
  // '<' but leaves '>' as it is.
  const Case cases[] = {
      {{"text", "--header", dir.File("sub/notes <1>.txt")},
       "<title>notes &lt;1&gt;.txt</title>"},
      {{"text", "--header"}, "<title>Untitled</title>"},
      {{"text", "--header", "--title", "A & B"}, "<title>A &amp; B</title>"},
      {{"code", "--page", dir.File("sub/unit.pas")}, "<title>unit.pas</title>"},
      {{"code", "--header", dir.File("sub/unit.pas")}, "<title>unit.pas</title>"},
      {{"code", "--page", "-l", "pascal"}, "<title>Untitled</title>"},
      {{"code", "--page", "-l", "pascal", "--title", "</title><script>"},
       "<title>&lt;/title&gt;&lt;script&gt;</title>"},
      {{"code", "-f", "rtf", "-l", "pascal"}, "{\\title Exported by Marbrook Tessaly HTML Converter}"},
      {{"code", "-f", "rtf", "-l", "pascal", "--title", "{x}"}, "{\\title \\{x\\}}"},
      {{"rtf", dir.File("sub/doc.rtf")}, "<TITLE>doc.rtf</TITLE>"},
      {{"rtf"}, "<TITLE>Untitled</TITLE>"},
      {{"rtf", "--title", "Report <draft>"}, "<TITLE>Report &lt;draft></TITLE>"},
  };
  for (const Case& c : cases) {
    // The rtf command needs RTF input; the other commands get the Pascal program.
    const std::string input = c.args.front() == "rtf" ? "{\\rtf1 x}" : kPascal;
    const auto result = RunCli(c.args, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(c.title), std::string::npos)
        << testing::PrintToString(c.args) << "\n" << result.out;
  }
}

}  // namespace
}  // namespace tessaly
