// The Object Pascal lexer at the Delphi 6 level, package sources included: comments, asm
// blocks and the keyword clauses of "property" and "exports" carry over line ends.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

class PascalLexer final : public Lexer {
 public:
  enum Kind {
    kAsm,
    kComment,
    kIdentifier,
    kKeyword,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kUnknown,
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

  LexState InitialState() const override { return kNormal; }
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
