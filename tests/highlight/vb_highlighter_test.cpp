/*
 * Tests the Visual Basic highlighter. It checks the style tables that the "basic" and "asp"
 * registry entries start with, and the fixed answers an instance gives: language name, file
 * filter, default attribute roles and identifier characters. It also checks that no state carries
 * from one line to the next, which attribute a token gets, how keywords match, and how bytes group
 * into characters in UTF-8 and in Cp1252. ExpectAttributes compares a whole style table row by
 * row. Scan runs the SetLine, AtLineEnd, Next loop and collects every token as a text and kind
 * pair.
 */
#include "highlight/vb_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/style_table.h"

namespace tessaly {
namespace {

// One expected style row, compared field by field against a Style in table order.
struct ExpectedAttribute {
  std::string name;
  Color foreground;
  Color background;
  FontStyles style;
};

// Compares the table and the expected list in order, so the expected rows must follow the table's
// own order. The count is asserted first, so a short table stops the test before expected[i] is
// read past its end.
void ExpectAttributes(const StyleTable& styles, const std::vector<ExpectedAttribute>& expected) {
  ASSERT_EQ(styles.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < styles.Count(); ++i) {
    const Style* attribute = &styles[i];
    const ExpectedAttribute& want = expected[static_cast<std::size_t>(i)];
    EXPECT_EQ(attribute->name, want.name) << i;
    EXPECT_EQ(attribute->foreground, want.foreground) << want.name;
    EXPECT_EQ(attribute->background, want.background) << want.name;
    EXPECT_EQ(attribute->fontStyle, want.style) << want.name;
  }
}

// The defaulted equality lets whole token vectors be compared in one EXPECT_EQ, which prints both
// vectors on a mismatch.
struct Token {
  std::string text;
  int kind;
  bool operator==(const Token&) const = default;
};

// AtLineEnd is tested before any token is read, so an empty line gives an empty vector. Each
// token's text is copied into a std::string so every Token owns its own text.
std::vector<Token> Scan(TCustomHighlighter& highlighter, std::string_view line) {
  std::vector<Token> tokens;
  for (highlighter.SetLine(line, 1); !highlighter.AtLineEnd(); highlighter.Next()) {
    tokens.push_back({std::string(highlighter.TokenText()), highlighter.TokenKind()});
  }
  return tokens;
}

// The seven styles come in alphabetical order with no colours at all; only Comment (italic) and
// Reserved word (bold) carry a font style.
TEST(VBHighlighter, BasicItemKeepsTheClassDefaults) {
  const StyleTable basic = FindLanguage("basic")->defaultStyles();
  ExpectAttributes(basic, {
                               {"Comment", kNoColor, kNoColor, kItalic},
                               {"Identifier", kNoColor, kNoColor, 0},
                               {"Number", kNoColor, kNoColor, 0},
                               {"Reserved word", kNoColor, kNoColor, kBold},
                               {"Space", kNoColor, kNoColor, 0},
                               {"String", kNoColor, kNoColor, 0},
                               {"Symbol", kNoColor, kNoColor, 0},
                           });
}

// The same seven names as "basic", but comments are grey and strings blue, and reserved words lose
// the bold.
TEST(VBHighlighter, AspItemHasGreyCommentsPlainKeywordsBlueStrings) {
  const StyleTable asp = FindLanguage("asp")->defaultStyles();
  ExpectAttributes(asp, {
                             {"Comment", kGray, kNoColor, kItalic},
                             {"Identifier", kNoColor, kNoColor, 0},
                             {"Number", kNoColor, kNoColor, 0},
                             {"Reserved word", kNoColor, kNoColor, 0},
                             {"Space", kNoColor, kNoColor, 0},
                             {"String", kBlue, kNoColor, 0},
                             {"Symbol", kNoColor, kNoColor, 0},
                         });
}

// DefaultAttribute maps indexes 0 to 5 to the comment, identifier, keyword, string, space and
// symbol roles in that order, and returns null on either side of that range. The character probes
// sit at range edges: '@' and '`' lie just before 'A' and 'a', and 191 lies just below 192. Inside
// 192 to 255, only 215 and 247 are left out.
TEST(VBHighlighter, FixedValues) {
  TVBHighlighter vb;
  EXPECT_EQ(vb.LanguageName(), "Visual Basic");
  EXPECT_EQ(vb.DefaultFilter(), "Visual Basic Files (*.bas)|*.bas");
  const THighlighterAttributes* roles[] = {vb.CommentAttri(), vb.IdentifierAttri(),
                                           vb.KeyAttri(),     vb.StringAttri(),
                                           vb.SpaceAttri(),   vb.SymbolAttri()};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(vb.DefaultAttribute(i), roles[i]) << i;
  EXPECT_EQ(vb.DefaultAttribute(-1), nullptr);
  EXPECT_EQ(vb.DefaultAttribute(6), nullptr);

  const CharSet chars = vb.IdentifierChars();
  for (const int c : std::initializer_list<int>{'0', '9', 'A', 'Z', '_', 'a', 'z', 192, 214, 216,
                                                246, 248, 255}) {
    EXPECT_TRUE(chars.test(static_cast<std::size_t>(c))) << c;
  }
  for (const int c : std::initializer_list<int>{0, ' ', '$', '@', '`', 127, 191, 215, 247}) {
    EXPECT_FALSE(chars.test(static_cast<std::size_t>(c))) << c;
  }
}

// Scanning an unterminated string to the end of the line still leaves the range at 0, and a
// SetRange(7) before it is not kept either. So the next line starts fresh, and its lone quote
// becomes a string token of its own.
TEST(VBHighlighter, RangeIsAlwaysZero) {
  TVBHighlighter vb;
  vb.SetRange(7);
  EXPECT_EQ(vb.GetRange(), 0u);
  vb.SetLine("s = \"open", 1);
  vb.NextToLineEnd();
  EXPECT_EQ(vb.GetRange(), 0u);
  EXPECT_EQ(Scan(vb, "x\""), (std::vector<Token>{{"x", TVBHighlighter::tkIdentifier},
                                                 {"\"", TVBHighlighter::tkString}}));
}

// An unknown token such as "[" is still drawn with the identifier attribute. Once past the last
// token, TokenAttribute gives null.
TEST(VBHighlighter, TokenAttributes) {
  TVBHighlighter vb;
  vb.SetLine("[", 1);
  EXPECT_EQ(vb.TokenKind(), TVBHighlighter::tkUnknown);
  EXPECT_EQ(vb.TokenAttribute(), vb.IdentifierAttri());
  vb.Next();
  EXPECT_TRUE(vb.AtLineEnd());
  EXPECT_EQ(vb.TokenAttribute(), nullptr);
  EXPECT_EQ(vb.TokenKindName(TVBHighlighter::tkKey), "tkKey");
}

// Case does not matter for keywords, but the whole identifier must match: "Dim2" and "xDim" stay
// identifiers. "Rem" is reported as an identifier, not as a keyword.
TEST(VBHighlighter, KeywordsIgnoreCaseAndNeedTheWholeWord) {
  TVBHighlighter vb;
  struct Case {
    std::string word;
    int kind;
  };
  const Case cases[] = {
      {"abs", TVBHighlighter::tkKey},          {"XOR", TVBHighlighter::tkKey},
      {"CreateObject", TVBHighlighter::tkKey}, {"TimeValue", TVBHighlighter::tkKey},
      {"Property", TVBHighlighter::tkKey},     {"Rem", TVBHighlighter::tkIdentifier},
      {"Dim2", TVBHighlighter::tkIdentifier},  {"xDim", TVBHighlighter::tkIdentifier},
      {"_", TVBHighlighter::tkIdentifier},     {"zzzzzzzzzz", TVBHighlighter::tkIdentifier},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scan(vb, c.word), (std::vector<Token>{{c.word, c.kind}})) << c.word;
  }
}

// In UTF-8, a complete three-byte sequence forms one token. A lead byte whose sequence is cut
// short stands alone, and its stray follower forms another token. Once the encoding is set to
// Cp1252, every byte counts as one character, so the two equal bytes become two tokens.
TEST(VBHighlighter, CharactersStayWholeInUtf8AndBytesInCp1252) {
  TVBHighlighter vb;
  EXPECT_EQ(Scan(vb, "\xE2\x82\xAC!"),
            (std::vector<Token>{{"\xE2\x82\xAC", TVBHighlighter::tkUnknown},
                                {"!", TVBHighlighter::tkUnknown}}));
  // A byte that starts no valid sequence is one character of its own.
  EXPECT_EQ(Scan(vb, "\xE2\x82"), (std::vector<Token>{{"\xE2", TVBHighlighter::tkUnknown},
                                                      {"\x82", TVBHighlighter::tkUnknown}}));
  vb.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Scan(vb, "\xE9\xE9"), (std::vector<Token>{{"\xE9", TVBHighlighter::tkUnknown},
                                                      {"\xE9", TVBHighlighter::tkUnknown}}));
}

}  // namespace
}  // namespace tessaly
