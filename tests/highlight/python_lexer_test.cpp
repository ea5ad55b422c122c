// Behaviour of the Python lexer that its golden dump cannot show: the attribute table, bytes
// that a text file cannot carry, and states given from outside.
#include "highlight/python_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_list.h"

namespace tessaly {
namespace {

using test::LineTokens;

LineTokens Scan(std::string_view line, LexState state = 0, Encoding encoding = Encoding::Utf8) {
  return test::ScanTokens(PythonLexer(), line, state, encoding);
}

TEST(PythonLexer, RegisteredWithTheCodeExportersColours) {
  const LanguageInfo* language = FindLanguage("python");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->item, "Python");
  EXPECT_EQ(language->schemeExtension, "csPY");
  EXPECT_NE(dynamic_cast<const PythonLexer*>(&language->lexer()), nullptr);
  const StyleTable styles = language->defaultStyles();
  const struct {
    std::string name;
    Color foreground;
    FontStyles style;
  } expected[] = {
      {"Comment", kTeal, kItalic}, {"Identifier", kNoColor, 0},
      {"Number", kBlue, 0},        {"Reserved word", kNoColor, kBold},
      {"Space", kNoColor, 0},      {"String", kBlue, 0},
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

TEST(PythonLexer, KeepsNoState) {
  EXPECT_EQ(Scan("x = '''open", 5).state, 0u);
  EXPECT_EQ(Scan("still'", 5), (LineTokens{{"tkIdentifier:still", "tkString:'"}, 0}));
}

TEST(PythonLexer, LineBreakAndNulCharactersInsideALine) {
  using namespace std::string_literals;
  const struct {
    std::string line;
    std::vector<std::string> tokens;
  } cases[] = {
      // A comment stops before a lone CR; an unclosed string takes it.
      {"# a\rb", {"tkComment:# a", "tkSpace:\r", "tkIdentifier:b"}},
      {"'a\rb'", {"tkString:'a\r", "tkIdentifier:b", "tkString:'"}},
      {"\r\n\n", {"tkSpace:\r\n", "tkSpace:\n"}},
      {"a\0b"s, {"tkIdentifier:a", "tkUnknown:\0"s, "tkIdentifier:b"}},
      {"'\0'#\0"s, {"tkString:'\0'"s, "tkComment:#\0"s}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.line).tokens, c.tokens) << testing::PrintToString(c.line);
  }
}

TEST(PythonLexer, CharactersStayWholeByEncoding) {
  EXPECT_EQ(Scan("x\xE2\x82\xAC'\xC3\xA9'").tokens,
            (std::vector<std::string>{"tkIdentifier:x", "tkUnknown:\xE2\x82\xAC",
                                      "tkString:'\xC3\xA9'"}));
  EXPECT_EQ(Scan("\xE9t\xE9", 0, Encoding::Cp1252).tokens,
            (std::vector<std::string>{"tkUnknown:\xE9", "tkIdentifier:t", "tkUnknown:\xE9"}));
}

}  // namespace
}  // namespace tessaly
