// The Object Pascal lexer at the Delphi 6 level, package sources included: comments, asm
// blocks and the keyword clauses of "property" and "exports" carry over line ends.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class PascalLexer final : public CodeLexer {
 public:
  // The kinds of its own, after those every programming language has.
  enum Kind {
    kAsm = kOwnKinds,
  };
  // Any other state scans as plain code and stays until a construct changes it.
  enum State : LexState {
    kParenComment = 1,
    kParenCommentInAsm = 2,
    kAsmBlock = 3,
    kBraceComment = 4,
    kBraceCommentInAsm = 5,
    kPropertyClause = 6,
    kExportsClause = 7,
    kNormal = 8,
  };

  PascalLexer();

  LexState InitialState() const override { return kNormal; }
};

}  // namespace tessaly
