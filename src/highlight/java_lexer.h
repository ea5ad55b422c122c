// The Java lexer: case-sensitive keywords, block and documentation comments and text blocks
// that run over line ends, strings and character literals that end with their line,
// annotations, and numbers of every form.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class JavaLexer final : public CodeLexer {
 public:
  // The kinds of its own, after those every programming language has.
  enum Kind {
    kDocumentation = kOwnKinds,
    kInvalid,
  };
  // Any other state, 0 among them, scans as kNormal.
  enum State : LexState { kBlockComment = 1, kDocComment = 2, kNormal = 3, kTextBlock = 4 };

  JavaLexer();

  LexState InitialState() const override { return kNormal; }
};

}  // namespace tessaly
