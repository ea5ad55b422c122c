// Behaviour of the PHP lexer that its golden dump cannot show: the attribute table, states
// given from outside, keywords in any case, and bytes that a text file cannot carry.
#include "highlight/php_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_dump.h"

namespace tessaly {
namespace {

std::string Dump(std::string_view line, LexState state = PhpLexer::kNormal,
                 Encoding encoding = Encoding::Utf8) {
  std::string out;
  AppendLineTokens(PhpLexer(), line, 1, state, encoding, out);
  return out;
}

LexState EndState(std::string_view line, LexState state = PhpLexer::kNormal) {
  std::string out;
  return AppendLineTokens(PhpLexer(), line, 1, state, Encoding::Utf8, out);
}

TEST(PhpLexer, CodeExporterItemHasTealStrings) {
  struct Expected {
    const char* name;
    Color foreground;
    FontStyles style;
  };
  const Expected expected[] = {
      {"Comment", kNoColor, kItalic},
      {"Identifier", kNoColor, 0},
      {"Invalid symbol", kNoColor, 0},
      {"Number", kNoColor, 0},
      {"Reserved word", kNoColor, kBold},
      {"Space", kNoColor, 0},
      {"String", kTeal, 0},
      {"Symbol", kNoColor, 0},
      {"Variable", kNoColor, 0},
  };
  const std::span<const StyleSpec> styles = PhpLexer().Styles();
  ASSERT_EQ(styles.size(), std::size(expected));
  for (std::size_t i = 0; i < styles.size(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    EXPECT_EQ(styles[i].foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
  const LanguageInfo* php = FindLanguage("php");
  ASSERT_NE(php, nullptr);
  EXPECT_NE(dynamic_cast<const PhpLexer*>(&php->lexer()), nullptr);
  EXPECT_EQ(php->defaultStyles(), StyleTable(styles));
}

TEST(PhpLexer, UnknownCharactersLookLikeIdentifiers) {
  EXPECT_EQ(Dump("@\\"),
            "1:0 tkInvalidSymbol [Invalid symbol] \"@\"\n"
            "1:1 tkUnknown [Identifier] \"\\\\\"\n1 range 0\n");
}

TEST(PhpLexer, OpenConstructsCarryTheirState) {
  const struct {
    const char* line;
    LexState state;
  } cases[] = {
      {"/* open", PhpLexer::kBlockComment}, {"/* closed */", PhpLexer::kNormal},
      {"'open", PhpLexer::kSingleQuoted},   {"\"open \\\"", PhpLexer::kDoubleQuoted},
      {"\"a\\\\\"", PhpLexer::kNormal},     {"# '", PhpLexer::kNormal},
      {"// \"", PhpLexer::kNormal},         {"'x\r", PhpLexer::kSingleQuoted},
  };
  for (const auto& c : cases) EXPECT_EQ(EndState(c.line), c.state) << c.line;
}

TEST(PhpLexer, ContinuationLines) {
  EXPECT_EQ(Dump("b */ $x", PhpLexer::kBlockComment),
            "1:0 tkComment [Comment] \"b */\"\n1:4 tkSpace [Space] \" \"\n"
            "1:5 tkVariable [Variable] \"$x\"\n1 range 0\n");
  EXPECT_EQ(Dump("a \\\" b\" c", PhpLexer::kDoubleQuoted),
            "1:0 tkString [String] \"a \\\\\\\" b\\\"\"\n1:7 tkSpace [Space] \" \"\n"
            "1:8 tkIdentifier [Identifier] \"c\"\n1 range 0\n");
  EXPECT_EQ(Dump("", PhpLexer::kSingleQuoted), "1 range 1\n");
  // A CR inside a continued string is white space; the string goes on after it.
  EXPECT_EQ(Dump("a\rb' c", PhpLexer::kSingleQuoted),
            "1:0 tkString [String] \"a\"\n1:1 tkSpace [Space] \"\\r\"\n"
            "1:2 tkString [String] \"b'\"\n1:4 tkSpace [Space] \" \"\n"
            "1:5 tkIdentifier [Identifier] \"c\"\n1 range 0\n");
  // A state this lexer never produces scans as plain code.
  EXPECT_EQ(Dump("'a'", 99), "1:0 tkString [String] \"'a'\"\n1 range 0\n");
}

TEST(PhpLexer, KeywordsIgnoreCase) {
  const struct {
    const char* word;
    bool keyword;
  } cases[] = {
      {"ECHO", true},     {"Echo", true},     {"highlight_string", true},
      {"__file__", true}, {"XOR", true},      {"echo2", false},
      {"myecho", false},  {"foreach", false}, {"_", false},
  };
  for (const auto& c : cases) {
    const std::string kind = c.keyword ? "tkKey [Reserved word]" : "tkIdentifier [Identifier]";
    EXPECT_EQ(Dump(c.word), "1:0 " + kind + " \"" + c.word + "\"\n1 range 0\n") << c.word;
  }
}

TEST(PhpLexer, MultiByteCharactersStayWholeOnlyInUtf8) {
  EXPECT_EQ(Dump("$a\xC3\xA9"),
            "1:0 tkVariable [Variable] \"$a\"\n1:2 tkUnknown [Identifier] \"\xC3\xA9\"\n"
            "1 range 0\n");
  EXPECT_EQ(Dump("\xE2\x82\xAC'", PhpLexer::kSingleQuoted),
            "1:0 tkString [String] \"\xE2\x82\xAC'\"\n1 range 0\n");
  EXPECT_EQ(Dump("\xC3\xA9", PhpLexer::kNormal, Encoding::Cp1252),
            "1:0 tkUnknown [Identifier] \"\xC3\"\n1:1 tkUnknown [Identifier] \"\xA9\"\n"
            "1 range 0\n");
}

}  // namespace
}  // namespace tessaly
