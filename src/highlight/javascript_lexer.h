// The JavaScript lexer: statements and the browser object model of its time as
// case-sensitive keywords, strings without escapes, and block comments across lines.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

class JavaScriptLexer final : public Lexer {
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
  // Any other state scans as kNormal.
  enum State : LexState { kNormal = 0, kBlockComment = 1 };

  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
