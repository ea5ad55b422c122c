// The style-sheet lexer: block comments, single-quoted strings, numbers, colour codes, braces,
// parentheses and a short list of property-name words.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

class CssLexer final : public Lexer {
 public:
  enum Kind {
    kComment,
    kIdentifier,
    kKeyword,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kUnknown,
  };
  // Any other state given from outside counts as kNormal.
  enum State : LexState {
    kNormal = 0,
    kBlockComment = 1,
  };

  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
