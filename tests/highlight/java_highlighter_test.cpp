/*
 * Checks TJavaHighlighter through its line interface: SetRange and SetLine start a line, Next
 * steps token by token until AtLineEnd, and GetRange afterwards gives the range the next line must
 * start in. The tests cover the registered default colours, fixed names, filter and default
 * attributes, identifier characters, comment ranges carried between lines, CR, LF and NUL bytes
 * inside a line, and how the UTF-8 or Cp1252 encoding decides the bytes of one character's token.
 */
#include "highlight/java_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

// Scans one line from the given range: "kind:text" per token.
std::vector<std::string> Tokens(TJavaHighlighter& java, std::string_view line,
                                std::uint32_t range = TJavaHighlighter::rsNormal) {
  // The range is set before SetLine so the line is scanned from it; each token becomes its kind's
  // name, a colon and its text.
  std::vector<std::string> tokens;
  java.SetRange(range);
  for (java.SetLine(line, 1); !java.AtLineEnd(); java.Next()) {
    tokens.push_back(std::string(java.TokenKindName(java.TokenKind())) + ":" +
                     std::string(java.TokenText()));
  }
  return tokens;
}

struct ExpectedAttribute {
  std::string name;
  Color foreground;
  FontStyles style;
};

TEST(JavaHighlighter, CodeExporterInstanceHasTheDefaultColours) {
  const LanguageInfo* language = FindLanguage("Java");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csJAV");
  const StyleTable styles = language->defaultStyles();
  // Listed in the table's order, which is sorted by name; the background is checked as kNoColor
  // for all of them below.
  const ExpectedAttribute expected[] = {
      {"Comment", kNoColor, kItalic}, {"Documentation", kNoColor, kItalic},
      {"Identifier", kNoColor, 0},     {"Invalid symbol", kNoColor, 0},
      {"Number", kNoColor, 0},         {"Reserved word", kBlue, kBold},
      {"Space", kWindowColor, 0},        {"String", kTeal, 0},
      {"Symbol", kNoColor, 0},
  };
  ASSERT_EQ(styles.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < styles.Count(); ++i) {
    const Style* attribute = &styles[i];
    EXPECT_EQ(attribute->name, expected[i].name);
    EXPECT_EQ(attribute->foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(attribute->background, kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->fontStyle, expected[i].style) << expected[i].name;
  }
}

TEST(JavaHighlighter, FixedValues) {
  TJavaHighlighter java;
  EXPECT_EQ(java.LanguageName(), "Java");
  EXPECT_EQ(java.DefaultFilter(), "Java Files (*.java)|*.java");
  // Indices 0 to 5 name the default attributes; 6 and -1 fall outside and give null.
  EXPECT_EQ(java.DefaultAttribute(0), java.CommentAttri());
  EXPECT_EQ(java.DefaultAttribute(1), java.IdentifierAttri());
  EXPECT_EQ(java.DefaultAttribute(2), java.KeyAttri());
  EXPECT_EQ(java.DefaultAttribute(3), java.StringAttri());
  EXPECT_EQ(java.DefaultAttribute(4), java.SpaceAttri());
  EXPECT_EQ(java.DefaultAttribute(5), java.SymbolAttri());
  EXPECT_EQ(java.DefaultAttribute(6), nullptr);
  EXPECT_EQ(java.DefaultAttribute(-1), nullptr);

  const CharSet chars = java.IdentifierChars();
  for (const int c :
       std::initializer_list<int>{'$', '_', '0', '9', 'A', 'z', 192, 214, 216, 246, 248, 255}) {
    EXPECT_TRUE(chars.test(c)) << c;
  }
  for (const int c : std::initializer_list<int>{'-', '@', '#', 128, 191, 215, 247})
    EXPECT_FALSE(chars.test(c)) << c;
}

TEST(JavaHighlighter, CommentRangesCarryOver) {
  TJavaHighlighter java;
  EXPECT_EQ(Tokens(java, "x */ y", TJavaHighlighter::rsDocComment),
            (std::vector<std::string>{"tkDocument:x */", "tkSpace: ", "tkIdentifier:y"}));
  // The doc comment closed on this line, so the next line starts in rsNormal.
  EXPECT_EQ(java.GetRange(), TJavaHighlighter::rsNormal);
  EXPECT_EQ(Tokens(java, "x", TJavaHighlighter::rsBlockComment),
            (std::vector<std::string>{"tkComment:x"}));
  // No closing mark, so the block comment carries over to the next line.
  EXPECT_EQ(java.GetRange(), TJavaHighlighter::rsBlockComment);
  // Range 0 is never produced; a line started in it scans as plain code.
  EXPECT_EQ(Tokens(java, "*/ x", 0),
            (std::vector<std::string>{"tkSymbol:*", "tkSymbol:/", "tkSpace: ", "tkIdentifier:x"}));
  EXPECT_EQ(java.GetRange(), TJavaHighlighter::rsNormal);
  java.SetRange(TJavaHighlighter::rsDocComment);
  java.ResetRange();
  // ResetRange returns to rsNormal from any range.
  EXPECT_EQ(java.GetRange(), TJavaHighlighter::rsNormal);
}

TEST(JavaHighlighter, LineBreakCharactersInsideALine) {
  TJavaHighlighter java;
  const struct {
    std::string line;
    std::uint32_t range;
    std::vector<std::string> tokens;
    std::uint32_t rangeAfter;
  } cases[] = {
      // A lone CR ends a comment token but not the comment.
      {"/* a\rb */c",
       TJavaHighlighter::rsNormal,
       {"tkComment:/* a", "tkSpace:\r", "tkComment:b */", "tkIdentifier:c"},
       TJavaHighlighter::rsNormal},
      {"\r\nx",
       TJavaHighlighter::rsDocComment,
       {"tkSpace:\r\n", "tkDocument:x"},
       TJavaHighlighter::rsDocComment},
      // A string takes the CR that ends it.
      {"\"ab\rc\"",
       TJavaHighlighter::rsNormal,
       {"tkString:\"ab\r", "tkIdentifier:c", "tkString:\""},
       TJavaHighlighter::rsNormal},
      {"'\\\r'", TJavaHighlighter::rsNormal, {"tkString:'\\\r'"}, TJavaHighlighter::rsNormal},
  };
  for (const auto& c : cases) {
    // The expected range after each line shows whether a comment or string stays open.
    EXPECT_EQ(Tokens(java, c.line, c.range), c.tokens) << testing::PrintToString(c.line);
    EXPECT_EQ(java.GetRange(), c.rangeAfter) << testing::PrintToString(c.line);
  }
}

TEST(JavaHighlighter, NulBytesInsideTheLineAreCharacters) {
  TJavaHighlighter java;
  using namespace std::string_literals;
  // Outside strings and comments a NUL is a token of unknown kind; inside them it is part of the
  // token.
  EXPECT_EQ(Tokens(java, "a\0b"s),
            (std::vector<std::string>{"tkIdentifier:a", "tkUnknown:\0"s, "tkIdentifier:b"}));
  EXPECT_EQ(Tokens(java, "\"a\0b\"//\0"s),
            (std::vector<std::string>{"tkString:\"a\0b\""s, "tkComment://\0"s}));
  EXPECT_EQ(Tokens(java, "/*\0*/"s), (std::vector<std::string>{"tkComment:/*\0*/"s}));
}

TEST(JavaHighlighter, CharactersStayWholeByEncoding) {
  TJavaHighlighter java;
  // UTF-8: a character is one token however many bytes it has; a broken sequence is taken
  // byte by byte.
  EXPECT_EQ(Tokens(java, "a\xC3\xA9\xC3"),
            (std::vector<std::string>{"tkIdentifier:a", "tkUnknown:\xC3\xA9", "tkUnknown:\xC3"}));
  EXPECT_EQ(Tokens(java, "\"\\\xE2\x9C\x93\""),
            (std::vector<std::string>{"tkString:\"\\\xE2\x9C\x93\""}));
  // In Cp1252 each byte is a character, so the same bytes give one token each.
  java.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Tokens(java, "a\xC3\xA9"),
            (std::vector<std::string>{"tkIdentifier:a", "tkUnknown:\xC3", "tkUnknown:\xA9"}));
}

}  // namespace
}  // namespace tessaly
