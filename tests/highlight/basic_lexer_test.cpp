// Behaviour of the Basic lexer and its ASP look that the golden dumps cannot show: the two
// attribute tables, keywords in any case, and bytes that a text file cannot carry.
#include "highlight/basic_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_dump.h"

namespace tessaly {
namespace {

std::string Dump(std::string_view line, LexState state = 0, Encoding encoding = Encoding::Utf8) {
  std::string out;
  AppendLineTokens(BasicLexer(), line, 1, state, encoding, out);
  return out;
}

struct ExpectedStyle {
  const char* name;
  Color foreground;
  FontStyles style;
};

void ExpectStyles(const LanguageInfo* language, const Lexer& lexer,
                  const std::vector<ExpectedStyle>& expected) {
  ASSERT_NE(language, nullptr);
  const std::span<const StyleSpec> styles = lexer.Styles();
  ASSERT_EQ(styles.size(), expected.size());
  for (std::size_t i = 0; i < styles.size(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    EXPECT_EQ(styles[i].foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
  EXPECT_EQ(typeid(language->lexer()), typeid(lexer));
  EXPECT_EQ(language->defaultStyles(), StyleTable(styles));
}

TEST(BasicLexer, BasicItemHasItalicCommentsAndBoldKeywords) {
  ExpectStyles(FindLanguage("basic"), BasicLexer(),
               {
                   {"Comment", kNoColor, kItalic},
                   {"Identifier", kNoColor, 0},
                   {"Number", kNoColor, 0},
                   {"Reserved word", kNoColor, kBold},
                   {"Space", kNoColor, 0},
                   {"String", kNoColor, 0},
                   {"Symbol", kNoColor, 0},
               });
}

TEST(BasicLexer, AspItemHasGreyCommentsPlainKeywordsBlueStrings) {
  ExpectStyles(FindLanguage("asp"), AspPageLexer(),
               {
                   {"Comment", kGray, kItalic},
                   {"Identifier", kNoColor, 0},
                   {"Number", kNoColor, 0},
                   {"Reserved word", kNoColor, 0},
                   {"Space", kNoColor, 0},
                   {"String", kBlue, 0},
                   {"Symbol", kNoColor, 0},
               });
}

TEST(BasicLexer, NothingCarriesOverALineEnd) {
  EXPECT_EQ(Dump("s = \"open"),
            "1:0 tkIdentifier [Identifier] \"s\"\n1:1 tkSpace [Space] \" \"\n"
            "1:2 tkSymbol [Symbol] \"=\"\n1:3 tkSpace [Space] \" \"\n"
            "1:4 tkString [String] \"\\\"open\"\n1 range 0\n");
  EXPECT_EQ(Dump("x\"", 7),
            "1:0 tkIdentifier [Identifier] \"x\"\n1:1 tkString [String] \"\\\"\"\n1 range 0\n");
}

TEST(BasicLexer, KeywordsIgnoreCaseAndNeedTheWholeWord) {
  const struct {
    const char* word;
    bool keyword;
  } cases[] = {
      {"abs", true},       {"XOR", true},      {"CreateObject", true},
      {"TimeValue", true}, {"Property", true}, {"Dim2", false},
      {"xDim", false},     {"_", false},       {"zzzzzzzzzz", false},
  };
  for (const auto& c : cases) {
    const std::string kind = c.keyword ? "tkKey [Reserved word]" : "tkIdentifier [Identifier]";
    EXPECT_EQ(Dump(c.word), "1:0 " + kind + " \"" + c.word + "\"\n1 range 0\n") << c.word;
  }
}

TEST(BasicLexer, BytesInsideALine) {
  const struct {
    std::string_view line;
    const char* dump;
  } cases[] = {
      {std::string_view("a\0[", 3),
       "1:0 tkIdentifier [Identifier] \"a\"\n1:1 tkUnknown [Identifier] \"\\x00\"\n"
       "1:2 tkUnknown [Identifier] \"[\"\n1 range 0\n"},
      // A CR or LF left inside a line ends a string and is part of it.
      {"\"a\rb",
       "1:0 tkString [String] \"\\\"a\\r\"\n1:3 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      {"\"\"\"a\" <> 1.5E3",
       "1:0 tkString [String] \"\\\"\\\"\\\"a\\\"\"\n1:5 tkSpace [Space] \" \"\n"
       "1:6 tkSymbol [Symbol] \"<>\"\n1:8 tkSpace [Space] \" \"\n"
       "1:9 tkNumber [Number] \"1.5E3\"\n1 range 0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(c.line), c.dump) << c.dump;
}

// Rem comments, radix numbers, type characters, exponents with a sign, and "#" that is a
// date only when a date closes it.
TEST(BasicLexer, TodaysLexicalRules) {
  const struct {
    const char* line;
    const char* dump;
  } cases[] = {
      {"REM note", "1:0 tkComment [Comment] \"REM note\"\n1 range 0\n"},
      {"x: Rem",
       "1:0 tkIdentifier [Identifier] \"x\"\n1:1 tkSymbol [Symbol] \":\"\n"
       "1:2 tkSpace [Space] \" \"\n1:3 tkComment [Comment] \"Rem\"\n1 range 0\n"},
      {"Remark", "1:0 tkIdentifier [Identifier] \"Remark\"\n1 range 0\n"},
      {"&H1F&", "1:0 tkNumber [Number] \"&H1F&\"\n1 range 0\n"},
      {"&o17+&B10",
       "1:0 tkNumber [Number] \"&o17\"\n1:4 tkSymbol [Symbol] \"+\"\n"
       "1:5 tkNumber [Number] \"&B10\"\n1 range 0\n"},
      {"a&Hx",
       "1:0 tkIdentifier [Identifier] \"a\"\n1:1 tkSymbol [Symbol] \"&\"\n"
       "1:2 tkIdentifier [Identifier] \"Hx\"\n1 range 0\n"},
      {"1.5E-3 2UL 3# 4Dim",
       "1:0 tkNumber [Number] \"1.5E-3\"\n1:6 tkSpace [Space] \" \"\n"
       "1:7 tkNumber [Number] \"2UL\"\n1:10 tkSpace [Space] \" \"\n"
       "1:11 tkNumber [Number] \"3#\"\n1:13 tkSpace [Space] \" \"\n"
       "1:14 tkNumber [Number] \"4\"\n1:15 tkKey [Reserved word] \"Dim\"\n1 range 0\n"},
      {"#12/31/1999 11:59 PM#", "1:0 tkString [String] \"#12/31/1999 11:59 PM#\"\n1 range 0\n"},
      {"Print #1, \"#\"",
       "1:0 tkKey [Reserved word] \"Print\"\n1:5 tkSpace [Space] \" \"\n"
       "1:6 tkSymbol [Symbol] \"#\"\n1:7 tkNumber [Number] \"1\"\n1:8 tkSymbol [Symbol] \",\"\n"
       "1:9 tkSpace [Space] \" \"\n1:10 tkString [String] \"\\\"#\\\"\"\n1 range 0\n"},
      {"\"say \"\"hi\"\"\"",
       "1:0 tkString [String] \"\\\"say \\\"\\\"hi\\\"\\\"\\\"\"\n1 range 0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(c.line), c.dump) << c.line;
}

TEST(BasicLexer, CharactersStayWholeInUtf8AndBytesInCp1252) {
  EXPECT_EQ(Dump("\xE2\x82\xAC!"),
            "1:0 tkUnknown [Identifier] \"\xE2\x82\xAC\"\n1:3 tkUnknown [Identifier] \"!\"\n"
            "1 range 0\n");
  // A byte that starts no valid sequence is one character of its own.
  EXPECT_EQ(Dump("\xE2\x82"),
            "1:0 tkUnknown [Identifier] \"\xE2\"\n1:1 tkUnknown [Identifier] \"\x82\"\n"
            "1 range 0\n");
  EXPECT_EQ(Dump("\xE9\xE9", 0, Encoding::Cp1252),
            "1:0 tkUnknown [Identifier] \"\xE9\"\n1:1 tkUnknown [Identifier] \"\xE9\"\n"
            "1 range 0\n");
}

}  // namespace
}  // namespace tessaly
