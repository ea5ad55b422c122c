/*
 * Tests the Perl highlighter through its line-at-a-time interface. SetLine starts a line, and
 * TokenText, TokenKind and TokenAttribute describe the current token. Next moves on, and AtLineEnd
 * reports when the line is used up. A local Scan helper drives that loop so a whole line can be
 * compared as one vector. The cases cover the registered style table, fixed names, attribute roles
 * and identifier characters, case-sensitive word lookup, a range that never holds a state, and how
 * the encoding set on the object decides whether multibyte characters stay whole.
 */
#include "highlight/perl_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

using Perl = TPerlHighlighter;

// Pairs a token's text with its kind; the defaulted equality lets a whole scanned line be checked
// in a single EXPECT_EQ.
struct Token {
  std::string text;
  int kind;
  bool operator==(const Token&) const = default;
};

// Collects every token from SetLine until AtLineEnd, so an empty line gives an empty vector.
// Nothing is reset first, so a range or encoding set on the highlighter beforehand decides how the
// line starts.
std::vector<Token> Scan(TCustomHighlighter& highlighter, std::string_view line) {
  std::vector<Token> tokens;
  for (highlighter.SetLine(line, 1); !highlighter.AtLineEnd(); highlighter.Next()) {
    tokens.push_back({std::string(highlighter.TokenText()), highlighter.TokenKind()});
  }
  return tokens;
}

// The table comes from the registry entry found as "perl" and is checked by position. Only Space
// has a foreground, kWindowColor, and no entry has a background.
TEST(PerlHighlighter, CodeExporterItemKeepsTheClassDefaults) {
  const StyleTable perl = FindLanguage("perl")->defaultStyles();
  struct Expected {
    std::string name;
    Color foreground;
    FontStyles style;
  };
  const Expected expected[] = {
      {"Comment", kNoColor, kItalic},
      {"Identifier", kNoColor, 0},
      {"Illegal char", kNoColor, 0},
      {"Number", kNoColor, 0},
      {"Operator", kNoColor, 0},
      {"Pragma", kNoColor, kBold},
      {"Reserved word", kNoColor, kBold},
      {"Space", kWindowColor, 0},
      {"String", kNoColor, 0},
      {"Symbol", kNoColor, 0},
      {"Variable", kNoColor, kBold},
  };
  // Stops the test before the fixed-count loop could index past a shorter table.
  ASSERT_EQ(perl.Count(), 11);
  for (int i = 0; i < 11; ++i) {
    const Style* attribute = &perl[i];
    EXPECT_EQ(attribute->name, expected[i].name);
    EXPECT_EQ(attribute->foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(attribute->background, kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->fontStyle, expected[i].style) << expected[i].name;
  }
}

// DefaultAttribute maps indices 0 to 5 to the comment, identifier, key, string, space and symbol
// attributes in that order, and gives null from 6 on. The identifier set is tested by byte value:
// the sigils $, % and @ and bytes 192 and 255 are in it; 191, 215 and 247 are not.
TEST(PerlHighlighter, FixedValues) {
  Perl perl;
  EXPECT_EQ(perl.LanguageName(), "Perl");
  EXPECT_EQ(perl.DefaultFilter(), "Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi");
  const THighlighterAttributes* roles[] = {perl.CommentAttri(), perl.IdentifierAttri(),
                                           perl.KeyAttri(),     perl.StringAttri(),
                                           perl.SpaceAttri(),   perl.SymbolAttri()};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(perl.DefaultAttribute(i), roles[i]) << i;
  EXPECT_EQ(perl.DefaultAttribute(6), nullptr);
  const CharSet chars = perl.IdentifierChars();
  for (const int c : std::initializer_list<int>{'$', '%', '@', '0', 'Z', '_', 'z', 192, 255}) {
    EXPECT_TRUE(chars.test(static_cast<std::size_t>(c))) << c;
  }
  for (const int c : std::initializer_list<int>{'&', '[', '^', '`', 191, 215, 247}) {
    EXPECT_FALSE(chars.test(static_cast<std::size_t>(c))) << c;
  }
}

// Lookup is exact in case: "print" is a keyword, "Print" and "PRINT" are not. A sigil variable is
// known only in its listed spelling ("$ENV", not "$Env"). "a$b@c%" is one identifier because the
// sigils are identifier characters.
TEST(PerlHighlighter, KnownWordsMatchWithCase) {
  Perl perl;
  struct Case {
    std::string word;
    int kind;
  };
  const Case cases[] = {
      {"print", Perl::tkKey},
      {"Print", Perl::tkIdentifier},
      {"PRINT", Perl::tkIdentifier},
      {"getprotobynumber", Perl::tkKey},
      {"m", Perl::tkKey},
      {"s", Perl::tkIdentifier},
      {"y", Perl::tkIdentifier},
      {"eq", Perl::tkOperator},
      {"xor", Perl::tkOperator},
      {"strict", Perl::tkPragma},
      {"diagnostics", Perl::tkPragma},
      {"$ENV", Perl::tkVariable},
      {"$Env", Perl::tkIdentifier},
      {"$FORMAT_LINE_BREAK_CHARACTERS", Perl::tkVariable},
      {"@INC", Perl::tkVariable},
      {"%INC", Perl::tkVariable},
      {"$foo", Perl::tkIdentifier},
      {"a$b@c%", Perl::tkIdentifier},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scan(perl, c.word), (std::vector<Token>{{c.word, c.kind}})) << c.word;
  }
}

// A backquote is an unknown token drawn with the invalid attribute. Once Next passes the last
// token, TokenAttribute gives null.
TEST(PerlHighlighter, TokenAttributes) {
  Perl perl;
  perl.SetLine("`", 1);
  EXPECT_EQ(perl.TokenKind(), Perl::tkUnknown);
  EXPECT_EQ(perl.TokenAttribute(), perl.InvalidAttri());
  perl.SetLine("ne", 1);
  EXPECT_EQ(perl.TokenAttribute(), perl.OperatorAttri());
  perl.Next();
  EXPECT_TRUE(perl.AtLineEnd());
  EXPECT_EQ(perl.TokenAttribute(), nullptr);
}

// SetRange(3) reads back as 0, so no state can be stored. Unclosed strings and comments still end
// the line at range 0. A lone trailing quote scans as a one-character string.
TEST(PerlHighlighter, NothingCarriesOverALineEnd) {
  Perl perl;
  perl.SetRange(3);
  EXPECT_EQ(perl.GetRange(), 0u);
  for (const std::string_view line : {"\"open", "'open", "# c"}) {
    perl.SetLine(line, 1);
    perl.NextToLineEnd();
    EXPECT_EQ(perl.GetRange(), 0u) << line;
  }
  EXPECT_EQ(Scan(perl, "x\""),
            (std::vector<Token>{{"x", Perl::tkIdentifier}, {"\"", Perl::tkString}}));
}

// A four-byte UTF-8 character after "$a" forms one unknown token, and a two-byte one inside quotes
// stays within the string. After SetEncoding(Cp1252), which persists on the object, each byte
// becomes its own unknown token.
TEST(PerlHighlighter, MultiByteCharactersStayWhole) {
  Perl perl;
  EXPECT_EQ(
      Scan(perl, "$a\xF0\x9F\x98\x80"),
      (std::vector<Token>{{"$a", Perl::tkIdentifier}, {"\xF0\x9F\x98\x80", Perl::tkUnknown}}));
  EXPECT_EQ(Scan(perl, "\"\xC3\xA9\""), (std::vector<Token>{{"\"\xC3\xA9\"", Perl::tkString}}));
  perl.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Scan(perl, "\xC3\xA9"),
            (std::vector<Token>{{"\xC3", Perl::tkUnknown}, {"\xA9", Perl::tkUnknown}}));
}

}  // namespace
}  // namespace tessaly
