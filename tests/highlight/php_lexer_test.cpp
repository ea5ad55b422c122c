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

// Makes the same scan but keeps only what AppendLineTokens returns, which is the state the line
// ends in. The token text is thrown away.
LexState EndState(std::string_view line, LexState state = PhpLexer::kNormal) {
  std::string out;
  return AppendLineTokens(PhpLexer(), line, 1, state, Encoding::Utf8, out);
}

// Checks the lexer's attribute table in order: only String has a colour (teal), Comment is italic
// and Reserved word is bold, and no entry has a background. It then checks that the registered
// "php" language is built on that same table.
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
  // The expected rows must match the table one for one, so a style that is added or dropped fails
  // here before any name is compared.
  ASSERT_EQ(styles.size(), std::size(expected));
  for (std::size_t i = 0; i < styles.size(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    EXPECT_EQ(styles[i].foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
  const LanguageInfo* php = FindLanguage("php");
  ASSERT_NE(php, nullptr);
  // The registry hands out the page lexer, not a bare PhpLexer, yet its styles must still be the
  // PHP ones.
  EXPECT_NE(dynamic_cast<const PhpPageLexer*>(&php->lexer()), nullptr);
  // Equal data pointers show that both spans view one array, so a change to the PHP table reaches
  // the page lexer as well.
  EXPECT_EQ(php->lexer().Styles().data(), styles.data());
  EXPECT_EQ(php->defaultStyles(), StyleTable(styles));
}

// '@' gets its own invalid-symbol kind. A backslash is tkUnknown, but it is drawn with the
// Identifier attribute, and the dump shows it doubled because the dump escapes backslashes.
TEST(PhpLexer, UnknownCharactersLookLikeIdentifiers) {
  EXPECT_EQ(Dump("@\\"),
            "1:0 tkInvalidSymbol [Invalid symbol] \"@\"\n"
            "1:1 tkUnknown [Identifier] \"\\\\\"\n1 range 0\n");
}

// Each line is scanned from kNormal. Any unclosed comment or string leaves its own state behind.
// In "a\\\"", the escaped backslash lets the last quote close the string. A quote after # or //
// opens nothing. A trailing CR does not end an open single-quoted string.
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
  // Starting inside a double-quoted string, the escaped quote stays in the string. The first bare
  // quote ends it at column 7, and the line ends back in the normal state.
  EXPECT_EQ(Dump("a \\\" b\" c", PhpLexer::kDoubleQuoted),
            "1:0 tkString [String] \"a \\\\\\\" b\\\"\"\n1:7 tkSpace [Space] \" \"\n"
            "1:8 tkIdentifier [Identifier] \"c\"\n1 range 0\n");
  // An empty line gives no tokens and keeps the string state it was given.
  EXPECT_EQ(Dump("", PhpLexer::kSingleQuoted), "1 range 1\n");
  // A CR inside a continued string is white space; the string goes on after it.
  EXPECT_EQ(Dump("a\rb' c", PhpLexer::kSingleQuoted),
            "1:0 tkString [String] \"a\"\n1:1 tkSpace [Space] \"\\r\"\n"
            "1:2 tkString [String] \"b'\"\n1:4 tkSpace [Space] \" \"\n"
            "1:5 tkIdentifier [Identifier] \"c\"\n1 range 0\n");
  // A state this lexer never produces scans as plain code.
  EXPECT_EQ(Dump("'a'", 99), "1:0 tkString [String] \"'a'\"\n1 range 0\n");
}

// Keywords match in any case, but only as whole words. A digit or letter attached on either side
// ("echo2", "myecho") makes an identifier, and a lone "_" is not a keyword.
TEST(PhpLexer, KeywordsIgnoreCase) {
  const struct {
    const char* word;
    bool keyword;
  } cases[] = {
      {"ECHO", true},     {"Echo", true},    {"highlight_string", true},
      {"__file__", true}, {"XOR", true},     {"echo2", false},
      {"myecho", false},  {"foreach", true}, {"_", false},
  };
  for (const auto& c : cases) {
    const std::string kind = c.keyword ? "tkKey [Reserved word]" : "tkIdentifier [Identifier]";
    EXPECT_EQ(Dump(c.word), "1:0 " + kind + " \"" + c.word + "\"\n1 range 0\n") << c.word;
  }
}

// Covers these cases: an escaped quote stays inside a single-quoted string; an escaped backslash
// lets the next quote close it at column 5; a backslash before '$' stays in a double-quoted
// string; numbers may have underscores, hex digits, a signed exponent or a leading dot; "#[" is
// two symbols, not a comment; "<<" followed by a space is a symbol, not a heredoc.
TEST(PhpLexer, EscapesNumbersAndAttributes) {
  const struct {
    const char* line;
    const char* dump;
  } cases[] = {
      {"'can\\'t'", "1:0 tkString [String] \"'can\\\\'t'\"\n1 range 0\n"},
      {"'a\\\\' b",
       "1:0 tkString [String] \"'a\\\\\\\\'\"\n1:5 tkSpace [Space] \" \"\n"
       "1:6 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      {"\"\\$x\"", "1:0 tkString [String] \"\\\"\\\\$x\\\"\"\n1 range 0\n"},
      {"1_000-0x1F+1.5e-3+.5",
       "1:0 tkNumber [Number] \"1_000\"\n1:5 tkSymbol [Symbol] \"-\"\n"
       "1:6 tkNumber [Number] \"0x1F\"\n1:10 tkSymbol [Symbol] \"+\"\n"
       "1:11 tkNumber [Number] \"1.5e-3\"\n1:17 tkSymbol [Symbol] \"+\"\n"
       "1:18 tkNumber [Number] \".5\"\n1 range 0\n"},
      {"#[Pure]",
       "1:0 tkSymbol [Symbol] \"#\"\n1:1 tkSymbol [Symbol] \"[\"\n"
       "1:2 tkIdentifier [Identifier] \"Pure\"\n1:6 tkSymbol [Symbol] \"]\"\n1 range 0\n"},
      {"$a << 2",
       "1:0 tkVariable [Variable] \"$a\"\n1:2 tkSpace [Space] \" \"\n"
       "1:3 tkSymbol [Symbol] \"<<\"\n1:5 tkSpace [Space] \" \"\n"
       "1:6 tkNumber [Number] \"2\"\n1 range 0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(c.line), c.dump) << c.line;
}

// A heredoc or nowdoc runs from the line after its opener up to the line that holds its
// closing word alone (indented or not); another word does not close it.
TEST(PhpLexer, HeredocsAndNowdocs) {
  const std::string dump = DumpTokens(
      PhpLexer(), SplitLines("$a = <<<\"EOT\"\nit's $x\nEOTX\n  EOT;\n$b = <<<'N'\nN\n"));
  std::vector<std::string> kinds;
  // Cuts the dump into its lines. Here `line` is the start of the current dump line and `at` is
  // its newline.
  for (std::size_t line = 0, at = 0; (at = dump.find('\n', line)) != std::string::npos;
       line = at + 1) {
    kinds.push_back(dump.substr(line, at - line));
  }
  const std::vector<std::string> expected = {
      "1:0 tkVariable [Variable] \"$a\"",
      "1:2 tkSpace [Space] \" \"",
      "1:3 tkSymbol [Symbol] \"=\"",
      "1:4 tkSpace [Space] \" \"",
      "1:5 tkString [String] \"<<<\\\"EOT\\\"\"",
  };
  // At least one dump line must follow the opener's tokens, so the opener cannot be the last thing
  // in the dump.
  ASSERT_GE(kinds.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(kinds[i], expected[i]);
  // The whole second line is string text: neither the apostrophe nor "$x" ends it.
  EXPECT_NE(dump.find("2:0 tkString [String] \"it's $x\"\n"), std::string::npos) << dump;
  // "EOTX" only begins with the closing word, so it stays string text.
  EXPECT_NE(dump.find("3:0 tkString [String] \"EOTX\"\n"), std::string::npos) << dump;
  // The indented "  EOT;" closes the heredoc: the blanks are space, the word is string, ";" is a
  // symbol, and the line ends in the normal state.
  EXPECT_NE(dump.find("4:0 tkSpace [Space] \"  \"\n4:2 tkString [String] \"EOT\"\n"
                      "4:5 tkSymbol [Symbol] \";\"\n4 range 0\n"),
            std::string::npos)
      << dump;
  // The nowdoc's name is written in single quotes in the opener, and the bare "N" on the next line
  // closes it.
  EXPECT_NE(dump.find("6:0 tkString [String] \"N\"\n6 range 0\n"), std::string::npos) << dump;
  // Only the bits under kConstructMask are compared. They name the construct; the rest of the
  // state is not checked here.
  EXPECT_EQ(EndState("<<<EOT") & PhpLexer::kConstructMask, PhpLexer::kHeredoc);
  // A line that is not the closing word hands the whole state on unchanged, bits outside the mask
  // included.
  EXPECT_EQ(EndState("x", EndState("<<<EOT")), EndState("<<<EOT"));
}

TEST(PhpLexer, MultiByteCharactersStayWholeOnlyInUtf8) {
  // In UTF-8, the two-byte character after "$a" is not part of the variable, and it stays one
  // unknown token rather than two.
  EXPECT_EQ(Dump("$a\xC3\xA9"),
            "1:0 tkVariable [Variable] \"$a\"\n1:2 tkUnknown [Identifier] \"\xC3\xA9\"\n"
            "1 range 0\n");
  // A three-byte character inside a continued single-quoted string stays in the string, and the
  // quote after it closes it.
  EXPECT_EQ(Dump("\xE2\x82\xAC'", PhpLexer::kSingleQuoted),
            "1:0 tkString [String] \"\xE2\x82\xAC'\"\n1 range 0\n");
  // In Cp1252 the same two bytes are two characters, so each becomes a token of its own.
  EXPECT_EQ(Dump("\xC3\xA9", PhpLexer::kNormal, Encoding::Cp1252),
            "1:0 tkUnknown [Identifier] \"\xC3\"\n1:1 tkUnknown [Identifier] \"\xA9\"\n"
            "1 range 0\n");
}

}  // namespace
}  // namespace tessaly
