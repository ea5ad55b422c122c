// The page "TXT to HTML", driven through its event handlers with fake panes.
#include <gtest/gtest.h>

#include "app/fakes.h"
#include "app/text_html_page.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using Lines = std::vector<std::string>;

struct TextToHtmlPageTest : testing::Test {
  // Input edits are routed to InputChanged, so typing into the input pane resets the page as in
  // the window.
  TextToHtmlPageTest() { input.onEdit = [this] { page.InputChanged(); }; }
  FakePane input, output;
  FakeDesktop desktop;
  // templates comes before page in declaration order, so it exists when the page is constructed
  // with it.
  HeaderFooterTemplates templates;
  TextToHtmlPage page{input, output, desktop, templates};
};

TEST_F(TextToHtmlPageTest, ModesTreatBlanksApart) {
  // A worked case: "<c>" becomes "&lt;c&gt;" in both modes and each line ends in "<br />". Only
  // NonBreaking replaces the two spaces with &nbsp;, and the tab survives both.
  input.Type("a  b\t<c>");
  page.ModeMouseDown(BlankMode::Standard, true);
  EXPECT_EQ(output.lines(), Lines{"a  b\t&lt;c&gt;<br />"});
  page.ModeMouseDown(BlankMode::NonBreaking, true);
  EXPECT_EQ(output.lines(), Lines{"a&nbsp;&nbsp;b\t&lt;c&gt;<br />"});
  EXPECT_EQ(page.checked(), BlankMode::NonBreaking);
}

TEST_F(TextToHtmlPageTest, AddHeaderRedoesTheCheckedModeOnly) {
  input.Type("x y");
  // A header press with no mode checked leaves the output empty. The header stays on, so the next
  // mode press wraps its page.
  page.AddHeaderReleased(true);  // no mode checked: stays empty
  EXPECT_TRUE(output.IsEmpty());
  page.ModeMouseDown(BlankMode::NonBreaking, true);
  // Expected size is header lines, three lines around and including the converted one, and footer
  // lines.
  const std::size_t wrapped =
      templates.header().lines.size() + 1 + 1 + 1 + templates.footer().lines.size();
  EXPECT_EQ(output.lines().size(), wrapped);
  // Releasing the header redoes only the checked mode: the bare line comes back and the check is
  // kept.
  page.AddHeaderReleased(false);
  EXPECT_EQ(output.lines(), Lines{"x&nbsp;y<br />"});
  EXPECT_EQ(page.checked(), BlankMode::NonBreaking);
}

TEST_F(TextToHtmlPageTest, ChangeHeaderAndTypingReset) {
  input.Type("x");
  page.ModeMouseDown(BlankMode::Standard, true);
  // ChangeHeaderClicked clears the output and the check; a later edit does the same.
  page.ChangeHeaderClicked();
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
  page.ModeMouseDown(BlankMode::Standard, true);
  input.Type("y");
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
}

TEST_F(TextToHtmlPageTest, FailedLoadLeavesInputEmptyAndOutputAlone) {
  input.Type("x");
  page.ModeMouseDown(BlankMode::Standard, true);
  // The failed read empties the input but raises no edit, so the converted output and the Standard
  // check remain, and the error carries the path.
  desktop.fileChoices = {std::string("/nonexistent/t.txt")};
  page.LoadFile();
  EXPECT_TRUE(input.IsEmpty());
  EXPECT_EQ(output.lines(), Lines{"x<br />"});
  EXPECT_EQ(page.checked(), BlankMode::Standard);
  EXPECT_EQ(desktop.errors.back(), "Can not open file: \r\n/nonexistent/t.txt");
}

}  // namespace
}  // namespace tessaly
