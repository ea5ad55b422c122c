// Behaviour of the Java lexer that its golden dump cannot show: the attribute table, bytes
// that a text file cannot carry, and states given from outside.
#include "highlight/java_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_list.h"

namespace tessaly {
namespace {

using test::LineTokens;

// Scans one line with a fresh JavaLexer, by default from kNormal in UTF-8, and returns the tokens
// together with the state the line ends in.
LineTokens Scan(std::string_view line, LexState state = JavaLexer::kNormal,
                Encoding encoding = Encoding::Utf8) {
  return test::ScanTokens(JavaLexer(), line, state, encoding);
}

TEST(JavaLexer, RegisteredWithTheCodeExportersColours) {
  const LanguageInfo* language = FindLanguage("Java");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csJAV");
  // The registry holds a JavaLexer for "Java" that starts in kNormal.
  EXPECT_NE(dynamic_cast<const JavaLexer*>(&language->lexer()), nullptr);
  EXPECT_EQ(language->lexer().InitialState(), JavaLexer::kNormal);
  const StyleTable styles = language->defaultStyles();
  const struct {
    std::string name;
    Color foreground;
    FontStyles style;
  } expected[] = {
      {"Comment", kNoColor, kItalic}, {"Documentation", kNoColor, kItalic},
      {"Identifier", kNoColor, 0},    {"Invalid symbol", kNoColor, 0},
      {"Number", kNoColor, 0},        {"Reserved word", kBlue, kBold},
      {"Space", kWindowColor, 0},     {"String", kTeal, 0},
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

TEST(JavaLexer, CommentStatesCarryOver) {
  // The doc comment closes mid-line, so the rest is code and the line ends in kNormal.
  EXPECT_EQ(Scan("x */ y", JavaLexer::kDocComment),
            (LineTokens{{"tkDocument:x */", "tkSpace: ", "tkIdentifier:y"}, JavaLexer::kNormal}));
  EXPECT_EQ(Scan("x", JavaLexer::kBlockComment),
            (LineTokens{{"tkComment:x"}, JavaLexer::kBlockComment}));
  // An empty line keeps the open comment state unchanged.
  EXPECT_EQ(Scan("", JavaLexer::kBlockComment), (LineTokens{{}, JavaLexer::kBlockComment}));
  // A state this lexer never produces scans as plain code.
  EXPECT_EQ(Scan("*/ x", 0),
            (LineTokens{{"tkSymbol:*", "tkSymbol:/", "tkSpace: ", "tkIdentifier:x"},
                        JavaLexer::kNormal}));
  // Even an empty line started in the unknown state 0 ends in kNormal.
  EXPECT_EQ(Scan("", 0).state, JavaLexer::kNormal);
}

TEST(JavaLexer, LineBreakCharactersInsideALine) {
  const struct {
    std::string line;
    LexState state;
    LineTokens expected;
  } cases[] = {
      // A lone CR ends a comment token but not the comment.
      {"/* a\rb */c",
       JavaLexer::kNormal,
       {{"tkComment:/* a", "tkSpace:\r", "tkComment:b */", "tkIdentifier:c"}, JavaLexer::kNormal}},
      {"\r\nx", JavaLexer::kDocComment, {{"tkSpace:\r\n", "tkDocument:x"}, JavaLexer::kDocComment}},
      // A string takes the CR that ends it.
      {"\"ab\rc\"",
       JavaLexer::kNormal,
       {{"tkString:\"ab\r", "tkIdentifier:c", "tkString:\""}, JavaLexer::kNormal}},
      {"'\\\r'", JavaLexer::kNormal, {{"tkString:'\\\r'"}, JavaLexer::kNormal}},
      // A line comment takes the whole rest of the line.
      {"// a\rb", JavaLexer::kNormal, {{"tkComment:// a\rb"}, JavaLexer::kNormal}},
  };
  for (const auto& c : cases) {
    // The end state checked with the tokens shows whether the comment or string runs on past the
    // line.
    EXPECT_EQ(Scan(c.line, c.state), c.expected) << testing::PrintToString(c.line);
  }
}

TEST(JavaLexer, NulBytesInsideTheLineAreCharacters) {
  using namespace std::string_literals;
  // Outside strings and comments a NUL is an unknown token; inside them it belongs to the token.
  EXPECT_EQ(Scan("a\0b"s).tokens,
            (std::vector<std::string>{"tkIdentifier:a", "tkUnknown:\0"s, "tkIdentifier:b"}));
  EXPECT_EQ(Scan("\"a\0b\"//\0"s).tokens,
            (std::vector<std::string>{"tkString:\"a\0b\""s, "tkComment://\0"s}));
  EXPECT_EQ(Scan("/*\0*/"s).tokens, (std::vector<std::string>{"tkComment:/*\0*/"s}));
}

TEST(JavaLexer, CharactersStayWholeByEncoding) {
  // UTF-8: a character is one token however many bytes it has; a broken sequence is taken
  // byte by byte.
  EXPECT_EQ(Scan("a\xC3\xA9\xC3").tokens,
            (std::vector<std::string>{"tkIdentifier:a", "tkUnknown:\xC3\xA9", "tkUnknown:\xC3"}));
  EXPECT_EQ(Scan("\"\\\xE2\x9C\x93\"").tokens,
            (std::vector<std::string>{"tkString:\"\\\xE2\x9C\x93\""}));
  // In Cp1252 each byte is a character, so the bytes of one UTF-8 character become two tokens.
  EXPECT_EQ(Scan("a\xC3\xA9", JavaLexer::kNormal, Encoding::Cp1252).tokens,
            (std::vector<std::string>{"tkIdentifier:a", "tkUnknown:\xC3", "tkUnknown:\xA9"}));
}

// The opening triple quote enters kTextBlock; inside, lone and escaped quotes leave it open, an
// empty line keeps it, and only a plain triple quote closes it and returns to kNormal.
TEST(JavaLexer, TextBlocksRunOverLineEnds) {
  const struct {
    LexState state;
    std::string line;
    LineTokens expected;
  } cases[] = {
      {JavaLexer::kNormal,
       "s = \"\"\"",
       {{"tkIdentifier:s", "tkSpace: ", "tkSymbol:=", "tkSpace: ", "tkString:\"\"\""},
        JavaLexer::kTextBlock}},
      {JavaLexer::kTextBlock,
       "a \"b\" \\\"\"\" c",
       {{"tkString:a \"b\" \\\"\"\" c"}, JavaLexer::kTextBlock}},
      {JavaLexer::kTextBlock, "", {{}, JavaLexer::kTextBlock}},
      {JavaLexer::kTextBlock,
       "end\"\"\";",
       {{"tkString:end\"\"\"", "tkSymbol:;"}, JavaLexer::kNormal}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.line, c.state), c.expected) << testing::PrintToString(c.line);
  }
}

TEST(JavaLexer, AnnotationsKeywordsAndNumbers) {
  // An "@" followed by a name is one identifier token but alone it is a symbol; "#" is invalid;
  // enum, assert and var are keywords while record is an identifier.
  EXPECT_EQ(Scan("@Override @ x # enum assert var record").tokens,
            (std::vector<std::string>{
                "tkIdentifier:@Override", "tkSpace: ", "tkSymbol:@", "tkSpace: ", "tkIdentifier:x",
                "tkSpace: ", "tkInvalid:#", "tkSpace: ", "tkKey:enum", "tkSpace: ", "tkKey:assert",
                "tkSpace: ", "tkKey:var", "tkSpace: ", "tkIdentifier:record"}));
  // Underscores, hex and binary prefixes, exponents and type suffixes stay inside the number, but
  // the "-" of "10-i" is a separate symbol.
  EXPECT_EQ(
      Scan("1_000L 0x1F_FF 0b101 1.5e-3f .5 2D 10-i").tokens,
      (std::vector<std::string>{"tkNumber:1_000L", "tkSpace: ", "tkNumber:0x1F_FF",
                                "tkSpace: ", "tkNumber:0b101", "tkSpace: ", "tkNumber:1.5e-3f",
                                "tkSpace: ", "tkNumber:.5", "tkSpace: ", "tkNumber:2D",
                                "tkSpace: ", "tkNumber:10", "tkSymbol:-", "tkIdentifier:i"}));
}

TEST(JavaLexer, OperatorsTakeTheirLongestForm) {
  // Each operator takes the longest form the text allows: ">>>=>>>>=" splits into ">>>=", ">>>"
  // and ">=".
  EXPECT_EQ(Scan(">>>=>>>>=<<=!=&&|").tokens,
            (std::vector<std::string>{"tkSymbol:>>>=", "tkSymbol:>>>", "tkSymbol:>=",
                                      "tkSymbol:<<=", "tkSymbol:!=", "tkSymbol:&&", "tkSymbol:|"}));
}

}  // namespace
}  // namespace tessaly
