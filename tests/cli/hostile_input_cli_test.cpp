// Inputs no one should give the command, and places it cannot write to: each run ends with a
// correct result or one clear error line, and never leaves a half-written output behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "highlight/language_registry.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::UnwritableFolder;
using test::WriteFile;
using Args = std::vector<std::string>;

// The commands that read an input file, each with one choice of options.
const std::vector<Args>& ConvertingCommands() {
  static const std::vector<Args> commands = {{"script", "--target", "php"},
                                             {"text"},
                                             {"rtf"},
                                             {"code", "--lang", "cpp"},
                                             {"code", "--lang", "pascal", "--format", "rtf"}};
  return commands;
}

Args With(Args args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

std::string Describe(const Args& args) {
  std::string text;
  for (const auto& arg : args) text += arg + " ";
  return text;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

std::string BinaryBytes() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 1 << 16; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 16);
  }
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(HostileInput, OddBytesConvertIntoUtf8WithoutComplaint) {
  const struct {
    const char* name;
    std::string bytes;
  } inputs[] = {
      {"empty", ""},
      {"binary", BinaryBytes()},
      {"NUL bytes", std::string(1 << 16, '\0')},
      {"invalid UTF-8", "caf\xE9 \xC3\x28 \xF0\x9F\x98 \xFF\xFE\n\x80{\\rtf1 \\'e9}\n"},
  };
  for (const Args& command : ConvertingCommands()) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(Describe(command) + "on " + input.name);
      const auto result = RunCli(command, input.bytes);
      EXPECT_EQ(result.exitCode, 0);
      // Text with NUL bytes is converted with a warning; RTF has its own rules for them.
      const bool warns = command[0] != "rtf" && input.bytes.find('\0') != std::string::npos;
      EXPECT_EQ(result.err, warns ? "tessaly: warning: standard input holds NUL bytes; it may "
                                    "not be a text file\n"
                                  : "");
      // Bytes that are not UTF-8 are read as Windows-1252, so what comes out is UTF-8.
      EXPECT_TRUE(IsValidUtf8(result.out));
      if (command[0] == "rtf") {
        EXPECT_TRUE(result.out.ends_with("</BODY>\n</HTML>\n"));
      }
    }
  }
}

TEST(HostileInput, NulBytesAndInvalidUtf8KeepEveryCharacter) {
  const struct {
    Args args;
    std::string input;
    std::string output;
  } cases[] = {
      {{"text"}, std::string("a\0b\n", 4), std::string("a\0b<br />\n", 10)},
      {{"text"}, "caf\xE9 \x80\n", "caf\xC3\xA9 \xE2\x82\xAC<br />\n"},
      {{"--encoding", "cp1252", "text"}, "caf\xE9 \x80\n", "caf\xE9 \x80<br />\n"},
      {{"script", "-t", "js"},
       std::string("\0\n", 2),
       "<script language=\"JavaScript\">\n<!--\ndocument.writeln(\"" + std::string(1, '\0') +
           "\");\n//-->\n</script>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    const auto result = RunCli(c.args, c.input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.output);
  }
}

TEST(HostileInput, RtfStructureGoneWrongStillGivesAClosedPage) {
  const std::size_t million = 1000000;
  const struct {
    const char* name;
    std::string rtf;
    const char* text;  // a text the page must show, or null
  } cases[] = {
      {"a million nested groups", std::string(million, '{') + "deep" + std::string(million, '}'),
       nullptr},
      {"a million groups never closed", "{\\rtf1 a" + std::string(million, '{') + "b", "a"},
      {"more closing than opening braces", "{\\rtf1 before}}}}}}\\par after}}", "before"},
      {"nothing but closing braces", std::string(1000, '}'), nullptr},
      {"unclosed groups", "{\\rtf1{\\b bold{\\i both", "bold"},
      {"\\bin longer than the input", "{\\rtf1 text\\bin999999999 abc", "text"},
      {"\\bin with a negative length", "{\\rtf1 text\\bin-5 abc}", "text"},
      {"\\bin at the very end", "{\\rtf1 text\\bin", "text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = RunCli({"rtf"}, c.rtf);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.ends_with("</BODY>\n</HTML>\n"));
    if (c.text) {
      EXPECT_NE(result.out.find(c.text), std::string::npos);
    }
    // The page is written as the document is read: its size follows the input's.
    EXPECT_LT(result.out.size(), 1000 + 10 * c.rtf.size());
  }
}

// Every way of naming an input that cannot be read: one error line naming it, and with -o
// no output file at all.
TEST(HostileInput, UnreadableInputsGiveOneLineAndNoOutput) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder.txt"));
  WriteFile(dir.File("locked.txt"), "secret\n");
  ::chmod(dir.File("locked.txt").c_str(), 0);
  struct Unreadable {
    std::string path;
    std::string reason;
  };
  std::vector<Unreadable> inputs = {{dir.File("folder.txt"), "Is a directory"},
                                    {dir.File("missing.txt"), "No such file or directory"}};
  // Permissions do not stop root from reading, so that case only runs for other users.
  if (::geteuid() != 0) inputs.push_back({dir.File("locked.txt"), "Permission denied"});
  for (const Args& command : ConvertingCommands()) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(Describe(command) + input.path);
      const std::string expected =
          "tessaly: cannot open '" + input.path + "': " + input.reason + "\n";
      const auto toStdout = RunCli(With(command, {input.path}));
      EXPECT_EQ(toStdout.exitCode, 1);
      EXPECT_EQ(toStdout.err, expected);
      EXPECT_EQ(toStdout.out, "");
      const auto toFile = RunCli(With(command, {input.path, "-o", dir.File("out")}));
      EXPECT_EQ(toFile.exitCode, 1);
      EXPECT_EQ(toFile.err, expected);
      EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
    }
  }
  const auto tokens = RunCli({"tokens", "--lang", "sql", dir.File("folder.txt")});
  EXPECT_EQ(tokens.exitCode, 1);
  EXPECT_EQ(tokens.err, "tessaly: cannot open '" + dir.File("folder.txt") + "': Is a directory\n");
  const auto scheme = RunCli({"code", "--scheme", dir.File("folder.txt"), "--lang", "sql"}, "x");
  EXPECT_EQ(scheme.exitCode, 1);
  EXPECT_EQ(scheme.err, "tessaly: cannot open '" + dir.File("folder.txt") + "': Is a directory\n");
}

// A named pipe is read like a file: `tessaly text <(producer)` must work.
TEST(HostileInput, FifoInputIsReadToItsEnd) {
  TempDir dir;
  for (const Args& command : ConvertingCommands()) {
    SCOPED_TRACE(Describe(command));
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = "{\\rtf1 through the pipe}\n";
    std::thread writer([&] { WriteFile(fifo, text); });
    const auto result = RunCli(With(command, {fifo}));
    writer.join();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("pipe"), std::string::npos);
    std::filesystem::remove(fifo);
  }
}

// A save that fails keeps the file it would have replaced and leaves no temporary file.
TEST(HostileInput, FullOrReadOnlyOutputFolderKeepsTheOldFile) {
  const std::string old = "the old output\n";
  const std::string input(300 * 1024, 'x');  // more than the small file system holds
  for (auto kind : {UnwritableFolder::kFull, UnwritableFolder::kReadOnly}) {
    // No extension: -o's extension would choose a format of its own.
    UnwritableFolder folder(kind, {{"out", old}});
    if (folder.path().empty()) GTEST_SKIP() << "root cannot make a folder it cannot write";
    const auto before = folder.Names();
    for (const Args& command : ConvertingCommands()) {
      SCOPED_TRACE(Describe(command) + folder.reason());
      const auto result = RunCli(With(command, {"-o", folder.File("out")}), input);
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.err, "tessaly: cannot write '" + folder.File("out") +
                                "': " + folder.reason() + "\n");
      EXPECT_EQ(ReadFile(folder.File("out")), old);
      EXPECT_EQ(folder.Names(), before);
      const auto intoFolder = RunCli(With(command, {"-", "-o", folder.path()}), input);
      EXPECT_EQ(intoFolder.exitCode, 1);
      EXPECT_NE(intoFolder.err.find(folder.reason()), std::string::npos) << intoFolder.err;
      EXPECT_EQ(folder.Names(), before);
    }
  }
}

TEST(HostileInput, OutputIntoAMissingFolderOrOverAFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("taken"));
  for (const Args& command : ConvertingCommands()) {
    SCOPED_TRACE(Describe(command));
    const auto missing = RunCli(With(command, {"-o", dir.File("no/such/out")}), "x\n");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "tessaly: cannot write '" + dir.File("no/such/out") +
                               "': No such file or directory\n");
    // An output folder with one input writes a file named after the input into it.
    const auto folder = RunCli(With(command, {"-o", dir.File("taken")}), "x\n");
    EXPECT_EQ(folder.exitCode, 0) << folder.err;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Bytes in which a long line is a fair test of a scanner: words, numbers, strings, comments,
// tags and operators of many languages, without a line break.
std::string SourceSoup(std::size_t size) {
  const std::string piece =
      "abc Begin 12 3.5e7 0x1F \"s\\\"t\" 'c' <b x=\"y\"> $v @w %h #d &amp; (* p *) /* q */ "
      "{ r } [s] <% t %> <?php u ?> -- ";
  std::string text;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  text.resize(size);
  return text;
}

// Above the input's own size, how much memory a run may take per byte it reads and writes:
// enough for the input, its lines, and the output held whole before it is written.
bool MemoryFollowsTheSizes(long peakRssKb, std::size_t input, std::size_t output) {
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer keeps freed memory in quarantine; its figures say nothing here.
  (void)peakRssKb, (void)input, (void)output;
  return true;
#else
  const std::size_t limit = 64 * 1024 * 1024 + 4 * (input + output);
  return static_cast<std::size_t>(peakRssKb) * 1024 < limit;
#endif
}

TEST(HugeInput, TenMillionCharacterLineInEveryLanguage) {
  TempDir dir;
  const std::string line = SourceSoup(10'000'000);
  WriteFile(dir.File("line.txt"), line);
  for (const LanguageInfo& language : Languages()) {
    for (const char* format : {"html", "rtf"}) {
      SCOPED_TRACE(std::string(language.id) + " " + format);
      const auto result = RunCli({"code", "--lang", std::string(language.id), "--format", format,
                                  dir.File("line.txt"), "-o", dir.File("out")});
      ASSERT_EQ(result.exitCode, 0) << result.err;
      const auto size = std::filesystem::file_size(dir.File("out"));
      EXPECT_GT(size, line.size());
      EXPECT_TRUE(MemoryFollowsTheSizes(result.peakRssKb, line.size(), size))
          << result.peakRssKb << " KiB for " << size << " bytes out";
    }
  }
}

TEST(HugeInput, HundredMegabytesWithoutALineBreak) {
  TempDir dir;
  const std::size_t size = 100 * 1024 * 1024;
  std::string text = "{\\rtf1 ";
  text.reserve(size);
  while (text.size() < size) text += "lorem <ipsum> & \\b dolor\\b0  ";
  WriteFile(dir.File("huge.txt"), text);
  const std::size_t inputSize = text.size();
  text = {};
  for (const Args& command : {Args{"text"}, Args{"script", "-t", "perl"}, Args{"rtf"}}) {
    SCOPED_TRACE(Describe(command));
    const auto result = RunCli(With(command, {dir.File("huge.txt"), "-o", dir.File("out")}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto outputSize = std::filesystem::file_size(dir.File("out"));
    EXPECT_GT(outputSize, inputSize);
    EXPECT_TRUE(MemoryFollowsTheSizes(result.peakRssKb, inputSize, outputSize))
        << result.peakRssKb << " KiB for " << outputSize << " bytes out";
  }
}

}  // namespace
}  // namespace tessaly
