/*
 * Runs the `rtf` command end to end and checks the HTML it writes from one small RTF document.
 * kDocument is the shared input and kPlainLine is the body line that the default options make from
 * it, so each test looks for a line or a title with find instead of comparing whole pages. The
 * tests cover the target of the output: standard output, a folder with one page per input, or a
 * single file. They also cover how options change the markup, and failures: a usage error, a
 * missing input among good ones, a full standard output and an output that is its own input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {

using test::RunCli;

// One Arial paragraph with three parts: the word Hello, a bold run hidden by \v that holds x, and
// the hex escape \'e9, which the default output gives as the UTF-8 pair C3 A9.
constexpr const char* kDocument =
    "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Hello{\\b\\v x}\\'e9\\par}";
// Hidden bold text opens and closes its tags around no text.
constexpr const char* kPlainLine =
    "<FONT FACE=\"Arial\">Hello</FONT><B><FONT FACE=\"Arial\"></FONT></B><FONT FACE=\"Arial\">"
    "\xC3\xA9</FONT><BR>\r\n";

TEST(RtfCli, WritesThePageToStandardOutputTitledWithTheFileName) {
  test::TempDir dir;
  const std::string input = dir.File("doc.rtf");
  test::WriteFile(input, kDocument);
  // --newline crlf makes the line ends match the "\r\n" in kPlainLine and in the closing tags
  // checked below.
  const auto result = RunCli({"--newline", "crlf", "rtf", input});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("<TITLE>doc.rtf</TITLE>"), std::string::npos);
  EXPECT_NE(result.out.find("charset=UTF-8"), std::string::npos);
  EXPECT_NE(result.out.find(kPlainLine), std::string::npos);
  EXPECT_TRUE(result.out.ends_with("</BODY>\r\n</HTML>\r\n"));
}

TEST(RtfCli, OptionsReachTheEngine) {
  // Each option set is paired with the body line it must give. --optimize merges the runs that
  // share a font and drops the empty bold tags. Adding --only-definite keeps the two runs apart.
  // --no-fonts removes the FONT tags but keeps the B pair. cp1252 keeps the single byte E9.
  // --html5 switches to p and span markup.
  const struct {
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {{"rtf"}, kPlainLine},
      {{"rtf", "--optimize"}, "<FONT FACE=\"Arial\">Hello\xC3\xA9</FONT><BR>\r\n"},
      {{"rtf", "--optimize", "--only-definite"},
       "<FONT FACE=\"Arial\">Hello</FONT><FONT FACE=\"Arial\">\xC3\xA9</FONT><BR>\r\n"},
      {{"rtf", "--no-fonts"}, "Hello<B></B>\xC3\xA9<BR>\r\n"},
      {{"--encoding", "cp1252", "rtf"},
       "<FONT FACE=\"Arial\">Hello</FONT><B><FONT FACE=\"Arial\"></FONT></B><FONT "
       "FACE=\"Arial\">\xE9</FONT><BR>\r\n"},
      {{"rtf", "--html5"}, "<p><span style=\"font-family:'Arial';\">Hello\xC3\xA9</span></p>\r\n"},
      {{"--encoding", "cp1252", "rtf", "--html5"},
       "<p><span style=\"font-family:'Arial';\">Hello\xE9</span></p>\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--newline", "crlf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = RunCli(args, kDocument);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(c.line), std::string::npos) << result.out;
    // With --html5 the title tag is expected in lower case; the other pages keep the upper-case
    // TITLE.
    const bool html5 = std::find(c.args.begin(), c.args.end(), "--html5") != c.args.end();
    EXPECT_NE(result.out.find(html5 ? "<title>Untitled</title>" : "<TITLE>Untitled</TITLE>"),
              std::string::npos);
  }
  // Under cp1252 the page declares no charset at all, while the default page declares UTF-8.
  EXPECT_EQ(RunCli({"--encoding", "cp1252", "rtf"}, kDocument).out.find("charset"),
            std::string::npos);
}

TEST(RtfCli, WritesOnePagePerFileIntoAFolder) {
  test::TempDir dir;
  test::WriteFile(dir.File("report.rtf"), kDocument);
  test::WriteFile(dir.File("notes.text"), kDocument);
  std::filesystem::create_directory(dir.File("out"));
  // Two inputs go to an existing folder, and each page is named after the whole input name plus
  // ".html", whether the input ends in .rtf or .text.
  const auto result =
      RunCli({"rtf", dir.File("report.rtf"), dir.File("notes.text"), "-o", dir.File("out")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(test::ReadFile(dir.File("out/report.rtf.html")).find("Hello"), std::string::npos);
  EXPECT_NE(test::ReadFile(dir.File("out/notes.text.html")).find("Hello"), std::string::npos);
  // A single input with -o naming a file writes the page to that path and not into a folder.
  const auto single = RunCli({"rtf", dir.File("report.rtf"), "-o", dir.File("page.html")});
  ASSERT_EQ(single.exitCode, 0) << single.err;
  EXPECT_NE(test::ReadFile(dir.File("page.html")).find("Hello"), std::string::npos);
}

TEST(RtfCli, ReportsFailuresAndGoesOn) {
  test::TempDir dir;
  test::WriteFile(dir.File("good.rtf"), kDocument);
  // The same input given twice with one output file is a usage error, exit 2.
  const auto usage =
      RunCli({"rtf", dir.File("good.rtf"), dir.File("good.rtf"), "-o", dir.File("file.html")});
  EXPECT_EQ(usage.exitCode, 2);
  const auto missing =
      RunCli({"rtf", dir.File("missing.rtf"), dir.File("good.rtf"), "-o", dir.path()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            "tessaly: cannot open '" + dir.File("missing.rtf") + "': No such file or directory\n");
  EXPECT_TRUE(std::filesystem::exists(dir.File("good.rtf.html")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.rtf.html")));
}

// A page that standard output cannot take fails with the write's own reason.
TEST(RtfCli, AFullStandardOutputIsReportedWithItsReason) {
  test::TempDir dir;
  test::WriteFile(dir.File("doc.rtf"), kDocument);
  // The shell sends standard output to /dev/full, so every write fails with "No space left on
  // device". $0 is the program path in TESSALY_CLI and $1 is the input.
  const auto result = test::RunProgram(
      {"sh", "-c", "exec \"$0\" rtf \"$1\" > /dev/full", TESSALY_CLI, dir.File("doc.rtf")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "tessaly: cannot write 'standard output': No space left on device\n");
}

TEST(RtfCli, NeverWritesAPageOverItsOwnInput) {
  test::TempDir dir;
  test::WriteFile(dir.File("page.htm"), kDocument);
  // Naming the input as the output is refused with exit 1, and the input keeps its RTF bytes.
  const auto result = RunCli({"rtf", dir.File("page.htm"), "-o", dir.File("page.htm")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("it is the input file"), std::string::npos);
  EXPECT_EQ(test::ReadFile(dir.File("page.htm")), kDocument);
}

}  // namespace
}  // namespace tessaly
