// Behaviour of the C/C++ highlighter that its golden dump cannot show: the attribute set and
// its defaults, the fixed texts, bytes that a text file cannot carry, and ranges set from
// outside.
#include "highlight/cpp_highlighter.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_dump.h"

namespace tessaly {
namespace {

std::string Dump(TCppHighlighter& highlighter, std::string_view line,
                 std::uint32_t range = TCppHighlighter::rsNormal) {
  std::string out;
  highlighter.SetRange(range);
  AppendLineTokens(highlighter, line, 1, out);
  return out;
}

TEST(CppHighlighter, AttributesInListOrderWithTheirDefaults) {
  struct Expected {
    const char* name;
    TColor foreground;
    TFontStyles style;
  };
  const Expected expected[] = {
      {"Assembler", clNone, 0},
      {"Comment", clNone, fsItalic},
      {"Identifier", clNone, 0},
      {"Illegal char", clNone, 0},
      {"Number", clNone, 0},
      {"Preprocessor", clNone, 0},
      {"Reserved word", clNone, fsBold},
      {"Space", clWindow, 0},
      {"String", clNone, 0},
      {"Symbol", clNone, 0},
  };
  const TCppHighlighter highlighter;
  ASSERT_EQ(highlighter.AttributeCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < highlighter.AttributeCount(); ++i) {
    const THighlighterAttributes* attribute = highlighter.AttributeAt(i);
    const Expected& e = expected[i];
    EXPECT_EQ(attribute->Name(), e.name);
    EXPECT_EQ(attribute->Foreground(), e.foreground) << e.name;
    EXPECT_EQ(attribute->Background(), clNone) << e.name;
    EXPECT_EQ(attribute->Style(), e.style) << e.name;
    EXPECT_EQ(attribute->DefaultForeground(), e.foreground) << e.name;
    EXPECT_EQ(attribute->DefaultStyle(), e.style) << e.name;
  }
}

TEST(CppHighlighter, FixedTextsAndRoles) {
  const TCppHighlighter highlighter;
  EXPECT_EQ(highlighter.LanguageName(), "C++");
  EXPECT_EQ(highlighter.DefaultFilter(), "C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp");
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultComment), highlighter.CommentAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultIdentifier), highlighter.IdentifierAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultKeyword), highlighter.KeyAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultString), highlighter.StringAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultWhitespace), highlighter.SpaceAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(kDefaultSymbol), highlighter.SymbolAttri());
  EXPECT_EQ(highlighter.DefaultAttribute(6), nullptr);
  EXPECT_EQ(highlighter.DefaultAttribute(-1), nullptr);

  const CharSet chars = highlighter.IdentifierChars();
  for (const unsigned char c : std::string_view("09AZaz_\xC0\xD6\xD8\xF6\xF8\xFF")) {
    EXPECT_TRUE(chars.test(c)) << int(c);
  }
  for (const unsigned char c : std::string_view("$@ -\x7F\x80\xBF\xD7\xF7")) {
    EXPECT_FALSE(chars.test(c)) << int(c);
  }
}

TEST(CppHighlighter, RegisteredAsTheCodeExportersCppItem) {
  const LanguageInfo* language = FindLanguage("C / C++");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->id, "cpp");
  EXPECT_EQ(language->schemeExtension, "csCPP");
  auto highlighter = language->create();
  EXPECT_EQ(highlighter->LanguageName(), "C++");
  EXPECT_TRUE(highlighter->Enabled());
  EXPECT_EQ(FindLanguage("hpp"), language);
}

TEST(CppHighlighter, KeywordsMatchOnlyWithTheirExactCase) {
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
      {"nullptr", false},
      {"__published", true},
      {"while", true},
      {"whiles", false},
  };
  TCppHighlighter highlighter;
  for (const auto& c : cases) {
    highlighter.SetLine(c.word, 1);
    EXPECT_EQ(highlighter.TokenText(), c.word);
    EXPECT_EQ(highlighter.TokenKind(),
              c.keyword ? TCppHighlighter::tkKey : TCppHighlighter::tkIdentifier)
        << c.word;
  }
}

TEST(CppHighlighter, BytesInsideALine) {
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
  TCppHighlighter highlighter;
  for (const auto& c : cases) EXPECT_EQ(Dump(highlighter, c.line), c.dump) << c.dump;
}

TEST(CppHighlighter, ByteEncodingTakesEachHighByteAlone) {
  TCppHighlighter highlighter;
  highlighter.SetEncoding(Encoding::Cp1252);
  EXPECT_EQ(Dump(highlighter, "\xC3\xA9"),
            "1:0 tkUnknown [Illegal char] \"\xC3\"\n"
            "1:1 tkUnknown [Illegal char] \"\xA9\"\n1 range 0\n");
  highlighter.SetEncoding(Encoding::Utf8);
  EXPECT_EQ(Dump(highlighter, "\xE2\x82\xAC\xF0\x9F\x98\x80"),
            "1:0 tkUnknown [Illegal char] \"\xE2\x82\xAC\"\n"
            "1:3 tkUnknown [Illegal char] \"\xF0\x9F\x98\x80\"\n1 range 0\n");
  // A stray continuation byte is one character of its own.
  EXPECT_EQ(Dump(highlighter, "\x80x"),
            "1:0 tkUnknown [Illegal char] \"\x80\"\n"
            "1:1 tkIdentifier [Identifier] \"x\"\n1 range 0\n");
}

TEST(CppHighlighter, RangesCarryTheirConstructOntoTheNextLine) {
  TCppHighlighter highlighter;
  EXPECT_EQ(Dump(highlighter, "x */ y", TCppHighlighter::rsBlockComment),
            "1:0 tkComment [Comment] \"x */\"\n1:4 tkSpace [Space] \" \"\n"
            "1:5 tkIdentifier [Identifier] \"y\"\n1 range 0\n");
  EXPECT_EQ(Dump(highlighter, "x */ y", TCppHighlighter::rsDirectiveComment),
            "1:0 tkComment [Comment] \"x */\"\n"
            "1:4 tkDirective [Preprocessor] \" y\"\n1 range 0\n");
  EXPECT_EQ(Dump(highlighter, "a\" b", TCppHighlighter::rsStringContinued),
            "1:0 tkString [String] \"a\\\"\"\n1:2 tkSpace [Space] \" \"\n"
            "1:3 tkIdentifier [Identifier] \"b\"\n1 range 0\n");
  EXPECT_EQ(Dump(highlighter, "still \\", TCppHighlighter::rsStringContinued),
            "1:0 tkString [String] \"still \\\\\"\n1 range 10\n");
  // A range this highlighter never produces scans as plain code.
  EXPECT_EQ(Dump(highlighter, "a", 4), "1:0 tkIdentifier [Identifier] \"a\"\n1 range 0\n");
  EXPECT_EQ(Dump(highlighter, "a", 0xFFFFFFFFu),
            "1:0 tkIdentifier [Identifier] \"a\"\n1 range 0\n");
  highlighter.SetRange(TCppHighlighter::rsBlockComment);
  highlighter.ResetRange();
  EXPECT_EQ(highlighter.GetRange(), TCppHighlighter::rsNormal);
}

TEST(CppHighlighter, EmptyLineEndsAtOnce) {
  TCppHighlighter highlighter;
  highlighter.SetLine("", 1);
  EXPECT_TRUE(highlighter.AtLineEnd());
  EXPECT_EQ(highlighter.TokenKind(), TCppHighlighter::tkNull);
  EXPECT_EQ(highlighter.TokenAttribute(), nullptr);
}

}  // namespace
}  // namespace tessaly
