/*
 * Tests the PHP highlighter through the same SetLine, Next and AtLineEnd loop. Unlike the Perl
 * one, it uses its range to carry an open block comment or string from one line to the next.
 * GetRange reads the range and SetRange or ResetRange set it before a line. The Scan helper keeps
 * whatever range was set, so SetRange chooses the start state of the next scan. The cases cover
 * the teal-string style table, highlighters built with other string colours, fixed values,
 * fallback attributes, range carry-over, case-insensitive keywords and multibyte handling per
 * encoding.
 */
#include "highlight/php_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

using Php = TPHPHighlighter;

struct Token {
  std::string text;
  int kind;
  bool operator==(const Token&) const = default;
};

// Does not reset the range, so after a call GetRange gives the state the scanned line ended in.
std::vector<Token> Scan(TCustomHighlighter& highlighter, std::string_view line) {
  std::vector<Token> tokens;
  for (highlighter.SetLine(line, 1); !highlighter.AtLineEnd(); highlighter.Next()) {
    tokens.push_back({std::string(highlighter.TokenText()), highlighter.TokenKind()});
  }
  return tokens;
}

// Among the nine entries, only String has a foreground (kTeal); Comment is italic and Reserved
// word bold.
TEST(PHPHighlighter, CodeExporterItemHasTealStrings) {
  const StyleTable php = FindLanguage("php")->defaultStyles();
  struct Expected {
    std::string name;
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
  ASSERT_EQ(php.Count(), 9);
  for (int i = 0; i < 9; ++i) {
    const Style* attribute = &php[i];
    EXPECT_EQ(attribute->name, expected[i].name);
    EXPECT_EQ(attribute->foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(attribute->background, kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->fontStyle, expected[i].style) << expected[i].name;
  }
}

// For each of the four colours, NewPHPHighlighter sets the string foreground to that colour while
// comments stay italic.
TEST(PHPHighlighter, ScriptPageInstancesDifferOnlyInStringColour) {
  for (const Color colour : {kTeal, kPurple, kMaroon, kRed}) {
    auto php = NewPHPHighlighter(colour);
    EXPECT_EQ(php->StringAttri()->Foreground(), colour);
    EXPECT_EQ(php->CommentAttri()->Style(), kItalic);
  }
}

// The identifier set holds '_', digits and bytes 200 and 255, but not '$', 128, 215 or 247. It is
// tested by byte value.
TEST(PHPHighlighter, FixedValues) {
  Php php;
  EXPECT_EQ(php.LanguageName(), "PHP");
  EXPECT_EQ(php.DefaultFilter(),
            "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc");
  const THighlighterAttributes* roles[] = {php.CommentAttri(), php.IdentifierAttri(),
                                           php.KeyAttri(),     php.StringAttri(),
                                           php.SpaceAttri(),   php.SymbolAttri()};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(php.DefaultAttribute(i), roles[i]) << i;
  EXPECT_EQ(php.DefaultAttribute(6), nullptr);
  const CharSet chars = php.IdentifierChars();
  EXPECT_TRUE(chars.test('_') && chars.test('7') && chars.test(200) && chars.test(255));
  EXPECT_FALSE(chars.test('$') || chars.test(215) || chars.test(247) || chars.test(128));
}

// "@" is drawn with the invalid-symbol attribute. A backslash has kind tkUnknown yet is drawn with
// the identifier attribute. After the last token, TokenAttribute gives null.
TEST(PHPHighlighter, UnknownAndInvalidTokensUseTheirAttributes) {
  Php php;
  php.SetLine("@", 1);
  EXPECT_EQ(php.TokenAttribute(), php.InvalidSymbolAttri());
  php.SetLine("\\", 1);
  EXPECT_EQ(php.TokenKind(), Php::tkUnknown);
  EXPECT_EQ(php.TokenAttribute(), php.IdentifierAttri());
  php.Next();
  EXPECT_TRUE(php.AtLineEnd());
  EXPECT_EQ(php.TokenAttribute(), nullptr);
}

// ResetRange before each line keeps the cases independent. An escaped quote leaves the
// double-quoted string open, while an escaped backslash before the quote lets it close. Quotes
// inside "#" or "//" comments open nothing. A trailing CR leaves a single-quoted string open.
TEST(PHPHighlighter, OpenConstructsCarryTheirRange) {
  struct Case {
    std::string line;
    std::uint32_t range;
  };
  const Case cases[] = {
      {"/* open", Php::rsBlockComment},
      {"/* closed */", Php::rsNormal},
      {"'open", Php::rsSingleQuoteString},
      {"\"open \\\"", Php::rsDoubleQuoteString},
      {"\"a\\\\\"", Php::rsNormal},
      {"# '", Php::rsNormal},
      {"// \"", Php::rsNormal},
      {"'x\r", Php::rsSingleQuoteString},
  };
  Php php;
  for (const Case& c : cases) {
    php.ResetRange();
    php.SetLine(c.line, 1);
    php.NextToLineEnd();
    EXPECT_EQ(php.GetRange(), c.range) << c.line;
  }
}

TEST(PHPHighlighter, ContinuationLines) {
  Php php;
  php.SetRange(Php::rsBlockComment);
  EXPECT_EQ(
      Scan(php, "b */ $x"),
      (std::vector<Token>{{"b */", Php::tkComment}, {" ", Php::tkSpace}, {"$x", Php::tkVariable}}));
  php.SetRange(Php::rsDoubleQuoteString);
  EXPECT_EQ(Scan(php, "a \\\" b\" c"),
            (std::vector<Token>{
                {"a \\\" b\"", Php::tkString}, {" ", Php::tkSpace}, {"c", Php::tkIdentifier}}));
  php.SetRange(Php::rsSingleQuoteString);
  EXPECT_EQ(Scan(php, ""), std::vector<Token>{});
  EXPECT_EQ(php.GetRange(), Php::rsSingleQuoteString);
  // A range this highlighter never sets counts as plain code.
  php.SetRange(99);
  EXPECT_EQ(Scan(php, "'a'"), (std::vector<Token>{{"'a'", Php::tkString}}));
  EXPECT_EQ(php.GetRange(), Php::rsNormal);
}

// Lookup ignores case ("ECHO", "Echo", "__file__"), but only whole words match, so "echo2" and
// "myecho" are identifiers. "foreach" is also an identifier here.
TEST(PHPHighlighter, KeywordsIgnoreCase) {
  Php php;
  struct Case {
    std::string word;
    int kind;
  };
  const Case cases[] = {
      {"ECHO", Php::tkKey},
      {"Echo", Php::tkKey},
      {"highlight_string", Php::tkKey},
      {"__file__", Php::tkKey},
      {"XOR", Php::tkKey},
      {"echo2", Php::tkIdentifier},
      {"myecho", Php::tkIdentifier},
      {"foreach", Php::tkIdentifier},
      {"_", Php::tkIdentifier},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scan(php, c.word), (std::vector<Token>{{c.word, c.kind}})) << c.word;
  }
}

// "$a" is a variable and the two-byte "é" after it is one unknown token. Inside a single-quoted
// string the three-byte euro sign and the closing quote form one string token. Under Cp1252 each
// byte becomes a separate unknown token.
TEST(PHPHighlighter, MultiByteCharactersStayWhole) {
  Php php;
  EXPECT_EQ(Scan(php, "$a\xC3\xA9"),
            (std::vector<Token>{{"$a", Php::tkVariable}, {"\xC3\xA9", Php::tkUnknown}}));
  php.SetRange(Php::rsSingleQuoteString);
  EXPECT_EQ(Scan(php, "\xE2\x82\xAC'"), (std::vector<Token>{{"\xE2\x82\xAC'", Php::tkString}}));
  php.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Scan(php, "\xC3\xA9"),
            (std::vector<Token>{{"\xC3", Php::tkUnknown}, {"\xA9", Php::tkUnknown}}));
}

}  // namespace
}  // namespace tessaly
