// Reading and decoding where the fast paths have edges: runs copied eight bytes at a time,
// buffers sized up front from the file, and inputs whose size is not known before the end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "core/encoding.h"
#include "core/file_io.h"
#include "core/huge_pages.h"
#include "core/line_list.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::TempDir;
using test::WriteFile;

std::string ByteByByteFromCp1252(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

// Non-ASCII bytes alone and in runs, at every offset around two eight-byte words.
// Large buffers are rounded up to whole huge pages: never to less room than was asked for, for
// strings (which keep a byte for the terminator) and vectors alike, and the text written into
// them stays as it was.
TEST(LargeInput, LargeReservationsKeepAtLeastTheRoomAskedFor) {
  for (const std::size_t count : {std::size_t{100}, std::size_t{256} << 10, std::size_t{1} << 20,
                                  (std::size_t{2} << 20) - 33, (std::size_t{2} << 20) - 32,
                                  std::size_t{2} << 20, (std::size_t{5} << 20) + 1}) {
    SCOPED_TRACE(count);
    EXPECT_GE(LargeAllocationSize(count), count);
    std::string text;
    ReserveLarge(text, count, count / 2);
    EXPECT_GE(text.capacity(), count);
    text.assign(count, 'x');
    text.back() = 'y';
    EXPECT_EQ(text.find_first_not_of('x'), count - 1);
    std::vector<std::string_view> views;
    ReserveLarge(views, count / 16, count / 16);
    EXPECT_GE(views.capacity(), count / 16);
  }
}

TEST(LargeInput, Windows1252DecodingAtEveryOffsetMatchesByteByByte) {
  const std::string_view runs[] = {"\xE9", "\x80", "\x81", "\x99\xE9", "\xC3", "\xE9\xE9\xE9",
                                   "\xFF\x80\x9F\xA0\xC0\xE0\xF0\xF8\xFE"};
  for (const std::string_view run : runs) {
    for (std::size_t offset = 0; offset < 20; ++offset) {
      std::string text(24, 'a');
      text.insert(offset, run);
      SCOPED_TRACE(testing::PrintToString(text));
      EXPECT_EQ(Cp1252ToUtf8(text), ByteByByteFromCp1252(text));
      EXPECT_EQ(DecodeFileText(text, Encoding::Utf8), ByteByByteFromCp1252(text));
      text.resize(offset + run.size());  // the run at the very end
      EXPECT_EQ(Cp1252ToUtf8(text), ByteByByteFromCp1252(text));
    }
  }
}

// Valid sequences anywhere keep the text as it is; a broken sequence anywhere is read byte
// by byte as Windows-1252 and the valid sequences around it stay.
TEST(LargeInput, Utf8CheckAtEveryOffset) {
  const std::string_view valid[] = {"\xC3\xA9", "\xE2\x84\xA2", "\xF0\x9F\x98\x80"};
  for (const std::string_view sequence : valid) {
    for (std::size_t offset = 0; offset < 20; ++offset) {
      std::string text(24, 'b');
      text.insert(offset, sequence);
      SCOPED_TRACE(testing::PrintToString(text));
      EXPECT_EQ(DecodeFileText(text, Encoding::Utf8), text);
      const std::string cut = text.substr(0, offset + sequence.size() - 1);
      EXPECT_EQ(DecodeFileText(cut, Encoding::Utf8), ByteByByteFromCp1252(cut));
      const std::string broken = text + "x\xE9";
      EXPECT_EQ(DecodeFileText(broken, Encoding::Utf8), text + "x\xC3\xA9");
      const std::string strayFirst = "\xE9" + text;
      EXPECT_EQ(DecodeFileText(strayFirst, Encoding::Utf8), "\xC3\xA9" + text);
    }
  }
}

// Large enough that the buffers get huge pages and the lines are counted before splitting.
TEST(LargeInput, SeveralMegabyteFileIsReadDecodedAndSplitWhole) {
  TempDir dir;
  std::string text;
  for (int line = 0; text.size() < (6u << 20); ++line) {
    text += "line " + std::to_string(line) + " caf\xE9 \x80\r\n";
  }
  text += "last line without a break \x99";
  WriteFile(dir.File("big.txt"), text);
  const std::string bytes = ReadFileBytes(dir.File("big.txt"));
  ASSERT_EQ(bytes, text);
  const std::string decoded = DecodeFileText(bytes, Encoding::Utf8);
  ASSERT_EQ(decoded, ByteByByteFromCp1252(text));
  const LineViews views = SplitLineViews(decoded);
  EXPECT_FALSE(views.writeLfOnly);
  ASSERT_EQ(views.lines.size(), SplitLines(decoded).lines.size());
  EXPECT_EQ(views.lines.front(), "line 0 caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(views.lines.back(), "last line without a break \xE2\x84\xA2");
}

// A pipe has no size to go by: the buffer grows several times on the way.
TEST(LargeInput, FifoLongerThanTheFirstBufferIsReadWhole) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string text;
  for (int i = 0; text.size() < 300 * 1024; ++i) text += std::to_string(i) + '\n';
  std::thread writer([&] { WriteFile(fifo, text); });
  const std::string bytes = ReadFileBytes(fifo);
  writer.join();
  EXPECT_EQ(bytes, text);
}

// The buffer is sized from the file's size when it is opened; a file that grows meanwhile is
// still read to the end that the reader meets, with nothing lost or doubled, from a few bytes
// as from a megabyte.
TEST(LargeInput, FileGrowingWhileReadIsReadToTheEndMet) {
  for (const std::size_t startSize : {std::size_t{10}, std::size_t{1} << 20}) {
    SCOPED_TRACE(startSize);
    TempDir dir;
    const std::string path = dir.File("growing.txt");
    const std::string start(startSize, 'a');
    WriteFile(path, start);
    std::atomic<bool> done = false;
    std::thread appender([&] {
      std::ofstream out(path, std::ios::binary | std::ios::app);
      for (int i = 0; i < 64 && !done; ++i) out << std::string(16 * 1024, 'b') << std::flush;
    });
    for (int attempt = 0; attempt < 20; ++attempt) {
      const std::string bytes = ReadFileBytes(path);
      ASSERT_GE(bytes.size(), start.size());
      EXPECT_EQ(bytes.compare(0, start.size(), start), 0);
      EXPECT_EQ(bytes.find_first_not_of('b', start.size()), std::string::npos);
    }
    done = true;
    appender.join();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(ReadFileBytes(path).size(), static_cast<std::size_t>(info.st_size));
  }
}

}  // namespace
}  // namespace tessaly
