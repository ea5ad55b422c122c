// Behaviour of the C/C++ lexer that its golden dump cannot show: the attribute table,
// bytes that a text file cannot carry, states given from outside, and long lines.
#include "highlight/cpp_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_dump.h"

namespace tessaly {
namespace {

std::string Dump(std::string_view line, LexState state = CppLexer::kNormal,
                 Encoding encoding = Encoding::Utf8) {
  std::string out;
  AppendLineTokens(CppLexer(), line, 1, state, encoding, out);
  return out;
}

TEST(CppLexer, AttributeTableInOrderWithTheLanguageLook) {
  struct Expected {
    const char* name;
    Color foreground;
    FontStyles style;
  };
  // The ten entries are in alphabetical order. Only Comment (italic), Reserved word (bold) and
  // Space (window colour as foreground) differ from the plain look.
  const Expected expected[] = {
      {"Assembler", kNoColor, 0},
      {"Comment", kNoColor, kItalic},
      {"Identifier", kNoColor, 0},
      {"Illegal char", kNoColor, 0},
      {"Number", kNoColor, 0},
      {"Preprocessor", kNoColor, 0},
      {"Reserved word", kNoColor, kBold},
      {"Space", kWindowColor, 0},
      {"String", kNoColor, 0},
      {"Symbol", kNoColor, 0},
  };
  const CppLexer lexer;
  const std::span<const StyleSpec> styles = lexer.Styles();
  // ASSERT rather than EXPECT, so the loop below never reads past the end of expected when the
  // table has the wrong length.
  ASSERT_EQ(styles.size(), std::size(expected));
  for (std::size_t i = 0; i < styles.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(styles[i].name, e.name);
    EXPECT_EQ(styles[i].foreground, e.foreground) << e.name;
    // Backgrounds are never set, so no entry gets a column for them.
    EXPECT_EQ(styles[i].background, kNoColor) << e.name;
    EXPECT_EQ(styles[i].fontStyle, e.style) << e.name;
  }
}

// The same LanguageInfo is reached by its display name, by its id and by the "hpp" alias.
TEST(CppLexer, RegisteredAsTheCodeExportersCppItem) {
  const LanguageInfo* language = FindLanguage("C / C++");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->id, "cpp");
  EXPECT_EQ(language->schemeExtension, "csCPP");
  // The cast fails, and the check with it, unless the registered lexer really is a CppLexer.
  EXPECT_NE(dynamic_cast<const CppLexer*>(&language->lexer()), nullptr);
  // One lexer serves every caller.
  EXPECT_EQ(&language->lexer(), &FindLanguage("cpp")->lexer());
  // The registry's defaults must equal a table built from a fresh lexer, so a change to Styles()
  // shows up in both places.
  EXPECT_EQ(language->defaultStyles(), StyleTable(CppLexer().Styles()));
  EXPECT_EQ(FindLanguage("hpp"), language);
}

TEST(CppLexer, KeywordsMatchOnlyWithTheirExactCase) {
  const struct {
    const char* word;
    bool keyword;
  } cases[] = {
      {"if", true},
      {"If", false},
      {"IF", false},
      {"__int64", true},
      {"__int8", true},
      {"int8", false},
      {"cdecl", true},
      {"_cdecl", true},
      {"___cdecl", false},
      {"wchar_t", true},
      {"reinterpret_cast", true},
      {"nullptr", true},
      {"constexpr", true},
      {"static_assert", true},
      {"Nullptr", false},
      {"__published", true},
      {"while", true},
      {"whiles", false},
  };
  // Each word is scanned alone and must give a single token of the whole word. For example "If"
  // gives tkIdentifier while "if" gives tkKey, and "_cdecl" is a keyword while "___cdecl" is not.
  for (const auto& c : cases) {
    const std::string kind = c.keyword ? "tkKey [Reserved word]" : "tkIdentifier [Identifier]";
    EXPECT_EQ(Dump(c.word), "1:0 " + kind + " \"" + c.word + "\"\n1 range 0\n") << c.word;
  }
}

TEST(CppLexer, BytesInsideALine) {
  const struct {
    std::string_view line;
    const char* dump;
  } cases[] = {
      // A NUL inside the line is a character like any other, not the line's end.
      {std::string_view("a\0b", 3),
       "1:0 tkIdentifier [Identifier] \"a\"\n"
       "1:1 tkUnknown [Illegal char] \"\\x00\"\n"
       "1:2 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      {std::string_view("/* a\0*/ b", 9),
       "1:0 tkComment [Comment] \"/* a\\x00*/\"\n"
       "1:7 tkSpace [Space] \" \"\n"
       "1:8 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      // A lone CR ends comments, strings and directives like a line end, then is white space.
      {"// a\rb",
       "1:0 tkComment [Comment] \"// a\"\n"
       "1:4 tkSpace [Space] \"\\r\"\n"
       "1:5 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      {"#x\r\ny",
       "1:0 tkDirective [Preprocessor] \"#x\"\n"
       "1:2 tkSpace [Space] \"\\r\\n\"\n"
       "1:4 tkIdentifier [Identifier] \"y\"\n1 range 0\n"},
      {"\"s\\\"\r",
       "1:0 tkString [String] \"\\\"s\\\\\\\"\"\n"
       "1:4 tkSpace [Space] \"\\r\"\n1 range 0\n"},
      // Only a backslash at the very end continues a string.
      {"\"s\\\r",
       "1:0 tkString [String] \"\\\"s\\\\\"\n"
       "1:3 tkSpace [Space] \"\\r\"\n1 range 0\n"},
      // The backslash before a lone CR continues a directive.
      {"#a\\\rb",
       "1:0 tkDirective [Preprocessor] \"#a\\\\\"\n"
       "1:3 tkSpace [Space] \"\\r\"\n"
       "1:4 tkDirective [Preprocessor] \"b\"\n1 range 0\n"},
  };
  // The expected dump is streamed so that a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(Dump(c.line), c.dump) << c.dump;
}

TEST(CppLexer, ByteEncodingTakesEachHighByteAlone) {
  // In Cp1252 mode the two bytes become two one-byte tokens at columns 0 and 1.
  EXPECT_EQ(Dump("\xC3\xA9", CppLexer::kNormal, Encoding::Cp1252),
            "1:0 tkUnknown [Illegal char] \"\xC3\"\n"
            "1:1 tkUnknown [Illegal char] \"\xA9\"\n1 range 0\n");
  // In UTF-8 mode a three-byte and a four-byte sequence are each one token. The second token
  // starts at column 3, so columns count bytes, not characters.
  EXPECT_EQ(Dump("\xE2\x82\xAC\xF0\x9F\x98\x80"),
            "1:0 tkUnknown [Illegal char] \"\xE2\x82\xAC\"\n"
            "1:3 tkUnknown [Illegal char] \"\xF0\x9F\x98\x80\"\n1 range 0\n");
  // A stray continuation byte is one character of its own.
  EXPECT_EQ(Dump("\x80x"),
            "1:0 tkUnknown [Illegal char] \"\x80\"\n"
            "1:1 tkIdentifier [Identifier] \"x\"\n1 range 0\n");
}

TEST(CppLexer, StatesCarryTheirConstructOntoTheNextLine) {
  EXPECT_EQ(Dump("x */ y", CppLexer::kBlockComment),
            "1:0 tkComment [Comment] \"x */\"\n1:4 tkSpace [Space] \" \"\n"
            "1:5 tkIdentifier [Identifier] \"y\"\n1 range 0\n");
  // In kDirectiveComment the comment closes the same way, but the rest of the line, leading blank
  // included, is still directive text.
  EXPECT_EQ(Dump("x */ y", CppLexer::kDirectiveComment),
            "1:0 tkComment [Comment] \"x */\"\n"
            "1:4 tkDirective [Preprocessor] \" y\"\n1 range 0\n");
  // In kStringContinued the string runs to the first quote, and normal code follows.
  EXPECT_EQ(Dump("a\" b", CppLexer::kStringContinued),
            "1:0 tkString [String] \"a\\\"\"\n1:2 tkSpace [Space] \" \"\n"
            "1:3 tkIdentifier [Identifier] \"b\"\n1 range 0\n");
  // A trailing backslash keeps the string open, so the line ends in kStringContinued, dumped as
  // 10.
  EXPECT_EQ(Dump("still \\", CppLexer::kStringContinued),
            "1:0 tkString [String] \"still \\\\\"\n1 range 10\n");
  // A state this lexer never produces scans as plain code.
  EXPECT_EQ(Dump("a", 4), "1:0 tkIdentifier [Identifier] \"a\"\n1 range 0\n");
  // The all-ones 32-bit state is out of range too and scans as kNormal.
  EXPECT_EQ(Dump("a", 0xFFFFFFFFu), "1:0 tkIdentifier [Identifier] \"a\"\n1 range 0\n");
}

TEST(CppLexer, RawStringsRunOverLineEndsUntilTheirDelimiter) {
  std::string out;
  const CppLexer lexer;
  // The state returned by each line is fed to the next, with line numbers 1 to 3, as a caller
  // walking a text would do.
  LexState state = CppLexer::kNormal;
  int number = 0;
  for (const char* line : {"s = u8R\"--(a )\" b", "", ")-\" )--\" + 1'000;"}) {
    state = AppendLineTokens(lexer, line, ++number, state, Encoding::Utf8, out);
  }
  EXPECT_EQ(out.substr(0, out.find("1 range ")),
            "1:0 tkIdentifier [Identifier] \"s\"\n1:1 tkSpace [Space] \" \"\n"
            "1:2 tkSymbol [Symbol] \"=\"\n1:3 tkSpace [Space] \" \"\n"
            "1:4 tkString [String] \"u8R\\\"--(a )\\\" b\"\n");
  EXPECT_NE(out.find("3:0 tkString [String] \")-\\\" )--\\\"\"\n"), std::string::npos) << out;
  // After the raw string, code scans normally again, and the digit separator stays inside the
  // number token.
  EXPECT_NE(out.find("3:11 tkNumber [Number] \"1'000\"\n"), std::string::npos) << out;
  // After the closing delimiter, the third line leaves no open construct.
  EXPECT_EQ(state, CppLexer::kNormal);
  // Without a "(" close by, R and the quote are a name and a string.
  EXPECT_EQ(Dump("R\"x"),
            "1:0 tkIdentifier [Identifier] \"R\"\n"
            "1:1 tkString [String] \"\\\"x\"\n1 range 0\n");
}

TEST(CppLexer, NumbersOfEveryForm) {
  // After p, the exponent takes its sign into the number, as e does in the next case.
  EXPECT_EQ(Dump("0x1p-3"), "1:0 tkNumber [Number] \"0x1p-3\"\n1 range 0\n");
  EXPECT_EQ(Dump("1.5e+3f"), "1:0 tkNumber [Number] \"1.5e+3f\"\n1 range 0\n");
  // In hex, E is a digit and not an exponent, so "-1" is not part of the number: the minus becomes
  // a symbol and 1 a new number.
  EXPECT_EQ(Dump("0xE-1"),
            "1:0 tkNumber [Number] \"0xE\"\n1:3 tkSymbol [Symbol] \"-\"\n"
            "1:4 tkNumber [Number] \"1\"\n1 range 0\n");
}

TEST(CppLexer, EmptyLineGivesNoTokenAndKeepsItsState) {
  EXPECT_EQ(Dump(""), "1 range 0\n");
  // With no text, the given state passes through unchanged: kBlockComment dumps as 1 and
  // kStringContinued as 10.
  EXPECT_EQ(Dump("", CppLexer::kBlockComment), "1 range 1\n");
  EXPECT_EQ(Dump("", CppLexer::kStringContinued), "1 range 10\n");
}

// A line of many tokens reaches the sink in several batches, in order and without a gap.
TEST(CppLexer, LongLineArrivesWhole) {
  std::string line;
  // This gives 2000 one-character tokens, alternating name and symbol, with no blanks in between.
  for (int i = 0; i < 1000; ++i) line += "a+";
  // The sink counts calls and checks that each token starts where the previous one ended, across
  // batch borders too.
  struct Collect final : TokenSink {
    std::size_t batches = 0;
    std::size_t end = 0;
    bool contiguous = true;
    void Take(std::span<const Token> tokens) override {
      ++batches;
      for (const Token& token : tokens) {
        // Once a gap or overlap is seen, contiguous stays false for the rest of the line.
        contiguous = contiguous && token.start == end;
        end = token.start + token.length;
      }
    }
  } sink;
  EXPECT_EQ(CppLexer().ScanLine(line, CppLexer::kNormal, Encoding::Utf8, sink), CppLexer::kNormal);
  EXPECT_GT(sink.batches, 1u);
  EXPECT_TRUE(sink.contiguous);
  // Together with contiguous, this shows the tokens cover every byte from 0 to the line's end.
  EXPECT_EQ(sink.end, line.size());
}

}  // namespace
}  // namespace tessaly
