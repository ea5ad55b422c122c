#include "app/html_pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaly {
namespace {

constexpr const char* kLine = "<P style=\"margin-top:0px; margin-bottom:0px;\">";
constexpr const char* kEmpty =
    "<P style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px;\"><BR></P>";

std::string Page(const std::string& body) {
  return "<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\">" + body +
         "</BODY>\n</HTML>\n";
}

// The whole body in one piece.
std::string Cut(const std::string& body) {
  HtmlPageCutter cutter(Page(body));
  std::string all = cutter.NextPiece(1 << 30);
  EXPECT_TRUE(cutter.AtEnd());
  EXPECT_EQ(cutter.NextPiece(1 << 30), "");
  return all;
}

std::string Line(const std::string& html) { return kLine + html + "</P>"; }

TEST(HtmlPageCutter, KeepsThePageOpeningAndCutsOnlyTheBody) {
  HtmlPageCutter cutter(Page("a<BR>\n"));
  EXPECT_EQ(cutter.Opening(), "<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\">");
  EXPECT_EQ(cutter.NextPiece(100), Line("a"));
  EXPECT_TRUE(cutter.AtEnd());
}

TEST(HtmlPageCutter, MakesEachTopLevelLineAParagraph) {
  struct Case {
    const char* body;
    std::string pieces;
  };
  const Case cases[] = {
      {"<B>one</B><BR>\n<I>two</I><BR>\n", Line("<B>one</B>") + Line("\n<I>two</I>")},
      // Empty lines stay, as paragraphs the view does not drop; a trailing one does not.
      {"a<BR>\n<BR>\nb<BR>\n  \n", Line("a") + kEmpty + Line("\nb")},
      // The converter's unclosed paragraph tag is an empty line of its own.
      {"a<P>b", Line("a") + kEmpty + Line("b")},
      // Inline tags open at a break are closed and opened again.
      {"<FONT FACE=\"X\"><B>a<BR>b</B></FONT><BR>",
       Line("<FONT FACE=\"X\"><B>a</B></FONT>") + Line("<FONT FACE=\"X\"><B>b</B></FONT>")},
      // Line breaks inside tags, quoted '>' and comments do not cut.
      {"<FONT\nCOLOR=\"#000000\">a</FONT\n><A HREF=\"x>y\">b</A><!-- c<BR> -->d<BR>",
       Line("<FONT\nCOLOR=\"#000000\">a</FONT\n><A HREF=\"x>y\">b</A>d")},
      // A lone '<' and a stray end tag are text for the view to handle.
      {"a < b</I><BR>", Line("a < b</I>")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cut(c.body), c.pieces) << c.body;
  }
}

TEST(HtmlPageCutter, KeepsTablesListsAndAlignedBlocksWhole) {
  const std::string table = "<TABLE><TR><TD>x<BR>y<P>z</TD></TR></TABLE>";
  EXPECT_EQ(Cut("a" + table + "b<BR>"), Line("a") + table + Line("b"));
  const std::string list = "<UL><LI type=disc>one<BR></LI><UL><LI>two</LI></UL></UL>";
  EXPECT_EQ(Cut(list + "\n"), list);
  EXPECT_EQ(Cut("<CENTER>t<BR>u</CENTER><BR>"), "<CENTER>t<BR>u</CENTER>" + std::string(kEmpty));
  // Inline tags around a block wrap it, and go on after it.
  EXPECT_EQ(Cut("<B>a<CENTER>t</CENTER>b</B><BR>"),
            Line("<B>a</B>") + "<B><CENTER>t</CENTER></B>" + Line("<B>b</B>"));
  // A block that is never closed is given as it is.
  EXPECT_EQ(Cut("<TABLE><TR><TD>x<BR>y"), "<TABLE><TR><TD>x<BR>y");
}

TEST(HtmlPageCutter, PiecesHoldWholeLinesOfAboutTheSizeAsked) {
  std::string body;
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    body += "<FONT COLOR=\"#000080\">line " + std::to_string(i) + "</FONT><BR>\n";
  }
  HtmlPageCutter cutter(Page(body));
  EXPECT_EQ(cutter.BodySize(), body.size());
  std::string joined;
  int pieces = 0;
  while (!cutter.AtEnd()) {
    const std::string piece = cutter.NextPiece(4096);
    EXPECT_LT(piece.size(), 4096u + 200u);
    EXPECT_TRUE(piece.starts_with(kLine)) << piece.substr(0, 80);
    EXPECT_TRUE(piece.ends_with("</FONT></P>"));
    joined += piece;
    ++pieces;
  }
  EXPECT_EQ(cutter.BodyDone(), body.size());
  EXPECT_GT(pieces, 10);
  EXPECT_EQ(joined, Cut(body));
}

TEST(HtmlPageCutter, APageWithoutBodyIsAllBody) {
  HtmlPageCutter cutter("just text");
  EXPECT_EQ(cutter.Opening(), "");
  EXPECT_EQ(cutter.NextPiece(10), Line("just text"));
  HtmlPageCutter empty("");
  EXPECT_EQ(empty.NextPiece(10), "");
  EXPECT_TRUE(empty.AtEnd());
}

}  // namespace
}  // namespace tessaly
