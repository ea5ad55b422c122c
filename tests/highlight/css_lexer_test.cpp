// Behaviour of the CSS lexer that its golden dump cannot show: bytes that a text file cannot
// carry, states given from outside, and its attribute table.
#include "highlight/css_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "line_tokens.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;

// Inside a declaration block at depth 1, and in a value there.
constexpr LexState kDeclarations =
    (LexState{1} << CssLexer::kDepthShift) | (LexState{1} << CssLexer::kDeclarationsShift);
// kValue is kDeclarations with the kInValue flag added: after a property's colon, inside the same
// depth-1 block.
constexpr LexState kValue = kDeclarations | CssLexer::kInValue;

using test::ScanCase;

class CssScan : public testing::TestWithParam<ScanCase> {};

TEST_P(CssScan, GivesTokens) {
  // ScanToText gives the same "kind:text ... range N" text for a lexer, a line and a starting
  // state. Here the state is the raw value from the case.
  EXPECT_EQ(test::ScanToText(CssLexer(), GetParam().line, GetParam().state), GetParam().expected);
}

// Line break characters can reach a scanner inside a line (a lone CR stays in its line);
// each is a blank of its own and never stops the scan, inside a comment too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CssScan,
    testing::Values(ScanCase{"LoneCrInComment", CssLexer::kBlockComment, "a\rb */c",
                             "tkComment:a tkSpace:\r tkComment:b */ tkIdentifier:c range 0"},
                    ScanCase{"CrLfInComment", CssLexer::kBlockComment, "\r\nx",
                             "tkSpace:\r\n tkComment:x range 1"},
                    ScanCase{"LfInComment", CssLexer::kBlockComment, "\n", "tkSpace:\n range 1"},
                    ScanCase{"CommentOpenedBeforeCr", CssLexer::kNormal, "/*\r*/",
                             "tkComment:/* tkSpace:\r tkComment:*/ range 0"},
                    ScanCase{"StringStopsBeforeCr", CssLexer::kNormal, "'ab\rc'",
                             "tkString:'ab tkSpace:\r tkIdentifier:c tkString:' range 0"},
                    ScanCase{"EmbeddedNulIsBlank", CssLexer::kNormal, "a\0\0 b"sv,
                             "tkIdentifier:a tkSpace:\0\0  tkIdentifier:b range 0"sv},
                    ScanCase{"LineFeedBeforeNulIsABlankOfItsOwn", CssLexer::kNormal, "\n\0 "sv,
                             "tkSpace:\n tkSpace:\0  range 0"sv},
                    ScanCase{"EmbeddedNulInsideComment", CssLexer::kBlockComment, "a\0b"sv,
                             "tkComment:a\0b range 1"sv},
                    ScanCase{"EmbeddedNulInsideString", CssLexer::kNormal, "'a\0b' c"sv,
                             "tkString:'a\0b' tkSpace:  tkIdentifier:c range 0"sv},
                    // Inside a declaration block (depth 1), before and after the colon.
                    ScanCase{"PropertyNamesAreKeys", kDeclarations,
                             "font-family: Arial, sans-serif;",
                             "tkKey:font-family tkSymbol:: tkSpace:  tkIdentifier:Arial "
                             "tkSymbol:, tkSpace:  tkKey:sans-serif tkSymbol:; range 528"},
                    ScanCase{"SelectorsAreNames", CssLexer::kNormal, "#main .nav > a:hover {",
                             "tkIdentifier:#main tkSpace:  tkSymbol:. tkIdentifier:nav tkSpace:  "
                             "tkSymbol:> tkSpace:  tkIdentifier:a tkSymbol:: tkIdentifier:hover "
                             "tkSpace:  tkSymbol:{ range 528"},
                    ScanCase{"NumbersAndTheirUnits", kValue, "2em -1.5px 50% 1e3 .5s #fff;",
                             "tkNumber:2 tkKey:em tkSpace:  tkNumber:-1.5 tkKey:px tkSpace:  "
                             "tkNumber:50 tkKey:% tkSpace:  tkNumber:1e3 tkSpace:  tkNumber:.5 "
                             "tkKey:s tkSpace:  tkNumber:#fff tkSymbol:; range 528"},
                    ScanCase{"ValueKeywordsIgnoreCase", kValue, "BOLD Solid none2",
                             "tkKey:BOLD tkSpace:  tkKey:Solid tkSpace:  tkIdentifier:none2 "
                             "range 532"},
                    ScanCase{"StringsInBothQuotesWithEscapes", kValue, "\"a\\\"b\" 'c\\'d'",
                             "tkString:\"a\\\"b\" tkSpace:  tkString:'c\\'d' range 532"},
                    ScanCase{"BackslashAtTheLineEndContinuesAString", kValue, "\"abc\\",
                             "tkString:\"abc\\ range 535"},
                    ScanCase{"ContinuedStringEnds", kValue | CssLexer::kQuoteString, "d\" x",
                             "tkString:d\" tkSpace:  tkIdentifier:x range 532"},
                    ScanCase{"MediaBlockHoldsRules", CssLexer::kNormal,
                             "@media screen { p { color: red } }",
                             "tkKey:@media tkSpace:  tkIdentifier:screen tkSpace:  tkSymbol:{ "
                             "tkSpace:  tkIdentifier:p tkSpace:  tkSymbol:{ tkSpace:  "
                             "tkKey:color tkSymbol:: tkSpace:  tkKey:red tkSpace:  tkSymbol:} "
                             "tkSpace:  tkSymbol:} range 0"},
                    ScanCase{"ImportantAndCustomProperties", kDeclarations, "--x: 1 !important;",
                             "tkIdentifier:--x tkSymbol:: tkSpace:  tkNumber:1 tkSpace:  "
                             "tkKey:!important tkSymbol:; range 528"},
                    ScanCase{"UrlTakesAnUnquotedAddress", kValue, "url(a/b.png) no-repeat",
                             "tkIdentifier:url tkSymbol:( tkString:a/b.png tkSymbol:) tkSpace:  "
                             "tkKey:no-repeat range 532"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(CssLexer, NamesKeepMultiByteCharactersWhole) {
  const CssLexer css;
  // In UTF-8 each two-byte sequence is one identifier, and the "?" between them is unknown.
  EXPECT_EQ(test::ScanToText(css, "\xC3\xA9?\xC3\xA9", CssLexer::kNormal),
            "tkIdentifier:\xC3\xA9 tkUnknown:? tkIdentifier:\xC3\xA9 range 0");
  // In Cp1252 the same two bytes still join into a single identifier token, after the unknown "?".
  EXPECT_EQ(test::ScanToText(css, "?\xC3\xA9", CssLexer::kNormal, Encoding::Cp1252),
            "tkUnknown:? tkIdentifier:\xC3\xA9 range 0");
}

TEST(CssLexer, UnknownCharactersShareTheIdentifierLook) {
  const CssLexer css;
  test::TokenCollector tokens(1);
  // ScanLine is called directly, so the collected tokens can be checked for kind and style index.
  css.ScanLine("?", CssLexer::kNormal, Encoding::Utf8, tokens);
  ASSERT_EQ(tokens.tokens.size(), 1u);
  EXPECT_EQ(tokens.tokens[0].kind, CssLexer::kUnknown);
  // The token's kind is kUnknown, but its style index points at the Identifier entry of Styles().
  EXPECT_EQ(css.Styles()[static_cast<std::size_t>(tokens.tokens[0].style)].name, "Identifier");
}

// The Code Exporter's look is the lexer's own attribute table.
TEST(CssLexer, RegisteredWithTheCodeExportersLook) {
  const LanguageInfo* language = FindLanguage("css");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->item, "CSS");
  EXPECT_EQ(language->schemeExtension, "csCSS");
  // The registered lexer must be a CssLexer, and its defaults must give the seven entries below.
  EXPECT_NE(dynamic_cast<const CssLexer*>(&language->lexer()), nullptr);
  const StyleTable styles = language->defaultStyles();
  struct Expected {
    const char* name;
    Color foreground;
    FontStyles style;
  };
  const Expected expected[] = {
      {"Comment", kGray, kItalic}, {"Identifier", kGreen, 0}, {"Key", kNavy, kBold},
      {"Number", kFuchsia, 0},     {"Space", kNoColor, 0},    {"String", kBlue, kBold},
      {"Symbol", kNavy, kBold},
  };
  // The count is asserted first, so the loop never reads past either table.
  ASSERT_EQ(styles.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(styles[i].name, e.name);
    EXPECT_EQ(styles[i].foreground, e.foreground) << e.name;
    EXPECT_EQ(styles[i].background, kNoColor) << e.name;
    EXPECT_EQ(styles[i].fontStyle, e.style) << e.name;
  }
}

}  // namespace
}  // namespace tessaly
