// The PHP lexer: plain PHP statements with variables, three comment forms, and strings and
// block comments that run over line ends.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

class PhpLexer final : public Lexer {
 public:
  enum Kind {
    kComment,
    kIdentifier,
    kInvalidSymbol,
    kKeyword,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kUnknown,
    kVariable,
  };
  enum State : LexState {
    kNormal = 0,
    kSingleQuoted = 1,
    kDoubleQuoted = 2,
    kBlockComment = 3,
  };

  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
