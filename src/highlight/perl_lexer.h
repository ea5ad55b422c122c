// The Perl lexer: one line at a time with nothing carried over, case-sensitive reserved words,
// word operators, pragma names and predefined variables, and operators scanned whole.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

class PerlLexer final : public Lexer {
 public:
  enum Kind {
    kComment,
    kIdentifier,
    kKeyword,
    kNumber,
    kOperator,
    kPragma,
    kSpace,
    kString,
    kSymbol,
    kUnknown,
    kVariable,
  };

  // Every line scans on its own, so every line ends in state 0.
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
