// The HTML writer driven by events alone: the tags it writes from what it keeps itself.
#include "rtf/html_writer.h"

#include <gtest/gtest.h>

#include <functional>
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

// Addresses become links where the writer writes the text: the link ends at a blank, a comma
// or any tag of the writer's, and the text of a link of the page's own is not linked again.
TEST(HtmlWriter, MakesAddressesInTheTextLinks) {
  const Look plain;
  const struct {
    const char* name;
    std::function<void(HtmlWriter&)> events;
    std::string body;
  } cases[] = {
      {"comma and blank end it",
       [&](HtmlWriter& w) { w.Text(plain, "s", "ee http://a.org/x, http://b c"); },
       "see <A HREF=\"http://a.org/x\">http://a.org/x</A>, <A HREF=\"http://b\">http://b</A> c"},
      {"across text events",
       [&](HtmlWriter& w) {
         w.Text(plain, "h", "tt");
         w.Text(plain, "p", ":/");
         w.CodedCharacter(plain, "/", 0);
         w.Text(plain, "a", ".b");
         w.Text(plain, " ", "c");
       },
       "<A HREF=\"http://a.b\">http://a.b</A> c"},
      {"a tag of a look ends it",
       [&](HtmlWriter& w) {
         w.Text(Bold(), "h", "ttp://a");
         w.ChangeLook();
         w.Text(plain, "b", {});
       },
       "<B><A HREF=\"http://a\">http://a</A></B>b"},
      {"a tag inside the scheme leaves it text",
       [&](HtmlWriter& w) {
         w.Text(Bold(), "h", "tt");
         w.ChangeLook();
         w.Text(plain, "p", "://x y");
       },
       "<B>htt</B>p://x y"},
      {"entities and quotes stay in the address",
       [&](HtmlWriter& w) {
         w.Text(plain, "h", "ttp://a?b&c=\"d\"");
         w.Special(plain, SpecialCharacter::EmDash);
         w.Text(plain, " ", {});
       },
       "<A HREF=\"http://a?b&amp;c=&quot;d&quot;&mdash;\">http://a?b&amp;c=\"d\"&mdash;</A> "},
      {"inside a hyperlink field",
       [&](HtmlWriter& w) {
         w.StartHyperlink(plain, "http://t/");
         w.Text(plain, "h", "ttp://shown");
         w.EndHyperlink();
         w.Text(plain, " ", "http://after");
       },
       "<A HREF=\"http://t/\">http://shown</A> <A HREF=\"http://after\">http://after</A>"},
      {"an anchor's character",
       [&](HtmlWriter& w) {
         w.HeadingAnchor(1, 1);
         w.Text(plain, "h", "ttp://x");
       },
       "<A NAME=\"1-1\">h</A>ttp://x"},
      {"in a held cell",
       [&](HtmlWriter& w) {
         w.StartTable();
         w.Text(plain, "a", {});
         w.EndCell();
         w.Text(plain, "h", "ttp://c");
         w.EndCell();
         w.EndRow();
         w.EndTable(true);
       },
       "<BR>\r\n<TABLE BORDER=2><TR><TD>a</TD><TD><A HREF=\"http://c\">http://c</A></TD></TR>"
       "</TABLE><BR>\r\n"},
      {"too long",
       [&](HtmlWriter& w) {
         w.Text(plain, "h", "ttp://" + std::string(4100, 'a') + " http://b c");
       },
       "http://" + std::string(4100, 'a') + " <A HREF=\"http://b\">http://b</A> c"},
  };
  for (const auto& c : cases) {
    Page page;
    c.events(page.writer);
    page.writer.EndParagraph(plain, false);
    EXPECT_EQ(page.Body(), c.body + "<BR>\r\n\r\n") << c.name;
  }
}

// The last line of a document that no paragraph mark ends has always been written without
// links.
TEST(HtmlWriter, WritesNoLinksInTheRestLine) {
  Page page;
  page.writer.Text(Look(), "s", "ee http://a.org, http://b");
  page.writer.EndText(Look());
  EXPECT_EQ(page.Body(), "see http://a.org, http://b\r\n");
}

// Where the optimizer removes a pair of tags that the writer wrote in an address, the link
// ends at the pair all the same: the writer decides where an address ends from its own tags.
TEST(HtmlWriter, EndsAnAddressAtATagPairThatOptimizingRemoves) {
  Page page({.optimize = true});
  page.writer.Text(Bold(), "h", "ttp://a");
  page.writer.ChangeLook();
  page.writer.Text(Bold(), "b", {});
  page.writer.EndParagraph(Bold(), false);
  EXPECT_EQ(page.Body(), "<B><A HREF=\"http://a\">http://a</A>b</B><BR>\r\n\r\n");
}

}  // namespace
}  // namespace tessaly::rtf
