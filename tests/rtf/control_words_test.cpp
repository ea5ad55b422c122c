// The one look-up of control words that every parser shares: whole words only, and the skip
// lists that differ inside and outside tables.
#include "rtf/control_words.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tessaly::rtf {
namespace {

// Each case pairs a word with the role LookUpWord must give it. Only a whole word matches: a
// prefix such as "pa" or "trow", a longer word such as "bb" or "strikedl00", a word in capitals
// and the empty word all give Unknown.
TEST(RtfControlWords, LookUpMatchesWholeWordsOnly) {
  // The cases keep the table-dependent roles apart: "info" must give SkipOutsideTable, while
  // "pntxta" and "pntxtb" give SkipInTable and "sp" gives plain Skip.
  const struct {
    std::string_view word;
    WordRole role;
  } cases[] = {
      {"b", WordRole::Look},
      {"b0", WordRole::Look},
      {"b1", WordRole::Unknown},
      {"bb", WordRole::Unknown},
      {"strikedl0", WordRole::Look},
      {"strikedl00", WordRole::Unknown},
      {"par", WordRole::Look},
      {"pa", WordRole::Unknown},
      {"pard", WordRole::Look},
      {"fonttbl", WordRole::FontTable},
      {"colortbl", WordRole::ColorTable},
      {"stylesheet", WordRole::StyleSheet},
      {"trowd", WordRole::RowDefinition},
      {"trow", WordRole::Unknown},
      {"pict", WordRole::Picture},
      {"listoverridetable", WordRole::Skip},
      {"sp", WordRole::Skip},
      {"footnote", WordRole::Note},
      {"shprslt", WordRole::ShapeResult},
      {"s", WordRole::Unknown},
      {"info", WordRole::SkipOutsideTable},
      {"pntext", WordRole::ListText},
      {"pntxta", WordRole::SkipInTable},
      {"pntxtb", WordRole::SkipInTable},
      {"f0", WordRole::Unknown},
      {"u8212", WordRole::Unknown},
      {"", WordRole::Unknown},
      {"PAR", WordRole::Unknown},
  };
  // Streaming the word names the failing case in the report.
  for (const auto& c : cases) EXPECT_EQ(LookUpWord(c.word).role, c.role) << c.word;
}

}  // namespace
}  // namespace tessaly::rtf
