// Behaviour of the HTML lexer that its golden dump cannot show: bytes that a text file cannot
// carry, states given from outside, random lines, and its attribute table.
#include "highlight/html_lexer.h"

#include <gtest/gtest.h>

#include <random>

#include "highlight/language_registry.h"
#include "line_tokens.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;
using H = HtmlLexer;

using test::ScanCase;

class HtmlScan : public testing::TestWithParam<ScanCase> {};

TEST_P(HtmlScan, GivesTokens) {
  EXPECT_EQ(test::ScanToText(HtmlLexer(), GetParam().line, GetParam().state), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlScan,
    testing::Values(
        // An entity found by the text scan is the next token of its line only: a line that
        // starts in that state treats its "&" as any "&" inside a tag.
        ScanCase{"EntityStateGivenFromOutside", H::kEntityNext, "&x", "tkText: tkText:&x range 5"},
        // An "&" inside a tag is an empty token of the kind before it, of text at the start
        // of a line, and ends the tag.
        ScanCase{"AmpersandOpeningALineInsideATag", H::kInTag, "&x>", "tkText: tkText:&x> range 5"},
        ScanCase{"AmpersandAfterAWordInsideATag", H::kInTag, "a &x",
                 "tkIdentifier:a tkSpace:  tkSpace: tkText:&x range 5"},
        ScanCase{"EntityBetweenTexts", H::kInText, "a &AMP; b&lt",
                 "tkText:a  tkAmpersand:&AMP; tkText: b&lt range 5"},
        // A listed entity without its ";" is not one.
        ScanCase{"TextStartingWithAnEntity", H::kInText, "&lt;x",
                 "tkText: tkAmpersand:&lt; tkText:x range 5"},
        ScanCase{"TabStartsABlankRunButEndsOne", H::kInTag, " \t \t",
                 "tkSpace:  tkSpace:\t  tkSpace:\t range 4"},
        ScanCase{"EmbeddedNulIsBlank", H::kInTag, "a\0\0b"sv,
                 "tkIdentifier:a tkSpace:\0\0 tkIdentifier:b range 4"sv},
        ScanCase{"EmbeddedNulInsideAComment", H::kInComment, "a\0-->x"sv,
                 "tkComment:a\0--> tkText:x range 5"sv},
        ScanCase{"EmbeddedNulInsideAString", H::kInTag, "\"a\0\" b"sv,
                 "tkString:\"a\0\" tkSpace:  tkIdentifier:b range 4"sv},
        ScanCase{"CommentClosesAtTwoHyphensBeforeTheBracket", H::kInText, "<!--a->b-->c",
                 "tkComment:<!-- tkComment:a->b--> tkText:c range 5"},
        ScanCase{"CommentOpenerCountsForItsClose", H::kInText, "<!-->x",
                 "tkComment:<!-- tkComment:> tkText:x range 5"},
        ScanCase{"AspBlock", H::kInText, "<% x %>y", "tkAsp:<% tkAsp: x %> tkText:y range 5"},
        ScanCase{"CrInsideABlock", H::kInAsp, "a\r\n%>", "tkAsp:a tkSpace:\r\n tkAsp:%> range 5"},
        ScanCase{"EmptyLineKeepsTheState", H::kInComment, "", "range 2"},
        ScanCase{"TagNamesIgnoreCase", H::kInText, "<Table><FOO></h1><h1a>",
                 "tkSymbol:< tkKey:Table tkSymbol:> tkSymbol:< tkUndefKey:FOO tkSymbol:> "
                 "tkSymbol:< tkKey:/h1 tkSymbol:> tkSymbol:< tkKey:h1 tkIdentifier:a "
                 "tkSymbol:> range 5"},
        // A long unknown name is a plain identifier.
        ScanCase{"LongUnknownTagName", H::kInText, "<zzzzzzzzzz>",
                 "tkSymbol:< tkIdentifier:zzzzzzzzzz tkSymbol:> range 5"},
        ScanCase{"TagNameThatIsNoWord", H::kInText, "<-x",
                 "tkSymbol:< tkUndefKey: tkIdentifier:-x range 4"},
        ScanCase{"ValueUnquotedAndQuoted", H::kInTag, "a=b\"c\" d=\"e f\">",
                 "tkIdentifier:a tkSymbol:= tkValue:b\"c\" tkSpace:  tkIdentifier:d "
                 "tkSymbol:= tkValue:\"e f\" tkSymbol:> range 5"},
        ScanCase{"UnknownStateScansAsInsideATag", 99, "a", "tkIdentifier:a range 99"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(HtmlLexer, TokenStyleFollowsKind) {
  const HtmlLexer html;
  const std::string_view line = "<p a=\"v\" \"s\">t";
  test::TokenCollector tokens(line.size());
  html.ScanLine(line, H::kInText, Encoding::Utf8, tokens);
  std::vector<std::string_view> styles;
  for (const Token& token : tokens.tokens) {
    styles.push_back(html.Styles()[static_cast<std::size_t>(token.style)].name);
  }
  EXPECT_EQ(styles,
            (std::vector<std::string_view>{"Symbol", "Reserved word", "Space", "Identifier",
                                           "Symbol", "Value", "Space", "Value", "Symbol", "Text"}));
}

TEST(HtmlLexer, RegisteredWithItsAttributeTable) {
  const LanguageInfo* language = FindLanguage("html");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csHTML");
  EXPECT_NE(dynamic_cast<const HtmlLexer*>(&language->lexer()), nullptr);
  EXPECT_EQ(language->lexer().InitialState(), H::kInText);
  const StyleTable styles = language->defaultStyles();
  const Style expected[] = {
      {"Asp", kBlack, kYellow, 0},
      {"Comment", kNoColor, kNoColor, 0},
      {"Escape ampersand", kLime, kNoColor, kBold},
      {"Identifier", kNoColor, kNoColor, kBold},
      {"Reserved word", 0xFF0080, kNoColor, kBold},
      {"Space", kNoColor, kNoColor, 0},
      {"Symbol", kNoColor, kNoColor, kBold},
      {"Text", kNoColor, kNoColor, 0},
      {"Unknown word", kRed, kNoColor, kBold},
      {"Value", 0xFF8000, kNoColor, 0},
  };
  ASSERT_EQ(styles.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < styles.Count(); ++i) EXPECT_EQ(styles[i], expected[i]);
}

constexpr std::string_view kPieces[] = {
    "<",
    ">",
    "=",
    "\"",
    "'",
    "&",
    "&amp;",
    "&AMP;",
    "&lt",
    "&#9;",
    "&middot;",
    "<!--",
    "--",
    "-->",
    "<%",
    "%>",
    "%",
    "/",
    "!",
    "p",
    "Table",
    "h1",
    "1",
    "FOO",
    "x",
    " ",
    "  ",
    "\t",
    "\r",
    "\n",
    "\r\n",
    "\0"sv,
    "\x01",
    "\xC3\xA9",
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "\xC3",
    "\x82",
    "\xFF",
    "\xE9",
};

// Whatever the line and the state it starts in, the tokens cover it exactly and in order,
// each has a style, the scan never stalls, and in UTF-8 no token splits a character.
TEST(HtmlLexer, RandomLinesScanSoundlyFromEveryState) {
  const HtmlLexer html;
  std::mt19937 random(20261214);
  std::uniform_int_distribution<std::size_t> length(0, 20);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
    for (LexState start = H::kEntityNext; start <= H::kValueNext; ++start) {
      for (int trial = 0; trial < 300; ++trial) {
        // A few lines in a row, so the state each line leaves is tried as a start too.
        LexState state = start;
        for (int n = 0; n < 3; ++n) {
          std::string line;
          for (std::size_t k = length(random); k > 0; --k) line += kPieces[piece(random)];
          const test::LineCheck check = test::CheckLine(html, line, state, encoding);
          ASSERT_EQ(check.failure, "") << "state " << state << ", line \"" << line << "\"";
          state = check.state;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tessaly
