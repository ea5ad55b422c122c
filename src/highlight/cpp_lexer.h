// The C and C++ lexer: keywords, preprocessor lines that may continue over line ends, block
// comments, and strings continued by a trailing backslash.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

class CppLexer final : public Lexer {
 public:
  enum Kind {
    kComment,
    kDirective,
    kIdentifier,
    kKeyword,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kUnknown,
  };
  enum State : LexState {
    kNormal = 0,
    kBlockComment = 1,
    kDirectiveContinued = 6,
    kDirectiveComment = 7,  // a block comment inside a directive, which resumes after it
    kStringContinued = 10,
  };

  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
