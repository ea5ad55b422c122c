// The "Change Header" dialog's logic with fake panes: OK keeps the edits, any other close
// drops them.
#include <gtest/gtest.h>

#include "app/fakes.h"
#include "app/header_footer_editor.h"
#include "support/test_support.h"

namespace tessaly {
namespace {

using test::FakeDesktop;
using test::FakePane;
using Lines = std::vector<std::string>;

// The dialog edits templates through the two fake panes and reports to the fake desktop.
struct HeaderFooterEditorTest : testing::Test {
  FakePane headerPane, footerPane;
  FakeDesktop desktop;
  HeaderFooterTemplates templates;
  HeaderFooterEditor dialog{templates, headerPane, footerPane, desktop};
};

TEST_F(HeaderFooterEditorTest, OkKeepsEditsAndCancelRestores) {
  dialog.ShowTemplates();
  headerPane.Type("<h>");
  // Ok commits the panes into templates; Close alone, as later, throws away the unsaved restores.
  dialog.Ok();
  dialog.Close();
  EXPECT_EQ(templates.header().lines, Lines{"<h>"});

  dialog.ShowTemplates();
  EXPECT_EQ(headerPane.lines(), Lines{"<h>"});
  dialog.RestoreDefaultHeader();
  dialog.RestoreDefaultFooter();
  dialog.Close();  // cancel: the edited header stays
  EXPECT_EQ(templates.header().lines, Lines{"<h>"});

  dialog.ShowTemplates();
  dialog.RestoreDefaultHeader();
  dialog.Ok();
  dialog.Close();
  // The default header is seven lines and the default footer the two closing tags.
  EXPECT_EQ(templates.header().lines.size(), 7u);
  EXPECT_EQ(templates.footer().lines, (Lines{"</body>", "</html>"}));
}

TEST_F(HeaderFooterEditorTest, LoadReplacesOnePaneAndEmptyTemplatesWrapWithBlankLines) {
  test::TempDir dir;
  test::WriteFile(dir.File("h.html"), "<x>\n<y>\n");
  dialog.ShowTemplates();
  desktop.fileChoices = {dir.File("h.html")};
  // LoadHeader replaces only the header pane, from the file the fake dialog answers.
  dialog.LoadHeader();
  EXPECT_EQ(headerPane.lines(), (Lines{"<x>", "<y>"}));
  EXPECT_EQ(footerPane.lines(), (Lines{"</body>", "</html>"}));
  headerPane.Clear();
  footerPane.Clear();
  dialog.Ok();
  dialog.Close();
  // Cleared panes give empty templates, yet wrapping still puts one blank line before and one
  // after the body.
  EXPECT_EQ(WrapInTemplates(templates.header(), LineList{{"b"}, false}, templates.footer()).lines,
            (Lines{"", "b", ""}));
}

}  // namespace
}  // namespace tessaly
