// Behaviour of the Python lexer that its golden dump cannot show: the attribute table, bytes
// that a text file cannot carry, and states given from outside.
#include "highlight/python_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_list.h"

namespace tessaly {
namespace {

using test::LineTokens;

// Wraps test::ScanTokens. The LineTokens it returns pairs the "kind:text" strings with the end
// state, and the cases write it as {tokens, state}.
LineTokens Scan(std::string_view line, LexState state = PythonLexer::kNormal,
                Encoding encoding = Encoding::Utf8) {
  return test::ScanTokens(PythonLexer(), line, state, encoding);
}

// Checks the same registry entry as the highlighter test, and checks that the registry serves a
// PythonLexer carrying the same seven attributes.
TEST(PythonLexer, RegisteredWithTheCodeExportersColours) {
  const LanguageInfo* language = FindLanguage("python");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->item, "Python");
  EXPECT_EQ(language->schemeExtension, "csPY");
  EXPECT_NE(dynamic_cast<const PythonLexer*>(&language->lexer()), nullptr);
  const StyleTable styles = language->defaultStyles();
  const struct {
    std::string name;
    Color foreground;
    FontStyles style;
  } expected[] = {
      {"Comment", kTeal, kItalic}, {"Identifier", kNoColor, 0},
      {"Number", kBlue, 0},        {"Reserved word", kNoColor, kBold},
      {"Space", kNoColor, 0},      {"String", kBlue, 0},
      {"Symbol", kNoColor, 0},
  };
  ASSERT_EQ(styles.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < styles.Count(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    EXPECT_EQ(styles[i].foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
}

// Each case gives a start state, a line, and the expected tokens with the end state. A '''
// preceded by a backslash does not close the string. A trailing single backslash carries a
// single-quoted string on, but a doubled one does not. Starting from a double-quoted continuation,
// a single quote closes nothing, and the line still ends in kNormal.
TEST(PythonLexer, StringsCarryTheirStateOntoTheNextLine) {
  using Py = PythonLexer;
  const struct {
    LexState state;
    std::string line;
    LineTokens expected;
  } cases[] = {
      {Py::kNormal,
       "x = '''open",
       {{"tkIdentifier:x", "tkSpace: ", "tkSymbol:=", "tkSpace: ", "tkString:'''open"},
        Py::kTripleSingle}},
      {Py::kTripleSingle, "it's \\''' x", {{"tkString:it's \\''' x"}, Py::kTripleSingle}},
      {Py::kTripleSingle,
       "end''' x",
       {{"tkString:end'''", "tkSpace: ", "tkIdentifier:x"}, Py::kNormal}},
      {Py::kTripleDouble, "", {{}, Py::kTripleDouble}},
      // A lone CR inside a triple-quoted string is a blank of its own.
      {Py::kTripleDouble,
       "a\rb\"\"\"",
       {{"tkString:a", "tkSpace:\r", "tkString:b\"\"\""}, Py::kNormal}},
      {Py::kNormal, "'a\\", {{"tkString:'a\\"}, Py::kSingleContinued}},
      {Py::kNormal, "'a\\\\", {{"tkString:'a\\\\"}, Py::kNormal}},
      {Py::kSingleContinued, "b' c", {{"tkString:b'", "tkSpace: ", "tkIdentifier:c"}, Py::kNormal}},
      {Py::kDoubleContinued, "b' c", {{"tkString:b' c"}, Py::kNormal}},
      // A state this lexer never produces scans as plain code.
      {77, "'''", {{"tkString:'''"}, Py::kTripleSingle}},
  };
  // PrintToString shows the CR and backslashes of a failing line in readable form.
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.line, c.state), c.expected) << testing::PrintToString(c.line);
  }
}

// String prefixes such as rb, Rf and u join the string token, but "bar" is not a prefix, so it
// stays an identifier before the string. A number ends where its form breaks: "1e" has no exponent
// digits, so it splits into the number 1 and the identifier e, while "1.e5", "1.5e-3j" and "7L"
// each stay whole.
TEST(PythonLexer, PrefixedStringsAndNumbers) {
  EXPECT_EQ(Scan("rb'\\d' Rf\"{x}\" u'' bar'x'").tokens,
            (std::vector<std::string>{"tkString:rb'\\d'", "tkSpace: ", "tkString:Rf\"{x}\"",
                                      "tkSpace: ", "tkString:u''", "tkSpace: ", "tkIdentifier:bar",
                                      "tkString:'x'"}));
  EXPECT_EQ(
      Scan("1_000 0x_1F 0O17 0b1 1.5e-3j 1e 1.e5 7L").tokens,
      (std::vector<std::string>{
          "tkNumber:1_000", "tkSpace: ", "tkNumber:0x_1F", "tkSpace: ", "tkNumber:0O17",
          "tkSpace: ", "tkNumber:0b1", "tkSpace: ", "tkNumber:1.5e-3j", "tkSpace: ", "tkNumber:1",
          "tkIdentifier:e", "tkSpace: ", "tkNumber:1.e5", "tkSpace: ", "tkNumber:7L"}));
}

// Keyword matching is case-sensitive: "None" is a keyword but "none", "DEF" and "If" are not.
// Names such as "print", "len", "match" and "self" scan as plain identifiers.
TEST(PythonLexer, KeywordsAreThoseOfPython3WithTheirCase) {
  for (const char* word : {"None", "True", "and", "not", "is", "with", "yield", "async", "await",
                           "nonlocal", "lambda"}) {
    EXPECT_EQ(Scan(word).tokens, std::vector<std::string>{std::string("tkKey:") + word});
  }
  for (const char* word : {"none", "DEF", "If", "print", "len", "range", "match", "self"}) {
    EXPECT_EQ(Scan(word).tokens, std::vector<std::string>{std::string("tkIdentifier:") + word});
  }
}

// Unlike TPythonHighlighter, the lexer ends an unclosed string before a lone CR. The CR becomes a
// space token and scanning goes on as code, so the later quote opens a new string.
TEST(PythonLexer, LineBreakAndNulCharactersInsideALine) {
  using namespace std::string_literals;
  const struct {
    std::string line;
    std::vector<std::string> tokens;
  } cases[] = {
      // A comment and an unclosed string stop before a lone CR.
      {"# a\rb", {"tkComment:# a", "tkSpace:\r", "tkIdentifier:b"}},
      {"'a\rc'", {"tkString:'a", "tkSpace:\r", "tkIdentifier:c", "tkString:'"}},
      {"\r\n\n", {"tkSpace:\r\n", "tkSpace:\n"}},
      {"a\0b"s, {"tkIdentifier:a", "tkUnknown:\0"s, "tkIdentifier:b"}},
      {"'\0'#\0"s, {"tkString:'\0'"s, "tkComment:#\0"s}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.line).tokens, c.tokens) << testing::PrintToString(c.line);
  }
}

TEST(PythonLexer, CharactersStayWholeByEncoding) {
  EXPECT_EQ(Scan("x\xE2\x82\xAC'\xC3\xA9'").tokens,
            (std::vector<std::string>{"tkIdentifier:x", "tkUnknown:\xE2\x82\xAC",
                                      "tkString:'\xC3\xA9'"}));
  // Passing 0 as the state starts the Cp1252 line in a given state; each high byte is then a
  // character of its own.
  EXPECT_EQ(Scan("\xE9t\xE9", 0, Encoding::Cp1252).tokens,
            (std::vector<std::string>{"tkUnknown:\xE9", "tkIdentifier:t", "tkUnknown:\xE9"}));
}

}  // namespace
}  // namespace tessaly
