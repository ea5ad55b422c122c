// What word processors write, in small documents of our own: each case is a form that lost
// text, named a face wrongly or left an element open, with the body it must give. Every page
// must also balance its tags.
#include <gtest/gtest.h>

#include "rtf/rtf_pages.h"
#include "support/tag_balance.h"

namespace tessaly::rtf {
namespace {

using pages::Body;
using pages::Convert;

// One document to convert: its name labels any failure, `rtf` is the whole input, and `body` is
// what `Body` must return, so it ends with the rest line's "\r\n", which is empty after a closing
// `<BR>`.
struct Case {
  const char* name;
  std::string rtf;
  std::string body;
};

// Each case is converted with the same options, which default to `RtfOptions{}`. EXPECT rather
// than ASSERT lets every case run after one fails, and the streamed name tells which case it was.
void ExpectBodies(const std::vector<Case>& cases, const RtfOptions& options = {}) {
  for (const Case& c : cases) {
    // `Convert` reads from memory under the name "t.rtf" and returns the whole page. The page is
    // kept whole so that the balance check below also sees the head and the closing lines, not
    // just the body.
    const std::string page = Convert(c.rtf, options);
    // `Body` finds the body's start just after the head's ALINK line and drops `kPageEnd` from the
    // end by its length alone.
    EXPECT_EQ(Body(page), c.body) << c.name;
    // An empty string from `TagBalanceProblem` means every element the page opens is closed.
    EXPECT_EQ(test::TagBalanceProblem(page), "") << c.name;
  }
}

// Text must survive odd groups and escapes. Where no paragraph mark ends the input, as in "{\\rtf1
// one\\", the body is the rest line alone ("one\r\n", with no `<BR>`). Each table in these bodies
// stands between a `<BR>` line before it and a `<BR>` after it. A footnote's text is set in
// brackets where the footnote stands, and its paragraphs become lines.
TEST(WordProcessorDocuments, KeepTheirText) {
  // Each `{}` group here is a `Case`, given in the order name, RTF, expected body.
  ExpectBodies({
      // Old OpenOffice puts {\*\hyphen2...} into every style.
      {"style entry holding a {\\*...} group",
       "{\\rtf1{\\stylesheet{\\s1{\\*\\hyphen2}\\b Default;}}\\pard\\plain \\s1 Hello\\par}",
       "<B>Hello</B><BR>\r\n\r\n"},
      // TextEdit ends every paragraph with a backslash and a line break.
      {"backslash before a line break", "{\\rtf1 one\\\ntwo\\\r\nthree\\\n}",
       "one<BR>\r\ntwo<BR>\r\nthree<BR>\r\n\r\n"},
      {"backslash at the end of the input", "{\\rtf1 one\\", "one\r\n"},
      {"list item straight after the last row",
       "{\\rtf1\\trowd\\cellx1000\\pard\\intbl a\\cell\\row{\\listtext 1.\\tab}item\\par\n"
       "\\pard next\\par}",
       "<BR>\r\n<TABLE BORDER=2><TR><TD>a</TD></TR></TABLE><BR>\r\n"
       "1.&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;item<BR>\r\nnext<BR>\r\n\r\n"},
      // Word 2000 resets the paragraph inside the list item's number group.
      {"paragraph reset inside a list item's number group",
       "{\\rtf1\\trowd\\cellx1000\\pard\\intbl a\\cell\\row {\\listtext\\pard\\plain 1.\\tab}"
       "\\pard item\\par\n\\pard next\\par}",
       "<BR>\r\n<TABLE BORDER=2><TR><TD>a</TD></TR></TABLE><BR>\r\n"
       "1.&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;item<BR>\r\nnext<BR>\r\n\r\n"},
      {"table inside a group of its own",
       "{\\rtf1{\\trowd\\cellx1000\\pard\\intbl a\\cell\\row}\\pard b\\par\\pard c\\par}",
       "<BR>\r\n<TABLE BORDER=2><TR><TD>a</TD></TR></TABLE><BR>\r\nb<BR>\r\nc<BR>\r\n\r\n"},
      // The text for readers without nested tables ({\nonesttables}) is not read twice.
      {"nested table cells",
       "{\\rtf1\\trowd\\cellx2000\\pard\\intbl\\itap2 x\\nestcell y\\nestcell"
       "{\\*\\nesttableprops\\trowd\\cellx900\\cellx1800\\nestrow}{\\nonesttables\\par}"
       "\\pard\\intbl\\itap1 z\\cell\\row\\pard after\\par\\pard}",
       "<BR>\r\n<TABLE BORDER=2><TR><TD>x<BR>\r\ny<BR>\r\n<BR>\r\nz</TD></TR></TABLE><BR>\r\n"
       "after<BR>\r\n\r\n"},
      {"control word in capitals", "{\\rtf1 a\\ApplyBrkRules b\\par}", "ab<BR>\r\n\r\n"},
      // A note's text stands in brackets where the note does, its paragraphs as lines.
      {"footnotes in the text and in a cell",
       "{\\rtf1 word{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} A {\\b note}\\par two}"
       ".\\par\\trowd\\cellx1000\\pard\\intbl a{\\footnote b}\\cell\\row\\pard\\pard c\\par}",
       "word[ A <B>note</B><BR>\r\ntwo].<BR>\r\n<BR>\r\n"
       "<TABLE BORDER=2><TR><TD>a[b]</TD></TR></TABLE><BR>\r\nc<BR>\r\n\r\n"},
  });
}

// Faces come from the font table by number. `\f2`, which has no name, and `\f7`, which the table
// lacks, both give text with no `FONT` tag, as "cd" shows. A theme font such as `\f31500` is
// looked up like any other. Caps and bold end or carry on as their groups and cells say.
TEST(WordProcessorDocuments, NameFacesAndScopeTheirLooks) {
  // In the cell case, `\b` is set once but bold is opened and closed again inside each `TD`, and
  // `\plain` after the row leaves "c" plain.
  ExpectBodies({
      {"face after a blank and control words",
       "{\\rtf1{\\fonttbl{\\f0 \\fswiss Helvetica;}{\\f1\\fbidi \\froman\\fcharset0"
       "{\\*\\panose 02}Times New Roman;}{\\f2\\fnil;}}\\f0 a\\f1 b\\f2 c\\f7 d\\par}",
       "<FONT FACE=\"Helvetica\">a</FONT><FONT FACE=\"Times New Roman\">b</FONT>cd<BR>\r\n\r\n"},
      // Word 2007 and later name theme fonts by their role first.
      {"theme font",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\flomajor\\f31500\\fbidi \\froman Times New Roman;}}"
       "\\f31500 a\\f0 b\\par}",
       "<FONT FACE=\"Times New Roman\">a</FONT><FONT FACE=\"Arial\">b</FONT><BR>\r\n\r\n"},
      {"face given by codes", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil \\'c4rial;}}\\f0 a\\par}",
       "<FONT FACE=\"\xC3\x84rial\">a</FONT><BR>\r\n\r\n"},
      {"caps ends with its group", "{\\rtf1 {\\caps b} c\\par}", "B c<BR>\r\n\r\n"},
      {"look runs on through the cells",
       "{\\rtf1\\trowd\\cellx1\\cellx2\\pard\\intbl\\b a\\cell b\\cell\\row\\pard\\plain c\\par"
       "\\pard}",
       "<BR>\r\n<TABLE BORDER=2><TR><TD><B>a</B></TD><TD><B>b</B></TD></TR></TABLE><BR>\r\n"
       "c<BR>\r\n\r\n"},
  });
}

// Every case leaves a table, an alignment or an indent open part way through or at the end of
// input. The expected bodies show where each is closed, and `ExpectBodies` checks the balance of
// the whole page.
TEST(WordProcessorDocuments, CloseEveryElementTheyOpen) {
  // `\li720` alone gives three `UL`, closed before the next paragraph's text. Inside a cell they
  // are closed before `</TD>`. `{\qc a} b` centres the whole paragraph "a b", while `\qc` just
  // before `\par` leaves "c" uncentred.
  ExpectBodies({
      {"table open at the end", "{\\rtf1\\trowd\\cellx1\\cellx2\\pard\\intbl a\\cell b}",
       "<BR>\r\n<TABLE BORDER=2><TR><TD>a</TD><TD>b</TD></TR></TABLE><BR>\r\n\r\n"},
      {"alignment that ends inside the paragraph", "{\\rtf1{\\qc a} b\\par c\\qc\\par}",
       "<CENTER>a b</CENTER><BR>\r\nc<BR>\r\n\r\n"},
      {"indent inside a look", "{\\rtf1{\\b a\\li720 b}\\par\\pard c\\par}",
       "<B>a</B><UL><UL><UL><B>b</B><BR>\r\n</UL></UL></UL>c<BR>\r\n\r\n"},
      {"indent that ends with its cell",
       "{\\rtf1\\trowd\\cellx1\\cellx2\\pard\\intbl\\li720 a\\cell\\pard\\intbl b\\cell\\row\\pard "
       "c\\par}",
       "<BR>\r\n<TABLE BORDER=2><TR><TD><UL><UL><UL>a</UL></UL></UL></TD><TD>b</TD></TR></TABLE>"
       "<BR>\r\nc<BR>\r\n\r\n"},
  });
}

// The `HREF` comes from the field's instruction, with `&` written as `&amp;`. A `\l` target
// becomes "#_Toc1", and the bookmark start becomes an empty `A NAME`. A field that is no link
// keeps just its result text. Named punctuation becomes entities. A run of blanks alternates a
// space with `&nbsp;`, so a browser keeps every blank. Every header and footer group is dropped.
TEST(WordProcessorDocuments, KeepLinksMarksAndBlanks) {
  ExpectBodies({
      // The visible text is another address: the field's target wins and is not linked again.
      {"link whose text is another address",
       "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"http://a.org/?x=1&y=2\" }}"
       "{\\fldrslt{\\ul http://b.org}}} tail\\par}",
       "<A HREF=\"http://a.org/?x=1&amp;y=2\"><U>http://b.org</U></A> tail<BR>\r\n\r\n"},
      {"mail, relative and in-document links with their bookmark",
       "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"mailto:a@b.c\"}{\\fldrslt mail}} "
       "{\\field{\\*\\fldinst HYPERLINK \"doc/x.html\"}{\\fldrslt rel}} "
       "{\\field{\\*\\fldinst HYPERLINK \\\\l \"_Toc1\"}{\\fldrslt Part}}\\par "
       "{\\*\\bkmkstart _Toc1}Part{\\*\\bkmkend _Toc1}\\par}",
       "<A HREF=\"mailto:a@b.c\">mail</A> <A HREF=\"doc/x.html\">rel</A> "
       "<A HREF=\"#_Toc1\">Part</A><BR>\r\n<P>\r\n<A NAME=\"_Toc1\"></A>Part<BR>\r\n\r\n"},
      {"links in a centred paragraph and in a cell",
       "{\\rtf1\\qc {\\field{\\*\\fldinst HYPERLINK \"http://c.org\"}{\\fldrslt c}}\\par"
       "\\pard\\trowd\\cellx1\\pard\\intbl {\\field{\\*\\fldinst HYPERLINK \"http://d.org\"}"
       "{\\fldrslt d}}\\cell\\row\\pard\\pard}",
       "<CENTER><A HREF=\"http://c.org\">c</A></CENTER><BR>\r\n<BR>\r\n<TABLE BORDER=2><TR><TD>"
       "<A HREF=\"http://d.org\">d</A></TD></TR></TABLE><BR>\r\n\r\n"},
      {"field that is no link", "{\\rtf1 page {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}\\par}",
       "page 3<BR>\r\n\r\n"},
      {"named punctuation",
       "{\\rtf1 a\\emdash b\\endash c\\lquote d\\rquote\\ldblquote e\\rdblquote\\bullet\\par}",
       "a&mdash;b&ndash;c&lsquo;d&rsquo;&ldquo;e&rdquo;&bull;<BR>\r\n\r\n"},
      // A browser shows a run of blanks as one, and none at the start of a line.
      {"runs of blanks", "{\\rtf1 a  b   c\\par    int x;\\par}",
       "a &nbsp;b &nbsp; c<BR>\r\n&nbsp; &nbsp;int x;<BR>\r\n\r\n"},
      {"headers and footers of every kind",
       "{\\rtf1{\\headerl left}{\\headerr right}{\\footerl fl}{\\footerr fr}{\\headerf first}"
       "body\\par}",
       "body<BR>\r\n\r\n"},
  });
}

// A list item's marker stands on the item's line, after its indent, as the document wrote it.
TEST(WordProcessorDocuments, ShowListMarkersOnTheirItemsAsWritten) {
  // Eight `&nbsp;` stand for the `\tab` after each marker in the expected bodies.
  const std::string tab = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
  // With `\fi-360`, `\li720` gives two `UL`, while `\li720` alone gives three. A `\pnlvlblt` item
  // becomes one `LI type=disc` with no written marker. `\pnlcltr` from 1 gives "a)" and "b)", and
  // `\pnlcrm` from 4 gives "iv." and "v.". The marker of an empty item is dropped, leaving only
  // its `<BR>`.
  ExpectBodies({
      {"Word list items",
       "{\\rtf1{\\listtext\\pard\\plain\\f1 1.\\tab}\\pard\\fi-360\\li720\\ls1 one\\par"
       "{\\listtext\\pard\\plain\\f1 2.\\tab}\\pard\\fi-360\\li720\\ls1 two\\par\\pard after\\par}",
       "<UL><UL>1." + tab + "one<BR>\r\n2." + tab + "two<BR>\r\n</UL></UL>after<BR>\r\n\r\n"},
      {"numbers as written",
       "{\\rtf1\\pard{\\pntext\\f0 I.\\tab}{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1{\\pntxta .}}"
       "\\fi-360\\li720 one\\par{\\pntext\\f0 II.\\tab}{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1"
       "{\\pntxta .}}two\\par\\pard after\\par}",
       "<UL><UL>I." + tab + "one<BR>\r\nII." + tab + "two<BR>\r\n</UL></UL>after<BR>\r\n\r\n"},
      {"numbers in the style of their group",
       "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart1{\\pntxta )}}\\li720 one\\par two\\par"
       "\\pard{\\*\\pn\\pnlvlbody\\pnlcrm\\pnstart4{\\pntxta .}}three\\par four\\par}",
       "<UL><UL><UL>a)one<BR>\r\nb)two<BR>\r\n</UL></UL></UL>iv.three<BR>\r\nv.four<BR>\r\n\r\n"},
      {"bulleted item shows one bullet",
       "{\\rtf1\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}\\fi-"
       "360\\li360 "
       "item\\par\\pard after\\par}",
       "<UL><LI type=disc>item</LI></UL>after<BR>\r\n\r\n"},
      {"marker of an empty item goes with it", "{\\rtf1{\\listtext 1.\\tab}\\par next\\par}",
       "<BR>\r\nnext<BR>\r\n\r\n"},
  });
}

}  // namespace
}  // namespace tessaly::rtf
