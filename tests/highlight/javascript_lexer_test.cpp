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

LineTokens Scan(std::string_view line, LexState state = Js::kNormal,
                Encoding encoding = Encoding::Utf8) {
  return test::ScanTokens(JavaScriptLexer(), line, state, encoding);
}

TEST(JavaScriptLexer, RegisteredWithPurpleStrings) {
  const LanguageInfo* language = FindLanguage("JavaScript");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csJS");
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
  ASSERT_EQ(styles.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < styles.Count(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    EXPECT_EQ(styles[i].foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
}

TEST(JavaScriptLexer, UnknownCharactersShareTheStringLook) {
  struct Styles final : TokenSink {
    std::vector<int> styles;
    void Take(std::span<const Token> tokens) override {
      for (const Token& token : tokens) styles.push_back(token.style);
    }
  } sink;
  const JavaScriptLexer lexer;
  lexer.ScanLine("?", Js::kNormal, Encoding::Utf8, sink);
  ASSERT_EQ(sink.styles.size(), 1u);
  EXPECT_EQ(lexer.Styles()[sink.styles[0]].name, "String");
}

struct ScanCase {
  const char* name;
  LexState state;
  std::string_view line;
  LineTokens expected;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
  *out << c.name;
}

class JavaScriptScan : public testing::TestWithParam<ScanCase> {};

TEST_P(JavaScriptScan, GivesTokens) {
  EXPECT_EQ(Scan(GetParam().line, GetParam().state), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JavaScriptScan,
    testing::Values(
        // Line break characters inside a line: a lone CR stays in its line.
        ScanCase{"LoneCrInComment",
                 Js::kBlockComment,
                 "a\rb */c",
                 {{"tkComment:a", "tkSpace:\r", "tkComment:b */", "tkIdentifier:c"}, Js::kNormal}},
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
                 {{"tkComment:// a", "tkSpace:\r", "tkIdentifier:b"}, Js::kNormal}},
        ScanCase{"StringTakesTheCrThatEndsIt",
                 Js::kNormal,
                 "'ab\rc",
                 {{"tkString:'ab\r", "tkIdentifier:c"}, Js::kNormal}},
        ScanCase{"StringTakesOnlyTheCrOfCrLf",
                 Js::kNormal,
                 "\"a\r\nb",
                 {{"tkString:\"a\r", "tkSpace:\n", "tkIdentifier:b"}, Js::kNormal}},
        ScanCase{"EmbeddedNulIsBlank",
                 Js::kNormal,
                 "a\0 b"sv,
                 {{"tkIdentifier:a", "tkSpace:\0 "s, "tkIdentifier:b"}, Js::kNormal}},
        ScanCase{"EmbeddedNulInsideString",
                 Js::kNormal,
                 "'a\0b'"sv,
                 {{"tkString:'a\0b'"s}, Js::kNormal}},
        ScanCase{
            "UnknownStateCountsAsNormal", 9, "*/", {{"tkSymbol:*", "tkSymbol:/"}, Js::kNormal}},
        ScanCase{"EmptyCommentLine", Js::kBlockComment, "", {{}, Js::kBlockComment}},
        ScanCase{"TwoCharacterOperators",
                 Js::kNormal,
                 "%=&&&=*=++ +=---=->||",
                 {{"tkSymbol:%=", "tkSymbol:&&", "tkSymbol:&=", "tkSymbol:*=", "tkSymbol:++",
                   "tkSpace: ", "tkSymbol:+=", "tkSymbol:--", "tkSymbol:-=", "tkSymbol:->",
                   "tkSymbol:||"},
                  Js::kNormal}},
        ScanCase{"OperatorsAtLineEnd", Js::kNormal, "a|", {{"tkIdentifier:a", "tkSymbol:|"}, 0}},
        ScanCase{"Dots", Js::kNormal, "....", {{"tkSymbol:...", "tkSymbol:."}, Js::kNormal}},
        // Case matters: some names are keywords in both spellings, most in one only.
        ScanCase{"KeywordsAreCaseSensitive",
                 Js::kNormal,
                 "Form form WINDOW Var LN2 ln2 E e",
                 {{"tkKey:Form", "tkSpace: ", "tkKey:form", "tkSpace: ", "tkIdentifier:WINDOW",
                   "tkSpace: ", "tkIdentifier:Var", "tkSpace: ", "tkKey:LN2", "tkSpace: ",
                   "tkIdentifier:ln2", "tkSpace: ", "tkKey:E", "tkSpace: ", "tkIdentifier:e"},
                  Js::kNormal}},
        ScanCase{
            "LongestKeywords",
            Js::kNormal,
            "getTimezoneOffset NEGATIVE_INFINITY",
            {{"tkKey:getTimezoneOffset", "tkSpace: ", "tkKey:NEGATIVE_INFINITY"}, Js::kNormal}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(JavaScriptLexer, KeepsMultiByteCharactersWholeOnlyInUtf8) {
  EXPECT_EQ(Scan("\xE2\x82\xAC\xF0\x9F\x98\x80?").tokens,
            (std::vector<std::string>{"tkUnknown:\xE2\x82\xAC", "tkUnknown:\xF0\x9F\x98\x80",
                                      "tkUnknown:?"}));
  // A byte that starts no valid sequence is a character of its own.
  EXPECT_EQ(Scan("\xE2\x82x").tokens,
            (std::vector<std::string>{"tkUnknown:\xE2", "tkUnknown:\x82", "tkIdentifier:x"}));
  EXPECT_EQ(Scan("\xE2\x82\xAC", Js::kNormal, Encoding::Cp1252).tokens,
            (std::vector<std::string>{"tkUnknown:\xE2", "tkUnknown:\x82", "tkUnknown:\xAC"}));
}

}  // namespace
}  // namespace tessaly
