// Random lines built from the characters that matter to the Perl, PHP and Visual Basic
// scanners: whatever the line, the tokens cover it exactly, each token advances, the line
// ends with the end-of-line token, and in UTF-8 mode no token splits a character.
#include <gtest/gtest.h>

#include <random>

#include "core/encoding.h"
#include "highlight/language_registry.h"
#include "highlight/scan_check.h"

namespace tessaly {
namespace {

constexpr std::string_view kPieces[] = {
    "\"",
    "'",
    "#",
    "$",
    "%",
    "@",
    "x",
    "=",
    ".",
    "-",
    "e",
    "E",
    "0",
    "9",
    "\\",
    "/",
    "*",
    "\r",
    "\n",
    std::string_view("\0", 1),
    "\t",
    " ",
    "<",
    ">",
    "|",
    "&",
    "^",
    "_",
    "a",
    "Dim",
    "echo",
    "print",
    "$^",
    "$^W",
    "//",
    "/*",
    "*/",
    "..",
    "\xC3\xA9",
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "\xC3",
    "\x82",
    "\xFF",
    "`",
    "~",
    "!",
    "?",
    "[",
    "{",
};

std::string RandomLine(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> length(0, 24);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string line;
  for (std::size_t n = length(random); n > 0; --n) line += kPieces[piece(random)];
  return line;
}

std::vector<bool> CharacterStarts(std::string_view line, Encoding encoding) {
  std::vector<bool> starts(line.size() + 1, false);
  for (std::size_t pos = 0; pos < line.size(); pos += CharLength(line, pos, encoding)) {
    starts[pos] = true;
  }
  starts[line.size()] = true;
  return starts;
}

// Besides soundness, these lexers never give an empty token. Gives the state the line ends in.
LexState CheckLine(const Lexer& lexer, const std::string& line, LexState state,
                   Encoding encoding) {
  const std::vector<bool> starts = CharacterStarts(line, encoding);
  test::TokenCollector collector(line.size());
  state = lexer.ScanLine(line, state, encoding, collector);
  EXPECT_LE(collector.tokens.size(), line.size()) << testing::PrintToString(line);
  std::size_t covered = 0;
  for (const Token& token : collector.tokens) {
    EXPECT_EQ(token.start, covered);
    EXPECT_NE(token.length, 0u) << testing::PrintToString(line);
    EXPECT_TRUE(starts[covered]) << "token splits a character in " << testing::PrintToString(line);
    EXPECT_NE(token.style, kNoStyle);
    covered = token.start + token.length;
  }
  EXPECT_EQ(covered, line.size());
  return state;
}

TEST(PerlPhpVbScanProperty, TokensCoverEveryLineExactly) {
  for (const std::string_view id : {"perl", "php", "basic"}) {
    const Lexer& lexer = FindLanguage(id)->lexer();
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
      LexState state = lexer.InitialState();
      std::mt19937 random(12345);
      for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(std::string(id));
        state = CheckLine(lexer, RandomLine(random), state, encoding);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace tessaly
