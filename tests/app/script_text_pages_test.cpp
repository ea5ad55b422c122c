// The pages "HTML to Other" and "TXT to HTML" and the header dialog, driven through their
// event handlers with fake panes.
#include <gtest/gtest.h>

#include "app/fakes.h"
#include "app/header_dialog.h"
#include "app/html_script_page.h"
#include "app/text_html_page.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using Lines = std::vector<std::string>;

struct ScriptPageFixture : testing::Test {
  // Routes the input pane's edit notification to InputChanged, so Type and Paste into the input
  // reset the page the way an edit in the window does.
  ScriptPageFixture() { input.onEdit = [this] { page.InputChanged(); }; }
  FakePane input, output;
  FakeDesktop desktop;
  // Declared after the panes and the desktop, so those are constructed before the page that is
  // built from them.
  HtmlToScriptPage page{input, output, desktop, {}};
};

TEST_F(ScriptPageFixture, PressConvertsAndLeftButtonChecks) {
  input.Type("<a href=\"x\">");
  page.TargetMouseDown(ScriptTarget::Php, /*leftButton=*/true);
  // A worked case: the quotes in the tag are escaped as \", a \n is added inside the string, and
  // the echo sits between "<?php" and "?>".
  EXPECT_EQ(output.lines(), (Lines{"<?php", "echo \"<a href=\\\"x\\\">\\n\";", "?>"}));
  EXPECT_EQ(page.checked(), ScriptTarget::Php);

  // A right press converts to ASP and replaces the output, but the checked target stays Php.
  page.TargetMouseDown(ScriptTarget::Asp, /*leftButton=*/false);
  EXPECT_EQ(output.lines().front(), "<%");
  EXPECT_EQ(page.checked(), ScriptTarget::Php);  // a right press converts without checking
}

TEST_F(ScriptPageFixture, TypingEmptiesOutputAndUnchecks) {
  page.TargetMouseDown(ScriptTarget::Asp, true);
  // Empty input still gives the three-line ASP form around an empty string.
  EXPECT_EQ(output.lines(), (Lines{"<%", "Response.Write \"\"", "%>"}));
  input.Type("x");
  // A typed edit empties the output and leaves no target checked.
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
}

TEST_F(ScriptPageFixture, SaveOffersTheCheckedTargetsFormat) {
  test::TempDir dir;
  // The input is empty here; a right press on Perl checks nothing, so Save falls back to the htm
  // extension.
  page.TargetMouseDown(ScriptTarget::Perl, false);
  desktop.fileChoices = {dir.File("a.htm")};
  page.Save();
  EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "htm");
  // The left press checks Perl, and Save then offers pl with the Perl and CGI filter.
  page.TargetMouseDown(ScriptTarget::Perl, true);
  desktop.fileChoices = {dir.File("a.pl")};
  page.Save();
  EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "pl");
  EXPECT_EQ(desktop.saveRequests.back().filter,
            "Perl Files (*.pl)|*.pl|CGI files (*.cgi)|*.cgi|All Files|*.*");
}

TEST_F(ScriptPageFixture, LoadReplacesInputAndResetsButKeepsItOnError) {
  test::TempDir dir;
  test::WriteFile(dir.File("p.html"), "<p>\n");
  input.Type("old");
  page.TargetMouseDown(ScriptTarget::Asp, true);
  desktop.fileChoices = {dir.File("missing.html")};
  // The read of a missing file fails: the input and the output stay as they were and one error
  // names the file.
  page.LoadFile();
  EXPECT_EQ(input.lines(), Lines{"old"});  // a failed read keeps the input and the output
  EXPECT_FALSE(output.IsEmpty());
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find("missing.html"), std::string::npos);

  desktop.fileChoices = {dir.File("p.html")};
  // A successful load replaces the input as an edit, which empties the output and unchecks the
  // target. The open dialog uses kLoadFilter.
  page.LoadFile();
  EXPECT_EQ(input.lines(), Lines{"<p>"});
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
  EXPECT_EQ(desktop.openRequests.back().filter, HtmlToScriptPage::kLoadFilter);
}

TEST_F(ScriptPageFixture, PasteResetsThroughTheEdit) {
  page.TargetMouseDown(ScriptTarget::Jsp, true);
  desktop.clipboard = "<b>";
  // Paste goes into the input pane as an edit, so it resets the page just as typing does.
  page.Paste();
  EXPECT_EQ(input.lines(), Lines{"<b>"});
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
}

struct TextPageFixture : testing::Test {
  // The same wiring for the text page: input edits reach InputChanged.
  TextPageFixture() { input.onEdit = [this] { page.InputChanged(); }; }
  FakePane input, output;
  FakeDesktop desktop;
  // The templates are declared before the page, which is built from them.
  HeaderFooterTemplates templates;
  TextToHtmlPage page{input, output, desktop, templates};
};

TEST_F(TextPageFixture, ModesTreatBlanksApart) {
  // Standard mode escapes < and > as entities, keeps the two spaces and the tab, and ends the line
  // with <br />. NonBreaking then turns each space into &nbsp; and leaves the tab alone.
  input.Type("a  b\t<c>");
  page.ModeMouseDown(BlankMode::Standard, true);
  EXPECT_EQ(output.lines(), Lines{"a  b\t&lt;c&gt;<br />"});
  page.ModeMouseDown(BlankMode::NonBreaking, true);
  EXPECT_EQ(output.lines(), Lines{"a&nbsp;&nbsp;b\t&lt;c&gt;<br />"});
  EXPECT_EQ(page.checked(), BlankMode::NonBreaking);
}

TEST_F(TextPageFixture, AddHeaderRedoesTheCheckedModeOnly) {
  input.Type("x y");
  // Turning the header on while no mode is checked converts nothing, but the choice is kept for
  // the next mode press.
  page.AddHeaderReleased(true);  // no mode checked: stays empty
  EXPECT_TRUE(output.IsEmpty());
  page.ModeMouseDown(BlankMode::NonBreaking, true);
  // The wrapped page has as many lines as the header, then three lines of which the one converted
  // line is one, then as many as the footer.
  const std::size_t wrapped =
      templates.header().lines.size() + 1 + 1 + 1 + templates.footer().lines.size();
  EXPECT_EQ(output.lines().size(), wrapped);
  // Turning the header off converts again in the checked mode, without the wrapping, and
  // NonBreaking stays checked.
  page.AddHeaderReleased(false);
  EXPECT_EQ(output.lines(), Lines{"x&nbsp;y<br />"});
  EXPECT_EQ(page.checked(), BlankMode::NonBreaking);
}

TEST_F(TextPageFixture, ChangeHeaderAndTypingReset) {
  input.Type("x");
  page.ModeMouseDown(BlankMode::Standard, true);
  // Changing the header empties the output and unchecks the mode, as a typed edit does.
  page.ChangeHeaderClicked();
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
  page.ModeMouseDown(BlankMode::Standard, true);
  input.Type("y");
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
}

TEST_F(TextPageFixture, FailedLoadLeavesInputEmptyAndOutputAlone) {
  input.Type("x");
  page.ModeMouseDown(BlankMode::Standard, true);
  // A failed read empties the input without an edit notification: the output and the checked mode
  // survive, and the error is the fixed text plus the path.
  desktop.fileChoices = {std::string("/nonexistent/t.txt")};
  page.LoadFile();
  EXPECT_TRUE(input.IsEmpty());
  EXPECT_EQ(output.lines(), Lines{"x<br />"});
  EXPECT_EQ(page.checked(), BlankMode::Standard);
  EXPECT_EQ(desktop.errors.back(), "Can not open file: \r\n/nonexistent/t.txt");
}

struct HeaderDialogFixture : testing::Test {
  FakePane headerPane, footerPane;
  FakeDesktop desktop;
  HeaderFooterTemplates templates;
  // The dialog edits templates through the two panes and reports through desktop.
  HeaderDialog dialog{templates, headerPane, footerPane, desktop};
};

TEST_F(HeaderDialogFixture, OkKeepsEditsAndCancelRestores) {
  // Ok copies the header pane into templates; FormClose alone does not.
  dialog.FormShow();
  headerPane.Type("<h>");
  dialog.Ok();
  dialog.FormClose();
  EXPECT_EQ(templates.header().lines, Lines{"<h>"});

  // FormShow puts the stored header back into its pane. Restoring the defaults and closing without
  // Ok acts as a cancel, so "<h>" is kept.
  dialog.FormShow();
  EXPECT_EQ(headerPane.lines(), Lines{"<h>"});
  dialog.RestoreDefaultHeader();
  dialog.RestoreDefaultFooter();
  dialog.FormClose();  // cancel: the edited header stays
  EXPECT_EQ(templates.header().lines, Lines{"<h>"});

  // After Ok the restored default header has 7 lines, and the footer holds its default two lines.
  dialog.FormShow();
  dialog.RestoreDefaultHeader();
  dialog.Ok();
  dialog.FormClose();
  EXPECT_EQ(templates.header().lines.size(), 7u);
  EXPECT_EQ(templates.footer().lines, (Lines{"</body>", "</html>"}));
}

TEST_F(HeaderDialogFixture, LoadReplacesOnePaneAndEmptyTemplatesWrapWithBlankLines) {
  test::TempDir dir;
  test::WriteFile(dir.File("h.html"), "<x>\n<y>\n");
  dialog.FormShow();
  desktop.fileChoices = {dir.File("h.html")};
  // LoadHeader replaces only the header pane, and the footer pane keeps its default.
  dialog.LoadHeader();
  EXPECT_EQ(headerPane.lines(), (Lines{"<x>", "<y>"}));
  EXPECT_EQ(footerPane.lines(), (Lines{"</body>", "</html>"}));
  // Both panes are saved empty. Wrapping "b" in empty templates then gives a blank line on each
  // side: "", "b", "".
  headerPane.Clear();
  footerPane.Clear();
  dialog.Ok();
  dialog.FormClose();
  EXPECT_EQ(WrapInTemplates(templates.header(), LineList{{"b"}, false}, templates.footer()).lines,
            (Lines{"", "b", ""}));
}

}  // namespace
}  // namespace tessaly
