// The C and C++ lexer: the keywords of C23 and C++20, preprocessor lines that may continue
// over line ends, block comments, strings continued by a trailing backslash, raw strings that
// run over line ends, and numbers with digit separators.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class CppLexer final : public CodeLexer {
 public:
  // The kinds of its own, after those every programming language has.
  enum Kind {
    kDirective = kOwnKinds,
  };
  enum State : LexState {
    kNormal = 0,
    kBlockComment = 1,
    kDirectiveContinued = 6,
    kDirectiveComment = 7,  // a block comment inside a directive, which resumes after it
    kStringContinued = 10,
    // A raw string R"delimiter(...)delimiter" that runs over line ends: this bit, the length of
    // the delimiter in bits 24 to 28 and a hash of it below.
    kRawString = 0x40000000,
  };

  CppLexer();
};

}  // namespace tessaly
