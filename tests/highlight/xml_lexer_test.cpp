// Behaviour of the XML lexer that its golden dump cannot show: bytes that a text file cannot
// carry, states given from outside, and its attribute table.
#include "highlight/xml_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "line_tokens.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;
using X = XmlLexer;

using test::ScanCase;

// ScanCase comes from line_tokens.h and carries a name, a starting lexer state, the line and the
// expected dump.
class XmlScan : public testing::TestWithParam<ScanCase> {};

// Every case scans a fresh XmlLexer from its own starting state. The expected dump has the same
// "kind:text ... range N" layout as the highlighter test.
TEST_P(XmlScan, GivesTokens) {
  EXPECT_EQ(test::ScanToText(XmlLexer(), GetParam().line, GetParam().state), GetParam().expected);
}

// Unlike the highlighter, the lexer keeps quotes inside the value tokens and "-->" inside the
// comment token. It opens a comment only right after "<", so "</!--" gives two symbols and an
// attribute. A DOCTYPE without "[" ends at its ">". One with "[" keeps state 18 until "]>", even
// across a ">" inside the subset. State 1000, which names no known state, scans as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlScan,
    testing::Values(
        // Each construct that spans lines ends its token at a line break character inside
        // the line, gives the break as a blank and goes on after it.
        ScanCase{"CrInComment", X::kInComment, "a\rb-->",
                 "tkComment:a tkSpace:\r tkComment:b--> range 11"},
        ScanCase{"CrLfInCdata", X::kInCData, "a\r\n]]>x",
                 "tkCDATA:a tkSpace:\r\n tkCDATA:]]> tkText:x range 11"},
        ScanCase{"LfInProcessingInstruction", X::kInProcessingInstruction, "\n?>",
                 "tkSpace:\n tkProcessingInstruction:?> range 11"},
        ScanCase{"CrInDocType", X::kInDocType, "\r", "tkSpace:\r range 17"},
        ScanCase{"CrInValue", X::kInQuoteValue, "a\rb\"",
                 "tkQuoteAttrValue:a tkSpace:\r tkQuoteAttrValue:b\" range 2"},
        ScanCase{"CrInText", X::kInText, "a\rb", "tkText:a tkSpace:\r tkText:b range 11"},
        // The end marks must stand on this line: a ">" at the start does not close.
        ScanCase{"CloseMarkNeedsItsPredecessorOnTheLine", X::kInProcessingInstruction, ">?>",
                 "tkProcessingInstruction:>?> range 11"},
        ScanCase{"EmptyLineKeepsTheState", X::kInCData, "", "range 3"},
        ScanCase{"EmbeddedNulIsBlank", X::kAttributeNext, "a\0b"sv,
                 "tkAttribute:a tkSpace:\0 tkAttribute:b range 7"sv},
        ScanCase{"EmbeddedNulInsideComment", X::kInComment, "a\0b"sv, "tkComment:a\0b range 4"sv},
        ScanCase{"UnknownStateCountsAsText", 1000, "a<b",
                 "tkText:a tkSymbol:< "
                 "tkElement:b range 2"},
        ScanCase{"OpenersCompareWithCase", X::kInText, "<!doctype x>",
                 "tkSymbol:<! tkElement:doctype tkSpace:  tkAttribute:x tkSymbol:> range 11"},
        ScanCase{"CommentOpensOnlyRightAfterTheLessThanSign", X::kInText, "</!--x",
                 "tkSymbol:</ tkSymbol:! tkAttribute:--x range 7"},
        ScanCase{"XmlnsAnywhereInTheName", X::kAttributeNext, "a-xmlns-b='v' XMLNS='w'",
                 "tkNsAttribute:a-xmlns-b tkNsEqual:= tkNsAposAttrValue:'v' tkSpace:  "
                 "tkAttribute:XMLNS tkEqual:= tkAposAttrValue:'w' range 2"},
        ScanCase{"UnquotedNamespaceValue", X::kNsEqualNext, "=/x>",
                 "tkNsEqual:= tkNsQuoteAttrValue:/x tkSymbol:> range 11"},
        ScanCase{"EntityInApostropheValueStopsAtBlank", X::kInAposValue, "&a b'",
                 "tkAposEntityRef:&a tkAposAttrValue: b' range 2"},
        // A declaration without an internal subset ends at its ">"; one with a subset at the
        // ">" after it.
        ScanCase{"DocTypeEndsAtItsBracket", X::kInText, "<!DOCTYPE html>x",
                 "tkDocType:<!DOCTYPE html> tkText:x range 11"},
        ScanCase{"DocTypeSubsetSpansLines", X::kInText, "<!DOCTYPE a [ <!ENTITY e '>'>",
                 "tkDocType:<!DOCTYPE a [ <!ENTITY e '>'> range 18"},
        ScanCase{"DocTypeAfterItsSubset", X::kInDocTypeSubset, "]>x",
                 "tkDocType:]> tkText:x range 11"},
        ScanCase{"ValuesTakeTheirQuotes", X::kElementNext, "a b=\"1 &amp; 2\" c>",
                 "tkElement:a tkSpace:  tkAttribute:b tkEqual:= tkQuoteAttrValue:\"1  "
                 "tkQuoteEntityRef:&amp; tkQuoteAttrValue: 2\" tkSpace:  tkAttribute:c "
                 "tkSymbol:> range 11"},
        ScanCase{"TabsAreBlanksOfTheirOwn", X::kAttributeNext, " \t\t x",
                 "tkSpace:  tkSpace:\t tkSpace:\t  tkAttribute:x range 7"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// Names are ASCII; a multi-byte character after "<" falls into the equals token whole.
TEST(XmlLexer, NeverSplitsMultiByteCharacters) {
  // The same mixed-width line as the highlighter test, scanned from kInText in UTF-8.
  const std::string line = "<\xC3\xA9 a='\xE2\x82\xAC'>\xF0\x9F\x98\x80&\xC3\xA9;";
  // CheckLine reports any problem as a failure string, so an empty string means the line passed.
  const test::LineCheck check = test::CheckLine(XmlLexer(), line, X::kInText, Encoding::Utf8);
  EXPECT_EQ(check.failure, "");
}

// Each case scans one line from the given state and checks the style name of its first token only.
TEST(XmlLexer, EveryKindHasItsStyle) {
  const XmlLexer xml;
  const struct {
    std::string_view line;
    LexState state;
    std::string_view style;
  } cases[] = {
      {"'", X::kInAposValue, "Attribute Value"},
      {"'", X::kInNsAposValue, "Namespace Attribute Value"},
      {"\"", X::kInNsQuoteValue, "Namespace Attribute Value"},
      {"&", X::kAposEntityNext, "Entity Reference"},
      {"&", X::kNsAposEntityNext, "Entity Reference"},
      {"&", X::kNsQuoteEntityNext, "Entity Reference"},
      {"&", X::kQuoteEntityNext, "Entity Reference"},
      {"&", X::kEntityNext, "Entity Reference"},
      {"xmlns", X::kAttributeNext, "Namespace Attribute Name"},
      {"=", X::kNsEqualNext, "Symbol"},
      {"x", X::kInCData, "CDATA Section"},
      {"x", X::kInDocType, "DOCTYPE Section"},
      {"x", X::kInProcessingInstruction, "Processing Instruction"},
      {"x", X::kInText, "Text"},
  };
  for (const auto& c : cases) {
    // The collector is given the line's length in bytes.
    test::TokenCollector tokens(c.line.size());
    xml.ScanLine(c.line, c.state, Encoding::Utf8, tokens);
    // Asserted because front() on an empty vector would be undefined.
    ASSERT_FALSE(tokens.tokens.empty()) << c.line;
    const Token& first = tokens.tokens.front();
    // A token's style is an index into Styles(), cast to size_t for the lookup.
    EXPECT_EQ(xml.Styles()[static_cast<std::size_t>(first.style)].name, c.style)
        << c.line << " in state " << c.state << ": " << xml.KindName(first.kind);
  }
}

// The registered "xml" entry must use an XmlLexer and keep the same 13 alphabetical styles as the
// highlighter.
TEST(XmlLexer, RegisteredWithItsAttributeTable) {
  const LanguageInfo* language = FindLanguage("xml");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csXML");
  // dynamic_cast on the lexer's address gives null when the registered lexer is some other type.
  EXPECT_NE(dynamic_cast<const XmlLexer*>(&language->lexer()), nullptr);
  const StyleTable styles = language->defaultStyles();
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
  // The count is asserted before the loop indexes the fixed 13-row expected array.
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
