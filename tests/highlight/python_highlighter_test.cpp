/*
 * Tests TPythonHighlighter, a pull-style scanner: SetLine starts a line, Next steps to the next
 * token until AtLineEnd, and TokenKind and TokenText describe the current token. The tests cover
 * its registry entry and fixed values, check that it carries no range from line to line, and check
 * how it treats CR, NUL and multi-byte characters in each encoding. Unlike the Python lexer, an
 * unclosed string here takes a lone CR.
 */
#include "highlight/python_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

// Scans one line: "kind:text" per token.
std::vector<std::string> Tokens(TPythonHighlighter& python, std::string_view line) {
  // SetLine with line number 1 must come first; each Next then moves to the next token, and the
  // loop stops at AtLineEnd.
  std::vector<std::string> tokens;
  for (python.SetLine(line, 1); !python.AtLineEnd(); python.Next()) {
    tokens.push_back(std::string(python.TokenKindName(python.TokenKind())) + ":" +
                     std::string(python.TokenText()));
  }
  return tokens;
}

struct ExpectedAttribute {
  std::string name;
  Color foreground;
  FontStyles style;
};

// Reads the registered Python entry. It expects the item name, the scheme file extension and seven
// attributes in order: Comment is teal italic, Number and String are blue, and Reserved word is
// bold.
TEST(PythonHighlighter, CodeExporterInstanceHasTheDefaultColours) {
  const LanguageInfo* language = FindLanguage("python");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->item, "Python");
  EXPECT_EQ(language->schemeExtension, "csPY");
  const StyleTable styles = language->defaultStyles();
  const ExpectedAttribute expected[] = {
      {"Comment", kTeal, kItalic}, {"Identifier", kNoColor, 0},
      {"Number", kBlue, 0},         {"Reserved word", kNoColor, kBold},
      {"Space", kNoColor, 0},          {"String", kBlue, 0},
      {"Symbol", kNoColor, 0},
  };
  // Count returns an int, so the array size is cast to compare the two.
  ASSERT_EQ(styles.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < styles.Count(); ++i) {
    const Style* attribute = &styles[i];
    EXPECT_EQ(attribute->name, expected[i].name);
    EXPECT_EQ(attribute->foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(attribute->background, kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->fontStyle, expected[i].style) << expected[i].name;
  }
}

TEST(PythonHighlighter, FixedValues) {
  TPythonHighlighter python;
  EXPECT_EQ(python.LanguageName(), "Python");
  EXPECT_EQ(python.DefaultFilter(), "Python Files (*.py)|*.py");
  // DefaultAttribute maps indices to attribute objects. Indices 0, 2, 4 and 5 give the comment,
  // key, space and symbol attributes, while 1, 3 and 6 give null.
  EXPECT_EQ(python.DefaultAttribute(0), python.CommentAttri());
  EXPECT_EQ(python.DefaultAttribute(1), nullptr);
  EXPECT_EQ(python.DefaultAttribute(2), python.KeyAttri());
  EXPECT_EQ(python.DefaultAttribute(3), nullptr);
  EXPECT_EQ(python.DefaultAttribute(4), python.SpaceAttri());
  EXPECT_EQ(python.DefaultAttribute(5), python.SymbolAttri());
  EXPECT_EQ(python.DefaultAttribute(6), nullptr);

  // Underscore, digits, letters and the bytes 192 and 255 can be part of an identifier. '$', '@',
  // 128, 215 and 247 cannot.
  const CharSet chars = python.IdentifierChars();
  for (const int c : std::initializer_list<int>{'_', '0', 'A', 'z', 192, 255})
    EXPECT_TRUE(chars.test(c)) << c;
  for (const int c : std::initializer_list<int>{'$', '@', 128, 215, 247})
    EXPECT_FALSE(chars.test(c)) << c;
}

// SetRange(5) is ignored and an open triple-quoted string leaves range 0. The next line is
// therefore scanned from scratch: "still" is an identifier and the quote opens a new string.
TEST(PythonHighlighter, KeepsNoRange) {
  TPythonHighlighter python;
  python.SetRange(5);
  EXPECT_EQ(python.GetRange(), 0u);
  python.SetLine("x = '''open", 1);
  python.NextToLineEnd();
  EXPECT_EQ(python.GetRange(), 0u);
  EXPECT_EQ(Tokens(python, "still'"),
            (std::vector<std::string>{"tkIdentifier:still", "tkString:'"}));
}

// One highlighter is reused for every case, since SetLine starts each line afresh. The "s"
// literals keep the NUL bytes that a plain C string would cut off.
TEST(PythonHighlighter, LineBreakAndNulCharactersInsideALine) {
  using namespace std::string_literals;
  TPythonHighlighter python;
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
    EXPECT_EQ(Tokens(python, c.line), c.tokens) << testing::PrintToString(c.line);
  }
}

TEST(PythonHighlighter, CharactersStayWholeByEncoding) {
  TPythonHighlighter python;
  // In UTF-8, the three-byte character is one unknown token and the two-byte one stays inside the
  // string.
  EXPECT_EQ(Tokens(python, "x\xE2\x82\xAC'\xC3\xA9'"),
            (std::vector<std::string>{"tkIdentifier:x", "tkUnknown:\xE2\x82\xAC",
                                      "tkString:'\xC3\xA9'"}));
  // SetEncoding holds for later lines. Under Cp1252 each high byte is a whole character, and none
  // of them counts as an identifier character.
  python.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Tokens(python, "\xE9t\xE9"),
            (std::vector<std::string>{"tkUnknown:\xE9", "tkIdentifier:t", "tkUnknown:\xE9"}));
}

}  // namespace
}  // namespace tessaly
