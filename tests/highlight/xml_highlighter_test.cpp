/*
 * Tests the XML highlighter. Parameterised cases start a scan from a chosen range and compare the
 * line's tokens, written as "kind:text" items, together with the range reached at the end of the
 * line. Other tests check that tokens never cut a multi-byte UTF-8 character, and check the
 * highlighter's fixed language name, filter, starting range, identifier characters and default
 * attributes. They also check the attribute that each token kind gets and the colours of the
 * registered "xml" entry. Each test builds its own highlighter, so no range carries from one case
 * into the next.
 */
#include "highlight/xml_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;
using X = TXMLHighlighter;

// The tokens of one line as "kind:text" items separated by blanks, then the range reached;
// "STALL" when the scan stops advancing.
std::string Scan(TCustomHighlighter& highlighter, std::string_view line) {
  std::string out;
  highlighter.SetLine(line, 1);
  for (std::size_t count = 0; !highlighter.AtLineEnd(); ++count) {
    // Caps the number of tokens at twice the byte count plus 16. For a 10-byte line that allows 36
    // tokens, so a Next that never advances ends with a readable "STALL" mismatch instead of a
    // hung test.
    if (count > 2 * line.size() + 16) return out + "STALL";
    out += highlighter.TokenKindName(highlighter.TokenKind());
    out += ':';
    out += highlighter.TokenText();
    out += ' ';
    highlighter.Next();
  }
  // Each token is followed by a blank, so the final range always comes after one separator. An
  // empty line gives just "range N".
  return out + "range " + std::to_string(highlighter.GetRange());
}

// range is passed to SetRange before the line is set. line is a string_view, so cases built with
// the sv literal keep embedded NUL bytes in the line's length.
struct ScanCase {
  const char* name;
  std::uint32_t range;
  std::string_view line;
  std::string_view expected;
};

// Makes gtest print a case by its name rather than dumping its raw bytes.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class XmlScan : public testing::TestWithParam<ScanCase> {};

// SetRange comes before Scan, and Scan calls SetLine, so the line is scanned from the case's
// starting range.
TEST_P(XmlScan, GivesTokens) {
  TXMLHighlighter xml;
  xml.SetRange(GetParam().range);
  EXPECT_EQ(Scan(xml, GetParam().line), GetParam().expected);
}

// The name generator turns each case's name into the test name, so every name must be unique and a
// valid identifier. Among the cases: range 1000, which names no known state, scans as text.
// "</!--" still opens a comment here. An attribute name containing "xmlns" in lower case anywhere
// gives the namespace kinds, while "XMLNS" does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlScan,
    testing::Values(
        // Each construct that spans lines ends its token at a line break character inside
        // the line, gives the break as a blank and goes on after it.
        ScanCase{"CrInComment", X::rsComment, "a\rb-->",
                 "tkComment:a tkSpace:\r tkComment:b tkSymbol:--> range 11"},
        ScanCase{"CrLfInCdata", X::rsCDATA, "a\r\n]>x",
                 "tkCDATA:a tkSpace:\r\n tkCDATA:]> tkText:x range 11"},
        ScanCase{"LfInProcessingInstruction", X::rsProcessingInstruction, "\n?>",
                 "tkSpace:\n tkProcessingInstruction:?> range 11"},
        ScanCase{"CrInDocType", X::rsDocType, "\r", "tkSpace:\r range 17"},
        ScanCase{"CrInValue", X::rsQuoteAttrValue, "a\rb\"",
                 "tkQuoteAttrValue:a tkSpace:\r tkQuoteAttrValue:b tkSymbol:\" range 2"},
        ScanCase{"CrInText", X::rsText, "a\rb", "tkText:a tkSpace:\r tkText:b range 11"},
        // The end marks must stand on this line: a ">" at the start does not close.
        ScanCase{"CloseMarkNeedsItsPredecessorOnTheLine", X::rsProcessingInstruction, ">?>",
                 "tkProcessingInstruction:>?> range 11"},
        ScanCase{"EmptyLineKeepsTheRange", X::rsCDATA, "", "range 3"},
        ScanCase{"EmbeddedNulIsBlank", X::rsAttribute, "a\0b"sv,
                 "tkAttribute:a tkSpace:\0 tkEqual:b range 7"sv},
        ScanCase{"EmbeddedNulInsideComment", X::rsComment, "a\0b"sv, "tkComment:a\0b range 4"sv},
        ScanCase{"UnknownRangeCountsAsText", 1000, "a<b",
                 "tkText:a tkSymbol:< "
                 "tkElement:b range 2"},
        ScanCase{"OpenersCompareWithCase", X::rsText, "<!doctype x>",
                 "tkSymbol:<! tkElement:doctype tkSpace:  tkAttribute:x tkSymbol:> range 11"},
        ScanCase{"ClosingTagOpenerStillSeesComments", X::rsText, "</!--x",
                 "tkSymbol:</!-- tkComment:x range 4"},
        ScanCase{"XmlnsAnywhereInTheName", X::rsAttribute, "a-xmlns-b='v' XMLNS='w'",
                 "tkNsAttribute:a-xmlns-b tkNsEqual:=' tkNsAposAttrValue:v tkSymbol:' "
                 "tkSpace:  tkAttribute:XMLNS tkEqual:=' tkAposAttrValue:w tkSymbol:' range 2"},
        ScanCase{"SlashInNamespaceEqual", X::rsNsEqual, "=/x>",
                 "tkSymbol:=/ tkElement:x tkSymbol:> range 11"},
        ScanCase{"EntityInApostropheValueStopsAtBlank", X::rsAposAttrValue, "&a b'",
                 "tkAposAttrValue: tkAposEntityRef:&a tkSpace:  tkAposAttrValue:b tkSymbol:' "
                 "range 2"},
        ScanCase{"TabsAreBlanksOfTheirOwn", X::rsAttribute, " \t\t x",
                 "tkSpace:  tkSpace:\t tkSpace:\t  tkAttribute:x range 7"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// Names are ASCII; a multi-byte character after "<" falls into the equals token whole.
TEST(XMLHighlighter, NeverSplitsMultiByteCharacters) {
  // The line mixes two-, three- and four-byte UTF-8 characters inside an element name, an
  // attribute value, text and an entity reference.
  TXMLHighlighter xml;
  const std::string line = "<\xC3\xA9 a='\xE2\x82\xAC'>\xF0\x9F\x98\x80&\xC3\xA9;";
  xml.SetLine(line, 1);
  while (!xml.AtLineEnd()) {
    const std::string_view text = xml.TokenText();
    if (!text.empty()) {
      // A byte whose top two bits are 10 (byte & 0xC0 == 0x80) is a continuation byte. A token
      // that started with one would mean a character had been split.
      EXPECT_NE(static_cast<unsigned char>(text.front()) & 0xC0, 0x80) << text;
      EXPECT_TRUE(IsValidUtf8(text)) << text;
    }
    xml.Next();
  }
}

// A new highlighter starts in rsText. Its identifier characters are the VB set plus '-' and '.',
// while ':' stays excluded. There is no default string attribute: the identifier role gives the
// attribute-name attribute and the keyword role gives the element attribute.
TEST(XMLHighlighter, DescribesItself) {
  TXMLHighlighter xml;
  EXPECT_EQ(xml.LanguageName(), "XML Document");
  EXPECT_EQ(xml.DefaultFilter(),
            "XML Document (*.xml,*.xsd,*.xsl,*.xslt)|*.xml;*.xsd;*.xsl;*.xslt");
  EXPECT_EQ(xml.GetRange(), X::rsText);
  EXPECT_TRUE(xml.WantBracesParsed());
  const CharSet chars = xml.IdentifierChars();
  for (const int c : std::initializer_list<int>{'-', '.', '0', '9', 'A', 'Z', '_', 'a', 'z', 192,
                                                214, 216, 246, 248, 255}) {
    EXPECT_TRUE(chars.test(static_cast<std::size_t>(c))) << c;
  }
  for (const int c : std::initializer_list<int>{':', '/', ' ', 127, 191, 215, 247}) {
    EXPECT_FALSE(chars.test(static_cast<std::size_t>(c))) << c;
  }
  EXPECT_EQ(xml.DefaultAttribute(kDefaultComment), xml.CommentAttri());
  EXPECT_EQ(xml.DefaultAttribute(kDefaultIdentifier), xml.AttributeAttri());
  EXPECT_EQ(xml.DefaultAttribute(kDefaultKeyword), xml.ElementAttri());
  EXPECT_EQ(xml.DefaultAttribute(kDefaultString), nullptr);
  EXPECT_EQ(xml.DefaultAttribute(kDefaultWhitespace), xml.SpaceAttri());
  EXPECT_EQ(xml.DefaultAttribute(kDefaultSymbol), xml.SymbolAttri());
  EXPECT_EQ(xml.DefaultAttribute(6), nullptr);
}

// Only the first token after SetLine is checked; Next is never called. Each case sets the range
// before the line, so that first token is read in that range.
TEST(XMLHighlighter, EveryKindHasItsAttribute) {
  TXMLHighlighter xml;
  const struct {
    std::string_view line;
    std::uint32_t range;
    const THighlighterAttributes* attribute;
  } cases[] = {
      {"'", X::rsAposAttrValue, xml.AttributeValueAttri()},
      {"'", X::rsNsAposAttrValue, xml.NamespaceAttributeValueAttri()},
      {"\"", X::rsNsQuoteAttrValue, xml.NamespaceAttributeValueAttri()},
      {"&", X::rsAposEntityRef, xml.EntityRefAttri()},
      {"&", X::rsNsAposEntityRef, xml.EntityRefAttri()},
      {"&", X::rsNsQuoteEntityRef, xml.EntityRefAttri()},
      {"&", X::rsQuoteEntityRef, xml.EntityRefAttri()},
      {"&", X::rsEntityRef, xml.EntityRefAttri()},
      {"xmlns", X::rsAttribute, xml.NamespaceAttributeAttri()},
      {"=", X::rsNsEqual, xml.SymbolAttri()},
      {"x", X::rsCDATA, xml.CDATAAttri()},
      {"x", X::rsDocType, xml.DocTypeAttri()},
      {"x", X::rsProcessingInstruction, xml.ProcessingInstructionAttri()},
      {"x", X::rsText, xml.TextAttri()},
  };
  for (const auto& c : cases) {
    xml.SetRange(c.range);
    xml.SetLine(c.line, 1);
    EXPECT_EQ(xml.TokenAttribute(), c.attribute)
        << c.line << " in range " << c.range << ": " << xml.TokenKindName(xml.TokenKind());
  }
}

// The registered "xml" entry must keep the highlighter's colours: 13 styles in alphabetical order.
// Comments alone have a background, silver.
TEST(XMLHighlighter, RegisteredInstanceKeepsTheClassColours) {
  const LanguageInfo* language = FindLanguage("xml");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csXML");
  const StyleTable styles = language->defaultStyles();
  // Fields here run background then foreground, the reverse of the VB test's ExpectedAttribute, so
  // the initialisers below follow that order.
  struct Expected {
    const char* name;
    Color background;
    Color foreground;
    FontStyles style;
  };
  const Expected expected[] = {
      {"Attribute Name", kNoColor, kMaroon, 0},
      {"Attribute Value", kNoColor, kNavy, kBold},
      {"CDATA Section", kNoColor, kOlive, kItalic},
      {"Comment", kSilver, kGray, kBold | kItalic},
      {"DOCTYPE Section", kNoColor, kBlue, kItalic},
      {"Element Name", kNoColor, kMaroon, kBold},
      {"Entity Reference", kNoColor, kBlue, kBold},
      {"Namespace Attribute Name", kNoColor, kRed, 0},
      {"Namespace Attribute Value", kNoColor, kRed, kBold},
      {"Processing Instruction", kNoColor, kBlue, 0},
      {"Symbol", kNoColor, kBlue, 0},
      {"Text", kNoColor, kBlack, kBold},
      {"Whitespace", kNoColor, kNoColor, 0},
  };
  // The count is asserted first, so the loop cannot index past the fixed 13-row expected array.
  ASSERT_EQ(styles.Count(), 13);
  for (int i = 0; i < 13; ++i) {
    const Style* attribute = &styles[i];
    const Expected& e = expected[i];
    EXPECT_EQ(attribute->name, e.name);
    EXPECT_EQ(attribute->background, e.background) << e.name;
    EXPECT_EQ(attribute->foreground, e.foreground) << e.name;
    EXPECT_EQ(attribute->fontStyle, e.style) << e.name;
  }
}

}  // namespace
}  // namespace tessaly
