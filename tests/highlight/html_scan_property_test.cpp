// Random lines built from the pieces that matter to the HTML scanner, scanned from every
// range: whatever the line, the tokens cover it exactly and in order, each has an attribute,
// the scan never stalls, and in UTF-8 mode no token boundary falls inside a character.
#include <gtest/gtest.h>

#include <random>

#include "core/encoding.h"
#include "highlight/html_highlighter.h"
#include "highlight/language_registry.h"
#include "highlight/scan_check.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPieces[] = {
    "<",
    ">",
    "=",
    "\"",
    "'",
    "&",
    "&amp;",
    "&AMP;",
    "&lt",
    "&#9;",
    "&middot;",
    "<!--",
    "--",
    "-->",
    "<%",
    "%>",
    "%",
    "/",
    "!",
    "p",
    "Table",
    "h1",
    "1",
    "FOO",
    "x",
    " ",
    "  ",
    "\t",
    "\r",
    "\n",
    "\r\n",
    "\0"sv,
    "\x01",
    "\xC3\xA9",
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "\xC3",
    "\x82",
    "\xFF",
    "\xE9",
};

std::string RandomLine(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> length(0, 20);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string line;
  for (std::size_t n = length(random); n > 0; --n) line += kPieces[piece(random)];
  return line;
}

TEST(HtmlScanProperty, RandomLinesScanSoundlyFromEveryRange) {
  const Lexer& html = FindLanguage("html")->lexer();
  std::mt19937 random(20261214);
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
    for (std::uint32_t range = THTMLHighlighter::rsAmpersand; range <= THTMLHighlighter::rsValue;
         ++range) {
      for (int trial = 0; trial < 300; ++trial) {
        // A few lines in a row, so the state each line leaves is tried as a start too.
        LexState state = range;
        for (int n = 0; n < 3; ++n) {
          const std::string line = RandomLine(random);
          const test::LineCheck check = test::CheckLine(html, line, state, encoding);
          ASSERT_EQ(check.failure, "") << "range " << range << ", line \"" << line << "\"";
          state = check.state;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tessaly
