// The PHP lexers: PHP statements with variables, three comment forms, strings with their
// escapes, heredocs and nowdocs, and block comments that run over line ends.
#pragma once

#include "highlight/multi_lexer.h"
#include "highlight/table_lexer.h"

namespace tessaly {

class PhpLexer final : public CodeLexer {
 public:
  // The kinds of its own, after those every programming language has.
  enum Kind {
    kInvalidSymbol = kOwnKinds,
    kVariable,
  };
  // The construct a line ends in, in the low three bits; inside a heredoc or nowdoc the
  // hash of its closing word stands above it, so that only that word closes it. The whole
  // fits in kStateBits, which leaves a page room for its own state beside it.
  enum State : LexState {
    kNormal = 0,
    kSingleQuoted = 1,
    kDoubleQuoted = 2,
    kBlockComment = 3,
    kHeredoc = 4,
  };
  static constexpr int kConstructBits = 3;
  static constexpr LexState kConstructMask = (LexState{1} << kConstructBits) - 1;
  static constexpr int kStateBits = 22;

  PhpLexer();
};

// A PHP page: HTML with PHP between <?php (or <?= or <?) and ?>; a file of PHP code alone
// scans as PhpLexer scans it.
class PhpPageLexer final : public ServerPageLexer {
 public:
  PhpPageLexer();
};

}  // namespace tessaly
