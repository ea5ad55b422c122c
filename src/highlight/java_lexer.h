// The Java lexer: case-sensitive keywords, block and documentation comments and text blocks
// that run over line ends, strings and character literals that end with their line,
// annotations, and numbers of every form.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

class JavaLexer final : public Lexer {
 public:
  enum Kind {
    kComment,
    kDocumentation,
    kIdentifier,
    kInvalid,
    kKeyword,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kUnknown,
  };
  // Any other state, 0 among them, scans as kNormal.
  enum State : LexState { kBlockComment = 1, kDocComment = 2, kNormal = 3, kTextBlock = 4 };

  LexState InitialState() const override { return kNormal; }
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
