/*
 * These tests cover the Pascal highlighter through its pull interface: set a range, set a line,
 * then read TokenKind and TokenText and call Next until AtLineEnd. Afterwards, GetRange gives the
 * range carried into the next line. They check the registry's default styles, fixed values, how
 * language level and package source set each other, and keywords that depend on level, package and
 * clause range. They also cover ranges that cross lines and how CR, NUL and non-ASCII bytes are
 * split.
 */
#include "highlight/pascal_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"

namespace tessaly {
namespace {

using Pas = TPasHighlighter;

// Scans one line from the given range: "kind:text" per token, with the reported kind.
std::vector<std::string> Tokens(Pas& pascal, std::string_view line,
                                std::uint32_t range = Pas::rsNormal) {
  // SetLine has the first token ready at once (TokenKind is read straight after it elsewhere), so
  // the range must be set before the line.
  std::vector<std::string> tokens;
  pascal.SetRange(range);
  for (pascal.SetLine(line, 1); !pascal.AtLineEnd(); pascal.Next()) {
    tokens.push_back(std::string(pascal.TokenKindName(pascal.TokenKind())) + ":" +
                     std::string(pascal.TokenText()));
  }
  return tokens;
}

// The registered Pascal entry's default styles come in this order with no colours; only Comment is
// italic and Reserved word is bold.
TEST(PascalHighlighter, CodeExporterInstanceHasTheDefaultColours) {
  const LanguageInfo* language = FindLanguage("Pascal");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csPAS");
  const StyleTable styles = language->defaultStyles();
  const struct {
    std::string name;
    FontStyles style;
  } expected[] = {
      {"Assembler", 0},          {"Comment", kItalic}, {"Identifier", 0}, {"Number", 0},
      {"Reserved word", kBold}, {"Space", 0},          {"String", 0},     {"Symbol", 0},
  };
  ASSERT_EQ(styles.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < styles.Count(); ++i) {
    const Style* attribute = &styles[i];
    EXPECT_EQ(attribute->name, expected[i].name);
    EXPECT_EQ(attribute->foreground, kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->background, kNoColor) << expected[i].name;
    EXPECT_EQ(attribute->fontStyle, expected[i].style) << expected[i].name;
  }
}

// DefaultAttribute maps indices 0 to 5 onto fixed attributes, and 6 is past them, giving null.
// IdentifierChars holds '_', digits, letters and high bytes such as 192 and 255, but not 128, 215
// or 247.
TEST(PascalHighlighter, FixedValues) {
  Pas pascal;
  EXPECT_EQ(pascal.LanguageName(), "ObjectPascal");
  EXPECT_EQ(pascal.DefaultFilter(),
            "Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc");
  EXPECT_EQ(pascal.GetRange(), Pas::rsNormal);
  EXPECT_EQ(pascal.DefaultAttribute(0), pascal.CommentAttri());
  EXPECT_EQ(pascal.DefaultAttribute(1), pascal.IdentifierAttri());
  EXPECT_EQ(pascal.DefaultAttribute(2), pascal.KeyAttri());
  EXPECT_EQ(pascal.DefaultAttribute(3), pascal.StringAttri());
  EXPECT_EQ(pascal.DefaultAttribute(4), pascal.SpaceAttri());
  EXPECT_EQ(pascal.DefaultAttribute(5), pascal.SymbolAttri());
  EXPECT_EQ(pascal.DefaultAttribute(6), nullptr);

  const CharSet chars = pascal.IdentifierChars();
  for (const int c : std::initializer_list<int>{'_', '0', 'A', 'z', 192, 255})
    EXPECT_TRUE(chars.test(c)) << c;
  for (const int c : std::initializer_list<int>{'$', '#', 128, 215, 247})
    EXPECT_FALSE(chars.test(c)) << c;
}

// Level 4 turns on both D4 syntax and package source. Levels 3 and 2 leave package source on and
// off respectively. Turning packages on at level 2 raises the level to 3, while turning them off
// keeps it. Levels 1 and 6 both report no package source here.
TEST(PascalHighlighter, LanguageLevelAndPackagesAreCoupled) {
  Pas pascal;
  pascal.SetDelphiVersion(dvDelphi4);
  EXPECT_TRUE(pascal.D4syntax());
  EXPECT_TRUE(pascal.PackageSource());
  pascal.SetDelphiVersion(dvDelphi3);
  EXPECT_FALSE(pascal.D4syntax());
  EXPECT_TRUE(pascal.PackageSource());
  pascal.SetDelphiVersion(dvDelphi2);
  EXPECT_FALSE(pascal.PackageSource());
  pascal.SetPackageSource(false);
  EXPECT_EQ(pascal.DelphiVersion(), dvDelphi2);
  pascal.SetPackageSource(true);
  EXPECT_EQ(pascal.DelphiVersion(), dvDelphi3);
  EXPECT_FALSE(pascal.D4syntax());
  pascal.SetDelphiVersion(dvDelphi1);
  EXPECT_FALSE(pascal.PackageSource());
  pascal.SetDelphiVersion(dvDelphi6);
  EXPECT_FALSE(pascal.PackageSource());
}

TEST(PascalHighlighter, KeywordsByLevelPackageAndClause) {
  const struct {
    TDelphiVersion level;
    bool package;
    std::uint32_t range;
    std::string word;
    bool keyword;
  } cases[] = {
      {dvDelphi1, false, Pas::rsNormal, "begin", true},
      {dvDelphi1, false, Pas::rsNormal, "cdecl", false},
      {dvDelphi2, false, Pas::rsNormal, "Finalization", true},
      {dvDelphi2, false, Pas::rsNormal, "safecall", false},
      {dvDelphi3, false, Pas::rsNormal, "resourcestring", true},
      {dvDelphi3, false, Pas::rsNormal, "overload", false},
      {dvDelphi2, false, Pas::rsPropertyClause, "readonly", false},
      {dvDelphi3, false, Pas::rsPropertyClause, "readonly", true},
      {dvDelphi3, false, Pas::rsNormal, "readonly", false},
      {dvDelphi4, false, Pas::rsNormal, "reintroduce", true},
      {dvDelphi3, false, Pas::rsPropertyClause, "implements", false},
      {dvDelphi4, false, Pas::rsPropertyClause, "implements", true},
      {dvDelphi4, false, Pas::rsNormal, "implements", false},
      {dvDelphi5, false, Pas::rsNormal, "deprecated", false},
      {dvDelphi6, false, Pas::rsNormal, "platform", true},
      {dvDelphi6, false, Pas::rsNormal, "requires", false},
      {dvDelphi6, true, Pas::rsNormal, "requires", true},
      {dvDelphi6, true, Pas::rsNormal, "read", false},
      {dvDelphi1, false, Pas::rsPropertyClause, "nodefault", true},
      {dvDelphi6, true, Pas::rsExportsClause, "stored", false},
      {dvDelphi6, true, Pas::rsExportsClause, "index", true},
      {dvDelphi6, true, Pas::rsPropertyClause, "index", true},
      {dvDelphi6, true, Pas::rsNormal, "index", false},
      {dvDelphi6, true, Pas::rsExportsClause, "NAME", true},
      {dvDelphi6, true, Pas::rsPropertyClause, "name", false},
  };
  // SetPackageSource(true) can raise a level below 3, so the level is set again afterwards to keep
  // the one under test.
  for (const auto& c : cases) {
    Pas pascal;
    pascal.SetDelphiVersion(c.level);
    pascal.SetPackageSource(c.package);
    pascal.SetDelphiVersion(c.level);
    const std::string expected = (c.keyword ? "tkKey:" : "tkIdentifier:") + c.word;
    EXPECT_EQ(Tokens(pascal, c.word, c.range), std::vector<std::string>{expected})
        << c.word << " at level " << c.level << " in range " << c.range;
  }
}

// At Delphi 1, "//" is two separate symbols rather than a comment.
TEST(PascalHighlighter, LineCommentsNeedDelphi2) {
  Pas pascal;
  pascal.SetDelphiVersion(dvDelphi1);
  EXPECT_EQ(
      Tokens(pascal, "// text"),
      (std::vector<std::string>{"tkSymbol:/", "tkSymbol:/", "tkSpace: ", "tkIdentifier:text"}));
  pascal.SetDelphiVersion(dvDelphi2);
  EXPECT_EQ(Tokens(pascal, "// text"), (std::vector<std::string>{"tkComment:// text"}));
}

// One highlighter serves all cases; Tokens sets each case's starting range, so only rangeAfter
// shows what carries over.
TEST(PascalHighlighter, RangesAcrossLines) {
  Pas pascal;
  const struct {
    std::uint32_t range;
    std::string line;
    std::vector<std::string> tokens;
    std::uint32_t rangeAfter;
  } cases[] = {
      {Pas::rsAsmBlock, "", {}, Pas::rsAsmBlock},
      {Pas::rsAsmBlock, "{ x", {"tkComment:{ x"}, Pas::rsBraceCommentInAsm},
      {Pas::rsBraceCommentInAsm,
       "} nop",
       {"tkComment:}", "tkSpace: ", "tkAsm:nop"},
       Pas::rsAsmBlock},
      {Pas::rsAsmBlock, "(*", {"tkComment:(*"}, Pas::rsParenCommentInAsm},
      {Pas::rsParenCommentInAsm,
       "*) end",
       {"tkComment:*)", "tkSpace: ", "tkKey:end"},
       Pas::rsNormal},
      {Pas::rsParenComment,
       "a *) b",
       {"tkComment:a *)", "tkSpace: ", "tkIdentifier:b"},
       Pas::rsNormal},
      // "property" inside an asm block switches to its clause, as "end" would end it.
      {Pas::rsAsmBlock,
       "property x",
       {"tkKey:property", "tkSpace: ", "tkIdentifier:x"},
       Pas::rsPropertyClause},
      {Pas::rsPropertyClause,
       "write x;",
       {"tkKey:write", "tkSpace: ", "tkIdentifier:x", "tkSymbol:;"},
       Pas::rsNormal},
      // A string never carries over; the range before it stays.
      {Pas::rsExportsClause, "'abc", {"tkString:'abc"}, Pas::rsExportsClause},
      // Range 0 is never produced; a line started in it scans as plain code.
      {0, "end x", {"tkKey:end", "tkSpace: ", "tkIdentifier:x"}, Pas::rsNormal},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tokens(pascal, c.line, c.range), c.tokens) << c.line;
    EXPECT_EQ(pascal.GetRange(), c.rangeAfter) << c.line;
  }
  pascal.ResetRange();
  EXPECT_EQ(pascal.GetRange(), Pas::rsNormal);
}

// Tokens of kind tkAsm use AsmAttri. Past the line end, the kind is tkNull and the attribute is
// null.
TEST(PascalHighlighter, AsmTokensShowWithTheAssemblerAttribute) {
  Pas pascal;
  pascal.ResetRange();
  pascal.SetLine("asm nop", 1);
  EXPECT_EQ(pascal.TokenKind(), Pas::tkKey);
  EXPECT_EQ(pascal.TokenAttribute(), pascal.KeyAttri());
  pascal.Next();
  EXPECT_EQ(pascal.TokenAttribute(), pascal.SpaceAttri());
  pascal.Next();
  EXPECT_EQ(pascal.TokenKind(), Pas::tkAsm);
  EXPECT_EQ(pascal.TokenAttribute(), pascal.AsmAttri());
  pascal.Next();
  EXPECT_TRUE(pascal.AtLineEnd());
  EXPECT_EQ(pascal.TokenKind(), Pas::tkNull);
  EXPECT_EQ(pascal.TokenAttribute(), nullptr);
}

// A CR inside a comment becomes its own space token and the comment resumes after it. A string
// instead ends at the CR, so "b'" scans as an identifier and a new string. NUL stays inside
// strings and comments but is an unknown token on its own. A UTF-8 "é" is one unknown token
// between two identifiers.
TEST(PascalHighlighter, LineBreakNulAndWideCharacters) {
  using namespace std::string_literals;
  Pas pascal;
  const struct {
    std::string line;
    std::vector<std::string> tokens;
  } cases[] = {
      {"{ a\rb } c",
       {"tkComment:{ a", "tkSpace:\r", "tkComment:b }", "tkSpace: ", "tkIdentifier:c"}},
      {"(*\r*)", {"tkComment:(*", "tkSpace:\r", "tkComment:*)"}},
      {"'a\rb'", {"tkString:'a", "tkSpace:\r", "tkIdentifier:b", "tkString:'"}},
      {"x\0y"s, {"tkIdentifier:x", "tkUnknown:\0"s, "tkIdentifier:y"}},
      {"'\0'{\0}"s, {"tkString:'\0'"s, "tkComment:{\0}"s}},
      {"ab\xC3\xA9"
       "cd",
       {"tkIdentifier:ab", "tkUnknown:\xC3\xA9", "tkIdentifier:cd"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tokens(pascal, c.line), c.tokens) << testing::PrintToString(c.line);
  }
  // In Cp1252, the single byte after "end" is scanned apart from it, so "end" stays a keyword.
  pascal.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Tokens(pascal, "end\xE9"), (std::vector<std::string>{"tkKey:end", "tkUnknown:\xE9"}));
}

}  // namespace
}  // namespace tessaly
