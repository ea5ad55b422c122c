// What `tessaly` says when a command line is wrong, and how it reads files with byte order
// marks or NUL bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {

using test::RunCli;
using test::TempDir;
using test::WriteFile;

using namespace std::string_literals;

// Every wrong command line must give exactly the given standard error and exit status, with
// nothing on standard output.
TEST(Messages, NameTheWordAndPointToTheCommandsHelp) {
  TempDir dir;
  // somefolder is a folder passed as an input to cause "Is a directory". page.html exists, so the
  // script case can fail only on the missing --target.
  std::filesystem::create_directory(dir.File("somefolder"));
  WriteFile(dir.File("page.html"), "<p>\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;  // the whole of standard error
  };
  // An unknown word gets the nearest command or option as a suggestion. "convert" gets the full
  // command list instead. A global option before the word does not change the suggestion. Errors
  // tied to a command point to that command's help. The file "notes" is never written, yet its
  // case fails on guessing the language with exit 2, not on opening the file.
  const Case cases[] = {
      {{"cod", "x.py"},
       2,
       "tessaly: unknown command 'cod'; did you mean 'code'? (see 'tessaly --help')\n"},
      {{"--encoding", "cp1252", "scirpt"},
       2,
       "tessaly: unknown command 'scirpt'; did you mean 'script'? (see 'tessaly --help')\n"},
      {{"convert"},
       2,
       "tessaly: unknown command 'convert'; the commands are script, text, rtf, languages, "
       "scheme, tokens, code or themes (see 'tessaly --help')\n"},
      {{"-v"},
       2,
       "tessaly: unknown option '-v'; did you mean '--version'? (see 'tessaly --help')\n"},
      {{},
       2,
       "tessaly: a command is required: script, text, rtf, languages, scheme, tokens, code or "
       "themes "
       "(see 'tessaly --help')\n"},
      {{"script", dir.File("page.html")},
       2,
       "tessaly: --target is required (see 'tessaly script --help')\n"},
      {{"code", "-l", "pascal", "--size", "9"},
       2,
       "tessaly: --size for HTML is 1 to 7 or 'default', not '9' (see 'tessaly code --help')\n"},
      {{"code", "--bogus"},
       2,
       "tessaly: The following argument was not expected: --bogus (see 'tessaly code --help')\n"},
      {{"text", "--newline", "cr"},
       2,
       "tessaly: --newline: cr not in {lf,crlf} (see 'tessaly text --help')\n"},
      {{"code", dir.File("somefolder")},
       1,
       "tessaly: cannot open '" + dir.File("somefolder") + "': Is a directory\n"},
      {{"tokens", dir.File("somefolder")},
       1,
       "tessaly: cannot open '" + dir.File("somefolder") + "': Is a directory\n"},
      {{"code", dir.File("notes")},
       2,
       "tessaly: cannot tell the language of '" + dir.File("notes") +
           "' from the name 'notes', an empty first line (tried our languages' extensions and "
           "first lines, the installed syntax definitions' file name patterns, MIME types and "
           "interpreters); use --lang (known: html, perl, php, javascript, java, asp, css, xml, "
           "sql, cpp, python, basic, pascal, and the installed syntax definitions that 'tessaly "
           "languages' lists) (see 'tessaly code --help')\n"},
  };
  for (const Case& c : cases) {
    const auto result = RunCli(c.args);
    // PrintToString of the arguments makes a failure name its command line.
    EXPECT_EQ(result.exitCode, c.exitCode) << testing::PrintToString(c.args);
    EXPECT_EQ(result.err, c.err) << testing::PrintToString(c.args);
    EXPECT_EQ(result.out, "");
  }
}

TEST(Messages, HelpListsEveryCommandOnOneLineAndTheCommonestOptions) {
  const auto help = RunCli({"--help"});
  ASSERT_EQ(help.exitCode, 0);
  for (const char* command : {"script", "text", "rtf", "languages", "scheme", "tokens", "code"}) {
    // Each command must start a line after two spaces and be followed by a space, which is how one
    // line per command is checked.
    EXPECT_NE(help.out.find("\n  " + std::string(command) + " "), std::string::npos) << command;
  }
  for (const char* option : {"--newline", "--encoding", "-o OUT", "-l LANG", "-f html|rtf",
                             "-t TARGET", "--title", "-j N"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // A command's help is its own, without the overview's list.
  const auto code = RunCli({"code", "--help"});
  // "Commonest options" is a heading that only the overview help may carry.
  EXPECT_EQ(code.out.find("Commonest options"), std::string::npos);
  EXPECT_NE(code.out.find("--title"), std::string::npos);
}

TEST(Encodings, ByteOrderMarksAreReadAndNulBytesWarnedAbout) {
  TempDir dir;
  struct Case {
    std::string bytes;
    std::string out;
  };
  // The cases carry the byte order marks of UTF-8, UTF-16 LE, UTF-16 BE and UTF-32 LE. Each mark
  // is dropped and the text comes out as UTF-8, so E9 00 in UTF-16 LE becomes C3 A9. The s suffix
  // keeps the embedded NULs, which a plain literal would cut at the first \0.
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9\n",
       "caf\xC3\xA9<br />\n"},
      {"\xFF\xFE"
       "a\0\xE9\0\n\0"s,
       "a\xC3\xA9<br />\n"},
      {"\xFE\xFF\0a\0\n"s, "a<br />\n"},
      {"\xFF\xFE\0\0"
       "a\0\0\0\n\0\0\0"s,
       "a<br />\n"},
  };
  for (const Case& c : cases) {
    WriteFile(dir.File("in.txt"), c.bytes);
    const auto result = RunCli({"text", dir.File("in.txt")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.bytes);
    // These NULs belong to the encoding, so no warning is expected.
    EXPECT_EQ(result.err, "");
  }

  // NUL bytes after decoding: one warning line naming the input, and the output still comes.
  WriteFile(dir.File("odd.txt"), "a\0b\n"s);
  // --minimum with Pascal passes the text through, so the NUL must reach the output unchanged.
  const auto nul = RunCli({"code", "-l", "pascal", "--minimum", dir.File("odd.txt")});
  EXPECT_EQ(nul.exitCode, 0);
  EXPECT_EQ(nul.out, "a\0b\n"s);
  EXPECT_EQ(nul.err, "tessaly: warning: '" + dir.File("odd.txt") +
                         "' holds NUL bytes; it may not be a text file\n");
  // UTF-16 without its mark is such a file.
  const auto utf16 = RunCli({"text"}, "a\0\n\0"s);
  EXPECT_EQ(utf16.err,
            "tessaly: warning: standard input holds NUL bytes; it may not be a text file\n");
}

}  // namespace
}  // namespace tessaly
