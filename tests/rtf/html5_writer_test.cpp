// The HTML5 page of small documents, each showing one part of a document's layout, and pages
// that the document's text must not be able to change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rtf/convert.h"
#include "rtf/html5_markup.h"
#include "support/tag_balance.h"
#include "support/test_support.h"

namespace tessaly::rtf {
namespace {

// Runs ConvertToHtml over the RTF text with HTML5 output and the given encoding, and returns the
// whole page. The default title "doc.rtf" is the name the head test later expects to find when the
// document's information has no title of its own.
std::string Html5Page(const std::string& rtf, std::string_view title = "doc.rtf",
                      Encoding encoding = Encoding::Utf8) {
  std::istringstream in(rtf);
  std::ostringstream out;
  RtfOptions options;
  options.html5 = true;
  options.encoding = encoding;
  ConvertToHtml(in, out, title, options);
  return out.str();
}

std::string BodyOf(const std::string& page) {
  const std::string start = "<body>\r\n";
  // The first "<body>" line and the last "</body>" bound the body, so a "</body>" written inside
  // the document's text cannot cut it short.
  const std::size_t from = page.find(start);
  const std::size_t to = page.rfind("</body>");
  // When either mark is missing, the page is returned inside the message, so a failing EXPECT_EQ
  // shows the whole page and substr is never called with npos.
  if (from == std::string::npos || to == std::string::npos) return "no body in: " + page;
  // For a page whose body is "<body>\r\n</body>", from + 8 equals to, so the length is zero and
  // the result is "".
  return page.substr(from + start.size(), to - from - start.size());
}

// One parameterised case: the name becomes the test's name through the lambda given to each
// INSTANTIATE_TEST_SUITE_P, rtf is the input, and body is the exact text expected between the body
// tags.
struct BodyCase {
  const char* name;
  const char* rtf;
  // The whole body, its lines ended by CR LF.
  const char* body;
};

// gtest prints a parameter on failure through PrintTo, found by argument-dependent lookup in this
// namespace; only the RTF source is printed, since the name is already in the test's name.
void PrintTo(const BodyCase& c, std::ostream* out) {
  *out << c.rtf;
}

class Html5Bodies : public testing::TestWithParam<BodyCase> {};

// Each case checks the body text exactly, then checks the whole page (head and body) with
// Html5TagBalanceProblem, where an empty string means no problem was found.
TEST_P(Html5Bodies, WriteTheDocumentsLayout) {
  const std::string page = Html5Page(GetParam().rtf);
  EXPECT_EQ(BodyOf(page), GetParam().body);
  EXPECT_EQ(test::Html5TagBalanceProblem(page), "");
}

const char kColors[] = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";

// Lengths are in twips, 20 to a point: \sb240 gives 12pt, \li720 gives 36pt and \fi-360 gives
// -18pt. With \slmult1, \sl360 is 360/240 = 150%. A negative \sl is exact, so -250 gives 12.5pt,
// and \sl300\slmult0 gives 15pt. A bare \pard drops the alignment of the paragraph before it.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, Html5Bodies,
    testing::Values(
        BodyCase{"SpacingIndentsAndJustification",
                 "{\\rtf1\\pard\\qj\\sb240\\sa120\\li720\\ri360\\fi-360\\sl360\\slmult1 Text\\par}",
                 "<p style=\"text-align:justify;margin-top:12pt;margin-bottom:6pt;"
                 "margin-left:36pt;margin-right:18pt;text-indent:-18pt;line-height:150%;\">"
                 "Text</p>\r\n"},
        BodyCase{
            "ExactAndAtLeastLineHeights",
            "{\\rtf1\\pard\\sl-250 a\\par\\pard\\sl300\\slmult0 b\\par}",
            "<p style=\"line-height:12.5pt;\">a</p>\r\n<p style=\"line-height:15pt;\">b</p>\r\n"},
        BodyCase{"CentredAndRightAlignedAndResetByPard",
                 "{\\rtf1\\pard\\qc a\\par\\pard\\qr b\\par\\pard c\\par}",
                 "<p style=\"text-align:center;\">a</p>\r\n<p style=\"text-align:right;\">b</p>\r\n"
                 "<p>c</p>\r\n"},
        BodyCase{"EmptyAndBlankParagraphsKeepTheirLine", "{\\rtf1\\pard\\par \\par\\pard   }",
                 "<p><br></p>\r\n<p><br></p>\r\n<p>  <br></p>\r\n"},
        BodyCase{"LayoutInsideAGroupEndsWithIt", "{\\rtf1\\pard{\\qj\\sb100 a\\par}b\\par}",
                 "<p style=\"text-align:justify;margin-top:5pt;\">a</p>\r\n<p>b</p>\r\n"},
        BodyCase{"PageBreakStartsTheNextParagraphOnANewPage",
                 "{\\rtf1\\pard a\\par\\page b\\par\\pard\\pagebb c\\par}",
                 "<p>a</p>\r\n<p style=\"break-before:page;\">b</p>\r\n"
                 "<p style=\"break-before:page;\">c</p>\r\n"},
        BodyCase{"BlanksAndTabsAreKeptAndLineBreaksBreak",
                 "{\\rtf1\\pard a  b\\tab c\\line d\\par}", "<p>a  b\tc<br>d</p>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A style named "heading 1" or "Heading 2" makes a heading whatever its case, and the style's \b
// reaches the text as strong. \outlinelevel0 gives h1; level 7 still gives h6, the last HTML
// level; level 9 is body text and gives p.
INSTANTIATE_TEST_SUITE_P(
    Headings, Html5Bodies,
    testing::Values(
        BodyCase{"StyleNamedHeadingInAnyCase",
                 "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}{\\s2\\b Heading 2;}}"
                 "\\pard\\s1 One\\par\\pard\\s2 Two\\par\\pard\\plain\\s0 Body\\par}",
                 "<h1 id=\"1-1\">One</h1>\r\n<h2><strong>Two</strong></h2>\r\n<p>Body</p>\r\n"},
        BodyCase{"OutlineLevelMakesAHeadingAndBodyTextEndsIt",
                 "{\\rtf1\\pard\\outlinelevel0 A\\par\\pard\\outlinelevel7 B\\par"
                 "\\pard\\outlinelevel9 C\\par}",
                 "<h1>A</h1>\r\n<h6>B</h6>\r\n<p>C</p>\r\n"},
        BodyCase{"ContentsEntriesLinkToTheirHeadings",
                 "{\\rtf1{\\stylesheet{\\s1 heading 1;}{\\s10 toc 1;}}"
                 "\\pard\\s10 {Intro}\\par\\pard\\s1 Intro\\par}",
                 "<p><a href=\"#1-1\">Intro</a></p>\r\n<h1 id=\"1-1\">Intro</h1>\r\n"},
        // A second contents table counts on, past the headings there are: its entries reach
        // them by the bookmarks of their page numbers.
        BodyCase{"ContentsEntriesLinkToTheBookmarksOfTheirPageNumbers",
                 "{\\rtf1{\\stylesheet{\\s1 heading 1;}{\\s10 toc 1;}}"
                 "\\pard\\s10 {A}{\\field{\\*\\fldinst PAGEREF _Toc1 \\\\h}{\\fldrslt 1}}\\par"
                 "\\pard\\s10 {A}{\\field{\\*\\fldinst PAGEREF _Toc1 \\\\h}{\\fldrslt 1}}\\par"
                 "\\pard\\s10 {by hand}\\par"
                 "\\pard\\s1 {\\*\\bkmkstart _T oc1}A{\\*\\bkmkend _Toc1}\\par}",
                 "<p><a href=\"#_Toc1\">A</a>1</p>\r\n<p><a href=\"#_Toc1\">A</a>1</p>\r\n"
                 "<p>by hand</p>\r\n<h1 id=\"_Toc1\"><span id=\"1-1\"></span>A</h1>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs keep their HTML elements, and font, size, colour and small caps share one span that wraps
// them. \fs counts half points: \fs21 is written as 10pt here.
INSTANTIATE_TEST_SUITE_P(
    Runs, Html5Bodies,
    testing::Values(
        BodyCase{"SemanticElements",
                 "{\\rtf1\\pard{\\b b}{\\i i}{\\ul u}{\\strike s}{\\super p}{\\sub d}\\par}",
                 "<p><strong>b</strong><em>i</em><u>u</u><s>s</s><sup>p</sup><sub>d</sub></p>\r\n"},
        BodyCase{"FontSizeColourAndSmallCapsInOneSpan",
                 "{\\rtf1{\\fonttbl{\\f0 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                 "\\pard\\f0\\fs21\\cf1\\scaps\\b x\\par}",
                 "<p><span style=\"font-family:'Courier New';font-size:10pt;color:#ff0000;"
                 "font-variant:small-caps;\"><strong>x</strong></span></p>\r\n"},
        BodyCase{"HighlightAndShadingAreTheBackgroundWithinTheirGroup",
                 "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                 "\\pard{\\highlight2\\cf1 a}{\\chcbpat1 b}{\\highlight0 c}d\\par}",
                 "<p><span style=\"color:#ff0000;background-color:#000080;\">a</span>"
                 "<span style=\"background-color:#ff0000;\">b</span>cd</p>\r\n"},
        BodyCase{
            "PlainEndsEveryLook",
            "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\pard\\b\\highlight1 a\\plain b\\par}",
            "<p><span style=\"background-color:#ff0000;\"><strong>a</strong></span>b</p>\r\n"},
        BodyCase{
            "LinksOnlyToSafeTargetsAndAnchorsOncePerName",
            "{\\rtf1\\pard {\\*\\bkmkstart here}{\\*\\bkmkend here}a "
            "{\\field{\\*\\fldinst HYPERLINK \"http://x.org/?a=1&b=2\"}{\\fldrslt {\\b link}}} "
            "{\\field{\\*\\fldinst HYPERLINK \\\\l \"here\"}{\\fldrslt back}} "
            "{\\field{\\*\\fldinst HYPERLINK \"javascript:alert(1)\"}{\\fldrslt bad}}\\par"
            "{\\*\\bkmkstart here}{\\*\\bkmkstart t wo}b "
            "{\\field{\\*\\fldinst HYPERLINK \\\\l \"t wo\"}{\\fldrslt 2}}\\par}",
            "<p id=\"here\">a <a href=\"http://x.org/?a=1&amp;b=2\"><strong>link</strong></a> "
            "<a href=\"#here\">back</a> bad</p>\r\n<p id=\"two\">b <a href=\"#two\">2</a></p>\r\n"},
        BodyCase{"HiddenTextIsLeftOut", "{\\rtf1\\pard a{\\v hidden}b\\par}", "<p>ab</p>\r\n"},
        BodyCase{
            "NamedCharacters",
            "{\\rtf1\\pard a\\emdash b\\endash c\\~d\\emspace e\\enspace f"
            "\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\par}",
            "<p>a&mdash;b&ndash;c&nbsp;d&emsp;e&ensp;f&lsquo;&rsquo;&ldquo;&rdquo;&bull;</p>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two paragraphs with the same \pn bullet make one ul with one li each; the list closes at the
// first paragraph without one. \li720 becomes each item's margin-left of 36pt.
INSTANTIATE_TEST_SUITE_P(
    ListsAndTables, Html5Bodies,
    testing::Values(
        BodyCase{"BulletedParagraphsMakeOneList",
                 "{\\rtf1\\pard{\\*\\pn\\pnlvlblt{\\pntxtb x}}\\li720 one\\par"
                 "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb x}}\\li720 two\\par\\pard after\\par}",
                 "<ul>\r\n<li style=\"margin-left:36pt;\">one</li>\r\n"
                 "<li style=\"margin-left:36pt;\">two</li></ul>\r\n<p>after</p>\r\n"},
        BodyCase{
            "DeclaredListsNestByLevelWithTheirNumbering",
            "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23"
            "\\levelstartat1{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-360\\li720}"
            "{\\listlevel\\levelnfc4\\levelstartat3{\\leveltext\\'02\\'01.;}"
            "{\\levelnumbers\\'01;}\\fi-360\\li1440}{\\listname ;}\\listid7}}"
            "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
            "{\\listtext\\'95\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720 one\\par"
            "{\\listtext c.\\tab}\\pard\\ls1\\ilvl1\\fi-360\\li1440 sub\\par"
            "{\\listtext\\'95\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720 two\\par"
            "\\pard after\\par{\\listtext 1.\\tab}\\pard\\ls9 undeclared\\par}",
            "<ul>\r\n<li style=\"margin-left:36pt;\">one<ol start=\"3\" "
            "style=\"list-style-type:lower-alpha\">\r\n<li style=\"margin-left:36pt;\">sub</li>"
            "</ol>\r\n</li>\r\n<li style=\"margin-left:36pt;\">two</li></ul>\r\n"
            "<p>after</p>\r\n<p>1.\tundeclared</p>\r\n"},
        BodyCase{"ANumberedListGoesOnAfterAnInterruption",
                 "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc1\\levelstartat1}"
                 "\\listid2}}{\\*\\listoverridetable{\\listoverride\\listid2\\ls4}}"
                 "\\pard\\ls4 a\\par b\\par\\pard c\\par\\pard\\ls4 d\\par}",
                 "<ol style=\"list-style-type:upper-roman\">\r\n<li style=\"margin-left:18pt;\">a"
                 "</li>\r\n<li style=\"margin-left:18pt;\">b</li></ol>\r\n<p>c</p>\r\n"
                 "<ol start=\"3\" style=\"list-style-type:upper-roman\">\r\n"
                 "<li style=\"margin-left:18pt;\">d</li></ol>\r\n"},
        BodyCase{
            "TableOfTwoRowsAndTheParagraphAfterIt",
            "{\\rtf1\\pard a\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl {\\b 1}\\cell 2\\cell"
            "\\row\\trowd\\cellx1000\\cellx2000\\pard\\intbl 3\\cell 4\\cell\\row"
            "\\pard after\\par}",
            "<p>a</p>\r\n<table>\r\n<tr><td style=\"width:50pt;\"><p><strong>1</strong></p>"
            "</td><td style=\"width:50pt;\"><p>2</p></td></tr>\r\n<tr><td style=\"width:50pt;\">"
            "<p>3</p></td><td style=\"width:50pt;\"><p>4</p></td></tr>\r\n</table>\r\n"
            "<p>after</p>\r\n"},
        BodyCase{"ParagraphsInACell",
                 "{\\rtf1\\trowd\\pard\\intbl a\\par b\\cell\\row\\pard\\pard c\\par}",
                 "<table>\r\n<tr><td><p>a</p><p>b</p></td></tr>\r\n</table>\r\n<p>c</p>\r\n"},
        BodyCase{"CellWidthsBordersShadingAndMerges",
                 "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\trowd\\trleft-100"
                 "\\clbrdrt\\brdrs\\brdrw20\\brdrcf1\\clbrdrb\\brdrdb\\clbrdrl\\brdrnone"
                 "\\clcbpat1\\clvertalc\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000"
                 "\\pard\\intbl a\\cell b\\cell \\cell\\row"
                 "\\trowd\\clvmgf\\cellx1000\\pard\\intbl c\\cell\\row"
                 "\\trowd\\clvmrg\\brdrt\\brdrs\\cellx1000\\pard\\intbl\\cell\\row"
                 "\\pard\\pard d\\par}",
                 "<table>\r\n<tr><td style=\"width:55pt;border-top:1pt solid #ff0000;"
                 "border-bottom:2.25pt double;background-color:#ff0000;vertical-align:middle;\">"
                 "<p>a</p></td><td colspan=\"2\" style=\"width:100pt;\"><p>b</p></td></tr>\r\n"
                 "<tr><td style=\"width:50pt;\"><p>c</p></td></tr>\r\n"
                 "</table>\r\n<p>d</p>\r\n"},
        // Its row's properties come after a nested row's cells; an empty nested cell is kept.
        BodyCase{"TablesNestedInACell",
                 "{\\rtf1\\trowd\\cellx2000\\pard\\intbl\\itap2 x\\nestcell y\\par y2\\nestcell"
                 "{\\*\\nesttableprops\\trowd\\cellx900\\cellx1800\\nestrow}{\\nonesttables\\par}"
                 "\\pard\\intbl\\itap2 \\nestcell w\\nestcell"
                 "{\\*\\nesttableprops\\trowd\\cellx900\\cellx1800\\nestrow}{\\nonesttables\\par}"
                 "\\pard\\intbl\\itap1 z\\cell\\row\\pard after\\par\\pard}",
                 "<table>\r\n<tr><td style=\"width:100pt;\"><table><tr><td><p>x</p></td>"
                 "<td><p>y</p><p>y2</p></td></tr><tr><td></td><td><p>w</p></td></tr></table>"
                 "<p>z</p></td></tr>\r\n</table>\r\n<p>after</p>\r\n"},
        // A row whose every cell is merged into the one above it is no row of the page.
        BodyCase{"CellsMergedDownSpanTheirRows",
                 "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
                 "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell c\\cell\\row"
                 "\\trowd\\clvmrg\\cellx1000\\clvmgf\\cellx2000\\pard\\intbl\\cell d\\cell\\row"
                 "\\trowd\\clvmrg\\cellx1000\\clvmrg\\cellx2000\\pard\\intbl\\cell\\cell\\row"
                 "\\trowd\\cellx1000\\clvmrg\\cellx2000\\pard\\intbl e\\cell\\cell\\row"
                 "\\pard\\pard f\\par}",
                 "<table>\r\n<tr><td rowspan=\"3\" style=\"width:50pt;\"><p>a</p></td>"
                 "<td style=\"width:50pt;\"><p>b</p></td></tr>\r\n"
                 "<tr><td style=\"width:50pt;\"><p>c</p></td></tr>\r\n"
                 "<tr><td rowspan=\"2\" style=\"width:50pt;\"><p>d</p></td></tr>\r\n"
                 "<tr><td style=\"width:50pt;\"><p>e</p></td></tr>\r\n</table>\r\n<p>f</p>\r\n"},
        BodyCase{"ADocumentEndingInATableClosesIt", "{\\rtf1\\trowd\\pard\\intbl a\\cell b",
                 "<table>\r\n<tr><td><p>a</p></td><td><p>b</p></td></tr>\r\n</table>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Html5Page, HeadDeclaresTheCharsetAndTheTitle) {
  // The title given by the caller is escaped as text, so "a<b>&c.rtf" gives
  // "a&lt;b&gt;&amp;c.rtf".
  const std::string page = Html5Page("{\\rtf1 x\\par}", "a<b>&c.rtf");
  EXPECT_TRUE(
      page.starts_with("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                       "<title>a&lt;b&gt;&amp;c.rtf</title>\r\n"));
  EXPECT_TRUE(page.ends_with("</body>\r\n</html>\r\n"));
  // With Encoding::Cp1252 the meta tag names windows-1252 instead of utf-8.
  EXPECT_NE(Html5Page("{\\rtf1 x}", "t", Encoding::Cp1252).find("charset=\"windows-1252\""),
            std::string::npos);
  // A document with no text still has a body, and that body is empty.
  EXPECT_EQ(BodyOf(Html5Page("{\\rtf1}")), "");
  // A CR LF after the closing brace adds nothing to the body.
  EXPECT_EQ(BodyOf(Html5Page(std::string("{\\rtf1 a\\par}\r\n\0", 15))), "<p>a</p>\r\n");
}

// Whatever the document holds, it reaches the page as text: in the text, in an attribute, in
// CSS.
TEST(Html5Page, DocumentTextCannotBecomeMarkup) {
  const std::string page = Html5Page(
      "{\\rtf1{\\fonttbl{\\f0 A'\"</style><script>;}}"
      "\\pard\\f0\\uc0 <script>alert(1)</script> & \\'01\\u-2\\u65535 x\\par}");
  EXPECT_EQ(BodyOf(page),
            "<p><span style=\"font-family:'A\\27 \\22 \\3c /style\\3e \\3c script\\3e ';\">"
            "&lt;script&gt;alert(1)&lt;/script&gt; &amp; \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "x</span></p>\r\n");
  EXPECT_EQ(test::Html5TagBalanceProblem(page), "");
}

TEST(Html5Page, TheDefaultFontAndThePageLayoutAreThePages) {
  // \deff1 makes Times New Roman the body's font, so runs in f1 need no span and only f0 gets one.
  // The width is 12240 - 1800 - 1800 = 8640 twips, giving 432pt, and the margins are 1800 = 90pt
  // and 1440 = 72pt.
  const std::string page = Html5Page(
      "{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\paperw12240"
      "\\margl1800\\margr1800\\margt1440 {\\f1 a}{\\f0 b}c\\par}");
  EXPECT_NE(page.find("<style>\r\nbody{font-family:'Times New Roman';margin-top:72pt;"
                      "margin-left:90pt;margin-right:90pt;max-width:432pt;}\r\n"),
            std::string::npos)
      << page;
  EXPECT_EQ(BodyOf(page), "<p>a<span style=\"font-family:'Arial';\">b</span>c</p>\r\n");
  // A document with no default font and no page sizes writes no body rule in its style.
  EXPECT_EQ(Html5Page("{\\rtf1 x}").find("body{"), std::string::npos);
}

TEST(Html5Page, InformationGivesTitleAuthorAndSubject) {
  const std::string page = Html5Page(
      "{\\rtf1{\\info{\\title T\\'e9 <x>}{\\author A & \\u8364?\"}{\\subject S}"
      "{\\company C}}\\pard x\\par}");
  EXPECT_NE(page.find("<title>T\xC3\xA9 &lt;x&gt;</title>\r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("<meta name=\"author\" content=\"A &amp; \xE2\x82\xAC&quot;\">\r\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<meta name=\"description\" content=\"S\">\r\n"), std::string::npos);
  // The company is not written anywhere, so no "C<" appears.
  EXPECT_EQ(page.find("C<"), std::string::npos);
  EXPECT_EQ(BodyOf(page), "<p>x</p>\r\n");
  // Without a title of its own the page keeps the name it was given.
  EXPECT_NE(Html5Page("{\\rtf1{\\info{\\author A}}x}").find("<title>doc.rtf</title>"),
            std::string::npos);
}

// A note mark inside a link's result cannot stay inside the a, since HTML a elements do not nest:
// the link is closed before the sup and opened again for "on". \ftnalt makes an endnote, numbered
// i in its own list with type="i". A \par in a note becomes br, and each note ends with a link
// back to its mark.
INSTANTIATE_TEST_SUITE_P(
    Notes, Html5Bodies,
    testing::Values(
        BodyCase{
            "FootnotesAndEndnotesAreListedAtTheEndAndLinkBothWays",
            "{\\rtf1\\pard a{\\field{\\*\\fldinst HYPERLINK \"http://x.org\"}{\\fldrslt link"
            "{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} One {\\i two}\\par three}"
            "on}} b{\\super\\chftn}{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} End.}\\par}",
            "<p>a<a href=\"http://x.org\">link</a><sup><a href=\"#footnote-1\" "
            "id=\"footnote-ref-1\">1</a></sup><a href=\"http://x.org\">on</a> b<sup>"
            "<a href=\"#endnote-i\" id=\"endnote-ref-i\">i</a></sup></p>\r\n<hr>\r\n"
            "<ol class=\"notes\" style=\"padding-left:2.5em\">\r\n<li id=\"footnote-1\"> One "
            "<em>two</em><br>three <a href=\"#footnote-ref-1\">&#8617;</a></li>\r\n</ol>\r\n"
            "<ol class=\"notes\" type=\"i\" style=\"padding-left:2.5em\">\r\n"
            "<li id=\"endnote-i\"> End. <a href=\"#endnote-ref-i\">&#8617;</a></li>\r\n"
            "</ol>\r\n"},
        BodyCase{"ANoteInACellWithAPicture",
                 "{\\rtf1\\trowd\\cellx1000\\pard\\intbl a{\\footnote\\pard\\plain n"
                 "{\\pict\\pngblip 8950}\\par m}\\cell\\row\\pard\\pard b\\par}",
                 "<table>\r\n<tr><td style=\"width:50pt;\"><p>a<sup><a href=\"#footnote-1\" "
                 "id=\"footnote-ref-1\">1</a></sup></p></td></tr>\r\n</table>\r\n<p>b</p>\r\n"
                 "<hr>\r\n<ol class=\"notes\" style=\"padding-left:2.5em\">\r\n"
                 "<li id=\"footnote-1\">n<img alt=\"\" src=\"data:image/png;base64,iVA=\"><br>m "
                 "<a href=\"#footnote-ref-1\">&#8617;</a></li>\r\n</ol>\r\n"},
        // The note's own paragraph words neither end the item it stands in nor start a list.
        BodyCase{"ANoteInAListItemLeavesTheListAsItIs",
                 "{\\rtf1\\pard{\\*\\pn\\pnlvlblt{\\pntxtb x}}\\li720 one{\\footnote\\pard\\plain"
                 "{\\*\\pn\\pnlvlblt{\\pntxtb y}}\\li360 n\\par}\\par"
                 "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb x}}\\li720 two\\par}",
                 "<ul>\r\n<li style=\"margin-left:36pt;\">one<sup><a href=\"#footnote-1\" "
                 "id=\"footnote-ref-1\">1</a></sup></li>\r\n<li style=\"margin-left:36pt;\">two"
                 "</li></ul>\r\n<hr>\r\n<ol class=\"notes\" style=\"padding-left:2.5em\">\r\n"
                 "<li id=\"footnote-1\">n <a href=\"#footnote-ref-1\">&#8617;</a></li>\r\n"
                 "</ol>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every in-page link of the page reaches an id of it.
std::string MissingTargets(const std::string& page) {
  std::string missing;
  for (std::size_t at = page.find("href=\"#"); at != std::string::npos;
       at = page.find("href=\"#", at + 1)) {
    // 7 is the length of href="#.
    const std::size_t from = at + 7;
    const std::string id = page.substr(from, page.find('"', from) - from);
    if (page.find("id=\"" + id + "\"") == std::string::npos) missing += id + ' ';
  }
  return missing;
}

std::size_t Count(const std::string& text, std::string_view piece) {
  std::size_t count = 0;
  // The search starts again one character past the last match, so overlapping matches are counted
  // too.
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// Past their bound, notes stay where they stand, the one that crossed it with what of it was
// held already; the held ones are still listed at the end, and every mark reaches its note.
TEST(Html5Page, NotesBeyondTheBoundStayWhereTheyStand) {
  // 90 notes of two 60000-byte fillers each make 10.8 MB of note text.
  constexpr int kNotes = 90;
  const std::string filler(60000, 'q');
  std::string rtf = "{\\rtf1\\pard ";
  for (int i = 0; i < kNotes; ++i) {
    rtf +=
        "w{\\footnote\\pard\\plain N" + std::to_string(i) + " " + filler + "\\par " + filler + "}";
  }
  rtf += "\\par}";
  const std::string page = Html5Page(rtf);
  EXPECT_EQ(test::Html5TagBalanceProblem(page), "");
  EXPECT_EQ(MissingTargets(page), "");
  const std::string body = BodyOf(page);
  // Every filler reaches the body exactly once, 2 × 90 × 60000 = 10800000 q's, whether its note is
  // held for the end or written in place.
  EXPECT_EQ(static_cast<std::size_t>(std::count(body.begin(), body.end(), 'q')),
            2 * kNotes * filler.size());
  // Each note written in place is a small element that closes with "]"; opening and closing marks
  // must pair up.
  EXPECT_EQ(Count(page, "<small class=\"note\""), Count(page, "]</small>"));
  // About 4 MiB of notes are held, of 10.8 MB: most stand where they are.
  const std::size_t held = Count(page, "<li id=\"footnote-");
  EXPECT_GT(held, 30u);
  EXPECT_LT(held, 40u);
  // Notes written in place plus notes held for the end make up all 90.
  EXPECT_EQ(Count(page, "<small class=\"note\""), kNotes - held);
  // The first note written in place is numbered one past the held ones, and it stands in the body
  // before the list of held notes starts.
  EXPECT_LT(page.find("<small class=\"note\" id=\"footnote-" + std::to_string(held + 1) + "\">"),
            page.find("<li id=\"footnote-1\">"));
}

// A table is held for its spans up to a bound of rows; a span that crosses it ends there,
// and the rest of its cells hide the border above them instead.
TEST(Html5Page, ACellMergedDownPastTheHeldRowsGoesOnAsBorders) {
  std::string rtf = "{\\rtf1";
  // Row 995 starts a vertical merge, and rows 996 to 1005 merge into it with an empty first cell,
  // so the span would cover 11 rows.
  for (int row = 1; row <= 1010; ++row) {
    const char* merge = row == 995 ? "\\clvmgf" : row > 995 && row <= 1005 ? "\\clvmrg" : "";
    rtf += std::string("\\trowd") + merge + "\\cellx1000\\cellx2000\\pard\\intbl " +
           (row >= 995 && row <= 1005 && row != 995 ? "" : "a") + "\\cell b\\cell\\row\n";
  }
  rtf += "\\pard\\pard after\\par}";
  const std::string page = Html5Page(rtf);
  EXPECT_EQ(test::Html5TagBalanceProblem(page), "");
  // Only rows 995 to 1000 fall within the held rows, giving rowspan 6. The five rows 1001 to 1005
  // show the span by hiding their top border.
  EXPECT_EQ(Count(page, "<td rowspan=\"6\""), 1u);
  EXPECT_EQ(Count(page, "border-top-style:hidden"), 5u);
  // No row is dropped, since every row's second cell holds b.
  EXPECT_EQ(Count(page, "<tr>"), 1010u);
}

struct PictureCase {
  const char* name;
  const char* rtf;
  const char* body;
};

TEST(Html5Page, PicturesBecomeDataAddressesOrSizedPlaceholders) {
  // Each case is wrapped in a paragraph. Its name is printed with a failed expectation, since
  // these cases are not parameterised.
  const PictureCase cases[] = {
      {"png with goal size and scale",
       "{\\pict\\pngblip\\picw2\\pich1\\picwgoal300\\pichgoal150\\picscalex200 8950\r\n4e47}",
       "<p><img alt=\"\" style=\"width:30pt;height:7.5pt;\" "
       "src=\"data:image/png;base64,iVBORw==\"></p>\r\n"},
      {"jpeg sized by its pixels", "{\\pict{\\*\\blipuid 0123}\\jpegblip\\picw4\\pich2 ffd8ff}",
       "<p><img alt=\"\" style=\"width:3pt;height:1.5pt;\" src=\"data:image/jpeg;base64,/9j/\">"
       "</p>\r\n"},
      {"a drawing object's picture rather than the plain one after it",
       "{\\*\\shppict{\\pict\\jpegblip ffd8}}{\\nonshppict{\\pict\\wmetafile8 0102}}",
       "<p><img alt=\"\" src=\"data:image/jpeg;base64,/9g=\"></p>\r\n"},
      {"a drawing object's picture from its instructions rather than its result",
       "{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn pib}{\\sv {\\pict\\jpegblip\\picwgoal200 ffd8}}}}"
       "{\\shprslt{\\*\\do\\dobxcolumn}{\\pict\\wmetafile8 0102}}}",
       "<p><img alt=\"\" style=\"width:10pt;\" src=\"data:image/jpeg;base64,/9g=\"></p>\r\n"},
      {"metafiles as placeholders",
       "{\\pict\\emfblip\\picw2540\\pich1270 0102}{\\pict\\wmetafile8 01}",
       "<p><span class=\"picture\" style=\"width:72pt;height:36pt;\">EMF picture</span>"
       "<span class=\"picture\">WMF picture</span></p>\r\n"},
      {"raw data", "{\\pict\\pngblip\\bin3 {}}}x",
       "<p><img alt=\"\" src=\"data:image/png;base64,\">x</p>\r\n"},
      {"hidden", "{\\v{\\pict\\pngblip 89}}x", "<p>x</p>\r\n"},
  };
  for (const PictureCase& c : cases) {
    const std::string page = Html5Page(std::string("{\\rtf1\\pard ") + c.rtf + "\\par}");
    EXPECT_EQ(BodyOf(page), c.body) << c.name;
    EXPECT_EQ(test::Html5TagBalanceProblem(page), "") << c.name;
  }
}

// Decodes the base64 text of the page: each digit adds 6 bits to group, and each time 8 or more
// bits are waiting, the top 8 of them make a byte. Decoding stops at the first '=' padding.
std::string Base64Decoded(std::string_view text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    group = group << 6 | static_cast<std::uint32_t>(digits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}

// Pictures arrive in pieces; every length of the last piece must join the others whole.
TEST(Html5Page, LargePicturesKeepEveryByte) {
  // 100000, 100001 and 100002 leave remainders 1, 2 and 0 when divided by 3, so the last base64
  // group is padded with "==", "=" or nothing.
  for (const std::size_t size : {std::size_t{100000}, std::size_t{100001}, std::size_t{100002}}) {
    std::string bytes;
    std::string hex;
    for (std::size_t i = 0; i < size; ++i) {
      // The byte pattern cycles through all 256 values and shifts every 256 bytes, so a byte lost
      // or repeated at a piece boundary shows up.
      const auto byte = static_cast<unsigned char>(i * 7 + i / 256);
      bytes += static_cast<char>(byte);
      hex += "0123456789abcdef"[byte >> 4];
      hex += "0123456789abcdef"[byte & 15];
      // After every 40 bytes (80 hex digits) a CR LF is written, so line breaks fall inside the
      // data as they would in a saved document.
      if (i % 40 == 39) hex += "\r\n";
    }
    const std::string page = Html5Page("{\\rtf1{\\pict\\pngblip " + hex + "}}");
    const std::string start = "base64,";
    const std::size_t from = page.find(start) + start.size();
    EXPECT_EQ(Base64Decoded(std::string_view(page).substr(from, page.find('"', from) - from)),
              bytes)
        << size;
  }
}

TEST(Html5Markup, CssLengthsAreCutToAPage) {
  std::string out;
  // A length in twips is written in points: 30 twips give 1.5pt and -1 gives -0.05pt. 2147483647
  // is cut to 1584pt rather than written in full.
  html5::AppendPoints(out, 2147483647);
  out += ' ';
  html5::AppendPoints(out, -1);
  out += ' ';
  html5::AppendPoints(out, 30);
  EXPECT_EQ(out, "1584pt -0.05pt 1.5pt");
}

TEST(Html5Markup, Cp1252TextKeepsItsBytesButNotItsControls) {
  std::string out;
  // In Cp1252, 0xE4 and 0x80 are written as they are, 0x81 becomes the U+FFFD reference and <
  // becomes &lt;.
  html5::AppendText(out, "\xE4\x81\x80<", Encoding::Cp1252);
  EXPECT_EQ(out, "\xE4&#xFFFD;\x80&lt;");
}

#if !defined(__SANITIZE_ADDRESS__)
// The peak resident memory of this process so far, in KiB.
long OwnPeakKb() {
  // Reads VmHWM, the peak resident set, from Linux's /proc/self/status. std::stol skips the blanks
  // after the colon and stops before " kB". 0 is returned when no such line is found.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}
#endif

// A PNG picture's hexadecimal data of `bytes` bytes, in lines as word processors write them.
void WritePictureData(std::ofstream& file, std::size_t bytes) {
  // Each line holds 126 hex digits, or 63 bytes. Lines are written until at least 2 digits per
  // byte have been written, so the data can run up to one line past the size asked for.
  const std::string line = std::string(126, 'a') + "\n";
  for (std::size_t written = 0; written < bytes * 2; written += line.size() - 1) file << line;
}

// Converts the test's in.rtf, which holds a picture of `pictureBytes`, and expects the page to
// carry the picture and the command to stay under 40 MiB: holding the picture would take its
// bytes and their base64 text. The sanitizer keeps freed memory in quarantine, so its figures
// say nothing here, and neither do they after this process itself grew large. (Not Huge
// tests: those share one process, and a command started from a process inherits its peak as
// its own.)
void ExpectPageInLittleMemory(const test::TempDir& dir, std::size_t pictureBytes) {
  const auto result =
      test::RunCli({"rtf", "--html5", dir.File("in.rtf"), "-o", dir.File("out.html")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The page must be larger than the picture's base64 text, about 4/3 of its bytes, which shows
  // that the picture was written out and not dropped.
  EXPECT_GT(std::filesystem::file_size(dir.File("out.html")), pictureBytes * 4 / 3);
#if !defined(__SANITIZE_ADDRESS__)
  // The peak is checked only while this process's own peak stays under 32 MiB, since the command
  // inherits that peak as its own.
  if (OwnPeakKb() < 32 * 1024) {
    EXPECT_LT(result.peakRssKb, 40 * 1024);
  }
#endif
}

// A large document with a large picture is converted in little memory: the picture's data
// goes into the page as it is read, never held whole.
TEST(Html5PageMemory, LargeDocumentAndPictureStreamThrough) {
  test::TempDir dir;
  // A 32 MiB picture stands between two 8 MiB halves of text, so the picture is read in the middle
  // of the stream.
  constexpr std::size_t kPictureBytes = 32 << 20;
  constexpr std::size_t kTextBytes = 16 << 20;
  {
    std::ofstream file(dir.File("in.rtf"), std::ios::binary);
    file << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\n";
    const std::string paragraph = "\\pard\\sa120\\f0 Some {\\b bold} text\\par\n";
    for (std::size_t written = 0; written < kTextBytes / 2; written += paragraph.size()) {
      file << paragraph;
    }
    file << "{\\pict\\pngblip\\picwgoal1440\\pichgoal1440\n";
    WritePictureData(file, kPictureBytes);
    file << "}\n";
    for (std::size_t written = 0; written < kTextBytes / 2; written += paragraph.size()) {
      file << paragraph;
    }
    file << "}";
  }
  ExpectPageInLittleMemory(dir, kPictureBytes);
}

// Notes are held for the page's end only up to a bound: a document of notes, one of which
// holds a large picture, converts in little memory (holding every note would take over 50 MiB
// of markup).
TEST(Html5PageMemory, NotesAndTheirPicturesAreNotHeldWhole) {
  test::TempDir dir;
  // About 32 MiB of short notes are split around one note that holds a 16 MiB picture.
  constexpr std::size_t kPictureBytes = 16 << 20;
  constexpr std::size_t kNoteBytes = 32 << 20;
  {
    std::ofstream file(dir.File("in.rtf"), std::ios::binary);
    file << "{\\rtf1\\ansi\n";
    const std::string note =
        "\\pard Text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} A note of some "
        "length, as a book has them.}\\par\n";
    for (std::size_t written = 0; written < kNoteBytes / 2; written += note.size()) file << note;
    file << "a{\\footnote {\\pict\\pngblip\n";
    WritePictureData(file, kPictureBytes);
    file << "}}\n";
    for (std::size_t written = 0; written < kNoteBytes / 2; written += note.size()) file << note;
    file << "}";
  }
  ExpectPageInLittleMemory(dir, kPictureBytes);
}

// A table is held only up to a bound of bytes: one with a large picture in a cell converts
// in little memory.
TEST(Html5PageMemory, ATablesPicturesAreNotHeldWhole) {
  test::TempDir dir;
  constexpr std::size_t kPictureBytes = 32 << 20;
  {
    std::ofstream file(dir.File("in.rtf"), std::ios::binary);
    // The cell holding the picture starts a vertical merge that the next row continues, so the
    // table must be held for its spans while the picture's data passes through.
    file << "{\\rtf1\\ansi\n\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell "
            "{\\pict\\pngblip\n";
    WritePictureData(file, kPictureBytes);
    file << "}\\cell\\row\n\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell b\\cell\\row\n"
            "\\pard\\pard after\\par}";
  }
  ExpectPageInLittleMemory(dir, kPictureBytes);
}

}  // namespace
}  // namespace tessaly::rtf
