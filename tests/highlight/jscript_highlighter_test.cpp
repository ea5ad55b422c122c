/*
 * Tests TJScriptHighlighter, the per-token highlighter, on the same kinds of lines as the lexer
 * test. Each case sets a starting range, walks the line with SetLine and Next until AtLineEnd, and
 * compares a "kind:text" string that ends with the range reached. The expected output shows where
 * it behaves differently from the lexer: an unclosed string takes the CR that ends it, '->' is an
 * operator, '?' is unknown, and many object and method names are keywords in a fixed case. Other
 * tests cover multi-byte characters by encoding, the name, file filter, identifier characters,
 * default attributes and the registered style table.
 */
#include "highlight/jscript_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;

// The tokens of one line as "kind:text" items separated by blanks, then the range reached;
// "STALL" when the scan stops advancing.
std::string Scan(TCustomHighlighter& highlighter, std::string_view line) {
  std::string out;
  // SetLine scans the first token right away from the range already set, so SetRange must be
  // called before this.
  highlighter.SetLine(line, 1);
  // Next is called after reading each token. The cap of twice the line length plus 16 (16 for an
  // empty line) bounds the loop, so a highlighter that never reaches its line end returns "STALL"
  // instead of hanging the test.
  for (std::size_t count = 0; !highlighter.AtLineEnd(); ++count) {
    if (count > 2 * line.size() + 16) return out + "STALL";
    out += highlighter.TokenKindName(highlighter.TokenKind());
    out += ':';
    out += highlighter.TokenText();
    out += ' ';
    highlighter.Next();
  }
  // GetRange after the loop is the state the next line would start from. For example, an empty
  // line started in a block comment reports range 1 unchanged.
  return out + "range " + std::to_string(highlighter.GetRange());
}

// One row: the test name, the range to start from, the line, and the exact text Scan must return.
struct ScanCase {
  const char* name;
  std::uint32_t range;
  std::string_view line;
  std::string_view expected;
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class JScriptScan : public testing::TestWithParam<ScanCase> {};

TEST_P(JScriptScan, GivesTokens) {
  // A fresh highlighter for each case, so no range or encoding from an earlier case leaks in.
  TJScriptHighlighter js;
  js.SetRange(GetParam().range);
  EXPECT_EQ(Scan(js, GetParam().line), GetParam().expected);
}

// Short names for the two starting ranges the table uses. Other values are written as plain
// numbers.
constexpr auto kNormal = TJScriptHighlighter::rsNormal;
constexpr auto kComment = TJScriptHighlighter::rsBlockComment;

// Every token is followed by a separating blank, so "tkSpace:  " is a one-blank space token plus
// the separator. In "StringTakesOnlyTheCrOfCrLf" the string takes the '\r' and the '\n' is left as
// a space token. "UnknownRangeCountsAsNormal" starts at 9 and still ends at range 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, JScriptScan,
    testing::Values(
        // Line break characters inside a line: a lone CR stays in its line.
        ScanCase{"LoneCrInComment", kComment, "a\rb */c",
                 "tkComment:a tkSpace:\r tkComment:b */ tkIdentifier:c range 0"},
        ScanCase{"CrLfInComment", kComment, "\r\n*/", "tkSpace:\r\n tkComment:*/ range 0"},
        ScanCase{"CommentOpenedBeforeCr", kNormal, "/*\r*/",
                 "tkComment:/* tkSpace:\r tkComment:*/ range 0"},
        ScanCase{"LineCommentStopsBeforeCr", kNormal, "// a\rb",
                 "tkComment:// a tkSpace:\r tkIdentifier:b range 0"},
        ScanCase{"StringTakesTheCrThatEndsIt", kNormal, "'ab\rc",
                 "tkString:'ab\r tkIdentifier:c range 0"},
        ScanCase{"StringTakesOnlyTheCrOfCrLf", kNormal, "\"a\r\nb",
                 "tkString:\"a\r tkSpace:\n tkIdentifier:b range 0"},
        ScanCase{"EmbeddedNulIsBlank", kNormal, "a\0 b"sv,
                 "tkIdentifier:a tkSpace:\0  tkIdentifier:b range 0"sv},
        ScanCase{"EmbeddedNulInsideString", kNormal, "'a\0b'"sv, "tkString:'a\0b' range 0"sv},
        ScanCase{"UnknownRangeCountsAsNormal", 9, "*/", "tkSymbol:* tkSymbol:/ range 0"},
        ScanCase{"EmptyCommentLine", kComment, "", "range 1"},
        ScanCase{"TwoCharacterOperators", kNormal, "%=&&&=*=++ +=---=->||",
                 "tkSymbol:%= tkSymbol:&& tkSymbol:&= tkSymbol:*= tkSymbol:++ tkSpace:  "
                 "tkSymbol:+= tkSymbol:-- tkSymbol:-= tkSymbol:-> tkSymbol:|| range 0"},
        ScanCase{"OperatorsAtLineEnd", kNormal, "a|", "tkIdentifier:a tkSymbol:| range 0"},
        ScanCase{"Dots", kNormal, "....", "tkSymbol:... tkSymbol:. range 0"},
        // Case matters: some names are keywords in both spellings, most in one only.
        ScanCase{"KeywordsAreCaseSensitive", kNormal,
                 "Form form Reset reset Select select WINDOW Var LN10 LN2 ln2 E e",
                 "tkKey:Form tkSpace:  tkKey:form tkSpace:  tkKey:Reset tkSpace:  tkKey:reset "
                 "tkSpace:  tkKey:Select tkSpace:  tkKey:select tkSpace:  tkIdentifier:WINDOW "
                 "tkSpace:  tkIdentifier:Var tkSpace:  tkKey:LN10 tkSpace:  tkKey:LN2 tkSpace:  "
                 "tkIdentifier:ln2 tkSpace:  tkKey:E tkSpace:  tkIdentifier:e range 0"},
        ScanCase{"LongestKeywords", kNormal,
                 "getTimezoneOffset NEGATIVE_INFINITY POSITIVE_INFINITY toLocaleString",
                 "tkKey:getTimezoneOffset tkSpace:  tkKey:NEGATIVE_INFINITY tkSpace:  "
                 "tkKey:POSITIVE_INFINITY tkSpace:  tkKey:toLocaleString range 0"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(JScriptHighlighter, KeepsMultiByteCharactersWholeOnlyInUtf8) {
  // One object serves all three scans. The range returns to 0 after each line, and SetEncoding
  // only changes how later lines are split into characters.
  TJScriptHighlighter js;
  EXPECT_EQ(Scan(js, "\xE2\x82\xAC\xF0\x9F\x98\x80?"),
            "tkUnknown:\xE2\x82\xAC tkUnknown:\xF0\x9F\x98\x80 tkUnknown:? range 0");
  // A byte that starts no valid sequence is a character of its own.
  EXPECT_EQ(Scan(js, "\xE2\x82x"), "tkUnknown:\xE2 tkUnknown:\x82 tkIdentifier:x range 0");
  // Set before the next SetLine so that the following scan reads the bytes as Cp1252.
  js.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Scan(js, "\xE2\x82\xAC"), "tkUnknown:\xE2 tkUnknown:\x82 tkUnknown:\xAC range 0");
}

// Only the listed codes are checked. Digits, letters, '_' and the sampled bytes from 192 to 255
// are identifier characters. '$', '-', blank, 127, 191, 215 and 247 are not.
TEST(JScriptHighlighter, DescribesItself) {
  TJScriptHighlighter js;
  EXPECT_EQ(js.LanguageName(), "Javascript");
  EXPECT_EQ(js.DefaultFilter(), "Javascript Files (*.js)|*.js");
  EXPECT_EQ(js.GetRange(), TJScriptHighlighter::rsNormal);
  const CharSet chars = js.IdentifierChars();
  for (const int c : std::initializer_list<int>{'0', '9', 'A', 'Z', '_', 'a', 'z', 192, 214, 216,
                                                246, 248, 255}) {
    EXPECT_TRUE(chars.test(static_cast<std::size_t>(c))) << c;
  }
  for (const int c : std::initializer_list<int>{'$', '-', ' ', 127, 191, 215, 247}) {
    EXPECT_FALSE(chars.test(static_cast<std::size_t>(c))) << c;
  }
  EXPECT_EQ(js.DefaultAttribute(kDefaultComment), js.CommentAttri());
  EXPECT_EQ(js.DefaultAttribute(kDefaultIdentifier), js.IdentifierAttri());
  EXPECT_EQ(js.DefaultAttribute(kDefaultKeyword), js.KeyAttri());
  EXPECT_EQ(js.DefaultAttribute(kDefaultString), js.StringAttri());
  EXPECT_EQ(js.DefaultAttribute(kDefaultWhitespace), js.SpaceAttri());
  EXPECT_EQ(js.DefaultAttribute(kDefaultSymbol), js.SymbolAttri());
  // Index 6 lies past the six default kinds queried above and gives nullptr rather than an
  // attribute.
  EXPECT_EQ(js.DefaultAttribute(6), nullptr);
}

// Because SetLine already scans the first token, its kind and attribute can be read without
// calling Next. The check compares pointers, so unknown tokens must use the same attribute object
// as strings.
TEST(JScriptHighlighter, UnknownCharactersShareTheStringLook) {
  TJScriptHighlighter js;
  js.SetLine("?", 1);
  EXPECT_EQ(js.TokenKind(), TJScriptHighlighter::tkUnknown);
  EXPECT_EQ(js.TokenAttribute(), js.StringAttri());
}

// The same style table as the lexer registry test, read through a Style pointer.
TEST(JScriptHighlighter, RegisteredInstanceHasPurpleStrings) {
  const LanguageInfo* language = FindLanguage("JavaScript");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csJS");
  const StyleTable styles = language->defaultStyles();
  struct Expected {
    const char* name;
    Color foreground;
    FontStyles style;
  };
  const Expected expected[] = {
      {"Comment", kNoColor, kItalic}, {"Identifier", kNoColor, 0},
      {"Number", kNoColor, 0},         {"Reserved word", kNoColor, kBold},
      {"Space", kNoColor, 0},          {"String", kPurple, 0},
      {"Symbol", kNoColor, 0},
  };
  // The count is fixed at 7 to match the expected array. The ASSERT keeps the loop from reading
  // past either table.
  ASSERT_EQ(styles.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    const Style* attribute = &styles[i];
    EXPECT_EQ(attribute->name, expected[i].name);
    EXPECT_EQ(attribute->foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(attribute->background, kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->fontStyle, expected[i].style) << expected[i].name;
  }
}

}  // namespace
}  // namespace tessaly
