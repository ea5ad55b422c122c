// Random lines built from the pieces that matter to the scanners, scanned from every state a
// line can start in: whatever the line, the tokens cover it exactly and in order, the scan
// never stalls, and in UTF-8 mode no token boundary falls inside a character.
#include <gtest/gtest.h>

#include <random>

#include "core/encoding.h"
#include "highlight/language_registry.h"
#include "highlight/scan_check.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;

// Openers and closers of comments, strings, tags and blocks of every language, words that
// some of them treat specially, numbers, and bytes that are not whole characters.
// clang-format off
constexpr std::string_view kPieces[] = {
    "/*", "/**", "*/", "/", "*", "//", "'", "''", "\"", "\"\"\"", "\\", "(*", "*)", "(", ")",
    "(.", ".)", "{", "}", "{$R+}", "#", "#13", "$", "$FF", "$$", "$^W", "0x1F", "&H1F", "1..2",
    "..", ".", "...", "1e-5", "1.5", "9", "0", "e", "E", "-", "+", "--", "=", ";", ":=", "@", "@@",
    ">>>=", "<>", "<=", "<", "</", ">", "<!", "<!--", "-->", "<![CDATA[", "]", "]]>", "[",
    "<!DOCTYPE", "<?", "?>", "?", "<%", "%>", "%", "&", "^", "<<<EOT", "<<EOT", "EOT", "=pod",
    "=cut", "qw(", "s{", "R\"x(", ")x\"", "`", "${", "|", "~", "!", "_", "x", "a", "a:b", "xmlns",
    "asm", "END", "property", "exports", "read", "name", "index", "def", "End1", "class", "Dim",
    "Rem", "echo", "print", "color", "document", "<script>", "</script>", "<style>",
    "\r", "\n", "\r\n", "\0"sv, "\t", " ", "  ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
    "\xC3", "\x82", "\xFF"};
// clang-format on

struct Language {
  const char* id;
  // The states 0 .. startStates - 1 are each a start of their own; the states that lines leave
  // behind are tried as starts too, since each trial scans several lines in a row.
  std::uint32_t startStates;
  // The HTML, XML and server-page (ASP, PHP) lexers give an empty text token before an
  // entity that starts a piece of text; the classic output is written from the tokens as
  // they are.
  test::EmptyTokens emptyTokens = test::EmptyTokens::kRefused;
};

std::string RandomLine(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> length(0, 24);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string line;
  for (std::size_t n = length(random); n > 0; --n) line += kPieces[piece(random)];
  return line;
}

class ScanProperty : public testing::TestWithParam<Language> {};

TEST_P(ScanProperty, RandomLinesScanSoundlyFromEveryState) {
  const Lexer& lexer = FindLanguage(GetParam().id)->lexer();
  std::mt19937 random(20240611);
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
    for (std::uint32_t start = 0; start < GetParam().startStates; ++start) {
      for (int trial = 0; trial < 200; ++trial) {
        LexState state = start;
        for (int n = 0; n < 8; ++n) {
          const std::string line = RandomLine(random);
          const test::LineCheck check =
              test::CheckLine(lexer, line, state, encoding, GetParam().emptyTokens);
          ASSERT_EQ(check.failure, "") << "state " << state << ", line \"" << line << "\"";
          state = check.state;
        }
      }
    }
  }
}

// The state a document starts in, which need not be one of the small numbers above.
TEST_P(ScanProperty, RandomLinesScanSoundlyFromTheInitialState) {
  const Lexer& lexer = FindLanguage(GetParam().id)->lexer();
  std::mt19937 random(20261215);
  for (int trial = 0; trial < 400; ++trial) {
    LexState state = lexer.InitialState();
    for (int n = 0; n < 8; ++n) {
      const std::string line = RandomLine(random);
      const test::LineCheck check =
          test::CheckLine(lexer, line, state, Encoding::Utf8, GetParam().emptyTokens);
      ASSERT_EQ(check.failure, "") << "state " << state << ", line \"" << line << "\"";
      state = check.state;
    }
  }
}

// Languages whose states are not small numbers (heredoc ends and raw-string delimiters are
// held as hashes) start from their first state only and reach the others through lines.
INSTANTIATE_TEST_SUITE_P(
    Languages, ScanProperty,
    testing::Values(Language{"java", 4}, Language{"python", 1}, Language{"pascal", 9},
                    Language{"css", 2}, Language{"xml", 18, test::EmptyTokens::kAllowed},
                    Language{"javascript", 2}, Language{"perl", 1},
                    Language{"php", 1, test::EmptyTokens::kAllowed}, Language{"basic", 1},
                    Language{"cpp", 1}, Language{"sql", 1},
                    Language{"html", 1, test::EmptyTokens::kAllowed},
                    Language{"asp", 1, test::EmptyTokens::kAllowed}),
    [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace tessaly
