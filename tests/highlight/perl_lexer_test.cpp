// Behaviour of the Perl lexer that its golden dump cannot show: the attribute table, the
// known words, bytes that a text file cannot carry, and states given from outside.
#include "highlight/perl_lexer.h"

#include <gtest/gtest.h>

#include "highlight/language_registry.h"
#include "highlight/token_dump.h"
#include "line_tokens.h"

namespace tessaly {
namespace {

std::string Dump(std::string_view line, LexState state = 0, Encoding encoding = Encoding::Utf8) {
  std::string out;
  AppendLineTokens(PerlLexer(), line, 1, state, encoding, out);
  return out;
}

// The lexer's own style span must match the registry's "perl" default table exactly, and the
// registered lexer must be a PerlLexer.
TEST(PerlLexer, AttributeTableInOrderWithTheLanguageLook) {
  struct Expected {
    const char* name;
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
  const std::span<const StyleSpec> styles = PerlLexer().Styles();
  ASSERT_EQ(styles.size(), std::size(expected));
  for (std::size_t i = 0; i < styles.size(); ++i) {
    EXPECT_EQ(styles[i].name, expected[i].name);
    EXPECT_EQ(styles[i].foreground, expected[i].foreground) << expected[i].name;
    EXPECT_EQ(styles[i].background, kNoColor) << expected[i].name;
    EXPECT_EQ(styles[i].fontStyle, expected[i].style) << expected[i].name;
  }
  const LanguageInfo* perl = FindLanguage("perl");
  ASSERT_NE(perl, nullptr);
  EXPECT_NE(dynamic_cast<const PerlLexer*>(&perl->lexer()), nullptr);
  // Converts the span to a StyleTable so the whole table compares in one check, in addition to the
  // per-entry checks above.
  EXPECT_EQ(perl->defaultStyles(), StyleTable(styles));
}

TEST(PerlLexer, KnownWordsMatchWithCase) {
  const struct {
    const char* word;
    const char* kind;
  } cases[] = {
      {"print", "tkKey [Reserved word]"},
      {"Print", "tkIdentifier [Identifier]"},
      {"PRINT", "tkIdentifier [Identifier]"},
      {"getprotobynumber", "tkKey [Reserved word]"},
      {"m", "tkKey [Reserved word]"},
      {"s", "tkKey [Reserved word]"},
      {"eq", "tkOperator [Operator]"},
      {"xor", "tkOperator [Operator]"},
      {"strict", "tkPragma [Pragma]"},
      {"diagnostics", "tkPragma [Pragma]"},
      {"$ENV", "tkVariable [Variable]"},
      {"$Env", "tkIdentifier [Identifier]"},
      {"$FORMAT_LINE_BREAK_CHARACTERS", "tkVariable [Variable]"},
      {"@INC", "tkVariable [Variable]"},
      {"%INC", "tkVariable [Variable]"},
      {"$foo", "tkIdentifier [Identifier]"},
      {"a$b@c%", "tkIdentifier [Identifier]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dump(c.word), "1:0 " + std::string(c.kind) + " \"" + c.word + "\"\n1 range 0\n")
        << c.word;
  }
}

// Strings, quote-like operators, heredocs and POD run over line ends; the state says which
// construct is open and what closes it.
TEST(PerlLexer, OpenConstructsCarryTheirState) {
  const struct {
    const char* text;
    const char* lastLine;
  } cases[] = {
      {"\"open\nstill\" x", "2:0 tkString [String] \"still\\\"\"\n"},
      {"'it\\'s\nx' y", "2:0 tkString [String] \"x'\"\n"},
      {"qw(a (b)\nc) d", "2:0 tkString [String] \"c)\"\n"},
      {"s{a}\n  {b}gx; e", "2:0 tkString [String] \"  {b}gx\"\n"},
      {"print <<'EOT';\n$x\nEOT\nz", "3:0 tkString [String] \"EOT\"\n"},
      {"=pod\n\nx = 1\n=cut\ny", "4:0 tkComment [Comment] \"=cut\"\n"},
      {"format =\n@<<< $x\n.\nz", "3:0 tkString [String] \".\"\n"},
  };
  for (const auto& c : cases) {
    const std::string dump = DumpTokens(PerlLexer(), SplitLines(c.text));
    EXPECT_NE(dump.find(c.lastLine), std::string::npos) << dump;
    EXPECT_TRUE(dump.ends_with("range 0\n")) << dump;
  }
  // An empty line keeps a string open; a state this lexer never gives scans as code.
  EXPECT_EQ(Dump("", PerlLexer::kDoubleQuoted), "1 range 5\n");
  // 0xFE is not a state this lexer produces, so "a" scans as a plain identifier and the line ends
  // in range 0.
  EXPECT_EQ(Dump("a", 0xFE), "1:0 tkIdentifier [Identifier] \"a\"\n1 range 0\n");
}

// "/" after a value divides and elsewhere starts a pattern, so "#" inside one is no comment;
// quoting words that are hash keys or methods quote nothing.
TEST(PerlLexer, PatternsAndQuotingWords) {
  // After "=~" a term is expected, so "/#x/i" is one string that includes its flags, and the "#"
  // inside it is not a comment. After "$b" a value precedes, so "/" is a divide symbol and the
  // later "# c" is a comment.
  EXPECT_EQ(Dump("$a =~ /#x/i; $b / 2 # c"),
            "1:0 tkIdentifier [Identifier] \"$a\"\n1:2 tkSpace [Space] \" \"\n"
            "1:3 tkSymbol [Symbol] \"=~\"\n1:5 tkSpace [Space] \" \"\n"
            "1:6 tkString [String] \"/#x/i\"\n1:11 tkSymbol [Symbol] \";\"\n"
            "1:12 tkSpace [Space] \" \"\n1:13 tkIdentifier [Identifier] \"$b\"\n"
            "1:15 tkSpace [Space] \" \"\n1:16 tkSymbol [Symbol] \"/\"\n"
            "1:17 tkSpace [Space] \" \"\n1:18 tkNumber [Number] \"2\"\n"
            "1:19 tkSpace [Space] \" \"\n1:20 tkComment [Comment] \"# c\"\n1 range 0\n");
  // "s" before "=>" and "q" after "->" stay identifiers. "y" is still reported as a reserved word
  // but opens no quote, so the following "}" stays a symbol.
  EXPECT_EQ(Dump("{s => 1, y}->q"),
            "1:0 tkSymbol [Symbol] \"{\"\n1:1 tkIdentifier [Identifier] \"s\"\n"
            "1:2 tkSpace [Space] \" \"\n1:3 tkSymbol [Symbol] \"=>\"\n"
            "1:5 tkSpace [Space] \" \"\n1:6 tkNumber [Number] \"1\"\n"
            "1:7 tkSymbol [Symbol] \",\"\n1:8 tkSpace [Space] \" \"\n"
            "1:9 tkKey [Reserved word] \"y\"\n1:10 tkSymbol [Symbol] \"}\"\n"
            "1:11 tkSymbol [Symbol] \"->\"\n1:13 tkIdentifier [Identifier] \"q\"\n1 range 0\n");
}

// Where a term is expected "<" opens an input operator and "?" a match-once pattern; after a
// value, or after a word that may end one, they are operators. Keywords that name a hash key
// or a method are names; "%" right after a quoting word is its delimiter.
class PerlTerms : public testing::TestWithParam<test::ScanCase> {};

// Each case gives a name, a start state, a line and the expected text. ScanToText writes each
// token as "kind:text" followed by a space and ends with "range N", which is why a space token
// shows as "tkSpace:" with two spaces.
TEST_P(PerlTerms, ScanAsTheLanguageReadsThem) {
  const test::ScanCase& c = GetParam();
  EXPECT_EQ(test::ScanToText(PerlLexer(), c.line, c.state), c.expected);
}

// The "format STDOUT_TOP =" case ends in range 8, leaving a format body open for the next line.
// With parentheses after "format" it is a call, and the line ends in range 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerlTerms,
    testing::Values(
        test::ScanCase{"Readline", 0, "while (<$fh>)",
                       "tkKey:while tkSpace:  tkSymbol:( tkString:<$fh> tkSymbol:) range 0"},
        test::ScanCase{"HandleGlobAndDiamonds", 0, "print <STDIN>, <*.c>, <>, <<>>",
                       "tkKey:print tkSpace:  tkString:<STDIN> tkSymbol:, tkSpace:  "
                       "tkString:<*.c> tkSymbol:, tkSpace:  tkString:<> tkSymbol:, tkSpace:  "
                       "tkString:<<>> range 0"},
        test::ScanCase{"LessThanAfterAValue", 0, "$a <$b>",
                       "tkIdentifier:$a tkSpace:  tkSymbol:< tkIdentifier:$b tkSymbol:> "
                       "range 0"},
        test::ScanCase{"MatchOnce", 0, "grep { ?^x? } @l",
                       "tkKey:grep tkSpace:  tkSymbol:{ tkSpace:  tkString:?^x? tkSpace:  "
                       "tkSymbol:} tkSpace:  tkIdentifier:@l range 0"},
        test::ScanCase{"ConditionalAfterAValue", 0, "$x ? 1 : $y ? 2 : 3",
                       "tkIdentifier:$x tkSpace:  tkSymbol:? tkSpace:  tkNumber:1 tkSpace:  "
                       "tkSymbol:: tkSpace:  tkIdentifier:$y tkSpace:  tkSymbol:? tkSpace:  "
                       "tkNumber:2 tkSpace:  tkSymbol:: tkSpace:  tkNumber:3 range 0"},
        test::ScanCase{"ConditionalAfterAWord", 0, "wantarray ? @r : $r[0]",
                       "tkKey:wantarray tkSpace:  tkSymbol:? tkSpace:  tkIdentifier:@r "
                       "tkSpace:  tkSymbol:: tkSpace:  tkIdentifier:$r tkSymbol:[ tkNumber:0 "
                       "tkSymbol:] range 0"},
        test::ScanCase{"KeywordsAsNames", 0, "(default => $h{state}, $o->print)",
                       "tkSymbol:( tkIdentifier:default tkSpace:  tkSymbol:=> tkSpace:  "
                       "tkIdentifier:$h tkSymbol:{ tkIdentifier:state tkSymbol:} tkSymbol:, "
                       "tkSpace:  tkIdentifier:$o tkSymbol:-> tkIdentifier:print "
                       "tkSymbol:) range 0"},
        test::ScanCase{"PercentDelimiter", 0, "$@ =~ m%^Can't%",
                       "tkVariable:$@ tkSpace:  tkSymbol:=~ tkSpace:  "
                       "tkString:m%^Can't% range 0"},
        test::ScanCase{"FormatDeclaration", 0, "format STDOUT_TOP =",
                       "tkKey:format tkSpace:  tkIdentifier:STDOUT_TOP tkSpace:  tkSymbol:= "
                       "range 8"},
        test::ScanCase{"FormatCallIsNoDeclaration", 0, "format($x) =",
                       "tkKey:format tkSymbol:( tkIdentifier:$x tkSymbol:) tkSpace:  "
                       "tkSymbol:= range 0"}),
    [](const testing::TestParamInfo<test::ScanCase>& info) {
      // Uses each case's name as the test name, so names must be unique and valid as gtest
      // identifiers.
      return std::string(info.param.name);
    });

// A NUL byte is its own illegal token, escaped as \x00 in the dump. A CR inside a string splits it
// into string, space and string. "\r\n" after a comment is one space token. In "1..2", ".." is a
// symbol between two numbers. The "x" after "%=" is a symbol.
TEST(PerlLexer, BytesInsideALine) {
  const struct {
    std::string_view line;
    const char* dump;
  } cases[] = {
      {std::string_view("a\0b", 3),
       "1:0 tkIdentifier [Identifier] \"a\"\n1:1 tkUnknown [Illegal char] \"\\x00\"\n"
       "1:2 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      // A CR left inside a line is white space; the string goes on after it.
      {"'a\rb'",
       "1:0 tkString [String] \"'a\"\n1:2 tkSpace [Space] \"\\r\"\n"
       "1:3 tkString [String] \"b'\"\n1 range 0\n"},
      {"# a\r\nb",
       "1:0 tkComment [Comment] \"# a\"\n1:3 tkSpace [Space] \"\\r\\n\"\n"
       "1:5 tkIdentifier [Identifier] \"b\"\n1 range 0\n"},
      {"\"\\\"\" $^W $^",
       "1:0 tkString [String] \"\\\"\\\\\\\"\\\"\"\n1:4 tkSpace [Space] \" \"\n"
       "1:5 tkVariable [Variable] \"$^W\"\n1:8 tkSpace [Space] \" \"\n"
       "1:9 tkVariable [Variable] \"$^\"\n1 range 0\n"},
      {"1..2 %= x",
       "1:0 tkNumber [Number] \"1\"\n1:1 tkSymbol [Symbol] \"..\"\n"
       "1:3 tkNumber [Number] \"2\"\n1:4 tkSpace [Space] \" \"\n"
       "1:5 tkSymbol [Symbol] \"%=\"\n1:7 tkSpace [Space] \" \"\n"
       "1:8 tkSymbol [Symbol] \"x\"\n1 range 0\n"},
  };
  // Streams the expected dump so a failure shows which case broke.
  for (const auto& c : cases) EXPECT_EQ(Dump(c.line), c.dump) << c.dump;
}

// Non-ASCII bytes appear raw in the dump, while quotes inside token text are escaped. With Cp1252
// the two bytes of "é" become two separate illegal tokens.
TEST(PerlLexer, MultiByteCharactersStayWholeOnlyInUtf8) {
  EXPECT_EQ(Dump("$a\xF0\x9F\x98\x80"),
            "1:0 tkIdentifier [Identifier] \"$a\"\n"
            "1:2 tkUnknown [Illegal char] \"\xF0\x9F\x98\x80\"\n1 range 0\n");
  EXPECT_EQ(Dump("\"\xC3\xA9\""), "1:0 tkString [String] \"\\\"\xC3\xA9\\\"\"\n1 range 0\n");
  EXPECT_EQ(Dump("\xC3\xA9", 0, Encoding::Cp1252),
            "1:0 tkUnknown [Illegal char] \"\xC3\"\n1:1 tkUnknown [Illegal char] \"\xA9\"\n"
            "1 range 0\n");
}

}  // namespace
}  // namespace tessaly
