// The pane commands and pages given files no one should give them, and places they cannot
// write to: the user sees one message or a correct result, and no file is lost.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/fakes.h"
#include "app/html_script_page.h"
#include "app/pane_commands.h"
#include "app/text_html_page.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using test::TempDir;
using test::UnwritableFolder;
using Lines = std::vector<std::string>;

TEST(HostilePaneInput, OddBytesLoadIntoThePane) {
  TempDir dir;
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"empty", "", {}},
      {"NUL bytes", std::string(5, '\0'), {std::string(5, '\0')}},
      {"NUL bytes between lines",
       std::string("a\0\nb\0", 5),
       {std::string("a\0", 2), std::string("b\0", 2)}},
      // Not UTF-8, so read as Windows-1252.
      {"invalid UTF-8", "caf\xE9\n\x80", {"caf\xC3\xA9", "\xE2\x82\xAC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(dir.File("in"), c.bytes);
    FakeDesktop desktop;
    FakePane pane;
    desktop.fileChoices = {dir.File("in")};
    EXPECT_TRUE(LoadPaneFromFile(pane, desktop, "", Encoding::Utf8));
    EXPECT_EQ(pane.lines(), c.lines);
    EXPECT_TRUE(desktop.errors.empty());
  }
  // Every byte value: read as Windows-1252, none lost.
  test::WriteFile(dir.File("in"), everyByte);
  FakeDesktop desktop;
  FakePane pane;
  desktop.fileChoices = {dir.File("in")};
  ASSERT_TRUE(LoadPaneFromFile(pane, desktop, "", Encoding::Cp1252));
  std::string joined;
  for (const auto& line : pane.lines()) joined += line;
  EXPECT_EQ(joined.size(), 255u);  // all but the line break; a lone CR is a character
}

TEST(HostilePaneInput, UnreadableFilesShowTheLoadMessage) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  test::WriteFile(dir.File("locked"), "x");
  ::chmod(dir.File("locked").c_str(), 0);
  std::vector<std::string> names = {dir.File("folder"), dir.File("missing")};
  // Permissions do not stop root from reading, so that case only runs for other users.
  if (::geteuid() != 0) names.push_back(dir.File("locked"));
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    FakeDesktop desktop;
    FakePane pane;
    pane.SetLines(SplitLines("before"));
    desktop.fileChoices = {name};
    EXPECT_FALSE(LoadPaneFromFile(pane, desktop, "", Encoding::Utf8));
    EXPECT_TRUE(pane.IsEmpty());
    EXPECT_EQ(desktop.errors, Lines{"Can not open file: \r\n" + name});
  }
}

TEST(HostilePaneInput, FifoIsReadToItsEnd) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { test::WriteFile(fifo, "one\ntwo\n"); });
  FakeDesktop desktop;
  FakePane pane;
  desktop.fileChoices = {fifo};
  EXPECT_TRUE(LoadPaneFromFile(pane, desktop, "", Encoding::Utf8));
  writer.join();
  EXPECT_EQ(pane.lines(), (Lines{"one", "two"}));
}

// A save that fails keeps the file it would have replaced and leaves no temporary file.
TEST(HostilePaneOutput, FailedSaveKeepsTheOldFile) {
  const std::string old = "the old file\n";
  for (auto kind : {UnwritableFolder::kFull, UnwritableFolder::kReadOnly}) {
    UnwritableFolder folder(kind, {{"page.htm", old}});
    if (folder.path().empty()) GTEST_SKIP() << "root cannot make a folder it cannot write";
    const auto before = folder.Names();
    SCOPED_TRACE(folder.reason());
    FakeDesktop desktop;
    FakePane pane;
    pane.SetLines(LineList{Lines(1000, std::string(1000, 'x')), false});
    desktop.fileChoices = {folder.File("page.htm"), folder.File("new.htm")};
    EXPECT_FALSE(SavePaneToFile(pane, desktop, "htm", ""));
    EXPECT_FALSE(SavePaneToFile(pane, desktop, "htm", ""));
    EXPECT_EQ(desktop.errors,
              (Lines{"cannot write '" + folder.File("page.htm") + "': " + folder.reason(),
                     "cannot write '" + folder.File("new.htm") + "': " + folder.reason()}));
    EXPECT_EQ(test::ReadFile(folder.File("page.htm")), old);
    EXPECT_EQ(folder.Names(), before);
  }
}

// The preview goes on to the shell even when its file cannot be written, as the user asked
// for it; the earlier preview stays whole rather than half replaced.
TEST(HostilePaneOutput, FailedPreviewKeepsTheEarlierPreview) {
  const std::string old = "\xEF\xBB\xBF<p>earlier</p>\n";
  UnwritableFolder folder(UnwritableFolder::kFull, {{"tessaly/~Tessaly_vpChar.htm", old}});
  if (folder.path().empty()) GTEST_SKIP() << "root cannot make a folder it cannot write";
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedValue = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  const std::string name = PreviewFileName();
  FakeDesktop desktop;
  PreviewLines(LineList{Lines(1000, std::string(1000, 'x')), false}, desktop);
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
  EXPECT_EQ(name, folder.File("tessaly/~Tessaly_vpChar.htm"));
  EXPECT_EQ(desktop.errors, Lines{"Can not create temp file:\r\n" + name});
  EXPECT_EQ(desktop.opened, Lines{name});
  EXPECT_EQ(test::ReadFile(name), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("tessaly")), {}), 1);
}

long PeakRssKb() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A hundred megabytes without a line break, loaded and converted by both text pages: one
// line in, one line out, and the memory taken grows with the text, not beyond.
TEST(HugePaneInput, HundredMegabyteLineThroughThePages) {
  TempDir dir;
  const std::size_t size = 100 * 1024 * 1024;
  {
    std::string text;
    text.reserve(size);
    while (text.size() < size) text += "lorem <ipsum> & dolor ";
    text.resize(size);
    test::WriteFile(dir.File("huge.txt"), text);
  }
  const long before = PeakRssKb();
  FakeDesktop desktop;
  FakePane input, output;
  desktop.fileChoices = {dir.File("huge.txt")};
  ASSERT_TRUE(LoadPaneFromFile(input, desktop, "", Encoding::Utf8));
  ASSERT_EQ(input.lines().size(), 1u);
  EXPECT_EQ(input.lines()[0].size(), size);

  HeaderFooterTemplates templates;
  TextToHtmlPage textPage(input, output, desktop, templates);
  textPage.ModeMouseDown(BlankMode::NonBreaking, true);
  ASSERT_EQ(output.lines().size(), 1u);
  EXPECT_TRUE(output.lines()[0].starts_with("lorem&nbsp;&lt;ipsum&gt;&nbsp;&amp;&nbsp;"));
  EXPECT_TRUE(output.lines()[0].ends_with("<br />"));

  HtmlToScriptPage scriptPage(input, output, desktop, {});
  scriptPage.TargetMouseDown(ScriptTarget::Php, true);
  ASSERT_EQ(output.lines().size(), 3u);
  EXPECT_TRUE(output.lines()[1].starts_with("echo \"lorem <ipsum> & dolor "));
  EXPECT_TRUE(desktop.errors.empty());
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's quarantine inflates the figures
  // The pane holds the input, and the HTML (three times the input with every blank an
  // entity) lives in the output pane and in the converter's result for a moment.
  EXPECT_LT((PeakRssKb() - before) * 1024L, 12L * static_cast<long>(size));
#else
  (void)before;
#endif
}

}  // namespace
}  // namespace tessaly
