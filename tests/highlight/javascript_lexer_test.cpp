// Behaviour of the JavaScript lexer that its golden dump cannot show: the attribute table,
// bytes that a text file cannot carry, and states given from outside.
#include "highlight/javascript_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_list.h"

namespace tessaly {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using test::LineTokens;
using Js = JavaScriptLexer;

// Builds a fresh JavaScriptLexer for every call, so no state carries over from an earlier scan.
// The state defaults to normal and the encoding to UTF-8, so each case only states what differs.
// The result holds the tokens and the state the line ends in, and it is compared as one LineTokens
// value.
LineTokens Scan(std::string_view line, LexState state = Js::kNormal,
                Encoding encoding = Encoding::Utf8) {
  return test::ScanTokens(JavaScriptLexer(), line, state, encoding);
}

// The registry entry found under "JavaScript" must use this lexer class. It must give seven
// default styles in this order. Only String has a foreground colour (purple), Comment is italic,
// Reserved word is bold, and no style has a background.
TEST(JavaScriptLexer, RegisteredWithPurpleStrings) {
  const LanguageInfo* language = FindLanguage("JavaScript");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csJS");
  // dynamic_cast to a const pointer yields null when the registered lexer is some other class, so
  // this checks the concrete type and not just that a lexer exists.
  EXPECT_NE(dynamic_cast<const JavaScriptLexer*>(&language->lexer()), nullptr);
  const StyleTable styles = language->defaultStyles();
  const struct {
    const char* name;
    Color foreground;
    FontStyles style;
  } expected[] = {
      {"Comment", kNoColor, kItalic}, {"Identifier", kNoColor, 0},
      {"Number", kNoColor, 0},        {"Reserved word", kNoColor, kBold},
      {"Space", kNoColor, 0},         {"String", kPurple, 0},
      {"Symbol", kNoColor, 0},
  };
  // The ASSERT ends the test before the loop when the counts differ, so expected[i] is never read
  // past the end of the array.
  ASSERT_EQ(styles.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < styles.Count(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    // Streaming the style name makes a failure report which entry differs, not just an index.
    EXPECT_EQ(styles[i].foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
}

// An '@' means nothing in JavaScript. The lexer must still give it exactly one token, and that
// token's style index must lead to the entry named "String".
TEST(JavaScriptLexer, UnknownCharactersShareTheStringLook) {
  struct Styles final : TokenSink {
    std::vector<int> styles;
    // Take may receive tokens in several batches, so each batch is appended and the tokens stay in
    // the order given.
    void Take(std::span<const Token> tokens) override {
      for (const Token& token : tokens) styles.push_back(token.style);
    }
  } sink;
  const JavaScriptLexer lexer;
  lexer.ScanLine("@", Js::kNormal, Encoding::Utf8, sink);
  ASSERT_EQ(sink.styles.size(), 1u);
  // The token's style is an index into lexer.Styles(). The check is by name, so it still holds if
  // the String entry moves in the table.
  EXPECT_EQ(lexer.Styles()[sink.styles[0]].name, "String");
}

// One row of the table: the test name, the state the line starts from, the line, and the expected
// tokens together with the end state.
struct ScanCase {
  const char* name;
  LexState state;
  std::string_view line;
  LineTokens expected;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes, which include
// raw CRs and NULs.
void PrintTo(const ScanCase& c, std::ostream* out) {
  *out << c.name;
}

class JavaScriptScan : public testing::TestWithParam<ScanCase> {};

// Each case scans its line from its own state, which stands for where the previous line ended. So
// multi-line constructs are tested one line at a time.
TEST_P(JavaScriptScan, GivesTokens) {
  EXPECT_EQ(Scan(GetParam().line, GetParam().state), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JavaScriptScan,
    testing::Values(
        // Line break characters inside a line: a lone CR stays in its line.
        ScanCase{
            "LoneCrInComment",
            Js::kBlockComment,
            "a\rb */c",
            {{"tkComment:a", "tkSpace:\r", "tkComment:b */", "tkIdentifier:c"}, Js::kAfterOperand}},
        ScanCase{"CrLfInComment",
                 Js::kBlockComment,
                 "\r\n*/",
                 {{"tkSpace:\r\n", "tkComment:*/"}, Js::kNormal}},
        ScanCase{"CommentOpenedBeforeCr",
                 Js::kNormal,
                 "/*\r*/",
                 {{"tkComment:/*", "tkSpace:\r", "tkComment:*/"}, Js::kNormal}},
        ScanCase{"LineCommentStopsBeforeCr",
                 Js::kNormal,
                 "// a\rb",
                 {{"tkComment:// a", "tkSpace:\r", "tkIdentifier:b"}, Js::kAfterOperand}},
        ScanCase{"UnclosedStringStopsBeforeCr",
                 Js::kNormal,
                 "'ab\rc",
                 {{"tkString:'ab", "tkSpace:\r", "tkIdentifier:c"}, Js::kAfterOperand}},
        ScanCase{"UnclosedStringStopsBeforeCrLf",
                 Js::kNormal,
                 "\"a\r\nb",
                 {{"tkString:\"a", "tkSpace:\r\n", "tkIdentifier:b"}, Js::kAfterOperand}},
        ScanCase{"EmbeddedNulIsBlank",
                 Js::kNormal,
                 "a\0 b"sv,
                 {{"tkIdentifier:a", "tkSpace:\0 "s, "tkIdentifier:b"}, Js::kAfterOperand}},
        ScanCase{"EmbeddedNulInsideString",
                 Js::kNormal,
                 "'a\0b'"sv,
                 {{"tkString:'a\0b'"s}, Js::kAfterOperand}},
        ScanCase{
            "UnknownStateCountsAsNormal", 9, "*/", {{"tkSymbol:*", "tkSymbol:/"}, Js::kNormal}},
        ScanCase{"EmptyCommentLine", Js::kBlockComment, "", {{}, Js::kBlockComment}},
        ScanCase{"TwoCharacterOperators",
                 Js::kNormal,
                 "%=&&&=*=++ +=---==>||??",
                 {{"tkSymbol:%=", "tkSymbol:&&", "tkSymbol:&=", "tkSymbol:*=", "tkSymbol:++",
                   "tkSpace: ", "tkSymbol:+=", "tkSymbol:--", "tkSymbol:-=", "tkSymbol:=>",
                   "tkSymbol:||", "tkSymbol:??"},
                  Js::kNormal}},
        ScanCase{"OperatorsAtLineEnd", Js::kNormal, "a|", {{"tkIdentifier:a", "tkSymbol:|"}, 0}},
        ScanCase{"Dots", Js::kNormal, "....", {{"tkSymbol:...", "tkSymbol:."}, Js::kNormal}},
        // Case matters, and the names of the browser's objects are plain names.
        ScanCase{"KeywordsAreCaseSensitive",
                 Js::kNormal,
                 "const Let null document length",
                 {{"tkKey:const", "tkSpace: ", "tkIdentifier:Let", "tkSpace: ", "tkKey:null",
                   "tkSpace: ", "tkIdentifier:document", "tkSpace: ", "tkIdentifier:length"},
                  Js::kAfterOperand}},
        // A slash divides after an operand and starts a regular expression elsewhere.
        ScanCase{"RegularExpressionWhereAnOperandIsExpected",
                 Js::kNormal,
                 "f(/\\/*$/g, a / b)",
                 {{"tkIdentifier:f", "tkSymbol:(", "tkString:/\\/*$/g", "tkSymbol:,",
                   "tkSpace: ", "tkIdentifier:a", "tkSpace: ", "tkSymbol:/",
                   "tkSpace: ", "tkIdentifier:b", "tkSymbol:)"},
                  Js::kAfterOperand}},
        ScanCase{"SlashInAClassDoesNotClose",
                 Js::kNormal,
                 "x = /[/]+/;",
                 {{"tkIdentifier:x", "tkSpace: ", "tkSymbol:=", "tkSpace: ", "tkString:/[/]+/",
                   "tkSymbol:;"},
                  Js::kNormal}},
        ScanCase{"UnclosedRegularExpressionDivides",
                 Js::kNormal,
                 "= /a",
                 {{"tkSymbol:=", "tkSpace: ", "tkSymbol:/", "tkIdentifier:a"}, Js::kAfterOperand}},
        ScanCase{"DivisionAcrossLines",
                 Js::kAfterOperand,
                 "/ 2/",
                 {{"tkSymbol:/", "tkSpace: ", "tkNumber:2", "tkSymbol:/"}, Js::kNormal}},
        ScanCase{"TemplateLiteralRunsOn",
                 Js::kNormal,
                 "`a ${b} \\`",
                 {{"tkString:`a ${b} \\`"}, Js::kTemplate}},
        ScanCase{"TemplateLiteralEnds",
                 Js::kTemplate,
                 "x` + 1",
                 {{"tkString:x`", "tkSpace: ", "tkSymbol:+", "tkSpace: ", "tkNumber:1"},
                  Js::kAfterOperand}},
        ScanCase{"EscapesInStrings",
                 Js::kNormal,
                 "'it\\'s' \"a\\\"b\"",
                 {{"tkString:'it\\'s'", "tkSpace: ", "tkString:\"a\\\"b\""}, Js::kAfterOperand}},
        ScanCase{"StringContinuedByABackslash",
                 Js::kNormal,
                 "'a\\",
                 {{"tkString:'a\\"}, Js::kSingleContinued}},
        ScanCase{"ContinuedStringEnds",
                 Js::kDoubleContinued,
                 "b\" c",
                 {{"tkString:b\"", "tkSpace: ", "tkIdentifier:c"}, Js::kAfterOperand}},
        ScanCase{"Numbers",
                 Js::kNormal,
                 "0xFF_FF 1_000n .5e-3 0b1 1e+9",
                 {{"tkNumber:0xFF_FF", "tkSpace: ", "tkNumber:1_000n", "tkSpace: ",
                   "tkNumber:.5e-3", "tkSpace: ", "tkNumber:0b1", "tkSpace: ", "tkNumber:1e+9"},
                  Js::kAfterOperand}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// Under UTF-8, each complete multi-byte sequence becomes one tkUnknown token. A sequence cut short
// splits into single-byte tokens. Under Cp1252 every byte is a character on its own.
TEST(JavaScriptLexer, KeepsMultiByteCharactersWholeOnlyInUtf8) {
  // Here '?' is an operator symbol, so it gets its own tkSymbol token after the two unknown
  // sequences.
  EXPECT_EQ(Scan("\xE2\x82\xAC\xF0\x9F\x98\x80?").tokens,
            (std::vector<std::string>{"tkUnknown:\xE2\x82\xAC", "tkUnknown:\xF0\x9F\x98\x80",
                                      "tkSymbol:?"}));
  // A byte that starts no valid sequence is a character of its own.
  EXPECT_EQ(Scan("\xE2\x82x").tokens,
            (std::vector<std::string>{"tkUnknown:\xE2", "tkUnknown:\x82", "tkIdentifier:x"}));
  // These are the same three bytes as the first sequence above, but Cp1252 does not join bytes, so
  // they give three tokens.
  EXPECT_EQ(Scan("\xE2\x82\xAC", Js::kNormal, Encoding::Cp1252).tokens,
            (std::vector<std::string>{"tkUnknown:\xE2", "tkUnknown:\x82", "tkUnknown:\xAC"}));
}

}  // namespace
}  // namespace tessaly
