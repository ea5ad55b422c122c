// The page "HTML to Other", driven through its event handlers with fake panes.
#include <gtest/gtest.h>

#include "app/fakes.h"
#include "app/html_script_page.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using Lines = std::vector<std::string>;

struct HtmlToScriptPageTest : testing::Test {
  HtmlToScriptPageTest() { input.onEdit = [this] { page.InputChanged(); }; }
  FakePane input, output;
  FakeDesktop desktop;
  HtmlToScriptPage page{input, output, desktop, {}};
};

TEST_F(HtmlToScriptPageTest, PressConvertsAndLeftButtonChecks) {
  input.Type("<a href=\"x\">");
  page.TargetMouseDown(ScriptTarget::Php, /*leftButton=*/true);
  EXPECT_EQ(output.lines(), (Lines{"<?php", "echo \"<a href=\\\"x\\\">\\n\";", "?>"}));
  EXPECT_EQ(page.checked(), ScriptTarget::Php);

  page.TargetMouseDown(ScriptTarget::Asp, /*leftButton=*/false);
  EXPECT_EQ(output.lines().front(), "<%");
  EXPECT_EQ(page.checked(), ScriptTarget::Php);  // a right press converts without checking
}

TEST_F(HtmlToScriptPageTest, ATargetCheckedWithoutTheMouseConvertsAndSaveFollowsIt) {
  test::TempDir dir;
  input.Type("<p>");
  page.TargetMouseDown(ScriptTarget::Asp, /*leftButton=*/true);
  page.TargetChecked(ScriptTarget::Asp);  // the click that follows the press
  EXPECT_EQ(output.lines().front(), "<%");

  page.TargetChecked(ScriptTarget::Perl);
  EXPECT_EQ(page.checked(), ScriptTarget::Perl);
  EXPECT_EQ(output.lines(), ConvertHtmlToScript(input.Lines(), ScriptTarget::Perl).lines);
  desktop.fileChoices = {dir.File("p.pl")};
  page.Save();
  EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "pl");
  EXPECT_TRUE(test::ReadFile(dir.File("p.pl")).starts_with(output.lines().front()));
}

TEST_F(HtmlToScriptPageTest, TypingEmptiesOutputAndUnchecks) {
  page.TargetMouseDown(ScriptTarget::Asp, true);
  EXPECT_EQ(output.lines(), (Lines{"<%", "Response.Write \"\"", "%>"}));
  input.Type("x");
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
}

TEST_F(HtmlToScriptPageTest, SaveOffersTheCheckedTargetsFormat) {
  test::TempDir dir;
  input.Type("<p>");
  page.TargetMouseDown(ScriptTarget::Perl, false);
  desktop.fileChoices = {dir.File("a.htm")};
  page.Save();
  EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "htm");
  page.TargetMouseDown(ScriptTarget::Perl, true);
  desktop.fileChoices = {dir.File("a.pl")};
  page.Save();
  EXPECT_EQ(desktop.saveRequests.back().defaultExtension, "pl");
  EXPECT_EQ(desktop.saveRequests.back().filter,
            "Perl Files (*.pl)|*.pl|CGI files (*.cgi)|*.cgi|All Files|*.*");
}

TEST_F(HtmlToScriptPageTest, LoadReplacesInputAndResetsButKeepsItOnError) {
  test::TempDir dir;
  test::WriteFile(dir.File("p.html"), "<p>\n");
  input.Type("old");
  page.TargetMouseDown(ScriptTarget::Asp, true);
  desktop.fileChoices = {dir.File("missing.html")};
  page.LoadFile();
  EXPECT_EQ(input.lines(), Lines{"old"});  // a failed read keeps the input and the output
  EXPECT_FALSE(output.IsEmpty());
  ASSERT_EQ(desktop.errors.size(), 1u);
  EXPECT_NE(desktop.errors[0].find("missing.html"), std::string::npos);

  desktop.fileChoices = {dir.File("p.html")};
  page.LoadFile();
  EXPECT_EQ(input.lines(), Lines{"<p>"});
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
  EXPECT_EQ(desktop.openRequests.back().filter, HtmlToScriptPage::kLoadFilter);
}

TEST_F(HtmlToScriptPageTest, PasteResetsThroughTheEdit) {
  page.TargetMouseDown(ScriptTarget::Jsp, true);
  desktop.clipboard = "<b>";
  page.Paste();
  EXPECT_EQ(input.lines(), Lines{"<b>"});
  EXPECT_TRUE(output.IsEmpty());
  EXPECT_FALSE(page.checked());
}

}  // namespace
}  // namespace tessaly
