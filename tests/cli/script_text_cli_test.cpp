/*
 * Runs the tessaly command line end to end through RunCli for the script and text commands:
 * conversion from standard input to standard output, several inputs written into a folder, outputs
 * refused because they would replace an input or another output, one-line errors with their exit
 * codes, and the help listings. Each test builds its files in a TempDir and checks the exit code,
 * standard output, standard error and the bytes left on disk. Exit code 1 goes with files that
 * cannot be opened or written and 2 with usage mistakes. The error tests write KEEP into the
 * output first, so any partial write would show.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

// True only when err starts with the "tessaly: " prefix and its first newline is its last byte.
// Two lines, or a message without its closing newline, fail the find check; an empty err already
// fails the prefix check.
bool IsOneErrorLine(const std::string& err) {
  return err.rfind("tessaly: ", 0) == 0 && err.find('\n') == err.size() - 1;
}

TEST(ScriptCommand, ConvertsStandardInputToStandardOutput) {
  // Each input line becomes one print statement: the quotes, $ and @ are backslash-escaped, and
  // the line break is written as \n inside the string. So the input "a "b" $x @y" followed by an
  // empty line gives two prints.
  const auto perl = RunCli({"script", "--target", "perl"}, "a \"b\" $x @y\n\n");
  EXPECT_EQ(perl.exitCode, 0) << perl.err;
  EXPECT_EQ(perl.out, "print \"a \\\"b\\\" \\$x \\@y\\n\";\nprint \"\\n\";\n");
  EXPECT_EQ(perl.err, "");
  // CR LF on request; the target name is not case-sensitive.
  const auto asp = RunCli({"--newline", "crlf", "script", "-t", "ASP", "-"}, "<p>\r\n");
  EXPECT_EQ(asp.exitCode, 0) << asp.err;
  // The trailing CR LF ends the one line "<p>" and adds no empty line after it, so its vbCrLf
  // write is followed only by the closing empty Response.Write. The --newline crlf option before
  // the command makes every output line end in CR LF.
  EXPECT_EQ(asp.out, "<%\r\nResponse.Write \"<p>\" & vbCrLf\r\nResponse.Write \"\"\r\n%>\r\n");
  // Empty input still gets the frame and the closing empty Response.Write that ASP puts after the
  // input's lines.
  const auto empty = RunCli({"script", "-t", "asp"}, "");
  EXPECT_EQ(empty.out, "<%\nResponse.Write \"\"\n%>\n");
}

// Runs the text command over a table of argument lists, with header and footer template files in
// the temp folder; each case must exit 0 and print exactly its HTML.
TEST(TextCommand, ModesHeadersAndEncodings) {
  TempDir dir;
  WriteFile(dir.File("head.html"), "<head>\n");
  WriteFile(dir.File("foot.html"), "</foot>\n");
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string output;
  };
  // Each blank line becomes a bare "<br />". --nbsp turns each space into its own &nbsp;, and CR
  // LF input still gives LF output here. --header alone uses the built-in template, whose charset
  // line names UTF-8 only under the default encoding. With no input lines, the wrapped page holds
  // just the two empty separator lines. With cp1252 the bytes stay Windows-1252; by default they
  // are written as UTF-8.
  const Case cases[] = {
      {{"text"}, "a  <b>\n\n", "a  &lt;b&gt;<br />\n<br />\n"},
      {{"text", "--nbsp"}, "a  b\r\n", "a&nbsp;&nbsp;b<br />\n"},
      {{"text", "--header"},
       "x\n",
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
       "<title>Untitled</title>\n"
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n</head>\n"
       "<body>\n\nx<br />\n\n</body>\n</html>\n"},
      {{"--encoding", "cp1252", "text", "--header", "--footer-file", dir.File("foot.html")},
       "",
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
       "<title>Untitled</title>\n"
       "<meta http-equiv=\"Content-Type\" content=\"text/html\">\n</head>\n"
       "<body>\n\n\n</foot>\n"},
      // A template file alone asks for the wrapping.
      {{"text", "--header-file", dir.File("head.html"), "--footer-file", dir.File("foot.html")},
       "x\n",
       "<head>\n\nx<br />\n\n</foot>\n"},
      {{"text", "--encoding", "cp1252"}, "\x99 caf\xE9\n", "&trade; caf\xE9<br />\n"},
      // Not valid UTF-8: read as Windows-1252, written as UTF-8.
      {{"text"}, "\x99 caf\xE9\n", "&trade; caf\xC3\xA9<br />\n"},
      {{"text"}, "\xE2\x84\xA2 caf\xC3\xA9\n", "&trade; caf\xC3\xA9<br />\n"},
      // Mostly UTF-8: only the stray byte is read as Windows-1252.
      {{"text"}, "caf\xC3\xA9 \xA9\n", "caf\xC3\xA9 &copy;<br />\n"},
  };
  // PrintToString of the argument list labels each failure, because the table rows have no names
  // of their own.
  for (const Case& c : cases) {
    const auto result = RunCli(c.args, c.input);
    EXPECT_EQ(result.exitCode, 0) << testing::PrintToString(c.args) << result.err;
    EXPECT_EQ(result.out, c.output) << testing::PrintToString(c.args);
  }
}

// With several inputs and -o naming an existing folder, each output takes the input's file name
// with the target's extension appended. So b.page.htm becomes b.page.htm.js, and the input's
// subfolder is not repeated under out.
TEST(ScriptCommand, SeveralInputsIntoAFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("in/sub"));
  std::filesystem::create_directories(dir.File("out"));
  WriteFile(dir.File("in/a.html"), "<a>\n");
  WriteFile(dir.File("in/sub/b.page.htm"), "<b>\n");
  const auto result = RunCli({"script", "-t", "js", dir.File("in/a.html"),
                              dir.File("in/sub/b.page.htm"), "-o", dir.File("out")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Nothing goes to standard output when the results are written to files.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(ReadFile(dir.File("out/a.html.js")),
            "<script language=\"JavaScript\">\n<!--\ndocument.writeln(\"<a>\");\n//-->\n"
            "</script>\n");
  EXPECT_EQ(ReadFile(dir.File("out/b.page.htm.js")),
            "<script language=\"JavaScript\">\n<!--\ndocument.writeln(\"<b>\");\n//-->\n"
            "</script>\n");
  // One input and an existing folder: the output goes into the folder, named after the input.
  const auto text = RunCli({"text", dir.File("in/a.html"), "-o", dir.File("out")});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  // The text command appends .html even to a name that already ends in .html.
  EXPECT_EQ(ReadFile(dir.File("out/a.html.html")), "&lt;a&gt;<br />\n");
}

// Two inputs with the same file name would both map to one output in the folder. The run is
// refused as a usage error (exit 2) before anything is written, and the exists check afterwards
// confirms that.
TEST(ScriptCommand, OutputNeverReplacesAnInputOrAnotherOutput) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("x"));
  std::filesystem::create_directories(dir.File("y"));
  WriteFile(dir.File("x/page.html"), "first\n");
  WriteFile(dir.File("y/page.html"), "second\n");
  WriteFile(dir.File("notes.htm"), "notes\n");
  const auto twice = RunCli(
      {"script", "-t", "php", dir.File("x/page.html"), dir.File("y/page.html"), "-o", dir.path()});
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_EQ(twice.err, "tessaly: '" + dir.File("x/page.html") + "' and '" + dir.File("y/page.html") +
                           "' would both be written to '" + dir.File("page.html.php") +
                           "' (see 'tessaly script --help')\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("page.html.php")));

  // An output path equal to the input is a file error with exit 1, and the input keeps its bytes.
  const auto self = RunCli({"text", dir.File("notes.htm"), "-o", dir.File("notes.htm")});
  EXPECT_EQ(self.exitCode, 1);
  EXPECT_EQ(self.err,
            "tessaly: cannot write '" + dir.File("notes.htm") + "': it is the input file itself\n");
  EXPECT_EQ(ReadFile(dir.File("notes.htm")), "notes\n");
}

// Each case first writes KEEP into the output, then runs with "stdin\n" on standard input.
// Whatever goes wrong, exactly one error line must appear, standard output must stay empty and the
// output file must still hold KEEP.
TEST(ScriptAndTextCommands, ErrorsAreOneLineAndLeaveTheOutputAlone) {
  TempDir dir;
  const std::string input = dir.File("in.html");
  const std::string output = dir.File("out.txt");
  const std::string missing = dir.File("missing.html");
  WriteFile(input, "<p>\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;  // exact, or empty when only the form is checked
  };
  // Exit 1 with an exact message, carrying the system's error text, for inputs and template files
  // that cannot be opened. Exit 2, where only the one-line form is checked, covers an unknown
  // option, an unknown or missing target, an unknown encoding name, an option without its value,
  // the same input named twice with a file output, and an unknown command.
  const Case cases[] = {
      {{"script", "-t", "php", missing, "-o", output},
       1,
       "tessaly: cannot open '" + missing + "': No such file or directory\n"},
      {{"text", dir.path(), "-o", output},
       1,
       "tessaly: cannot open '" + dir.path() + "': Is a directory\n"},
      {{"text", "--header-file", missing, input, "-o", output},
       1,
       "tessaly: cannot open '" + missing + "': No such file or directory\n"},
      {{"script", "-t", "php", "--bogus", input, "-o", output}, 2, ""},
      {{"script", "-t", "cobol", input, "-o", output}, 2, ""},
      {{"script", input, "-o", output}, 2, ""},
      {{"--encoding", "latin1", "text", input, "-o", output}, 2, ""},
      {{"text", "--header-file"}, 2, ""},
      {{"text", input, input, "-o", output}, 2, ""},
      {{"frobnicate", input}, 2, ""},
  };
  for (const Case& c : cases) {
    WriteFile(output, "KEEP");
    const auto result = RunCli(c.args, "stdin\n");
    EXPECT_EQ(result.exitCode, c.exitCode) << testing::PrintToString(c.args);
    EXPECT_TRUE(IsOneErrorLine(result.err)) << testing::PrintToString(c.args) << result.err;
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err);
    }
    EXPECT_EQ(result.out, "") << testing::PrintToString(c.args);
    EXPECT_EQ(ReadFile(output), "KEEP") << testing::PrintToString(c.args);
  }
}

// These are outputs the system refuses: a missing folder, a path through a regular file, and
// /dev/full, which can be opened but fails the write. Each gives exit 1 and the system's text
// after "cannot write".
TEST(ScriptAndTextCommands, UnwritableOutput) {
  TempDir dir;
  WriteFile(dir.File("in.html"), "<p>\n");
  WriteFile(dir.File("plain"), "");
  struct Case {
    std::string output;
    std::string reason;
  };
  const Case cases[] = {
      {dir.File("no/such/out.php"), "No such file or directory"},
      {dir.File("plain/out.php"), "Not a directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const Case& c : cases) {
    const auto result = RunCli({"script", "-t", "php", dir.File("in.html"), "-o", c.output});
    EXPECT_EQ(result.exitCode, 1) << c.output;
    EXPECT_EQ(result.err, "tessaly: cannot write '" + c.output + "': " + c.reason + "\n");
  }
  if (::geteuid() == 0) return;  // root writes into read-only folders
  // The folder is made read-only while out.php itself stays writable, and the test expects
  // Permission denied with KEEP intact. So the output must not be opened and written in place,
  // which a writable file would allow.
  WriteFile(dir.File("out.php"), "KEEP");
  ::chmod(dir.path().c_str(), 0500);
  const auto result =
      RunCli({"script", "-t", "php", dir.File("in.html"), "-o", dir.File("out.php")});
  ::chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "tessaly: cannot write '" + dir.File("out.php") + "': Permission denied\n");
  EXPECT_EQ(ReadFile(dir.File("out.php")), "KEEP");
}

// Only checks that the option names and the list of targets appear somewhere in the help text, not
// how it is laid out.
TEST(ScriptAndTextCommands, HelpListsTheOptions) {
  const auto script = RunCli({"script", "--help"});
  EXPECT_EQ(script.exitCode, 0);
  EXPECT_NE(script.out.find("--target"), std::string::npos);
  EXPECT_NE(script.out.find("asp,perl,php,jsp,js"), std::string::npos);
  const auto text = RunCli({"text", "--help"});
  EXPECT_EQ(text.exitCode, 0);
  for (const char* option : {"--nbsp", "--header", "--header-file", "--footer-file", "--output"}) {
    EXPECT_NE(text.out.find(option), std::string::npos) << option;
  }
}

// A run that names its command builds only that one; help, the version and mistakes still
// see every command, and the encoding may stand before the command in either spelling.
TEST(ScriptAndTextCommands, EveryCommandIsKnownWhateverTheArgumentsName) {
  const auto help = RunCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* command : {"script", "text", "rtf", "languages", "scheme", "tokens", "code"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
  EXPECT_EQ(RunCli({"--version"}).exitCode, 0);
  const auto unknown = RunCli({"colour", "x"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("(see 'tessaly --help')"), std::string::npos);
  // The encoding option is accepted before the command, in the "=" form, or after the command. In
  // each spelling the byte \xE9 passes through as a single Windows-1252 byte rather than becoming
  // UTF-8.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--encoding", "cp1252", "text"},
        std::vector<std::string>{"--encoding=cp1252", "text"},
        std::vector<std::string>{"text", "--encoding", "cp1252"}}) {
    const auto result = RunCli(args, "caf\xE9");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "caf\xE9<br />\n");
  }
  // --encoding followed straight by the command name, with no value between them, is a usage
  // error.
  EXPECT_EQ(RunCli({"--encoding", "text"}, "x").exitCode, 2);
}

}  // namespace
}  // namespace tessaly
