// The style-sheet lexer: comments, strings, numbers with their units, colour codes, at-rules,
// and the words of a rule by their place: property names, the keywords of values, and the
// names of selectors.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class CssLexer final : public CodeLexer {
 public:
  // The state packs what a line may leave open: the mode (below), whether a value is being
  // written, whether an at-rule whose block holds rules (@media) waits for its block, the
  // depth of blocks, and for each of the first 15 blocks whether it holds declarations.
  enum Mode : LexState {
    kNormal = 0,
    kBlockComment = 1,
    kApostropheString = 2,  // a string continued by a backslash at the end of its line
    kQuoteString = 3,
  };
  static constexpr LexState kModeMask = 3;
  static constexpr LexState kInValue = 4;
  static constexpr LexState kRuleBlockNext = 8;
  static constexpr int kDepthShift = 4;
  static constexpr LexState kMaxDepth = 31;
  static constexpr int kDeclarationsShift = 9;
  static constexpr LexState kTrackedDepth = 15;

  CssLexer();
};

}  // namespace tessaly
