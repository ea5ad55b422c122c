// Random lines built from the pieces that matter to the HTML scanner, scanned from every
// range: whatever the line, the tokens cover it exactly and in order, each has an attribute,
// the scan never stalls, and in UTF-8 mode no token boundary falls inside a character.
#include <gtest/gtest.h>

#include <random>

#include "core/encoding.h"
#include "highlight/html_highlighter.h"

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

// "" when the scan of the line is sound, else what went wrong.
std::string CheckLine(TCustomHighlighter& highlighter, const std::string& line) {
  const Encoding encoding = highlighter.encoding();
  std::vector<bool> starts(line.size() + 1, false);
  for (std::size_t pos = 0; pos < line.size(); pos += CharLength(line, pos, encoding)) {
    starts[pos] = true;
  }
  starts[line.size()] = true;

  highlighter.SetLine(line, 1);
  std::size_t pos = 0;
  bool lastEmpty = false;
  std::uint32_t lastRange = 0;
  for (std::size_t count = 0; !highlighter.AtLineEnd(); ++count) {
    if (count > 2 * line.size() + 16) return "too many tokens";
    const std::string_view text = highlighter.TokenText();
    if (static_cast<std::size_t>(highlighter.TokenStart()) != pos) return "gap or overlap";
    if (line.compare(pos, text.size(), text) != 0) return "token text is not the line's";
    if (!starts[pos] || !starts[pos + text.size()]) return "token splits a character";
    if (highlighter.TokenAttribute() == nullptr) return "token without attribute";
    if (text.empty() && lastEmpty && lastRange == highlighter.GetRange()) return "stall";
    lastEmpty = text.empty();
    lastRange = highlighter.GetRange();
    pos += text.size();
    highlighter.Next();
  }
  return pos == line.size() ? "" : "line not scanned to its end";
}

TEST(THTMLHighlighter, RandomLinesScanSoundlyFromEveryRange) {
  THTMLHighlighter html;
  std::mt19937 random(20261214);
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
    html.SetEncoding(encoding);
    for (std::uint32_t range = THTMLHighlighter::rsAmpersand; range <= THTMLHighlighter::rsValue;
         ++range) {
      for (int trial = 0; trial < 300; ++trial) {
        html.SetRange(range);
        // A few lines in a row, so the range each line leaves is tried as a start too.
        for (int n = 0; n < 3; ++n) {
          const std::string line = RandomLine(random);
          const std::string failure = CheckLine(html, line);
          ASSERT_EQ(failure, "") << "range " << range << ", line \"" << line << "\"";
        }
      }
    }
  }
}

}  // namespace
}  // namespace tessaly
