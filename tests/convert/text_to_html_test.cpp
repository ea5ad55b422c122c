/*
 * Unit tests for turning plain text lines into HTML lines and for the header and footer templates
 * that can wrap them. ToHtml fills TextToHtmlOptions with the blank mode, the encoding and the
 * header flag, and passes the templates through to ConvertTextToHtml. The escape table is checked
 * in both encodings; the UTF-8 expectation is the Windows-1252 one run through Cp1252ToUtf8. The
 * HeaderFooterTemplates tests follow an editing session: BeginEditing, changes, an optional
 * AcceptEdits, then FinishEditing, which keeps the changes only if they were accepted.
 */
#include "convert/text_to_html.h"

#include <gtest/gtest.h>

#include "convert/header_footer_templates.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

// The header and footer default to empty LineLists; they are used only when addHeader is true.
Lines ToHtml(const Lines& text, BlankMode blanks, Encoding encoding, bool addHeader = false,
             const LineList& header = {}, const LineList& footer = {}) {
  TextToHtmlOptions options;
  options.blanks = blanks;
  options.addHeader = addHeader;
  options.encoding = encoding;
  return ConvertTextToHtml(LineList{text, false}, options, header, footer).lines;
}

// Each case is written once in Windows-1252 and once as UTF-8; both encodings must give the
// same HTML for it (in their own encoding).
struct EscapeCase {
  // The same text written once as Windows-1252 bytes and once as UTF-8, so that one expected pair
  // serves both encodings.
  std::string cp1252;
  std::string utf8;
  std::string standard;     // Windows-1252 result, blanks kept
  std::string nonBreaking;  // Windows-1252 result, blanks made non-breaking
};

// Symbols that have named entities become those entities in both encodings, while other non-ASCII
// characters stay as bytes of the output encoding. Tabs and punctuation are left alone. Only
// spaces become &nbsp;, one per space, and text already written as an entity is escaped again. An
// empty line still gets its "<br />".
const EscapeCase kEscapeCases[] = {
    {"a  b\tc", "a  b\tc", "a  b\tc<br />", "a&nbsp;&nbsp;b\tc<br />"},
    {"&<>\"", "&<>\"", "&amp;&lt;&gt;&quot;<br />", "&amp;&lt;&gt;&quot;<br />"},
    {"\x99 \xA9 \xAE", "\xE2\x84\xA2 \xC2\xA9 \xC2\xAE", "&trade; &copy; &reg;<br />",
     "&trade;&nbsp;&copy;&nbsp;&reg;<br />"},
    {"caf\xE9 \xE0 \x80 \xAB", "caf\xC3\xA9 \xC3\xA0 \xE2\x82\xAC \xC2\xAB",
     "caf\xE9 \xE0 \x80 \xAB<br />", "caf\xE9&nbsp;\xE0&nbsp;\x80&nbsp;\xAB<br />"},
    {"'#;`=%$@\\", "'#;`=%$@\\", "'#;`=%$@\\<br />", "'#;`=%$@\\<br />"},
    {"&amp;", "&amp;", "&amp;amp;<br />", "&amp;amp;<br />"},
    {"", "", "<br />", "<br />"},
    {" ", " ", " <br />", "&nbsp;<br />"},
};

TEST(ConvertTextToHtml, EscapesInBothEncodings) {
  for (const EscapeCase& c : kEscapeCases) {
    EXPECT_EQ(ToHtml({c.cp1252}, BlankMode::Standard, Encoding::Cp1252), Lines{c.standard})
        << testing::PrintToString(c.cp1252);
    EXPECT_EQ(ToHtml({c.cp1252}, BlankMode::NonBreaking, Encoding::Cp1252), Lines{c.nonBreaking})
        << testing::PrintToString(c.cp1252);
    EXPECT_EQ(ToHtml({c.utf8}, BlankMode::Standard, Encoding::Utf8),
              Lines{Cp1252ToUtf8(c.standard)})
        << testing::PrintToString(c.utf8);
    EXPECT_EQ(ToHtml({c.utf8}, BlankMode::NonBreaking, Encoding::Utf8),
              Lines{Cp1252ToUtf8(c.nonBreaking)})
        << testing::PrintToString(c.utf8);
  }
}

// Greek and emoji characters have no Windows-1252 byte, so they keep their UTF-8 bytes, while ™
// still becomes &trade; and the spaces between them become &nbsp;.
TEST(ConvertTextToHtml, CharactersWithoutAWindows1252ByteStayInUtf8) {
  EXPECT_EQ(
      ToHtml({"\xCE\xB1 \xF0\x9F\x98\x80 \xE2\x84\xA2"}, BlankMode::NonBreaking, Encoding::Utf8),
      Lines{"\xCE\xB1&nbsp;\xF0\x9F\x98\x80&nbsp;&trade;<br />"});
}

// Each line gets "<br />" and no extra lines are added, and no input lines give no output lines.
// Default options still copy the input's break-style flag.
TEST(ConvertTextToHtml, OneOutputLinePerInputLine) {
  EXPECT_EQ(ToHtml({"a", "", "b"}, BlankMode::Standard, Encoding::Utf8),
            (Lines{"a<br />", "<br />", "b<br />"}));
  EXPECT_EQ(ToHtml({}, BlankMode::Standard, Encoding::Utf8), Lines{});
  TextToHtmlOptions options;
  EXPECT_TRUE(ConvertTextToHtml(LineList{{"a"}, true}, options, {}, {}).writeLfOnly);
  EXPECT_FALSE(ConvertTextToHtml(LineList{{"a"}, false}, options, {}, {}).writeLfOnly);
}

// With addHeader the output is the header lines, one empty line, the converted lines, one empty
// line, then the footer. Empty input still gets both empty lines.
TEST(ConvertTextToHtml, AddHeaderWrapsWithOneEmptyLineOnEachSide) {
  const LineList header{{"<h1>", "<h2>"}};
  const LineList footer{{"</end>"}};
  EXPECT_EQ(ToHtml({"x y"}, BlankMode::NonBreaking, Encoding::Utf8, true, header, footer),
            (Lines{"<h1>", "<h2>", "", "x&nbsp;y<br />", "", "</end>"}));
  EXPECT_EQ(ToHtml({}, BlankMode::Standard, Encoding::Utf8, true, header, footer),
            (Lines{"<h1>", "<h2>", "", "", "</end>"}));
  EXPECT_EQ(ToHtml({"x"}, BlankMode::Standard, Encoding::Utf8, false, header, footer),
            Lines{"x<br />"});
  // Templates are inserted as they stand, not escaped.
  EXPECT_EQ(ToHtml({}, BlankMode::Standard, Encoding::Utf8, true, LineList{{"a & b"}}, {}),
            (Lines{"a & b", "", ""}));
}

// Only the fifth header line differs between the encodings: the UTF-8 one names its charset. The
// footer is checked with default construction.
TEST(HeaderFooterTemplates, DefaultsPerEncoding) {
  const Lines cp1252Header = {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
                              "<html>",
                              "<head>",
                              "<title>Untitled Document</title>",
                              "<meta http-equiv=\"Content-Type\" content=\"text/html\">",
                              "</head>",
                              "<body>"};
  Lines utf8Header = cp1252Header;
  utf8Header[4] = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">";
  EXPECT_EQ(HeaderFooterTemplates(Encoding::Cp1252).header().lines, cp1252Header);
  EXPECT_EQ(HeaderFooterTemplates(Encoding::Utf8).header().lines, utf8Header);
  EXPECT_EQ(HeaderFooterTemplates().footer().lines, (Lines{"</body>", "</html>"}));
}

TEST(HeaderFooterTemplates, EditsAreKeptOnlyWhenAccepted) {
  const Lines editedHeader{"<edited>"};
  const Lines editedFooter{"</edited>"};
  HeaderFooterTemplates templates(Encoding::Cp1252);
  // Changes made through header() and footer() during a session last only after AcceptEdits
  // followed by FinishEditing.
  templates.BeginEditing();
  templates.header().lines = editedHeader;
  templates.footer().lines = editedFooter;
  templates.AcceptEdits();
  templates.FinishEditing();
  ASSERT_EQ(templates.header().lines, editedHeader);

  // "Restore Default" then closing without "OK" brings the edited templates back.
  templates.BeginEditing();
  // Restoring the defaults replaces the current templates at once, as the next check shows, but
  // without AcceptEdits, FinishEditing rolls them back.
  templates.RestoreDefaultHeader();
  templates.RestoreDefaultFooter();
  EXPECT_EQ(templates.header(), DefaultHeaderLines(Encoding::Cp1252));
  templates.FinishEditing();
  EXPECT_EQ(templates.header().lines, editedHeader);
  EXPECT_EQ(templates.footer().lines, editedFooter);

  // A later session starts with no accepted edits: "OK" of an earlier one does not carry.
  templates.BeginEditing();
  templates.header().lines.clear();
  templates.FinishEditing();
  EXPECT_EQ(templates.header().lines, editedHeader);

  // Defaults that are restored and then accepted stay after the session, just like any other
  // accepted edit.
  templates.BeginEditing();
  templates.RestoreDefaultHeader();
  templates.RestoreDefaultFooter();
  templates.AcceptEdits();
  templates.FinishEditing();
  EXPECT_EQ(templates.header(), DefaultHeaderLines(Encoding::Cp1252));
  EXPECT_EQ(templates.footer(), DefaultFooterLines());

  // Closing when no session is open changes nothing.
  templates.header().lines = editedHeader;
  templates.FinishEditing();
  EXPECT_EQ(templates.header().lines, editedHeader);
}

// Even with both templates emptied and accepted, WrapInTemplates still puts one empty line before
// the body and one after it.
TEST(HeaderFooterTemplates, EmptiedTemplatesLeaveOneEmptyLineAtEachEnd) {
  HeaderFooterTemplates templates;
  templates.BeginEditing();
  templates.header().lines.clear();
  templates.footer().lines.clear();
  templates.AcceptEdits();
  templates.FinishEditing();
  EXPECT_EQ(WrapInTemplates(templates.header(), LineList{{"x<br />"}}, templates.footer()).lines,
            (Lines{"", "x<br />", ""}));
}

}  // namespace
}  // namespace tessaly
