// Behaviour of the Pascal lexer that its golden dump cannot show: the attribute table,
// keywords that count only inside a clause, states given from outside, and bytes that a text
// file cannot carry.
#include "highlight/pascal_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_list.h"

namespace tessaly {
namespace {

using test::LineTokens;
using Pas = PascalLexer;

LineTokens Scan(std::string_view line, LexState state = Pas::kNormal,
                Encoding encoding = Encoding::Utf8) {
  return test::ScanTokens(PascalLexer(), line, state, encoding);
}

TEST(PascalLexer, RegisteredWithTheCodeExportersColours) {
  const LanguageInfo* language = FindLanguage("Pascal");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->schemeExtension, "csPAS");
  EXPECT_NE(dynamic_cast<const PascalLexer*>(&language->lexer()), nullptr);
  EXPECT_EQ(language->lexer().InitialState(), Pas::kNormal);
  const StyleTable styles = language->defaultStyles();
  const struct {
    std::string name;
    FontStyles style;
  } expected[] = {
      {"Assembler", 0},         {"Comment", kItalic}, {"Identifier", 0}, {"Number", 0},
      {"Reserved word", kBold}, {"Space", 0},         {"String", 0},     {"Symbol", 0},
  };
  ASSERT_EQ(styles.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < styles.Count(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    EXPECT_EQ(styles[i].foreground, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
}

// The Delphi 6 words and those of package sources are keywords everywhere; the words of a
// property or exports clause only inside it.
TEST(PascalLexer, KeywordsByClause) {
  const struct {
    LexState state;
    std::string word;
    bool keyword;
  } cases[] = {
      {Pas::kNormal, "begin", true},
      {Pas::kNormal, "cdecl", true},
      {Pas::kNormal, "Finalization", true},
      {Pas::kNormal, "resourcestring", true},
      {Pas::kNormal, "reintroduce", true},
      {Pas::kNormal, "platform", true},
      {Pas::kNormal, "requires", true},
      {Pas::kPropertyClause, "readonly", true},
      {Pas::kNormal, "readonly", false},
      {Pas::kPropertyClause, "implements", true},
      {Pas::kNormal, "implements", false},
      {Pas::kNormal, "read", false},
      {Pas::kPropertyClause, "nodefault", true},
      {Pas::kExportsClause, "stored", false},
      {Pas::kExportsClause, "index", true},
      {Pas::kPropertyClause, "index", true},
      {Pas::kNormal, "index", false},
      {Pas::kExportsClause, "NAME", true},
      {Pas::kPropertyClause, "name", false},
      // Only a word of letters alone is looked up.
      {Pas::kNormal, "End1", false},
      {Pas::kNormal, "_End", false},
  };
  for (const auto& c : cases) {
    const std::string expected = (c.keyword ? "tkKey:" : "tkIdentifier:") + c.word;
    EXPECT_EQ(Scan(c.word, c.state).tokens, std::vector<std::string>{expected})
        << c.word << " in state " << c.state;
  }
  EXPECT_EQ(Scan("// text").tokens, std::vector<std::string>{"tkComment:// text"});
}

TEST(PascalLexer, StatesAcrossLines) {
  const struct {
    LexState state;
    std::string line;
    LineTokens expected;
  } cases[] = {
      {Pas::kAsmBlock, "", {{}, Pas::kAsmBlock}},
      {Pas::kAsmBlock, "{ x", {{"tkComment:{ x"}, Pas::kBraceCommentInAsm}},
      {Pas::kBraceCommentInAsm,
       "} nop",
       {{"tkComment:}", "tkSpace: ", "tkAsm:nop"}, Pas::kAsmBlock}},
      {Pas::kAsmBlock, "(*", {{"tkComment:(*"}, Pas::kParenCommentInAsm}},
      {Pas::kParenCommentInAsm,
       "*) end",
       {{"tkComment:*)", "tkSpace: ", "tkKey:end"}, Pas::kNormal}},
      {Pas::kParenComment,
       "a *) b",
       {{"tkComment:a *)", "tkSpace: ", "tkIdentifier:b"}, Pas::kNormal}},
      // "property" inside an asm block switches to its clause, as "end" would end it.
      {Pas::kAsmBlock,
       "property x",
       {{"tkKey:property", "tkSpace: ", "tkIdentifier:x"}, Pas::kPropertyClause}},
      {Pas::kPropertyClause,
       "write x;",
       {{"tkKey:write", "tkSpace: ", "tkIdentifier:x", "tkSymbol:;"}, Pas::kNormal}},
      // A string never carries over; the state before it stays.
      {Pas::kExportsClause, "'abc", {{"tkString:'abc"}, Pas::kExportsClause}},
      // A state this lexer never produces scans as plain code.
      {0, "end x", {{"tkKey:end", "tkSpace: ", "tkIdentifier:x"}, Pas::kNormal}},
      // The "asm" that opens a block is a keyword, what follows it assembler.
      {Pas::kNormal, "asm nop", {{"tkKey:asm", "tkSpace: ", "tkAsm:nop"}, Pas::kAsmBlock}},
  };
  for (const auto& c : cases) EXPECT_EQ(Scan(c.line, c.state), c.expected) << c.line;
}

TEST(PascalLexer, AsmTokensShowWithTheAssemblerStyle) {
  struct Styles final : TokenSink {
    std::vector<int> styles;
    void Take(std::span<const Token> tokens) override {
      for (const Token& token : tokens) styles.push_back(token.style);
    }
  } sink;
  const PascalLexer lexer;
  lexer.ScanLine("asm nop", Pas::kNormal, Encoding::Utf8, sink);
  ASSERT_EQ(sink.styles.size(), 3u);
  EXPECT_EQ(lexer.Styles()[sink.styles[0]].name, "Reserved word");
  EXPECT_EQ(lexer.Styles()[sink.styles[1]].name, "Space");
  EXPECT_EQ(lexer.Styles()[sink.styles[2]].name, "Assembler");
}

TEST(PascalLexer, LineBreakNulAndWideCharacters) {
  using namespace std::string_literals;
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
    EXPECT_EQ(Scan(c.line).tokens, c.tokens) << testing::PrintToString(c.line);
  }
  EXPECT_EQ(Scan("end\xE9", Pas::kNormal, Encoding::Cp1252).tokens,
            (std::vector<std::string>{"tkKey:end", "tkUnknown:\xE9"}));
}

}  // namespace
}  // namespace tessaly
