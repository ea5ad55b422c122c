// Behaviour of whole conversions that golden pages cannot show well: limits, streaming,
// recovery from broken tables, and the file entry point.
#include <gtest/gtest.h>

#include "rtf/convert.h"
#include "rtf/rtf_pages.h"

namespace tessaly::rtf {
namespace {

using pages::Body;
using pages::Convert;
using pages::kPageEnd;

TEST(RtfEngine, GroupsBeyondTheDepthLimitAreSkippedAndThePageIsClosed) {
  const std::string nested =
      "{\\rtf1 a" + std::string(20000, '{') + "inner" + std::string(20000, '}') + " after}";
  const std::string page = Convert(nested);
  EXPECT_TRUE(page.ends_with(kPageEnd));
  EXPECT_EQ(Body(page), "a after\r\n");
  for (const std::string& open : {"{\\rtf1 " + std::string(300000, '{') + "x",
                                  "{\\rtf1\\trowd " + std::string(300000, '{') + "x\\cell"}) {
    EXPECT_TRUE(Convert(open).ends_with(kPageEnd));
  }
}

TEST(RtfEngine, LineBreaksBetweenWordsChangeNothing) {
  std::string oneLine =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}{\\colortbl;\\red9\\green0\\blue0;}";
  std::string manyLines = oneLine + "\n";
  for (int i = 0; i < 6000; ++i) {
    const std::string paragraph =
        "\\pard{\\b\\f" + std::to_string(i % 2) + " bold} \\'e4\\u8364? {\\cf1 x}" +
        (i % 50 == 0 ? "\\trowd\\cellx100\\pard\\intbl c\\cell\\row\\pard " : "") + "text " +
        std::to_string(i) + "\\par ";
    oneLine += paragraph;
    manyLines += paragraph + "\n";
  }
  oneLine += "}";
  manyLines += "}";
  ASSERT_GT(oneLine.size(), 200000u);
  for (const bool optimize : {false, true}) {
    RtfOptions options;
    options.optimize = optimize;
    EXPECT_EQ(Convert(oneLine, options), Convert(manyLines, options));
  }
}

// A long line is loaded in pieces; a control word that a piece cuts in two is read whole, as
// it is when it starts a line of its own.
TEST(RtfEngine, ControlWordsCutByTheLoadedPieceAreReadWhole) {
  const std::string tail = "{\\b\\fs24\\fi-360\\u8212-x\\i0 y\\f1}\\ul\nz\\par}";
  for (std::size_t text = 65520; text < 65540; ++text) {
    const std::string head = "{\\rtf1 " + std::string(text, 'a');
    EXPECT_EQ(Convert(head + tail), Convert(head + "\n" + tail)) << text;
  }
}

TEST(RtfEngine, TablesThatCannotBeReadLeaveNoTextBehind) {
  const std::string rtf =
      "{\\rtf1{\\fonttbl}{\\colortbl}{\\stylesheet}"
      "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0{\\*\\panose 02}Times New Roman;}\n"
      "{\\f1\\fbidi \\fnil x{\\*\\falt Other};}{\\f2 Third;}}"
      "{\\colortbl;\\red1\\green2\n\\blue3;\\red4\\green5\\blue6}"
      "\\pard body{\\cf1 blue}\\par}";
  // The entry that runs over a line break is read; the one without its ";" is not.
  EXPECT_EQ(Body(Convert(rtf)), "body<FONT COLOR=\"#010203\">blue</FONT><BR>\r\n\r\n");
}

// Runs reopen the tags of their look from what earlier runs made; a font table read later or
// another code page must still give the face as it now reads.
TEST(RtfEngine, OpeningTagsFollowALaterFontTableAndCodePage) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Alpha;}}\\f0 one\\par {\\fonttbl{\\f0 Beta;}}\\f0 two\\par"
      "\\ansicpg1251{\\fonttbl{\\f0 Caf\xe9;}}\\f0 three\\par}";
  EXPECT_EQ(Body(Convert(rtf)),
            "<FONT FACE=\"Alpha\">one</FONT><BR>\r\n"
            "<FONT FACE=\"Beta\">two</FONT><BR>\r\n"
            "<FONT FACE=\"Caf\u0439\">three</FONT><BR>\r\n\r\n");
}

TEST(RtfEngine, AStyleThatNamesItselfDoesNotLoop) {
  const std::string rtf =
      "{\\rtf1{\\stylesheet{\\s1\\s1\\b\\s2 Loop;}{\\s2\\s1\\i Two;}}"
      "\\pard\\s1 text\\par}";
  EXPECT_EQ(Body(Convert(rtf)), "<B>text</B><BR>\r\n\r\n");
}

TEST(RtfEngine, NumbersAndTablesBeyondTheirSizesAreHarmless) {
  std::string fonts = "{\\fonttbl";
  for (int i = 0; i < 250; ++i)
    fonts += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
  fonts += "}";
  const std::string rtf = "{\\rtf1" + fonts +
                          "{\\stylesheet{\\s99999\\b Big;}{\\s5 Five;}}\\f249 a\\f99999999999 b"
                          "\\s99999 c\\uc99999\\u99999 d e f g h i j k l m n o p q r s t"
                          "{\\*\\x\\bin99999999999 ";
  const std::string page = Convert(rtf);
  EXPECT_TRUE(page.ends_with(kPageEnd));
  // Font 249 has no slot: with all 201 slots used it gets the face of the last slot.
  EXPECT_NE(page.find("<FONT FACE=\"F200\">a"), std::string::npos);
}

TEST(RtfEngine, TextReadAheadAfterATableIsConvertedAfterIt) {
  const std::string table = "{\\rtf1\\trowd\\cellx100\\pard\\intbl a\\cell\\row";
  EXPECT_EQ(Body(Convert(table + "\\pard {\\*\\bkmkstart x}after\\par\n\\pard next\\par}")),
            "<BR>\r\n<TABLE BORDER=2><TR><TD>a</TD></TR></TABLE><BR>\r\nafter<BR>\r\nnext<BR>\r\n"
            "\r\n");
  // Without a second paragraph reset the document's end closes the table, and no text is lost.
  EXPECT_EQ(Body(Convert(table + "\\pard tail text}")),
            "<BR>\r\n<TABLE BORDER=2><TR><TD>a</TD></TR></TABLE><BR>\r\ntail text\r\n");
}

}  // namespace
}  // namespace tessaly::rtf
