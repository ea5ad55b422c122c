#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/encoding.h"
#include "core/file_io.h"
#include "core/line_list.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::TempDir;

TEST(SplitLines, BreaksAndCarriageReturns) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    bool lfOnly;
  };
  const Case cases[] = {
      {"", {}, true},
      {"a", {"a"}, true},
      {"a\n", {"a"}, true},
      {"a\nb", {"a", "b"}, true},
      {"a\r\nb\r\n", {"a", "b"}, false},
      {"\n\n", {"", ""}, true},
      {"a\rb\n", {"a\rb"}, false},  // a lone CR stays in its line
      {"a\r\n\nb", {"a", "", "b"}, false},
      {std::string("x\0y\n", 4), {std::string("x\0y", 3)}, true},
  };
  for (const Case& c : cases) {
    const LineList list = SplitLines(c.text);
    EXPECT_EQ(list.lines, c.lines) << testing::PrintToString(c.text);
    EXPECT_EQ(list.writeLfOnly, c.lfOnly) << testing::PrintToString(c.text);
  }
}

TEST(JoinLines, BreakAfterEveryLine) {
  EXPECT_EQ(JoinLines(LineList{{"a", "b"}, false}), "a\r\nb\r\n");
  EXPECT_EQ(JoinLines(LineList{{"a", "b"}, true}), "a\nb\n");
  EXPECT_EQ(JoinLines(LineList{{}, false}), "");
  EXPECT_EQ(JoinLines(SplitLines("x\r\ny")), "x\r\ny\r\n");
}

TEST(Encoding, InvalidUtf8IsReadAsWindows1252) {
  EXPECT_EQ(DecodeFileText("caf\xC3\xA9", Encoding::Utf8), "caf\xC3\xA9");
  EXPECT_EQ(DecodeFileText("caf\xE9 \x99", Encoding::Utf8), "caf\xC3\xA9 \xE2\x84\xA2");
  EXPECT_EQ(DecodeFileText("caf\xE9", Encoding::Cp1252), "caf\xE9");
  // Bytes that Windows-1252 leaves undefined survive as C1 controls.
  EXPECT_EQ(DecodeFileText("\x81\xE9", Encoding::Utf8), "\xC2\x81\xC3\xA9");
}

TEST(Encoding, SequenceLengthNeverSplitsOrStalls) {
  EXPECT_EQ(Utf8SequenceLength("\xE2\x84\xA2", 0), 3u);
  EXPECT_EQ(Utf8SequenceLength("\xF0\x9F\x98\x80", 0), 4u);
  EXPECT_EQ(Utf8SequenceLength("\xE2\x84", 0), 1u);      // truncated
  EXPECT_EQ(Utf8SequenceLength("\xC0\xAF", 0), 1u);      // overlong
  EXPECT_EQ(Utf8SequenceLength("\xED\xA0\x80", 0), 1u);  // surrogate
  EXPECT_EQ(Utf8SequenceLength("\x80", 0), 1u);
  EXPECT_EQ(UnicodeToCp1252(0x2122), 153);
  EXPECT_EQ(UnicodeToCp1252(0xE9), 0xE9);
  EXPECT_EQ(UnicodeToCp1252(0x3B1), -1);
  EXPECT_EQ(ParseEncoding("UTF-8"), Encoding::Utf8);
  EXPECT_EQ(ParseEncoding("cp1252"), Encoding::Cp1252);
  EXPECT_FALSE(ParseEncoding("latin1"));
}

TEST(FileIo, ReadErrorsNameFileAndReason) {
  TempDir dir;
  try {
    ReadFileBytes(dir.File("missing.txt"));
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot open '" + dir.File("missing.txt") + "': No such file or directory");
  }
  try {
    ReadFileBytes(dir.path());
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.reason(), "Is a directory");
  }
}

TEST(FileIo, AtomicWriteReplacesWholeOrNothing) {
  TempDir dir;
  const std::string target = dir.File("out.txt");
  WriteFileAtomically(target, "first");
  ::chmod(target.c_str(), 0640);
  WriteFileAtomically(target, "second");
  EXPECT_EQ(test::ReadFile(target), "second");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  if (::geteuid() != 0) {  // root writes into read-only folders
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_THROW(WriteFileAtomically(target, "third"), FileError);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(test::ReadFile(target), "second");
  }
  EXPECT_THROW(WriteFileAtomically(dir.File("no/such/folder.txt"), "x"), FileError);
  EXPECT_THROW(WriteFileAtomically(dir.path(), "x"), FileError);
}

TEST(FileIo, DevicesAndPipesAreWrittenInPlace) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened for reading first, without blocking, so that the write finds a reader.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  WriteFileAtomically(fifo, "through the pipe");
  char got[64] = {};
  const ssize_t size = ::read(reader, got, sizeof got);
  ::close(reader);
  EXPECT_EQ(std::string(got, size > 0 ? static_cast<std::size_t>(size) : 0), "through the pipe");
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_THROW(WriteFileAtomically("/dev/full", "x"), FileError);
}

// Whole files and streamed ones alike: a write that fails for want of space or of a writable
// disk keeps the old file and leaves nothing else behind.
TEST(FileIo, FailedWriteOnAFullOrReadOnlyDiskKeepsTheOldFile) {
  const std::string big(300 * 1024, 'x');
  for (auto kind : {test::UnwritableFolder::kFull, test::UnwritableFolder::kReadOnly}) {
    test::UnwritableFolder folder(kind, {{"old.txt", "old"}});
    if (folder.path().empty()) GTEST_SKIP() << "root cannot make a folder it cannot write";
    SCOPED_TRACE(folder.reason());
    const auto before = folder.Names();
    const std::string expected =
        "cannot write '" + folder.File("old.txt") + "': " + folder.reason();
    try {
      WriteFileAtomically(folder.File("old.txt"), big);
      ADD_FAILURE() << "the write succeeded";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), expected);
    }
    try {
      AtomicFileWriter writer(folder.File("old.txt"));
      for (int i = 0; i < 10; ++i) writer.stream() << big;
      writer.Commit();
      ADD_FAILURE() << "the streamed write succeeded";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), expected);
    }
    EXPECT_EQ(test::ReadFile(folder.File("old.txt")), "old");
    EXPECT_EQ(folder.Names(), before);
  }
}

TEST(FileIo, StreamedWriteReplacesOnlyOnCommit) {
  TempDir dir;
  const std::string target = dir.File("page.htm");
  test::WriteFile(target, "old");
  {
    AtomicFileWriter writer(target);
    writer.stream() << "half a page";
  }  // dropped without a commit, as when the conversion throws
  EXPECT_EQ(test::ReadFile(target), "old");
  {
    AtomicFileWriter writer(target);
    const std::string piece(100000, 'y');
    for (int i = 0; i < 3; ++i) writer.stream() << piece;
    writer.stream() << "end";
    EXPECT_EQ(test::ReadFile(target), "old");
    writer.Commit();
  }
  const std::string written = test::ReadFile(target);
  EXPECT_EQ(written.size(), 300003u);
  EXPECT_TRUE(written.ends_with("yend"));
  EXPECT_EQ(test::ListFiles(dir.path(), ""), std::vector<std::string>{target});
  AtomicFileWriter device("/dev/full");
  device.stream() << "x";
  EXPECT_THROW(device.Commit(), FileError);
}

// A batch finishes one output while it converts the next: until then the target is the old
// file, dropping the write leaves nothing behind, and a rename that fails cleans up after itself.
TEST(FileIo, PendingReplacementTakesEffectOnlyWhenFinished) {
  TempDir dir;
  const std::string target = dir.File("page.htm");
  test::WriteFile(target, "old");
  { PendingReplacement dropped = WriteReplacement(target, "dropped"); }
  EXPECT_EQ(test::ReadFile(target), "old");

  PendingReplacement first = WriteReplacement(target, "first");
  PendingReplacement moved = std::move(first);
  first.Finish();  // nothing is left in a moved-from replacement
  EXPECT_EQ(test::ReadFile(target), "old");
  moved.Finish();
  EXPECT_EQ(test::ReadFile(target), "first");

  AtomicFileWriter streamed(target);
  streamed.stream() << "streamed";
  PendingReplacement completed = streamed.Complete();
  EXPECT_EQ(test::ReadFile(target), "first");
  completed.Finish();
  EXPECT_EQ(test::ReadFile(target), "streamed");
  EXPECT_EQ(test::ListFiles(dir.path(), ""), std::vector<std::string>{target});

  // The target became a folder in the meantime: the rename fails and names the file.
  const std::string folder = dir.File("taken");
  PendingReplacement late = WriteReplacement(folder, "late");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  test::WriteFile(folder + "/inside", "x");
  try {
    late.Finish();
    ADD_FAILURE() << "the rename over a folder succeeded";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), folder);
  }
  EXPECT_EQ(test::ListFiles(dir.path(), ""), std::vector<std::string>{target});
  EXPECT_EQ(test::ListFiles(folder, ""), std::vector<std::string>{folder + "/inside"});
}

TEST(FileIo, LineListRoundTripKeepsBreakStyle) {
  TempDir dir;
  test::WriteFile(dir.File("lf.txt"), "a\nb\n");
  test::WriteFile(dir.File("crlf.txt"), "a\r\nb");
  const LineList lf = ReadLineListFile(dir.File("lf.txt"), Encoding::Utf8);
  const LineList crlf = ReadLineListFile(dir.File("crlf.txt"), Encoding::Utf8);
  WriteLineListFile(dir.File("lf2.txt"), lf);
  WriteLineListFile(dir.File("crlf2.txt"), crlf);
  EXPECT_EQ(test::ReadFile(dir.File("lf2.txt")), "a\nb\n");
  EXPECT_EQ(test::ReadFile(dir.File("crlf2.txt")), "a\r\nb\r\n");
}

}  // namespace
}  // namespace tessaly
