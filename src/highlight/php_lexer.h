// The PHP lexer: PHP statements with variables, three comment forms, strings with their
// escapes, heredocs and nowdocs, and block comments that run over line ends.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class PhpLexer final : public CodeLexer {
 public:
  // The kinds of its own, after those every programming language has.
  enum Kind {
    kInvalidSymbol = kOwnKinds,
    kVariable,
  };
  // The construct a line ends in, in the low byte; inside a heredoc or nowdoc the hash of
  // its closing word stands above it, so that only that word closes it.
  enum State : LexState {
    kNormal = 0,
    kSingleQuoted = 1,
    kDoubleQuoted = 2,
    kBlockComment = 3,
    kHeredoc = 4,
  };

  PhpLexer();
};

}  // namespace tessaly
