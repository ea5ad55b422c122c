// Random lines built from the pieces that matter to the CSS, XML and JavaScript scanners,
// scanned from every range: whatever the line, the tokens cover it exactly and in order, the
// scan never stalls, the line ends with the end-of-line token, and in UTF-8 mode no token
// boundary falls inside a character.
#include <gtest/gtest.h>

#include <random>

#include "core/encoding.h"
#include "highlight/language_registry.h"
#include "highlight/scan_check.h"

namespace tessaly {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPieces[] = {
    "/*", "*/", "/", "*", "//", "'", "''", "\"", "#", "$", "{", "}", "(", ")", "<", "</", "<!",
    "<!--", "--", "-->", "<![CDATA[", "]", "]]>", "<!DOCTYPE", "<?", "?>", "?", ">", "=", "&",
    ";", "xmlns", "a:b", "color", "document", "9", "1.5", ".", "...", "e", "E", "-", "+",
    "|", "_", "x", "\r", "\n", "\r\n", "\0"sv, "\t", " ", "  ", "\xC3\xA9", "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80", "\xC3", "\x82", "\xFF", "\\", "`", "@", "!", "~"};

struct Language {
  const char* id;
  std::uint32_t rangeCount;
};

std::string RandomLine(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> length(0, 20);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string line;
  for (std::size_t n = length(random); n > 0; --n) line += kPieces[piece(random)];
  return line;
}

class ScanProperty : public testing::TestWithParam<Language> {};

TEST_P(ScanProperty, RandomLinesScanSoundlyFromEveryRange) {
  const Lexer& lexer = FindLanguage(GetParam().id)->lexer();
  std::mt19937 random(20240611);
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1252}) {
    for (std::uint32_t range = 0; range < GetParam().rangeCount; ++range) {
      for (int trial = 0; trial < 300; ++trial) {
        // A few lines in a row, so the state each line leaves is tried as a start too.
        LexState state = range;
        for (int n = 0; n < 3; ++n) {
          const std::string line = RandomLine(random);
          const test::LineCheck check = test::CheckLine(lexer, line, state, encoding);
          ASSERT_EQ(check.failure, "") << "range " << range << ", line \"" << line << "\"";
          state = check.state;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScanProperty,
                         testing::Values(Language{"css", 2}, Language{"xml", 18},
                                         Language{"javascript", 2}),
                         [](const testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.id);
                         });

}  // namespace
}  // namespace tessaly
