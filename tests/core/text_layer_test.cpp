/*
 * Tests the text layer under the converters. It covers splitting text into a LineList and joining
 * it back, normalizing line breaks, and decoding file bytes to UTF-8 or Windows-1252, with or
 * without a byte order mark. It also covers the file writers. Each file test works in its own
 * TempDir. The writer tests check that a replacement becomes visible only when WriteFileAtomically
 * returns, Commit is called or Finish is called. FIFOs and devices are instead written in place.
 */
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
  // A trailing break ends its line rather than opening an empty one, so "a\n" and "a" both give
  // one line, "\n\n" gives two empty lines, and the empty text gives none.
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
  // In these cases writeLfOnly is false whenever the text holds a CR, even the lone CR of "a\rb\n"
  // that stays inside its line, and true otherwise, empty text included.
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
  // JoinLines puts a break after every line, the last one included, so splitting and joining
  // "x\r\ny" gains a final CRLF; an empty list joins to the empty string.
  EXPECT_EQ(JoinLines(SplitLines("x\r\ny")), "x\r\ny\r\n");
}

TEST(WithLineBreaks, EveryBreakTakesTheChosenFormAndLoneCrsStay) {
  struct Case {
    std::string text;
    std::string lf;
    std::string crlf;
  };
  const Case cases[] = {
      {"", "", ""},
      {"a", "a", "a"},
      {"a\r\nb\nc\r\n", "a\nb\nc\n", "a\r\nb\r\nc\r\n"},
      {"\n\r\n\n", "\n\n\n", "\r\n\r\n\r\n"},
      {"a\rb\r", "a\rb\r", "a\rb\r"},  // a CR that no LF follows is text
      {"a\r\r\nb", "a\r\nb", "a\r\r\nb"},
  };
  // Only a CR directly before an LF belongs to a break: in "a\r\r\nb" the first CR stays text, so
  // the LF form keeps it before the new LF and the CRLF form leaves the text unchanged.
  for (const Case& c : cases) {
    EXPECT_EQ(WithLineBreaks(c.text, LineBreak::Lf), c.lf) << testing::PrintToString(c.text);
    EXPECT_EQ(WithLineBreaks(c.text, LineBreak::CrLf), c.crlf) << testing::PrintToString(c.text);
  }
}

// Every valid UTF-8 sequence is kept; only the bytes that belong to none are read as
// Windows-1252, so one stray byte leaves the rest of the file as it was.
TEST(Encoding, OnlyBytesOutsideValidUtf8AreReadAsWindows1252) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string utf8;
  };
  // A byte is converted on its own only where Utf8SequenceLength finds no whole valid sequence
  // starting at it, so each byte of a truncated, overlong or surrogate sequence is converted alone
  // while valid sequences after it stay.
  const Case cases[] = {
      {"valid UTF-8 stays", "caf\xC3\xA9 \xE2\x84\xA2", "caf\xC3\xA9 \xE2\x84\xA2"},
      {"all Windows-1252", "caf\xE9 \x99", "caf\xC3\xA9 \xE2\x84\xA2"},
      {"one Latin-1 sign in UTF-8 Chinese",
       "// \xE4\xB8\xAD\xE6\x96\x87 \xA9 2024 \xE6\xB3\xA8\xE9\x87\x8A",
       "// \xE4\xB8\xAD\xE6\x96\x87 \xC2\xA9 2024 \xE6\xB3\xA8\xE9\x87\x8A"},
      {"two encodings joined", "\xC3\xA9t\xC3\xA9\n\xE9t\xE9\n\xE2\x82\xAC\x80",
       "\xC3\xA9t\xC3\xA9\n\xC3\xA9t\xC3\xA9\n\xE2\x82\xAC\xE2\x82\xAC"},
      {"invalid byte right before a valid sequence", "\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
      {"four-byte character after a stray byte", "\x99\xF0\x9F\x98\x80",
       "\xE2\x84\xA2\xF0\x9F\x98\x80"},
      {"sequence cut off at the end", "ok \xE2\x84", "ok \xC3\xA2\xE2\x80\x9E"},
      {"lead byte followed by ASCII", "\xC3(\xC3\xA9", "\xC3\x83(\xC3\xA9"},
      {"overlong form", "\xC0\xAF\xC3\xA9", "\xC3\x80\xC2\xAF\xC3\xA9"},
      {"surrogate half", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      // Bytes that Windows-1252 leaves undefined survive as C1 controls.
      {"undefined Windows-1252 bytes", "\x81\xE9", "\xC2\x81\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeFileText(c.bytes, Encoding::Utf8), c.utf8) << c.what;
    // Whatever the input, decoding for a UTF-8 target must give text that IsValidUtf8 accepts.
    EXPECT_TRUE(IsValidUtf8(DecodeFileText(c.bytes, Encoding::Utf8))) << c.what;
    // Without a byte order mark, decoding for a Windows-1252 target hands the bytes back
    // unchanged, valid UTF-8 included.
    EXPECT_EQ(DecodeFileText(c.bytes, Encoding::Cp1252), c.bytes) << c.what;
  }
}

// A byte order mark says how the rest is encoded; the mark itself is not text.
TEST(Encoding, ByteOrderMarksAreReadAndDropped) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string bytes;
    std::string utf8;
    std::string cp1252;
  };
  // A mark decides the reading regardless of the target: after a UTF-8 mark a stray byte is still
  // converted alone, and UTF-16 and UTF-32 marks select the unit width and byte order of what
  // follows.
  const Case cases[] = {
      {"UTF-8", "\xEF\xBB\xBF" "caf\xC3\xA9\n", "caf\xC3\xA9\n", "caf\xE9\n"},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", "", ""},
      {"UTF-8 with a stray byte", "\xEF\xBB\xBF\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xE9\xE9"},
      {"UTF-16 LE", "\xFF\xFEh\0\xE9\0\x22\x21\n\0"s, "h\xC3\xA9\xE2\x84\xA2\n",
       "h\xE9\x99\n"},
      {"UTF-16 BE", "\xFE\xFF\0h\0\xE9"s, "h\xC3\xA9", "h\xE9"},
      {"UTF-16 surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80", "?"},
      {"UTF-16 lone surrogate and odd byte", "\xFF\xFE\x3D\xD8x\0y"s,
       "\xEF\xBF\xBDx\xEF\xBF\xBD", "?x?"},
      {"UTF-16 keeps NUL characters", "\xFF\xFE" "a\0\0\0b\0"s, "a\0b"s, "a\0b"s},
      {"UTF-32 LE", "\xFF\xFE\0\0\xE9\0\0\0\0\xF6\x01\0"s, "\xC3\xA9\xF0\x9F\x98\x80",
       "\xE9?"},
      {"UTF-32 BE beyond Unicode", "\0\0\xFE\xFF\0\0\0A\0\x11\0\0"s, "A\xEF\xBF\xBD", "A?"},
      {"no mark", "ab\xE9", "ab\xC3\xA9", "ab\xE9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeFileText(c.bytes, Encoding::Utf8), c.utf8) << c.what;
    // For the Windows-1252 target a character without a Windows-1252 byte becomes "?", while the
    // UTF-8 target writes one fixed replacement sequence for a lone surrogate, a dangling odd byte
    // or a value beyond Unicode; NUL characters survive in both.
    EXPECT_EQ(DecodeFileText(c.bytes, Encoding::Cp1252), c.cp1252) << c.what;
  }
  // With no mark the result of DecodeMarkedText tests false.
  EXPECT_FALSE(DecodeMarkedText("plain", Encoding::Utf8));
}

TEST(Encoding, SequenceLengthNeverSplitsOrStalls) {
  // Utf8SequenceLength gives the full length only for a complete, shortest-form, non-surrogate
  // sequence and 1 otherwise, so a loop stepping by it always advances and never lands inside a
  // valid character.
  EXPECT_EQ(Utf8SequenceLength("\xE2\x84\xA2", 0), 3u);
  EXPECT_EQ(Utf8SequenceLength("\xF0\x9F\x98\x80", 0), 4u);
  EXPECT_EQ(Utf8SequenceLength("\xE2\x84", 0), 1u);      // truncated
  EXPECT_EQ(Utf8SequenceLength("\xC0\xAF", 0), 1u);      // overlong
  EXPECT_EQ(Utf8SequenceLength("\xED\xA0\x80", 0), 1u);  // surrogate
  EXPECT_EQ(Utf8SequenceLength("\x80", 0), 1u);
  // UnicodeToCp1252 gives the byte for a code point Windows-1252 can hold and -1 when it has none.
  EXPECT_EQ(UnicodeToCp1252(0x2122), 153);
  EXPECT_EQ(UnicodeToCp1252(0xE9), 0xE9);
  EXPECT_EQ(UnicodeToCp1252(0x3B1), -1);
  // ParseEncoding accepts "UTF-8" and "cp1252" as spelled here and gives an empty result for an
  // unknown name such as "latin1".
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
    // what() joins the failed operation, the quoted path and the system's error text; reason()
    // holds only that text.
    EXPECT_EQ(std::string(e.what()),
              "cannot open '" + dir.File("missing.txt") + "': No such file or directory");
  }
  try {
    ReadFileBytes(dir.path());
    FAIL();
  } catch (const FileError& e) {
    // A directory is refused with the system's "Is a directory" reason.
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

  // With the folder read-only the third write must throw and leave "second" in place; the check is
  // skipped for root because permission bits do not stop root.
  if (::geteuid() != 0) {  // root writes into read-only folders
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_THROW(WriteFileAtomically(target, "third"), FileError);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(test::ReadFile(target), "second");
  }
  // A target inside a missing folder and a target that is itself a folder both raise FileError.
  EXPECT_THROW(WriteFileAtomically(dir.File("no/such/folder.txt"), "x"), FileError);
  EXPECT_THROW(WriteFileAtomically(dir.path(), "x"), FileError);
}

// A FIFO is written through rather than replaced: the reader receives the text, and lstat still
// finds a FIFO at the path afterwards.
TEST(FileIo, DevicesAndPipesAreWrittenInPlace) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened for reading first, without blocking, so that the write finds a reader.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The short text fits the pipe's buffer, so the write completes before the read below drains it.
  WriteFileAtomically(fifo, "through the pipe");
  char got[64] = {};
  const ssize_t size = ::read(reader, got, sizeof got);
  ::close(reader);
  EXPECT_EQ(std::string(got, size > 0 ? static_cast<std::size_t>(size) : 0), "through the pipe");
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  // /dev/full opens but refuses writes for lack of space, so the in-place write must throw.
  EXPECT_THROW(WriteFileAtomically("/dev/full", "x"), FileError);
}

// Whole files and streamed ones alike: a write that fails for want of space or of a writable
// disk keeps the old file and leaves nothing else behind.
TEST(FileIo, FailedWriteOnAFullOrReadOnlyDiskKeepsTheOldFile) {
  const std::string big(300 * 1024, 'x');
  // Both write paths must raise the same message, naming the target and the folder's reason, and
  // neither may change the old file or the folder's listing.
  for (auto kind : {test::UnwritableFolder::kFull, test::UnwritableFolder::kReadOnly}) {
    test::UnwritableFolder folder(kind, {{"old.txt", "old"}});
    // An empty path means the helper could not make such a folder.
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
    // Even with 300000 bytes streamed, the target still reads "old"; only Commit replaces it.
    EXPECT_EQ(test::ReadFile(target), "old");
    writer.Commit();
  }
  const std::string written = test::ReadFile(target);
  // Three pieces of 100000 bytes plus "end" make 300003 bytes.
  EXPECT_EQ(written.size(), 300003u);
  EXPECT_TRUE(written.ends_with("yend"));
  // Only the target is left in the folder, so neither the dropped nor the committed writer leaves
  // a file behind.
  EXPECT_EQ(test::ListFiles(dir.path(), ""), std::vector<std::string>{target});
  AtomicFileWriter device("/dev/full");
  device.stream() << "x";
  // Streaming into the device does not throw; its no-space error surfaces at Commit.
  EXPECT_THROW(device.Commit(), FileError);
}

// A batch finishes one output while it converts the next: until then the target is the old
// file, dropping the write leaves nothing behind, and a rename that fails cleans up after itself.
TEST(FileIo, PendingReplacementTakesEffectOnlyWhenFinished) {
  TempDir dir;
  const std::string target = dir.File("page.htm");
  test::WriteFile(target, "old");
  { PendingReplacement dropped = WriteReplacement(target, "dropped"); }
  // A PendingReplacement destroyed without Finish leaves the target as it was.
  EXPECT_EQ(test::ReadFile(target), "old");

  PendingReplacement first = WriteReplacement(target, "first");
  PendingReplacement moved = std::move(first);
  first.Finish();  // nothing is left in a moved-from replacement
  EXPECT_EQ(test::ReadFile(target), "old");
  moved.Finish();
  EXPECT_EQ(test::ReadFile(target), "first");

  AtomicFileWriter streamed(target);
  streamed.stream() << "streamed";
  // Complete turns a streamed writer into a PendingReplacement, so the streamed text also waits
  // for Finish.
  PendingReplacement completed = streamed.Complete();
  EXPECT_EQ(test::ReadFile(target), "first");
  completed.Finish();
  EXPECT_EQ(test::ReadFile(target), "streamed");
  EXPECT_EQ(test::ListFiles(dir.path(), ""), std::vector<std::string>{target});

  // The target became a folder in the meantime: the rename fails and names the file.
  const std::string folder = dir.File("taken");
  PendingReplacement late = WriteReplacement(folder, "late");
  // The replacement is prepared while the path is free, then a non-empty folder is made there, so
  // the final rename must fail.
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  test::WriteFile(folder + "/inside", "x");
  try {
    late.Finish();
    ADD_FAILURE() << "the rename over a folder succeeded";
  } catch (const FileError& error) {
    // The error names the target, not any intermediate file.
    EXPECT_EQ(error.path(), folder);
  }
  // After the failed Finish the test folder holds nothing new, and the new folder keeps its one
  // file.
  EXPECT_EQ(test::ListFiles(dir.path(), ""), std::vector<std::string>{target});
  EXPECT_EQ(test::ListFiles(folder, ""), std::vector<std::string>{folder + "/inside"});
}

TEST(FileIo, LineListRoundTripKeepsBreakStyle) {
  TempDir dir;
  test::WriteFile(dir.File("lf.txt"), "a\nb\n");
  test::WriteFile(dir.File("crlf.txt"), "a\r\nb");
  const LineList lf = ReadLineListFile(dir.File("lf.txt"), Encoding::Utf8);
  const LineList crlf = ReadLineListFile(dir.File("crlf.txt"), Encoding::Utf8);
  // ReadLineListFile records the break style and WriteLineListFile restores it with a break after
  // every line, so "a\r\nb" comes back with a final CRLF.
  WriteLineListFile(dir.File("lf2.txt"), lf);
  WriteLineListFile(dir.File("crlf2.txt"), crlf);
  EXPECT_EQ(test::ReadFile(dir.File("lf2.txt")), "a\nb\n");
  EXPECT_EQ(test::ReadFile(dir.File("crlf2.txt")), "a\r\nb\r\n");
}

}  // namespace
}  // namespace tessaly
