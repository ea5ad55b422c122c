// The JavaScript lexer: the keywords of today's language, comments, strings with their
// escapes, template literals and block comments that run over line ends, regular
// expression literals, and numbers of every form.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class JavaScriptLexer final : public CodeLexer {
 public:
  // A slash starts a regular expression where an operand is expected (kNormal) and divides
  // after one (kAfterOperand); any other state scans as kNormal.
  enum State : LexState {
    kNormal = 0,
    kBlockComment = 1,
    kTemplate = 2,         // inside `...`
    kSingleContinued = 3,  // ' whose line ended in a backslash
    kDoubleContinued = 4,  // " whose line ended in a backslash
    kAfterOperand = 5,
  };

  JavaScriptLexer();
};

}  // namespace tessaly
