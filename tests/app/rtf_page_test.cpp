/*
 * Tests RtfPage, which loads an RTF file into a rich view and shows its HTML conversion in an
 * output pane. A load shows the raw RTF in the view and fills the pane with the page
 * RtfDocumentPage makes, titled with the file's path, or with the HTML5 form titled with the file
 * name alone once SetHtml5 is on. SetRunner replaces how the conversion work runs.
 * PageWithQueuedWork queues each work item with its completion callback, so a test chooses when
 * the work runs, which stop token it gets and in which order completions arrive.
 */
#include "app/rtf_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/fakes.h"
#include "app/temp_folder.h"
#include "core/file_io.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using test::FakeRichView;

// A minimal document: one font table entry, Arial, and a single paragraph, Hello.
constexpr const char* kHello = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par}";

TEST(RtfPageNames, LastThreeCharactersBecomeHtm) {
  // The last three characters are replaced by "htm": "/d/report.rtf" becomes "/d/report.htm", and
  // the two-character name "ab" is replaced by "htm" alone.
  EXPECT_EQ(ConvertedPageName("/d/report.rtf"), "/d/report.htm");
  EXPECT_EQ(ConvertedPageName("ab"), "htm");
}

TEST(RtfPage, LoadShowsTheDocumentAndItsPageConvertedInMemory) {
  test::TempDir dir;
  test::WriteFile(dir.File("hello.rtf"), kHello);
  FakeRichView view;
  FakePane output;
  FakeDesktop desktop;
  RtfPage page(view, output, desktop);

  desktop.fileChoices = {dir.File("hello.rtf")};
  page.LoadFile();
  EXPECT_EQ(view.shown, kHello);
  const auto lines = output.lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "<HTML>");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<TITLE>" + dir.File("hello.rtf") + "</TITLE>"),
            lines.end());
  EXPECT_EQ(lines.back(), "</HTML>");
  // The pane shows exactly the engine's page, titled with the file's name, and no file was
  // written for it.
  std::istringstream rtf(kHello);
  // The expected page is the engine's own output for the same text, with its empty TITLE line
  // filled in with the path, so the pane must match it line for line.
  std::vector<std::string> expected = SplitLines(RtfDocumentPage(rtf)).lines;
  std::replace(expected.begin(), expected.end(), std::string("<TITLE></TITLE>"),
               "<TITLE>" + dir.File("hello.rtf") + "</TITLE>");
  EXPECT_EQ(lines, expected);
  // The conversion is done in memory: no file for the page appears in the private temporary
  // folder.
  EXPECT_FALSE(std::filesystem::exists(PrivateTempFolder() + "/~hello.htm"));
  EXPECT_TRUE(desktop.errors.empty());

  desktop.fileChoices = {dir.File("hello.rtf")};
  // A second load replaces the lines instead of adding to them, so the pane holds the same page as
  // before.
  page.LoadFile();  // loading again replaces the page
  EXPECT_EQ(output.lines(), lines);
}

TEST(RtfPage, Html5ChoiceConvertsTheLoadedDocumentAgain) {
  test::TempDir dir;
  test::WriteFile(dir.File("hello.rtf"), kHello);
  FakeRichView view;
  FakePane output;
  FakeDesktop desktop;
  RtfPage page(view, output, desktop);
  // With nothing loaded, switching to HTML5 has nothing to convert and leaves the pane empty.
  page.SetHtml5(true);  // nothing loaded yet: nothing to convert
  EXPECT_TRUE(output.lines().empty());

  desktop.fileChoices = {dir.File("hello.rtf")};
  page.LoadFile();
  auto lines = output.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "<!DOCTYPE html>");
  // Titled with the file's name alone.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<title>hello.rtf</title>"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "<p><span style=\"font-family:'Arial';\">Hello</span></p>"),
            lines.end());

  // Switching back converts the loaded document again, in the upper-case HTML form, without a new
  // load.
  page.SetHtml5(false);
  lines = output.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "<HTML>");
  EXPECT_TRUE(desktop.errors.empty());
}

TEST(RtfPage, CancelAndMissingFileLeaveThePanes) {
  FakeRichView view;
  FakePane output;
  FakeDesktop desktop;
  RtfPage page(view, output, desktop);
  output.SetLines(LineList{{"earlier"}, false});
  view.shown = "earlier";
  // The cancelled load changes nothing. The missing file gives one error with its path and also
  // leaves both the view and the pane as they were.
  desktop.fileChoices = {std::nullopt};
  page.LoadFile();
  desktop.fileChoices = {std::string("/nonexistent/a.rtf")};
  page.LoadFile();
  EXPECT_EQ(output.lines(), std::vector<std::string>{"earlier"});
  EXPECT_EQ(view.shown, "earlier");
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find("/nonexistent/a.rtf"), std::string::npos);
}

// The desktop program converts beside the window; the output is empty meanwhile, and only the
// latest load's page is shown, whichever conversion ends first.
// A page whose work waits in a queue until the test runs it, as the window's runner runs it
// beside the window.
struct PageWithQueuedWork {
  PageWithQueuedWork() {
    // The runner only stores each work item and its callback; nothing runs until a test calls
    // them.
    page.SetRunner([this](Work work, std::function<void()> done) {
      queued.emplace_back(std::move(work), std::move(done));
    });
  }
  FakeRichView view;
  FakePane output;
  FakeDesktop desktop;
  RtfPage page{view, output, desktop};
  std::vector<std::pair<Work, std::function<void()>>> queued;
};

TEST(RtfPage, ConversionOfAReplacedLoadShowsNothing) {
  test::TempDir dir;
  test::WriteFile(dir.File("first.rtf"), kHello);
  test::WriteFile(dir.File("second.rtf"), kHello);
  PageWithQueuedWork queuing;
  // Binds all five members in their declaration order.
  auto& [view, output, desktop, page, queued] = queuing;
  output.SetLines(LineList{{"earlier"}, false});
  page.LoadAndConvert(dir.File("first.rtf"));
  // The pane is emptied as soon as a load starts, before any work has run.
  EXPECT_TRUE(output.lines().empty());
  page.LoadAndConvert(dir.File("second.rtf"));
  ASSERT_EQ(queued.size(), 2u);
  // Both conversions finish, then the second load's callback runs before the first's. The page
  // keeps the second file's title, so the stale first completion shows nothing.
  for (auto& [work, done] : queued) work(std::stop_token());
  queued[1].second();
  queued[0].second();
  const auto& lines = output.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<TITLE>" + dir.File("second.rtf") + "</TITLE>"),
            lines.end());
  EXPECT_TRUE(desktop.errors.empty());
}

// A conversion that the window asks to stop sees its document end there: it reads no further.
TEST(RtfPage, ConversionAskedToStopReadsNoFurther) {
  test::TempDir dir;
  // 1 << 20 characters, that is 1048576, come before "needle". A token that is already stopped
  // when the work starts must leave "needle" out of the page, while an unstopped one must show it.
  test::WriteFile(dir.File("long.rtf"), "{\\rtf1 " + std::string(1 << 20, 'x') + " needle}");
  PageWithQueuedWork queuing;
  auto& [view, output, desktop, page, queued] = queuing;
  for (const bool stop : {false, true}) {
    page.LoadAndConvert(dir.File("long.rtf"));
    ASSERT_EQ(queued.size(), 1u);
    std::stop_source source;
    if (stop) source.request_stop();
    queued[0].first(source.get_token());
    queued[0].second();
    // Cleared so that the next load's work is again at index 0.
    queued.clear();
    const bool found = std::any_of(
        output.lines().begin(), output.lines().end(),
        [](const std::string& line) { return line.find("needle") != std::string::npos; });
    EXPECT_EQ(found, !stop);
  }
  EXPECT_TRUE(desktop.errors.empty());
}

TEST(RtfPage, SaveProposesHtm) {
  FakeRichView view;
  FakePane output;
  FakeDesktop desktop;
  RtfPage page(view, output, desktop);
  // Save proposes the htm extension and RtfPage::kSaveFilter for the output pane.
  output.SetLines(LineList{{"<HTML>"}, true});
  page.Save();
  ASSERT_EQ(desktop.saveRequests.size(), 1u);
  EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "htm");
  EXPECT_EQ(desktop.saveRequests.back().filter, RtfPage::kSaveFilter);
}

}  // namespace
}  // namespace tessaly
