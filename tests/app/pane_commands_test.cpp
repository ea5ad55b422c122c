/*
 * Tests the pane commands the pages share: pasting from and copying to the clipboard, loading a
 * pane from a chosen file, saving a pane with the right line ends, and writing the shared preview
 * page. Each test drives a FakePane and a FakeDesktop. The desktop's fileChoices answer the file
 * dialogs in turn, and its errors, notices, openRequests and saveRequests record what the commands
 * asked of the user. The pane's edits counter counts change notifications, so a paste that counts
 * as an edit can be told apart from one that only empties the pane.
 */
#include "app/pane_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/fakes.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;

TEST(PastePane, PastesAsAnEditOrOnlyEmpties) {
  FakeDesktop desktop;
  FakePane pane;
  pane.SetLines(SplitLines("old"));
  // The CRLF in "a\r\nb" splits it into exactly two lines, and the whole paste raises one change
  // notification.
  desktop.clipboard = "a\r\nb";
  PastePane(pane, desktop);
  EXPECT_EQ(pane.lines(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(pane.edits, 1);

  // With no text on the clipboard the pane is still emptied, but the counter stays at 1, so no
  // page hears of it as an edit.
  desktop.clipboard.reset();
  PastePane(pane, desktop);
  EXPECT_TRUE(pane.IsEmpty());
  EXPECT_EQ(pane.edits, 1);  // emptied without a change notification
}

TEST(CopyPane, JoinsWithCrLfAndLeavesClipboardForEmptyPane) {
  FakeDesktop desktop;
  FakePane pane;
  // An empty pane copies nothing, so the clipboard keeps whatever it held.
  desktop.clipboard = "kept";
  CopyPane(pane, desktop);
  EXPECT_EQ(desktop.clipboard, "kept");
  // "x\ny\n" splits into two lines, because the final newline adds no empty line. They are joined
  // back with CRLF and no line end after the last one, giving "x\r\ny".
  pane.SetLines(SplitLines("x\ny\n"));
  CopyPane(pane, desktop);
  EXPECT_EQ(desktop.clipboard, "x\r\ny");
}

TEST(LoadPaneFromFile, ReadsOrReportsAndLeavesPaneEmpty) {
  test::TempDir dir;
  test::WriteFile(dir.File("in.txt"), "one\ntwo\n");
  FakeDesktop desktop;
  FakePane pane;
  pane.SetLines(SplitLines("before"));

  // A nullopt choice stands for a cancelled dialog: the command returns false, leaves the pane
  // untouched and reports no error.
  desktop.fileChoices = {std::nullopt};
  EXPECT_FALSE(LoadPaneFromFile(pane, desktop, "F|*.txt", Encoding::Utf8));
  EXPECT_EQ(pane.lines(), std::vector<std::string>{"before"});  // cancelled: untouched

  desktop.fileChoices = {dir.File("in.txt")};
  EXPECT_TRUE(LoadPaneFromFile(pane, desktop, "F|*.txt", Encoding::Utf8));
  EXPECT_EQ(pane.lines(), (std::vector<std::string>{"one", "two"}));
  // The filter string reaches the open dialog unchanged.
  EXPECT_EQ(desktop.openRequests.back().filter, "F|*.txt");

  // A file that cannot be read returns false and empties the pane. The message is the fixed text
  // plus the path. Neither this failed load nor the successful one above raised a change
  // notification.
  desktop.fileChoices = {dir.File("missing.txt")};
  EXPECT_FALSE(LoadPaneFromFile(pane, desktop, "F|*.txt", Encoding::Utf8));
  EXPECT_TRUE(pane.IsEmpty());
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_EQ(desktop.errors[0], "Can not open file: \r\n" + dir.File("missing.txt"));
  EXPECT_EQ(pane.edits, 0);
}

// A pane filled from a file keeps that file's line ends, through edits too; text typed or
// pasted into an emptied pane saves with the platform's line end, LF.
TEST(SavePaneToFile, WritesTheLineEndsOfItsSourceFileOrLf) {
  test::TempDir dir;
  test::WriteFile(dir.File("lf.txt"), "a\nb\n");
  test::WriteFile(dir.File("crlf.txt"), "a\r\nb\r\n");
  const struct {
    const char* file;  // loaded first, or null for an emptied pane
    const char* typed;
    std::string saved;
  } cases[] = {
      {"lf.txt", nullptr, "a\nb\n"},
      {"crlf.txt", nullptr, "a\r\nb\r\n"},
      {"lf.txt", "c", "c\n"},
      {"crlf.txt", "c", "c\r\n"},
      {nullptr, "c\r\nd", "c\nd\n"},
  };
  for (const auto& c : cases) {
    // Labels each row, so a failing row names its file and typed text.
    SCOPED_TRACE(std::string(c.file ? c.file : "empty") + " " + (c.typed ? c.typed : ""));
    FakeDesktop desktop;
    FakePane pane;
    if (c.file) {
      desktop.fileChoices = {dir.File(c.file)};
      // Loading records the file's line end for the pane, and that choice outlives the typing
      // below. Row three traces as: lf.txt is loaded, "c" replaces its text, and the save writes
      // "c\n".
      ASSERT_TRUE(LoadPaneFromFile(pane, desktop, "", Encoding::Utf8));
    }
    // In the last row nothing was loaded, so "c\r\nd" is saved with LF after every line, the last
    // line included: "c\nd\n".
    if (c.typed) pane.Type(c.typed);
    desktop.fileChoices = {dir.File("out.htm")};
    ASSERT_TRUE(SavePaneToFile(pane, desktop, "htm", "HTML|*.htm"));
    EXPECT_EQ(test::ReadFile(dir.File("out.htm")), c.saved);
    EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "htm");
  }
}

TEST(SavePaneToFile, AWriteErrorIsShownWithItsOwnText) {
  test::TempDir dir;
  FakeDesktop desktop;
  FakePane pane;
  pane.Type("c");
  // The folders on this path do not exist, so the write fails and the error carries the file's
  // name.
  desktop.fileChoices = {dir.File("no/such/dir/x.htm")};
  EXPECT_FALSE(SavePaneToFile(pane, desktop, "htm", "HTML|*.htm"));
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find("x.htm"), std::string::npos);
}

TEST(SavePaneToFile, AnEmptyPaneIsNotSavedAndTheUserIsTold) {
  FakeDesktop desktop;
  FakePane pane;
  // The file choice is there but never used: an empty pane opens no save dialog, shows the notice
  // kNothingToSave and reports no error.
  desktop.fileChoices = {std::string("/nonexistent/never-asked.htm")};
  EXPECT_FALSE(SavePaneToFile(pane, desktop, "htm", "HTML|*.htm"));
  EXPECT_TRUE(desktop.saveRequests.empty());
  EXPECT_EQ(desktop.notices, std::vector<std::string>{kNothingToSave});
  EXPECT_TRUE(desktop.errors.empty());
}

TEST(PreviewLines, WritesOneSharedFileAndOpensIt) {
  FakeDesktop desktop;
  // Both calls write the same file, so the second one's text replaces the first. The file holds
  // three leading bytes, then the line ending in CRLF, and is opened once per call.
  PreviewLines(SplitLines("<b>1</b>"), desktop);
  PreviewLines(LineList{{"<b>2</b>"}, false}, desktop);
  const std::string name = PreviewFileName();
  EXPECT_EQ(name.substr(name.rfind('/') + 1), "~Tessaly_vpChar.htm");
  EXPECT_EQ(desktop.opened, (std::vector<std::string>{name, name}));
  EXPECT_EQ(test::ReadFile(name), "\xEF\xBB\xBF<b>2</b>\r\n");
  EXPECT_TRUE(desktop.errors.empty());

  // When the shell cannot open the page, the file is still written and the one error gives its
  // path, so the user can open it by hand.
  desktop.shellWorks = false;
  PreviewLines(SplitLines("x"), desktop);
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_EQ(desktop.errors[0],
            "Can not start a web browser to show the preview. The page is saved in:\r\n" +
                name + "\r\nOpen it in a browser by hand.");

  // DeletePreviewFile removes the shared file; a second call with nothing left to delete reports
  // no error.
  DeletePreviewFile();
  EXPECT_FALSE(std::filesystem::exists(name));
  DeletePreviewFile();  // nothing to delete is no error
}

}  // namespace
}  // namespace tessaly
