// Random lines built from the characters that matter to the Perl, PHP and Visual Basic
// scanners: whatever the line, the tokens cover it exactly, each token advances, the line
// ends with the end-of-line token, and in UTF-8 mode no token splits a character.
#include <gtest/gtest.h>

#include <random>

#include "core/encoding.h"
#include "highlight/language_registry.h"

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

void CheckLine(TCustomHighlighter& highlighter, const std::string& line) {
  const std::vector<bool> starts = CharacterStarts(line, highlighter.encoding());
  std::string covered;
  highlighter.SetLine(line, 1);
  for (std::size_t count = 0; !highlighter.AtLineEnd(); ++count) {
    ASSERT_LE(count, line.size()) << testing::PrintToString(line);
    ASSERT_EQ(static_cast<std::size_t>(highlighter.TokenStart()), covered.size());
    ASSERT_FALSE(highlighter.TokenText().empty()) << testing::PrintToString(line);
    ASSERT_TRUE(starts[covered.size()])
        << "token splits a character in " << testing::PrintToString(line);
    ASSERT_NE(highlighter.TokenAttribute(), nullptr);
    covered += highlighter.TokenText();
    highlighter.Next();
  }
  EXPECT_EQ(covered, line);
  EXPECT_TRUE(highlighter.TokenText().empty());
}

TEST(PerlPhpVbScanProperty, TokensCoverEveryLineExactly) {
  for (const std::string_view id : {"perl", "php", "basic"}) {
    auto highlighter = FindLanguage(id)->create();
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
      highlighter->SetEncoding(encoding);
      highlighter->ResetRange();
      std::mt19937 random(12345);
      for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(std::string(id));
        CheckLine(*highlighter, RandomLine(random));
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace tessaly
