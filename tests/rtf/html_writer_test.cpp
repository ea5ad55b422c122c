// The HTML writer driven by events alone: the tags it writes from what it keeps itself.
#include "rtf/html_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tessaly::rtf {
namespace {

class Page {
 public:
  explicit Page(RtfOptions options = {}) : writer(out, options) { writer.StartDocument("t"); }

  // The lines between the page head and its closing lines.
  std::string Body() {
    writer.EndDocument();
    const std::string page = out.str();
    const std::string head = "ALINK=\"#FF0000\">\r\n";
    const std::size_t start = page.find(head) + head.size();
    return page.substr(start, page.size() - start - std::string("</BODY>\r\n</HTML>\r\n").size());
  }

  std::ostringstream out;
  HtmlWriter writer;
};

Look Bold() {
  Look look;
  look.bold = true;
  return look;
}

TEST(HtmlWriter, OpensALookBeforeItsTextAndClosesAndReopensAllTagsWhenItChanges) {
  Page page;
  Look look = Bold();
  look.alignCenter = true;
  look.color = 0xFF0000;
  look.hasFace = true;
  look.face = "A\"B";
  look.fontSize = 10;
  page.writer.ChangeLook();
  page.writer.Text(look, "x", "yz");
  look.italic = true;
  page.writer.ChangeLook();
  page.writer.Text(look, "w", {});
  page.writer.EndParagraph(look, false);
  page.writer.EndText(Look());
  EXPECT_EQ(page.Body(),
            "<CENTER><B><FONT COLOR=\"#FF0000\"><FONT FACE=\"A&quot;B\"><FONT SIZE=-1>xyz"
            "</FONT></FONT></FONT></B><B><I><FONT COLOR=\"#FF0000\"><FONT FACE=\"A&quot;B\">"
            "<FONT SIZE=-1>w</FONT></FONT></FONT></I></B></CENTER><BR>\r\n\r\n");
}

TEST(HtmlWriter, EscapesTextOnceAndNamesTheCharactersItKnows) {
  Page page({.encoding = Encoding::Cp1252});
  const Look plain;
  page.writer.Text(plain, "<", std::string_view("&b>\0c", 5));
  page.writer.CodedCharacter(plain, "\xE4", 0xE4);
  page.writer.CodedCharacter(plain, "\xE9", 0xE9);
  Look caps;
  caps.caps = true;
  page.writer.CodedCharacter(caps, "\xE4", 0xE4);
  page.writer.UnencodableCharacter(plain, 0x416);
  page.writer.Special(plain, SpecialCharacter::EmDash);
  page.writer.ListMarker(plain, "1.<");
  page.writer.EndParagraph(plain, false);
  EXPECT_EQ(page.Body(), "&lt;&amp;b&gt;c&auml;\xE9&Auml;&#1046;&mdash;1.&lt;<BR>\r\n\r\n");
}

TEST(HtmlWriter, AnchorEnclosesTheFirstCharacterAndALinkWaitsForText) {
  Page page;
  page.writer.StartContentsLink(2, 3, {});
  page.writer.Text(Look(), "a", "b");
  page.writer.EndLink();
  page.writer.HeadingAnchor(1, 1);
  page.writer.Text(Look(), "c", "d");
  page.writer.EndParagraph(Look(), false);
  EXPECT_EQ(page.Body(), "<A HREF=\"#2-3\">ab</A><A NAME=\"1-1\">c</A>d<BR>\r\n\r\n");
}

// A row's first cell goes out as it comes; later cells are held until they end, and what
// follows a row is dropped when the table ends or the next row starts. A paragraph end in a
// cell closes the look without beginning it anew, as the classic converter did.
TEST(HtmlWriter, HoldsBackCellsAndDropsWhatFollowsARow) {
  Page page;
  page.writer.StartTable();
  page.writer.Text(Look(), "a", {});
  page.writer.EndCell();
  page.writer.ChangeLook();
  page.writer.Text(Bold(), "b", {});
  page.writer.EndParagraph(Bold(), false);
  page.writer.Text(Bold(), "c", {});
  page.writer.EndCell();
  page.writer.EndRow();
  page.writer.Text(Look(), "lost", {});
  page.writer.EndParagraph(Look(), false);
  page.writer.EndTable(true);
  page.writer.Text(Look(), "after", {});
  EXPECT_EQ(page.Body(),
            "<BR>\r\n<TABLE BORDER=2><TR><TD>a</TD><TD><B>b</B><BR>\r\n"
            "c</TD></TR></TABLE><BR>\r\nafter\r\n");
}

TEST(HtmlWriter, InABulletedListAParagraphEndsItsItem) {
  Page page;
  page.writer.StartBulletList();
  page.writer.Text(Look(), "a", {});
  page.writer.EndParagraph(Look(), true);
  page.writer.StartListItem();
  page.writer.Text(Look(), "b", {});
  page.writer.EndLists(true, 1);
  page.writer.EndText(Look());
  EXPECT_EQ(page.Body(), "<UL><LI type=disc>a</LI><LI type=disc>b</LI></UL>\r\n");
}

}  // namespace
}  // namespace tessaly::rtf
